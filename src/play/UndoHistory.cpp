// The undo history's steps: the newest kept whole, the older ones as backward deltas.
#include "play/UndoHistory.h"

namespace {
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
    OldestStep = OlderCount = 0;
    OldestRecord = RecordCount = 0;
}

void CUndoHistory::CaptureBefore(const CWorldPartList& list, const CViewPort& view)
{
    list.CaptureState(States[1 - NewestState]);
    ScratchView = view;
}

void CUndoHistory::Record(int moveCount)
{
    const SWorldState& next = States[1 - NewestState];
    if (HasNewest) {
        if (SameKinds(States[NewestState], next))
            PushNewestAsOlder(next);
        else
            OldestStep = OlderCount = OldestRecord = RecordCount = 0;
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
    const int first = (OldestRecord + RecordCount) % UndoRecordCapacity;
    int count = 0;
    for (int i = 0; i < newest.PartCount; ++i) {
        if (SamePartState(newest.Parts[i], next.Parts[i]))
            continue;
        // A step holds at most MaxParts records, fewer than the ring: an older step is there to drop.
        if (RecordCount == UndoRecordCapacity)
            DropOldest();
        SUndoRecord& record = Records[(first + count) % UndoRecordCapacity];
        record.Index = i;
        record.State = newest.Parts[i];
        ++count;
        ++RecordCount;
    }
    SUndoStep& step = Steps[(OldestStep + OlderCount) % (UndoStepCapacity - 1)];
    step.View = NewestView;
    step.MoveCount = NewestMoveCount;
    step.First = first;
    step.Count = count;
    ++OlderCount;
}

void CUndoHistory::DropOldest()
{
    const SUndoStep& oldest = Steps[OldestStep];
    OldestRecord = (OldestRecord + oldest.Count) % UndoRecordCapacity;
    RecordCount -= oldest.Count;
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
        const SUndoRecord& record = Records[(step.First + r) % UndoRecordCapacity];
        newest.Parts[record.Index] = record.State;
    }
    NewestView = step.View;
    NewestMoveCount = step.MoveCount;
    RecordCount -= step.Count;
    --OlderCount;
    return true;
}
