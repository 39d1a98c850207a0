// The 26 kinds of level parts: one table of what each kind is, and the factory that makes one.
#pragma once

#include "world/Grid.h"

class CWorldPart;

enum PartType {
    TypeEmpty = 1,  // the editor's eraser
    TypePlayer,
    TypeBox,
    TypeFloor,
    TypeExit,
    TypeEarthGrassLeft,
    TypeEarthGrassRight,
    TypeEarthLeft,
    TypeEarthMiddle,
    TypeEarthRight,
    TypeFloatingFloor,
    TypeFloatingFloorLeft,
    TypeFloatingFloorMiddle,
    TypeFloatingFloorRight,
    TypeFloorLeft,
    TypeFloorRight,
    TypeTower,
    TypeStartTower,
    TypeTowerShaft,
    TypeRoof1,
    TypeRoof2,
    TypeRoofCornerLeft,
    TypeRoofCornerRight,
    TypeRoofCornerBoth,
    TypeRoofDownRight,
    TypeRoofDownLeft,
    FirstPartType = TypeEmpty,
    LastPartType = TypeRoofDownLeft,
    TypeCount = LastPartType - FirstPartType + 1
};

enum PartGroup { GroupNone = 0, GroupSolid = 1, GroupPlayer = 2, GroupBox = 3, GroupExit = 4 };

// When a part at rest may be left out of its list's UpdateAll: its Update would change nothing
// until something around it changes (the list wakes it then). Only the game's own kinds say so;
// each answers in its AtRest, beside its Update.
enum PartRestRule {
    RestNever,    // always updated: a kind the list knows nothing about
    RestScenery,  // never moves: nothing to do once settled
    RestBox,      // resting on something, or stuck at the grid's edge
    RestPlayer    // standing on support, or stuck at the grid's edge
};

// What a part looks like: the picture of its kind, in the order of the skins' part pictures.
enum PartLook {
    LookNone = -1,  // nothing is drawn
    LookRoof1,
    LookRoof2,
    LookRoofCornerLeft,
    LookRoofCornerRight,
    LookRoofDownRight,
    LookRoofDownLeft,
    LookRoofCornerBoth,
    LookDoor,
    LookFloor,
    LookBox,
    LookPlayer,
    LookEmpty,
    LookFloorLeft,
    LookFloorRight,
    LookEarthGrassRight,
    LookEarthGrassLeft,
    LookEarthLeft,
    LookEarthRight,
    LookEarthMiddle,
    LookFloatingFloor,
    LookFloatingFloorLeft,
    LookFloatingFloorRight,
    LookFloatingFloorMiddle,
    LookTower,
    LookStartTower,
    LookTowerShaft,
    LookCount
};

struct SPartKind {
    PartType Type;
    const char* Name;   // the kind in messages
    int Layer;          // draw order, ascending
    PartGroup Group;
    int Speed;          // pixels per movement step
    PartRestRule Rest;
    PartLook Look;
    char MapChar;       // the kind's character in level texts; 0 for a kind no map shows
};

// Boxes and the player move two pixels a step at the handheld's size.
constexpr int MoverSpeed = 2 * ScaleFactor;

