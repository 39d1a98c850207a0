// Box rules: a box is blocked by tiles and boxes only and rests on tiles, boxes and the player.
#include "world/Box.h"

#include "world/PartList.h"
#include "world/WorldState.h"

namespace {
constexpr unsigned BoxSupport = GroupBit(GroupSolid) | GroupBit(GroupPlayer) | GroupBit(GroupBox);

bool InGrid(int x, int y)
{
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows;
}
}

CBox::CBox(int x, int y)
    : CWorldPart(x, y, *KindOf(TypeBox)), Carrier(nullptr), Carried(false)
{
}

bool CBox::CanMoveTo(int x, int y)
{
    if (x < 0 || x >= GridColumns || y < 0 || y >= GridRows || !ParentList)
        return false;
    return !ParentList->AnyInGroupsAt(x, y, GroupBit(GroupSolid) | GroupBit(GroupBox));
}

void CBox::Update()
{
    bool supported = ParentList
        && ParentList->AnyInGroupsAt(X, Y + 1, GroupBit(GroupSolid) | GroupBit(GroupPlayer) | GroupBit(GroupBox));
    // A box being lifted or dropped hangs between its queued moves and never falls then.
    if (!supported && MoveQueueLength == 0) {
        // A box that lost its carrier while the carrier walked on keeps Carried while it
        // falls; it lets go only once the carrier stands still.
        if (Carried && (!Carrier || !Carrier->IsMoving)) {
            Carried = false;
            Carrier = nullptr;
        }
        MoveTo(X, Y + 1);
    }
    UpdateMovement();
}

bool CBox::AtRest() const
{
    if (!Settled())
        return false;
    // Supported, Update does nothing; unsupported with the way down off the grid, it only lets
    // go of its carrier, so a box that carries nothing stays as it is.
    if (ParentList && ParentList->AnyInGroupsAt(X, Y + 1, BoxSupport))
        return true;
    return !Carried && !InGrid(X, Y + 1);
}

void CBox::Capture(SPartState& state) const
{
    CWorldPart::Capture(state);
    // The carrier by its place in the list, so that the state restores into another list too.
    state.Box.Carrier = Carrier && ParentList && ParentList->Holds(Carrier) ? Carrier->ListIndex : -1;
    state.Box.Carried = Carried;
}

void CBox::Restore(const SPartState& state)
{
    CWorldPart::Restore(state);
    const int carrier = state.Box.Carrier;
    Carrier = ParentList && carrier >= 0 && carrier < ParentList->ItemCount ? ParentList->Items[carrier] : nullptr;
    Carried = state.Box.Carried;
}

void CBox::OnArrived()
{
    CWorldPart* player = ParentList ? ParentList->FirstOfTypeAt(X, Y + 1, TypePlayer) : nullptr;
    if (player) {
        Carrier = player;
        Carried = true;
    } else if (Carried) {
        Carried = false;
        Carrier = nullptr;
    }
}
