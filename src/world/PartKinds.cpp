// The part factory: every kind is made from its table entry; the player and the box have rules.
#include "world/PartKinds.h"

#include "world/Box.h"
#include "world/Player.h"

CWorldPart* CreatePart(int type, int x, int y)
{
    const SPartKind* kind = KindOf(type);
    if (!kind)
        return nullptr;
    if (type == TypePlayer)
        return new CPlayer(x, y);
    if (type == TypeBox)
        return new CBox(x, y);
    return new CWorldPart(x, y, *kind);
}
