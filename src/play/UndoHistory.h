// The undo history of one attempt at a level: the state, view and move count before each action
// taken, kept as backward deltas in a fixed buffer that drops the oldest actions when full.
#pragma once

#include "world/PlayRules.h"
#include "world/ViewPort.h"
#include "world/WorldState.h"

// Actions an attempt can take back, the one under way or last taken among them.
constexpr int UndoStepCapacity = 10000;
// Slots for the deltas of the older steps in all: a walk step changes the player alone, a step
// carrying a box the player and the box, so UndoStepCapacity actions of those kinds fit; a step
// that changes many parts (the restart of a large level) makes room by dropping old steps.
constexpr int UndoSlotCapacity = 30000;

// One part's state before a step, at its place in the list: its SPartState but for the queued
// moves, which only a part with moves queued needs; they fill the slot after it.
struct SUndoRecord {
    int Index;
    int Type;
    int X, Y;
    int PixelX, PixelY;
    int Speed, MoveDelay, MoveTick;
    int StepX, StepY;
    bool Started, IsMoving;
    int MoveQueueLength;
    int AnimFrame;
    SPlayerState Player;
    SBoxState Box;
};

// A slot of the deltas: a part's record, or the queued moves of the record before it.
union SUndoSlot {
    SUndoRecord Record;
    SCell Queue[MoveQueueCapacity];
};

// An older step: the view and count before it, and the parts (Count slots from First in the
// ring of slots) whose state before it differs from their state before the next step.
struct SUndoStep {
    CViewPort View;
    int MoveCount;
    int First, Count;
};

class CUndoHistory {
public:
    CUndoHistory() { Clear(); }
    // Forgets every step: a new attempt.
    void Clear();
    // Captures the list and view into the scratch state as they are before a tick that may take
    // an action; Record keeps this capture once the tick took one. Only the parts that can move
    // are captured anew while the list has not changed since the scratch state was last captured
    // whole: an action held against a wall on a full level copies a few parts, not thousands.
    void CaptureBefore(const CWorldPartList& list, const CViewPort& view);
    // The tick after CaptureBefore took an action: the capture, with the count before it, becomes
    // the newest step. A list whose parts changed kinds or number since the last step (a level
    // file changed on the storage) starts the history anew from this step.
    void Record(int moveCount);
    // Puts the list, view and count back as they were before the newest step, and drops it;
    // false, and nothing changed, with no step left. A list that no longer holds the same kinds
    // of parts clears the history and changes nothing.
    bool Undo(CWorldPartList& list, CViewPort& view, int& moveCount);
    // The play tick with the history kept: the state before it is captured when the tick may take
    // an action (one held, no look around, the gate open), and recorded when the tick took one,
    // which moveCount then counts.
    TickOutcome RunTick(CPlayTick& tick, CWorldPartList& list, CViewPort& view, CPlayer* player,
        const SPlayInput& input, int& moveCount);
    // Steps that Undo can still take back.
    int StepCount() const { return HasNewest ? OlderCount + 1 : 0; }

private:
    // Stores as an older step the parts of the newest state that differ from next.
    void PushNewestAsOlder(const SWorldState& next);
    void DropOldest();
    // Lists anew the parts that can move when the list changed since they were listed.
    void FindMovers(const CWorldPartList& list);
    // Whether state s holds the list's unmoving parts as they are, and the movers are listed.
    bool CurrentScenery(int s, const CWorldPartList& list) const;
    // Whether both states hold the scenery of one list as it was at the same change: they can
    // differ only in the movers.
    bool SameScenery() const;

    SWorldState States[2];  // the newest step's state before it, and the scratch capture
    int NewestState;        // which of States is the newest step's; the other is the scratch
    // The list's Changes when each state was last captured whole, all parts started; false before.
    bool CapturedWhole[2];
    unsigned CapturedChanges[2];
    // The list's Stirs when each state's movers were last captured: while it stands, only the
    // players need capturing anew.
    unsigned CapturedStirs[2];
    // The list positions of the parts that can move (not scenery), the players first, for the
    // list at MoverChanges.
    int Movers[MaxParts];
    int MoverCount, MoverPlayerCount;
    bool MoversKnown;
    unsigned MoverChanges;
    CViewPort NewestView, ScratchView;
    int NewestMoveCount;
    bool HasNewest;
    SUndoStep Steps[UndoStepCapacity - 1];  // a ring of the older steps, oldest at OldestStep
    int OldestStep, OlderCount;
    SUndoSlot Slots[UndoSlotCapacity];  // a ring of the older steps' slots, in step order
    int OldestSlot, SlotCount;
    // Puts one slot at the end of the ring, dropping the oldest steps while it is full.
    SUndoSlot& NewSlot();
};

static_assert(sizeof(CUndoHistory) <= 4 * 1024 * 1024, "the undo history fits in 4 MiB");
