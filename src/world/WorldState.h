// A level's parts held as a value: everything the rules read of each part, captured from a list
// and restored into a list of the same kinds in the same order (the solver's states, the tests).
#pragma once

#include "world/PartList.h"

#include <type_traits>

// The player's own fields, written and read by CPlayer::Capture and CPlayer::Restore.
struct SPlayerState {
    bool ClimbLeftPending, ClimbRightPending;
    int AnimPhase, Facing, AnimDelay, AnimTick, AnimFrames;
};

// The box's own fields, written and read by CBox::Capture and CBox::Restore.
struct SBoxState {
    int Carrier;   // the carrier's place in the list; -1 for none
    bool Carried;
};

// One part: the fields of every kind (CWorldPart::Capture), then those of the player and the box
// (left as they are for the other kinds). The cell is put back without the list's bookkeeping,
// which the list rebuilds once every part is back.
struct SPartState {
    int Type;  // the part's kind: a state is restored only into parts of the same kinds
    int X, Y;
    int PixelX, PixelY;
    int Speed, MoveDelay, MoveTick;
    int StepX, StepY;
    bool Started, IsMoving;
    SCell MoveQueue[MoveQueueCapacity];
    int MoveQueueLength;
    int AnimFrame;
    SPlayerState Player;
    SBoxState Box;
};

// Room for the parts of a full list: about 380 KiB, so a state is best kept off the stack.
constexpr int WorldStateCapacity = MaxParts;

// The parts of a list in list order. The view is no part of it: no rule reads it, the player's
// steps only scroll it.
struct SWorldState {
    int PartCount;
    SPartState Parts[WorldStateCapacity];
};

static_assert(std::is_trivially_copyable<SWorldState>::value, "a world state is copied as bytes");

// Whether two captures of one part hold it the same way, as SameWorldState compares each part.
bool SamePartState(const SPartState& a, const SPartState& b);
// Whether two states of one list hold every part the same way: every field the rules read, a
// kind's own only for that kind, queued moves only as far as they are queued.
bool SameWorldState(const SWorldState& a, const SWorldState& b);
