// The parts of the level in draw order, their view window, and the neighbour lookups of the rules.
#pragma once

#include "world/ViewPort.h"
#include "world/WorldPart.h"

class CPlayer;

constexpr int MaxParts = GridColumns * GridRows;  // one part per cell

constexpr unsigned GroupBit(int group)
{
    return 1u << group;
}

class CWorldPartList {
public:
    bool SortSuspended;     // Sort does nothing while the level reader adds parts
    CViewPort* View;        // owned
    CWorldPart* Items[MaxParts];  // owned, in ascending Layer, then order of adding
    int ItemCount;

    CWorldPartList();
    ~CWorldPartList();
    CWorldPartList(const CWorldPartList&) = delete;
    CWorldPartList& operator=(const CWorldPartList&) = delete;

    // Takes the part; false when the list is full, and the part then stays with the caller.
    bool Add(CWorldPart* part);
    void Sort();
    void RemoveAll();
    void RemoveAt(int x, int y);
    void RemoveTypeAt(int x, int y, int type);
    void UpdateAll();
    void DrawAll(SDL_Surface* surface);
    // Replaces the parts with those of a level file; false (and nothing changed) when it does not open.
    bool Load(const char* path);
    // Writes the level file; false when it could not be written completely.
    bool Save(const char* path) const;
    // The smallest and largest cell over all parts; false for an empty list.
    bool CellBounds(int& minX, int& maxX, int& minY, int& maxY) const;
    void ComputeLevelBounds();
    void CenterViewOnPlayer();
    // The first player; a new one at (0, 0) when there is none. A full list gives up its
    // last part to make room, so the play screen always has a player to drive.
    CPlayer* FindOrCreatePlayer();

    // Neighbour lookups, always in list order.
    CWorldPart* FirstInGroupsAt(int x, int y, unsigned groups) const;
    bool AnyInGroupsAt(int x, int y, unsigned groups) const;
    CWorldPart* FirstOfTypeAt(int x, int y, int type) const;
    CWorldPart* FirstOfType(int type) const;

private:
    // Deletes the part at index, closing the gap; boxes it carried let go of it.
    void DeleteAt(int index);
};

extern CWorldPartList WorldParts;
