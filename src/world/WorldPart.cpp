// Movement and move queue shared by every kind of level part.
#include "world/WorldPart.h"

#include "world/PartList.h"
#include "world/WorldState.h"

// Moves a part from cell to cell: the cell changes at once, and the pixel position catches up in
// steps of Speed. MoveTo starts a move if the virtual CanMoveTo allows it, and UpdateMovement, run
// by Update, carries it out, reports steps and arrival through the hooks, and takes the next
// queued move once the part stands still. Cell changes and wake-ups go through ParentList when it
// holds the part. Capture and Restore copy this state out and back.
CWorldPart::CWorldPart(int x, int y, int type, int layer, int group, int speed, int look)
    : MoveTick(0), Started(false), Type(type), Speed(speed), MoveDelay(0), StepX(0), StepY(0),
      PixelX(x * TileWidth), PixelY(y * TileHeight), AnimFrame(0), X(x), Y(y), Layer(layer), Group(group),
      Look(look), MoveQueue(), MoveQueueLength(0), ParentList(nullptr), IsMoving(false), Selected(false),
      ListIndex(-1), PrevInCell(nullptr), NextInCell(nullptr), RestRule(RestNever)
{
}

CWorldPart::CWorldPart(int x, int y, const SPartKind& kind)
    : CWorldPart(x, y, kind.Type, kind.Layer, kind.Group, kind.Speed, kind.Look)
{
    // The constructor delegated to has set RestNever; the kind's own rule replaces it here.
    RestRule = kind.Rest;
}

void CWorldPart::SetCell(int x, int y)
{
    // The list has to make the change itself, or its lookup by cell would still find the part in
    // the old cell.
    if (ParentList && ParentList->Holds(this)) {
        ParentList->MoveToCell(*this, x, y);
    } else {
        X = x;
        Y = y;
    }
}

void CWorldPart::Wake()
{
    if (ParentList && ParentList->Holds(this))
        ParentList->Wake(*this);
}

void CWorldPart::OnArrived() {}

void CWorldPart::UpdateAnimation() {}

void CWorldPart::OnMoveStarted() {}

void CWorldPart::OnPixelStep(int, int, int, int) {}

bool CWorldPart::CanMoveTo(int, int)
{
    // Refusing here means a kind moves only if it overrides this, since MoveTo asks it first.
    return false;
}

void CWorldPart::MoveTo(int x, int y)
{
    if (IsMoving || (x == X && y == Y) || !CanMoveTo(x, y))
        return;
    SetCell(x, y);
    // The direction comes from the pixels, because X and Y already name the target. An axis
    // already in line keeps the step of 0 left by the last arrival.
    if (PixelX < x * TileWidth)
        StepX = Speed;
    if (PixelX > x * TileWidth)
        StepX = -Speed;
    if (PixelY > y * TileHeight)
        StepY = -Speed;
    if (PixelY < y * TileHeight)
        StepY = Speed;
    // Set before the hook runs, so a MoveTo called from OnMoveStarted is refused.
    IsMoving = true;
    OnMoveStarted();
}

void CWorldPart::Update()
{
    UpdateMovement();
}

bool CWorldPart::AtRest() const
{
    return RestRule == RestScenery && Settled();
}

void CWorldPart::Capture(SPartState& state) const
{
    state.Type = Type;
    state.X = X;
    state.Y = Y;
    state.PixelX = PixelX;
    state.PixelY = PixelY;
    state.Speed = Speed;
    state.MoveDelay = MoveDelay;
    state.MoveTick = MoveTick;
    state.StepX = StepX;
    state.StepY = StepY;
    state.Started = Started;
    state.IsMoving = IsMoving;
    // Slots past the queue's end are zeroed, so a state carries no leftover cells.
    for (int i = 0; i < MoveQueueCapacity; ++i)
        state.MoveQueue[i] = i < MoveQueueLength ? MoveQueue[i] : SCell{0, 0};
    state.MoveQueueLength = MoveQueueLength;
    state.AnimFrame = AnimFrame;
}

void CWorldPart::Restore(const SPartState& state)
{
    // The cell is written directly, past SetCell, so lookups by cell are stale until the list
    // reindexes. Type is not restored; RestoreState has compared it beforehand.
    X = state.X;
    Y = state.Y;
    PixelX = state.PixelX;
    PixelY = state.PixelY;
    Speed = state.Speed;
    MoveDelay = state.MoveDelay;
    MoveTick = state.MoveTick;
    StepX = state.StepX;
    StepY = state.StepY;
    Started = state.Started;
    IsMoving = state.IsMoving;
    MoveQueueLength = state.MoveQueueLength;
    for (int i = 0; i < MoveQueueLength; ++i)
        MoveQueue[i] = state.MoveQueue[i];
    AnimFrame = state.AnimFrame;
}

void CWorldPart::UpdateMovement()
{
    if (!Started) {
        // This first call lets a part react to where it was placed, as if it had just arrived;
        // Started is still false during it.
        OnArrived();
        Started = true;
    }
    if (IsMoving) {
        // With MoveDelay 2, two calls only count and the third steps; with 0 every call steps.
        if (MoveTick == MoveDelay) {
            PixelX += StepX;
            PixelY += StepY;
            OnPixelStep(PixelX, PixelY, StepX, StepY);
            // Arrival is an exact match on both axes, so the pixel distance must be a multiple of
            // Speed, and a diagonal move must finish both axes on the same step.
            if (PixelX == X * TileWidth && PixelY == Y * TileHeight) {
                // The move is closed before OnArrived, so that the hook can start the next one:
                // MoveTo refuses while IsMoving is set, and an old step would linger on an axis
                // that is already in line.
                IsMoving = false;
                StepX = 0;
                StepY = 0;
                OnArrived();
            }
            MoveTick = 0;
        } else {
            ++MoveTick;
        }
        // A queued move waits for the next call, even when this one ended a move.
        return;
    }
    if (MoveQueueLength == 0)
        return;
    SCell next = MoveQueue[0];
    if (CanMoveTo(next.X, next.Y)) {
        // The move leaves the queue only after MoveTo, so OnMoveStarted still sees it at the
        // front.
        MoveTo(next.X, next.Y);
        for (int i = 1; i < MoveQueueLength; ++i)
            MoveQueue[i - 1] = MoveQueue[i];
        --MoveQueueLength;
    } else {
        // A queued plan that cannot go on is dropped whole.
        ClearMoveQueue();
    }
}

bool CWorldPart::QueueMove(int x, int y)
{
    if (MoveQueueLength >= MoveQueueCapacity)
        return false;
    MoveQueue[MoveQueueLength++] = SCell{x, y};
    // A part at rest is not updated, and only an update takes moves from the queue.
    Wake();
    return true;
}

void CWorldPart::ClearMoveQueue()
{
    MoveQueueLength = 0;
}
