// The undo history's steps: the newest kept whole, the older ones as backward deltas.
#include "play/UndoHistory.h"

namespace {
void Pack(int index, const SPartState& part, SUndoRecord& record)
{
    record.Index = index;
    record.Type = part.Type;
    record.X = part.X;
    record.Y = part.Y;
    record.PixelX = part.PixelX;
    record.PixelY = part.PixelY;
    record.Speed = part.Speed;
    record.MoveDelay = part.MoveDelay;
    record.MoveTick = part.MoveTick;
    record.StepX = part.StepX;
    record.StepY = part.StepY;
    record.Started = part.Started;
    record.IsMoving = part.IsMoving;
    record.MoveQueueLength = part.MoveQueueLength;
    record.AnimFrame = part.AnimFrame;
    record.Player = part.Player;
    record.Box = part.Box;
}

// Queued moves past the length are left as they are: no rule reads them.
void Unpack(const SUndoRecord& record, SPartState& part)
{
    part.Type = record.Type;
    part.X = record.X;
    part.Y = record.Y;
    part.PixelX = record.PixelX;
    part.PixelY = record.PixelY;
    part.Speed = record.Speed;
    part.MoveDelay = record.MoveDelay;
    part.MoveTick = record.MoveTick;
    part.StepX = record.StepX;
    part.StepY = record.StepY;
    part.Started = record.Started;
    part.IsMoving = record.IsMoving;
    part.MoveQueueLength = record.MoveQueueLength;
    part.AnimFrame = record.AnimFrame;
    part.Player = record.Player;
    part.Box = record.Box;
}

bool SameKinds(const SWorldState& a, const SWorldState& b)
{
    if (a.PartCount != b.PartCount)
        return false;
    for (int i = 0; i < a.PartCount; ++i)
        if (a.Parts[i].Type != b.Parts[i].Type)
            return false;
    return true;
}
}

void CUndoHistory::Clear()
{
    NewestState = 0;
    HasNewest = false;
    CapturedWhole[0] = CapturedWhole[1] = false;
    MoversKnown = false;
    OldestStep = OlderCount = 0;
    OldestSlot = SlotCount = 0;
}

void CUndoHistory::FindMovers(const CWorldPartList& list)
{
    if (MoversKnown && MoverChanges == list.Changes)
        return;
    MoverCount = 0;
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->RestRule == RestPlayer)
            Movers[MoverCount++] = i;
    MoverPlayerCount = MoverCount;
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->RestRule != RestScenery && list.Items[i]->RestRule != RestPlayer)
            Movers[MoverCount++] = i;
    MoversKnown = true;
    MoverChanges = list.Changes;
}

bool CUndoHistory::CurrentScenery(int s, const CWorldPartList& list) const
{
    return CapturedWhole[s] && CapturedChanges[s] == list.Changes && MoversKnown && MoverChanges == list.Changes;
}

bool CUndoHistory::SameScenery() const
{
    return CapturedWhole[0] && CapturedWhole[1] && CapturedChanges[0] == CapturedChanges[1];
}

void CUndoHistory::CaptureBefore(const CWorldPartList& list, const CViewPort& view)
{
    const int scratch = 1 - NewestState;
    SWorldState& state = States[scratch];
    FindMovers(list);
    if (CurrentScenery(scratch, list)) {
        // Held against a wall, an action is asked and refused tick after tick with nothing
        // stirring in between: then the players alone can differ from the last capture.
        const int count = CapturedStirs[scratch] == list.Stirs ? MoverPlayerCount : MoverCount;
        for (int m = 0; m < count; ++m)
            list.Items[Movers[m]]->Capture(state.Parts[Movers[m]]);
    } else {
        list.CaptureState(state);
        // A part not yet started (the level's first frame) changes at its first update: a
        // capture from before that is no capture of the scenery as it stays.
        bool started = true;
        for (int i = 0; i < state.PartCount && started; ++i)
            started = state.Parts[i].Started;
        CapturedWhole[scratch] = started;
        CapturedChanges[scratch] = list.Changes;
    }
    CapturedStirs[scratch] = list.Stirs;
    ScratchView = view;
}

