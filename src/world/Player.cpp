// Player rules: walking and turning, jumping onto a step in front, falling, carrying boxes.
#include "world/Player.h"

#include "world/Box.h"
#include "world/PartList.h"
#include "world/WorldState.h"

namespace {
// What can bear weight: a part of any other group lets the player fall through, and a box resting
// on one can neither be climbed nor lifted.
constexpr unsigned PlayerSupport = GroupBit(GroupSolid) | GroupBit(GroupBox);
// Facings are offsets into the frames: AnimFrame is AnimPhase + Facing, so phase 1 while facing
// right gives frame 5.
constexpr int FacingLeft = 0;
constexpr int FacingRight = 4;
constexpr int FacingJumpLeft = 8;
constexpr int FacingJumpRight = 12;

bool InGrid(int x, int y)
{
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows;
}

// The first box in the cell, or null.
CBox* BoxAt(CWorldPartList* list, int x, int y)
{
    // The cast relies on each part of GroupBox being a CBox.
    return static_cast<CBox*>(list ? list->FirstInGroupsAt(x, y, GroupBit(GroupBox)) : nullptr);
}
}

CPlayer::CPlayer(int x, int y)
    : CWorldPart(x, y, *KindOf(TypePlayer)), ClimbLeftPending(false), ClimbRightPending(false),
      AnimPhase(1), Facing(FacingLeft), AnimDelay(8), AnimTick(0), AnimFrames(4)
{
}

bool CPlayer::Supported() const
{
    return ParentList && ParentList->AnyInGroupsAt(X, Y + 1, PlayerSupport);
}

// Gives no column, and leaves the argument untouched, while a jump facing is set; CanMoveTo then
// finds nothing to climb and refuses the jump.
bool CPlayer::FrontColumn(int& column) const
{
    if (Facing == FacingLeft)
        column = X - 1;
    else if (Facing == FacingRight)
        column = X + 1;
    else
        return false;
    return true;
}

void CPlayer::Update()
{
    if (ParentList) {
        if (Supported()) {
            AnimFrames = 4;
        } else {
            AnimFrames = 1;
            AnimPhase = 0;
            // Does nothing while a move is under way. A fall that starts here gets its first
            // movement in the same update, as UpdateMovement runs afterwards.
            MoveTo(X, Y + 1);
        }
    }
    UpdateMovement();
}

// Must be true only when Update would change nothing, since the list stops updating a part at rest
// until something wakes it.
bool CPlayer::AtRest() const
{
    if (!Settled() || ClimbLeftPending || ClimbRightPending)
        return false;
    // Standing, Update only sets AnimFrames to 4; with the way down off the grid, the refused
    // fall only sets the one-phase cycle on the facing's frame.
    if (Supported())
        return AnimFrames == 4;
    return !InGrid(X, Y + 1) && AnimFrames == 1 && AnimPhase == 0 && AnimFrame == Facing;
}

void CPlayer::Capture(SPartState& state) const
{
    CWorldPart::Capture(state);
    SPlayerState& own = state.Player;
    own.ClimbLeftPending = ClimbLeftPending;
    own.ClimbRightPending = ClimbRightPending;
    own.AnimPhase = AnimPhase;
    own.Facing = Facing;
    own.AnimDelay = AnimDelay;
    own.AnimTick = AnimTick;
    own.AnimFrames = AnimFrames;
}

void CPlayer::Restore(const SPartState& state)
{
    // Each field written by Capture has to be read back here, or play resumed from a state would
    // differ from play that ran straight on.
    CWorldPart::Restore(state);
    const SPlayerState& own = state.Player;
    ClimbLeftPending = own.ClimbLeftPending;
    ClimbRightPending = own.ClimbRightPending;
    AnimPhase = own.AnimPhase;
    Facing = own.Facing;
    AnimDelay = own.AnimDelay;
    AnimTick = own.AnimTick;
    AnimFrames = own.AnimFrames;
}

