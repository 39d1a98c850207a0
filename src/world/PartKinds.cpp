// Constructors of the scenery kinds and the part factory.
#include "world/PartKinds.h"

#include "ui/Skins.h"

// Scenery, the exit door and the eraser never move: once settled they need no more updates.
CEmpty::CEmpty(int x, int y) : CWorldPart(x, y, 1, 0, GroupNone, 0, &Images[ImageEmpty]) { RestRule = RestScenery; }
// The third argument is the type id. It has to equal the case in CreatePart that builds the class,
// because Save writes Type and loading passes it to CreatePart: 4 here and case 4 there bring a
// saved floor back as a floor. The last argument is the address of a slot in Images, not a
// surface, so the part follows whatever surface the slot holds later.
CFloor::CFloor(int x, int y) : CWorldPart(x, y, 4, 5, GroupSolid, 0, &Images[ImageFloor]) { RestRule = RestScenery; }
// GroupExit is in neither support mask of the part list nor among the groups CBox::CanMoveTo
// checks. The door therefore holds nothing up, and a box can enter its cell.
CExit::CExit(int x, int y) : CWorldPart(x, y, 5, 1, GroupExit, 0, &Images[ImageDoor]) { RestRule = RestScenery; }
CEarthGrassLeft::CEarthGrassLeft(int x, int y) : CWorldPart(x, y, 6, 5, GroupSolid, 0, &Images[ImageEarthGrassLeft]) { RestRule = RestScenery; }
CEarthGrassRight::CEarthGrassRight(int x, int y) : CWorldPart(x, y, 7, 5, GroupSolid, 0, &Images[ImageEarthGrassRight]) { RestRule = RestScenery; }
CEarthLeft::CEarthLeft(int x, int y) : CWorldPart(x, y, 8, 5, GroupSolid, 0, &Images[ImageEarthLeft]) { RestRule = RestScenery; }
CEarthMiddle::CEarthMiddle(int x, int y) : CWorldPart(x, y, 9, 5, GroupSolid, 0, &Images[ImageEarthMiddle]) { RestRule = RestScenery; }
CEarthRight::CEarthRight(int x, int y) : CWorldPart(x, y, 10, 5, GroupSolid, 0, &Images[ImageEarthRight]) { RestRule = RestScenery; }
CFloatingFloor::CFloatingFloor(int x, int y) : CWorldPart(x, y, 11, 5, GroupSolid, 0, &Images[ImageFloatingFloor]) { RestRule = RestScenery; }
CFloatingFloorLeft::CFloatingFloorLeft(int x, int y) : CWorldPart(x, y, 12, 5, GroupSolid, 0, &Images[ImageFloatingFloorLeft]) { RestRule = RestScenery; }
CFloatingFloorMiddle::CFloatingFloorMiddle(int x, int y) : CWorldPart(x, y, 13, 5, GroupSolid, 0, &Images[ImageFloatingFloorMiddle]) { RestRule = RestScenery; }
CFloatingFloorRight::CFloatingFloorRight(int x, int y) : CWorldPart(x, y, 14, 5, GroupSolid, 0, &Images[ImageFloatingFloorRight]) { RestRule = RestScenery; }
CFloorLeft::CFloorLeft(int x, int y) : CWorldPart(x, y, 15, 5, GroupSolid, 0, &Images[ImageFloorLeft]) { RestRule = RestScenery; }
CFloorRight::CFloorRight(int x, int y) : CWorldPart(x, y, 16, 5, GroupSolid, 0, &Images[ImageFloorRight]) { RestRule = RestScenery; }
CTower::CTower(int x, int y) : CWorldPart(x, y, 17, 5, GroupSolid, 0, &Images[ImageTower]) { RestRule = RestScenery; }
CStartTower::CStartTower(int x, int y) : CWorldPart(x, y, 18, 5, GroupSolid, 0, &Images[ImageStartTower]) { RestRule = RestScenery; }
CTowerShaft::CTowerShaft(int x, int y) : CWorldPart(x, y, 19, 5, GroupSolid, 0, &Images[ImageTowerShaft]) { RestRule = RestScenery; }
CRoof1::CRoof1(int x, int y) : CWorldPart(x, y, 20, 5, GroupSolid, 0, &Images[ImageRoof1]) { RestRule = RestScenery; }
CRoof2::CRoof2(int x, int y) : CWorldPart(x, y, 21, 5, GroupSolid, 0, &Images[ImageRoof2]) { RestRule = RestScenery; }
CRoofCornerLeft::CRoofCornerLeft(int x, int y) : CWorldPart(x, y, 22, 5, GroupSolid, 0, &Images[ImageRoofCornerLeft]) { RestRule = RestScenery; }
CRoofCornerRight::CRoofCornerRight(int x, int y) : CWorldPart(x, y, 23, 5, GroupSolid, 0, &Images[ImageRoofCornerRight]) { RestRule = RestScenery; }
// Type ids and image slots run in different orders: this class has id 24 and slot 11, while the
// next two have ids 25 and 26 but slots 9 and 10. A slot cannot be worked out from a type id.
CRoofCornerBoth::CRoofCornerBoth(int x, int y) : CWorldPart(x, y, 24, 5, GroupSolid, 0, &Images[ImageRoofCornerBoth]) { RestRule = RestScenery; }
CRoofDownRight::CRoofDownRight(int x, int y) : CWorldPart(x, y, 25, 5, GroupSolid, 0, &Images[ImageRoofDownRight]) { RestRule = RestScenery; }
CRoofDownLeft::CRoofDownLeft(int x, int y) : CWorldPart(x, y, 26, 5, GroupSolid, 0, &Images[ImageRoofDownLeft]) { RestRule = RestScenery; }