void CUndoHistory::Record(int moveCount)
{
    const SWorldState& next = States[1 - NewestState];
    if (HasNewest) {
        if (SameScenery() || SameKinds(States[NewestState], next))
            PushNewestAsOlder(next);
        else
            OldestStep = OlderCount = OldestSlot = SlotCount = 0;
    }
    // The scratch capture becomes the newest step's state, without a copy.
    NewestState = 1 - NewestState;
    NewestView = ScratchView;
    NewestMoveCount = moveCount;
    HasNewest = true;
}

void CUndoHistory::PushNewestAsOlder(const SWorldState& next)
{
    if (OlderCount == UndoStepCapacity - 1)
        DropOldest();
    const SWorldState& newest = States[NewestState];
    const int first = (OldestSlot + SlotCount) % UndoSlotCapacity;
    // Two captures of one list's scenery differ in the movers alone.
    const bool moversOnly = SameScenery() && MoversKnown && MoverChanges == CapturedChanges[0];
    const int compared = moversOnly ? MoverCount : newest.PartCount;
    int count = 0;
    for (int k = 0; k < compared; ++k) {
        const int i = moversOnly ? Movers[k] : k;
        const SPartState& part = newest.Parts[i];
        if (SamePartState(part, next.Parts[i]))
            continue;
        Pack(i, part, NewSlot().Record);
        ++count;
        if (part.MoveQueueLength > 0) {
            SUndoSlot& queue = NewSlot();
            for (int m = 0; m < MoveQueueCapacity; ++m)
                queue.Queue[m] = part.MoveQueue[m];
            ++count;
        }
    }
    SUndoStep& step = Steps[(OldestStep + OlderCount) % (UndoStepCapacity - 1)];
    step.View = NewestView;
    step.MoveCount = NewestMoveCount;
    step.First = first;
    step.Count = count;
    ++OlderCount;
}

SUndoSlot& CUndoHistory::NewSlot()
{
    // A step fills at most two slots a part, fewer than the ring: an older step is there to drop.
    if (SlotCount == UndoSlotCapacity)
        DropOldest();
    SUndoSlot& slot = Slots[(OldestSlot + SlotCount) % UndoSlotCapacity];
    ++SlotCount;
    return slot;
}

void CUndoHistory::DropOldest()
{
    const SUndoStep& oldest = Steps[OldestStep];
    OldestSlot = (OldestSlot + oldest.Count) % UndoSlotCapacity;
    SlotCount -= oldest.Count;
    OldestStep = (OldestStep + 1) % (UndoStepCapacity - 1);
    --OlderCount;
}

TickOutcome CUndoHistory::RunTick(CPlayTick& tick, CWorldPartList& list, CViewPort& view, CPlayer* player,
    const SPlayInput& input, int& moveCount)
{
    // Bitwise and the gate last: most ticks hold no action, and those pay for no capture.
    const bool mayAct = (input.Jump | input.PickUp | input.Left | input.Right) && !input.LookAround
        && ActionGateOpen(list, player);
    if (mayAct)
        CaptureBefore(list, view);
    const TickOutcome outcome = tick.Run(list, view, player, input);
    if (outcome == TickAccepted && mayAct) {
        Record(moveCount);
        ++moveCount;
    }
    return outcome;
}

bool CUndoHistory::Undo(CWorldPartList& list, CViewPort& view, int& moveCount)
{
    if (!HasNewest)
        return false;
    SWorldState& newest = States[NewestState];
    if (!list.RestoreState(newest)) {
        Clear();
        return false;
    }
    view = NewestView;
    moveCount = NewestMoveCount;
    if (OlderCount == 0) {
        HasNewest = false;
        return true;
    }
    // The newest state with the next older step's delta laid over it is the state before that step.
    const int last = (OldestStep + OlderCount - 1) % (UndoStepCapacity - 1);
    const SUndoStep& step = Steps[last];
    for (int r = 0; r < step.Count; ++r) {
        const SUndoRecord& record = Slots[(step.First + r) % UndoSlotCapacity].Record;
        SPartState& part = newest.Parts[record.Index];
        Unpack(record, part);
        if (record.MoveQueueLength > 0) {
            const SUndoSlot& queue = Slots[(step.First + ++r) % UndoSlotCapacity];
            for (int m = 0; m < MoveQueueCapacity; ++m)
                part.MoveQueue[m] = queue.Queue[m];
        }
    }
    NewestView = step.View;
    NewestMoveCount = step.MoveCount;
    SlotCount -= step.Count;
    --OlderCount;
    return true;
}