// Indexed by type id - FirstPartType.
constexpr SPartKind PartKinds[TypeCount] = {
    {TypeEmpty, "eraser", 0, GroupNone, 0, RestScenery, LookEmpty, 0},
    {TypePlayer, "player", 10, GroupPlayer, MoverSpeed, RestPlayer, LookPlayer, '@'},
    {TypeBox, "box", 5, GroupBox, MoverSpeed, RestBox, LookBox, 'B'},
    {TypeFloor, "floor", 5, GroupSolid, 0, RestScenery, LookFloor, '#'},
    {TypeExit, "exit door", 1, GroupExit, 0, RestScenery, LookDoor, 'D'},
    {TypeEarthGrassLeft, "grassy earth, left", 5, GroupSolid, 0, RestScenery, LookEarthGrassLeft, '{'},
    {TypeEarthGrassRight, "grassy earth, right", 5, GroupSolid, 0, RestScenery, LookEarthGrassRight, '}'},
    {TypeEarthLeft, "earth, left", 5, GroupSolid, 0, RestScenery, LookEarthLeft, '('},
    {TypeEarthMiddle, "earth", 5, GroupSolid, 0, RestScenery, LookEarthMiddle, 'E'},
    {TypeEarthRight, "earth, right", 5, GroupSolid, 0, RestScenery, LookEarthRight, ')'},
    {TypeFloatingFloor, "floating floor", 5, GroupSolid, 0, RestScenery, LookFloatingFloor, 'o'},
    {TypeFloatingFloorLeft, "floating floor, left", 5, GroupSolid, 0, RestScenery, LookFloatingFloorLeft, 'q'},
    {TypeFloatingFloorMiddle, "floating floor, middle", 5, GroupSolid, 0, RestScenery, LookFloatingFloorMiddle, '-'},
    {TypeFloatingFloorRight, "floating floor, right", 5, GroupSolid, 0, RestScenery, LookFloatingFloorRight, 'p'},
    {TypeFloorLeft, "floor, left", 5, GroupSolid, 0, RestScenery, LookFloorLeft, '['},
    {TypeFloorRight, "floor, right", 5, GroupSolid, 0, RestScenery, LookFloorRight, ']'},
    {TypeTower, "tower", 5, GroupSolid, 0, RestScenery, LookTower, 'T'},
    {TypeStartTower, "tower top", 5, GroupSolid, 0, RestScenery, LookStartTower, 'S'},
    {TypeTowerShaft, "tower shaft", 5, GroupSolid, 0, RestScenery, LookTowerShaft, 'I'},
    {TypeRoof1, "roof", 5, GroupSolid, 0, RestScenery, LookRoof1, 'r'},
    {TypeRoof2, "roof, second", 5, GroupSolid, 0, RestScenery, LookRoof2, 'R'},
    {TypeRoofCornerLeft, "roof corner, left", 5, GroupSolid, 0, RestScenery, LookRoofCornerLeft, '/'},
    {TypeRoofCornerRight, "roof corner, right", 5, GroupSolid, 0, RestScenery, LookRoofCornerRight, '\\'},
    {TypeRoofCornerBoth, "roof corner, both", 5, GroupSolid, 0, RestScenery, LookRoofCornerBoth, 'A'},
    {TypeRoofDownRight, "roof down, right", 5, GroupSolid, 0, RestScenery, LookRoofDownRight, 'v'},
    {TypeRoofDownLeft, "roof down, left", 5, GroupSolid, 0, RestScenery, LookRoofDownLeft, 'V'},
};

// Every kind has its entry in type order, its own picture and its own map character.
constexpr bool PartKindsComplete()
{
    for (int i = 0; i < TypeCount; ++i) {
        const SPartKind& kind = PartKinds[i];
        if (kind.Type != FirstPartType + i || kind.Name == nullptr || kind.Look <= LookNone || kind.Look >= LookCount)
            return false;
        for (int j = 0; j < i; ++j)
            if (PartKinds[j].Look == kind.Look || (kind.MapChar != 0 && PartKinds[j].MapChar == kind.MapChar))
                return false;
    }
    return true;
}
static_assert(PartKindsComplete(), "one entry per part type, in order, each with its own look and map character");
static_assert(static_cast<int>(LookCount) == static_cast<int>(TypeCount), "every kind has a picture of its own");

// The kind of a type id; null for ids outside 1..26.
constexpr const SPartKind* KindOf(int type)
{
    return type >= FirstPartType && type <= LastPartType ? &PartKinds[type - FirstPartType] : nullptr;
}

// A new part of the kind with that type id at (x, y), not in any list; null for ids outside 1..26.
CWorldPart* CreatePart(int type, int x, int y);