void CPlayer::OnArrived()
{
    // Read before the climb below, because MoveTo changes X at once and the answer would then be
    // for the neighbouring cell.
    bool supported = Supported();
    if (supported)
        AnimFrames = 4;
    if (ClimbLeftPending) {
        MoveTo(X - 1, Y);
        // Cleared whether or not the step was taken, so a refused climb is not tried again on a
        // later arrival.
        ClimbLeftPending = false;
    }
    if (ClimbRightPending) {
        MoveTo(X + 1, Y);
        ClimbRightPending = false;
    }
    if (!supported && ParentList) {
        AnimFrames = 1;
        AnimPhase = 0;
        // After a jump from (3, 5) to (3, 4) facing right, the climb to (4, 4) is already moving
        // and this call does nothing. Had the climb been refused, the player would fall back to
        // (3, 5) from here.
        MoveTo(X, Y + 1);
    }
}

void CPlayer::OnPixelStep(int pixelX, int pixelY, int stepX, int stepY)
{
    if (ParentList)
        ParentList->NotePlayerStep(SPixelStep{pixelX, pixelY, stepX, stepY});
}

// The cell changes at once and the pixels follow: the sign of each step comes from comparing the
// old pixel position with the new cell's. Walking from column 3 to 4, PixelX is still 3 *
// TileWidth, so StepX becomes Speed.
void CPlayer::MoveTo(int x, int y)
{
    if (IsMoving)
        return;
    if (!CanMoveTo(x, y)) {
        // A refused move only turns the player towards it.
        if (x > X)
            Facing = FacingRight;
        else if (x < X)
            Facing = FacingLeft;
        AnimFrame = AnimPhase + Facing;
        return;
    }
    SetCell(x, y);
    if (PixelX < x * TileWidth) {
        StepX = Speed;
        Facing = FacingRight;
        // The box above the head rides along: for a step from (3, 5) to (4, 5), one at (3, 4) is
        // sent to (4, 4).
        if (CBox* box = BoxAt(ParentList, x - 1, y - 1))
            box->MoveTo(x, y - 1);
    }
    if (PixelX > x * TileWidth) {
        StepX = -Speed;
        Facing = FacingLeft;
        if (CBox* box = BoxAt(ParentList, x + 1, y - 1))
            box->MoveTo(x, y - 1);
    }
    if (PixelY > y * TileHeight) {
        StepY = -Speed;
        if (Facing == FacingLeft) {
            // Keeps the direction for OnArrived, as the jump facing set next no longer tells
            // FrontColumn which side to climb.
            ClimbLeftPending = true;
            Facing = FacingJumpLeft;
        } else if (Facing == FacingRight) {
            Facing = FacingJumpRight;
            ClimbRightPending = true;
        }
        // A box in the cell the player rises into is pushed up one row ahead of the player.
        if (CBox* box = BoxAt(ParentList, x, y))
            box->MoveTo(x, y - 1);
    }
    if (PixelY < y * TileHeight)
        StepY = Speed;
    IsMoving = true;
}