// The position is taken unchecked: level records hold signed bytes, so -128 to 127 can arrive
// here, and the list copes with cells off the grid. The caller owns the new part until a list's
// Add accepts it.
CWorldPart* CreatePart(int type, int x, int y)
{
    switch (type) {
    case 1:
        return new CEmpty(x, y);
    case 2:
        return new CPlayer(x, y);
    case 3:
        // The list casts a part of TypeBox to CBox without any further check, so a part carrying
        // that type has to be a real CBox.
        return new CBox(x, y);
    case 4:
        return new CFloor(x, y);
    case 5:
        return new CExit(x, y);
    case 6:
        return new CEarthGrassLeft(x, y);
    case 7:
        return new CEarthGrassRight(x, y);
    case 8:
        return new CEarthLeft(x, y);
    case 9:
        return new CEarthMiddle(x, y);
    case 10:
        return new CEarthRight(x, y);
    case 11:
        return new CFloatingFloor(x, y);
    case 12:
        return new CFloatingFloorLeft(x, y);
    case 13:
        return new CFloatingFloorMiddle(x, y);
    case 14:
        return new CFloatingFloorRight(x, y);
    case 15:
        return new CFloorLeft(x, y);
    case 16:
        return new CFloorRight(x, y);
    case 17:
        return new CTower(x, y);
    case 18:
        return new CStartTower(x, y);
    case 19:
        return new CTowerShaft(x, y);
    case 20:
        return new CRoof1(x, y);
    case 21:
        return new CRoof2(x, y);
    case 22:
        return new CRoofCornerLeft(x, y);
    case 23:
        return new CRoofCornerRight(x, y);
    case 24:
        return new CRoofCornerBoth(x, y);
    case 25:
        return new CRoofDownRight(x, y);
    case 26:
        return new CRoofDownLeft(x, y);
    default:
        // A level file can hold any byte here, so ids 0 and 27 to 255 do arrive; on null AddRecord
        // skips the record and the load goes on.
        return nullptr;
    }
}
