// The 26 kinds of level parts and the factory that makes one from its type id.
#pragma once

#include "world/Box.h"
#include "world/Player.h"
#include "world/WorldPart.h"

// Scenery, the exit door and the eraser never move: only their constants differ.
class CEmpty : public CWorldPart {
public:
    CEmpty(int x, int y);
};

class CFloor : public CWorldPart {
public:
    CFloor(int x, int y);
};

class CExit : public CWorldPart {
public:
    CExit(int x, int y);
};

class CEarthGrassLeft : public CWorldPart {
public:
    CEarthGrassLeft(int x, int y);
};

class CEarthGrassRight : public CWorldPart {
public:
    CEarthGrassRight(int x, int y);
};

class CEarthLeft : public CWorldPart {
public:
    CEarthLeft(int x, int y);
};

class CEarthMiddle : public CWorldPart {
public:
    CEarthMiddle(int x, int y);
};

class CEarthRight : public CWorldPart {
public:
    CEarthRight(int x, int y);
};

class CFloatingFloor : public CWorldPart {
public:
    CFloatingFloor(int x, int y);
};

class CFloatingFloorLeft : public CWorldPart {
public:
    CFloatingFloorLeft(int x, int y);
};

class CFloatingFloorMiddle : public CWorldPart {
public:
    CFloatingFloorMiddle(int x, int y);
};

class CFloatingFloorRight : public CWorldPart {
public:
    CFloatingFloorRight(int x, int y);
};

class CFloorLeft : public CWorldPart {
public:
    CFloorLeft(int x, int y);
};

class CFloorRight : public CWorldPart {
public:
    CFloorRight(int x, int y);
};

class CTower : public CWorldPart {
public:
    CTower(int x, int y);
};

class CStartTower : public CWorldPart {
public:
    CStartTower(int x, int y);
};

class CTowerShaft : public CWorldPart {
public:
    CTowerShaft(int x, int y);
};

class CRoof1 : public CWorldPart {
public:
    CRoof1(int x, int y);
};

class CRoof2 : public CWorldPart {
public:
    CRoof2(int x, int y);
};

class CRoofCornerLeft : public CWorldPart {
public:
    CRoofCornerLeft(int x, int y);
};

class CRoofCornerRight : public CWorldPart {
public:
    CRoofCornerRight(int x, int y);
};

class CRoofCornerBoth : public CWorldPart {
public:
    CRoofCornerBoth(int x, int y);
};

class CRoofDownRight : public CWorldPart {
public:
    CRoofDownRight(int x, int y);
};

class CRoofDownLeft : public CWorldPart {
public:
    CRoofDownLeft(int x, int y);
};

// A new part of the kind with that type id at (x, y), not in any list; null for ids outside 1..26.
CWorldPart* CreatePart(int type, int x, int y);