bool CPlayer::CanMoveTo(int x, int y)
{
    if (x < 0 || x >= GridColumns || y < 0 || y >= GridRows)
        return false;
    // With no list there are no parts to test, and so no step to climb: only upward moves are
    // refused.
    if (!ParentList)
        return y >= Y;
    const CWorldPartList& list = *ParentList;
    bool climbable = false;
    if (y < Y) {
        int front;
        if (FrontColumn(front)) {
            bool boxSupported = false;
            // The parts of the two cells of the front column, in list order.
            const CWorldPart* level = list.FirstAt(front, Y);
            const CWorldPart* above = list.FirstAt(front, y);
            // Merges the two chains by ListIndex. The order matters because a later part at the
            // player's level overrides climbable: a wall at index 2 sets it, and an unsupported
            // box at index 7 clears it again.
            while (level || above) {
                const CWorldPart* part;
                if (!above || (level && level->ListIndex < above->ListIndex)) {
                    part = level;
                    level = CWorldPartList::NextAt(level);
                } else {
                    part = above;
                    above = CWorldPartList::NextAt(above);
                }
                if (part->Y == Y) {
                    if (part->Type == TypeBox) {
                        // A box in mid-air is no step; it must itself rest on a solid part or
                        // another box.
                        boxSupported = list.AnyInGroupsAt(front, Y + 1, PlayerSupport);
                        climbable = boxSupported;
                    } else {
                        climbable = true;
                    }
                }
                // Only an exit door may stand where the jump ends.
                if (part->Y == y && part->Type != TypeExit)
                    return false;
            }
        }
    }
    // While a box is being lifted onto or dropped from the head, the player stays put.
    if (list.AnyCarriedBoxQueued())
        return false;
    for (const CWorldPart* part = list.FirstAt(x, y); part; part = CWorldPartList::NextAt(part)) {
        if (part->Group == GroupSolid)
            return false;
        // A box blocks the way sideways, not up or down.
        if (part->Group == GroupBox && y == Y)
            return false;
    }
    // Sideways and downward moves need only a free way, a jump also needs a step in front.
    return y < Y ? climbable : true;
}

bool CPlayer::PickUpOrDrop()
{
    if (!ParentList)
        return false;
    CWorldPartList& list = *ParentList;
    bool carrying = false;
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->Type == TypeBox && static_cast<const CBox*>(list.Items[i])->Carried)
            carrying = true;
    // A drop looks at the cell above the head, a pick-up at the cell in front.
    int cellX = X;
    int cellY = Y - 1;
    // For a player at (5, 7) facing left, the box at (4, 7) is queued to (4, 6) and then by +1 to
    // (5, 6), above the head.
    int towardsPlayer = 0;  // from the box in front towards the player
    if (!carrying) {
        cellY = Y;
        if (Facing == FacingLeft) {
            cellX = X - 1;
            towardsPlayer = 1;
        } else if (Facing == FacingRight) {
            cellX = X + 1;
            towardsPlayer = -1;
        } else {
            return false;
        }
    }
    bool moved = false;
    for (CWorldPart* part = list.FirstAt(cellX, cellY); part; part = CWorldPartList::NextAt(part)) {
        if (part->Type != TypeBox)
            continue;
        CBox& box = *static_cast<CBox*>(part);
        if (carrying) {
            int side = Facing == FacingLeft ? -1 : Facing == FacingRight ? 1 : 0;
            // Only the sideways step is tested here; the step down is queued behind it. With the
            // player at (5, 7) facing right, the box goes from (5, 6) to (6, 6), then (6, 7). A
            // jump facing gives side 0 and drops nothing.
            if (side != 0 && box.CanMoveTo(box.X + side, box.Y)) {
                int x = box.X + side;
                int y = box.Y;
                box.QueueMove(x, y);
                box.QueueMove(x, y + 1);
                box.Carried = false;
                box.Carrier = nullptr;
                moved = true;
            }
            continue;
        }
        // The box must stand on something, and both the cell above it and the one over the
        // player's head must accept it.
        if (list.AnyInGroupsAt(box.X, box.Y + 1, PlayerSupport) && box.CanMoveTo(box.X, box.Y - 1)
            && box.CanMoveTo(box.X + towardsPlayer, box.Y - 1)) {
            int x = box.X;
            int y = box.Y;
            box.Carried = true;
            box.Carrier = this;
            box.QueueMove(x, y - 1);
            box.QueueMove(x + towardsPlayer, y - 1);
            moved = true;
        }
    }
    // True means moves were queued on a box; the player itself does not start moving, so the input
    // tick needs this to report the action as taken.
    return moved;
}

bool IsOnExit(const CPlayer* player)
{
    if (!player || !player->ParentList)
        return false;
    // Only the first exit in list order counts. The player's cell changes when a move starts, so
    // LevelSolved also asks that the player stands still.
    const CWorldPart* exit = player->ParentList->FirstOfType(TypeExit);
    return exit && exit->X == player->X && exit->Y == player->Y;
}
