// Capturing a list's parts into a world state and restoring them: each kind's own fields are
// captured by its Capture and Restore, beside its rules; the list's lookups are rebuilt here.
#include "world/WorldState.h"

void CWorldPartList::CaptureState(SWorldState& state) const
{
    state.PartCount = ItemCount;
    for (int i = 0; i < ItemCount; ++i)
        Items[i]->Capture(state.Parts[i]);
}

bool CWorldPartList::RestoreState(const SWorldState& state)
{
    if (state.PartCount != ItemCount)
        return false;
    for (int i = 0; i < ItemCount; ++i)
        if (state.Parts[i].Type != Items[i]->Type)
            return false;
    for (int i = 0; i < ItemCount; ++i)
        Items[i]->Restore(state.Parts[i]);
    // The parts changed cells behind the index's back, and a part at rest in the state may have
    // been awake in the list (or the other way round): both are built anew.
    Reindex();
    return true;
}

bool SamePartState(const SPartState& p, const SPartState& q)
{
    if (p.Type != q.Type || p.X != q.X || p.Y != q.Y || p.PixelX != q.PixelX || p.PixelY != q.PixelY
        || p.Speed != q.Speed || p.MoveDelay != q.MoveDelay || p.MoveTick != q.MoveTick || p.StepX != q.StepX
        || p.StepY != q.StepY || p.Started != q.Started || p.IsMoving != q.IsMoving
        || p.MoveQueueLength != q.MoveQueueLength || p.AnimFrame != q.AnimFrame)
        return false;
    for (int m = 0; m < p.MoveQueueLength && m < MoveQueueCapacity; ++m)
        if (p.MoveQueue[m].X != q.MoveQueue[m].X || p.MoveQueue[m].Y != q.MoveQueue[m].Y)
            return false;
    if (p.Type == TypePlayer) {
        const SPlayerState& s = p.Player;
        const SPlayerState& t = q.Player;
        return s.ClimbLeftPending == t.ClimbLeftPending && s.ClimbRightPending == t.ClimbRightPending
            && s.AnimPhase == t.AnimPhase && s.Facing == t.Facing && s.AnimDelay == t.AnimDelay
            && s.AnimTick == t.AnimTick && s.AnimFrames == t.AnimFrames;
    }
    if (p.Type == TypeBox)
        return p.Box.Carrier == q.Box.Carrier && p.Box.Carried == q.Box.Carried;
    return true;
}

bool SameWorldState(const SWorldState& a, const SWorldState& b)
{
    if (a.PartCount != b.PartCount)
        return false;
    for (int i = 0; i < a.PartCount; ++i)
        if (!SamePartState(a.Parts[i], b.Parts[i]))
            return false;
    return true;
}
