// The hint's search: rounds of actions so far plus the fewest still needed, as Solve takes them,
// held in one arena and taken on a slice at a time.
#include "play/Hint.h"

#include "play/Solver.h"
#include "world/CellModel.h"
#include "world/PartKinds.h"
#include "world/WorldState.h"

#include <cstdlib>
#include <cstring>

namespace {
// Answers with the next action from a level at rest, by a best-first search whose queue is one
// linked list per round. Reserve has to come first, then Prepare, which encodes the start and lays
// out the arena for that state size. Ask encodes the live list and answers from a kept path or a
// recording, or else begins a search that Think moves on through Slice. KeepPath turns the
// finished search's parent links into a path for later asks. A state's number indexes States,
// Infos and Home alike, and holds until Count is reset.
constexpr uint32_t NoEntry = UINT32_MAX;
// These sit above the two bits of the action's index, so more than four kinds of action would run
// into them.
constexpr uint8_t FlagHasAction = 4, FlagExpanded = 8;

uint64_t Hash(const unsigned char* state, int size)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < size; ++i)
        hash = (hash ^ state[i]) * 0x100000001B3ull;
    // The slot comes from the low bits, which the multiplications never feed from higher ones, so
    // the high bits are folded down.
    return hash ^ (hash >> 29);
}

bool SameKinds(const CWorldPartList& a, const CWorldPartList& b)
{
    if (a.ItemCount != b.ItemCount)
        return false;
    for (int i = 0; i < a.ItemCount; ++i)
        if (a.Items[i]->Type != b.Items[i]->Type)
            return false;
    return true;
}
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
CHintSearch::CHintSearch() = default;

CHintSearch::~CHintSearch()
{
    free(Arena);
}

bool CHintSearch::Reserve(size_t bytes)
{
    // A later call keeps the first arena, whatever size it asks for.
    if (Arena)
        return true;
    // Zeroed pages that the system hands out as they are first touched: a small search costs
    // only what it uses.
    Arena = static_cast<unsigned char*>(calloc(bytes, 1));
    ArenaBytes = Arena ? bytes : 0;
    return Arena != nullptr;
}

void CHintSearch::Forget()
{
    IsPrepared = false;
    Status = HintIdle;
    PathLength = 0;
    Count = 0;
}

bool CHintSearch::Prepare(const char* recording)
{
    // Done first, so that a Prepare that fails leaves nothing to ask.
    Forget();
    Searches = 0;
    if (!Arena || !Level.FirstOfType(TypePlayer))
        return false;
    Resting.reset(new CRestingWorld);
    Resting->Timing = TimingOpenGate;
    Resting->Build(Level);
    if (!Resting->Sim.Player)
        return false;
    Start.assign(size_t(Resting->StateSize) + 1, 0);
    const ActResult begin = Resting->Start(Start.data());
    if (!Held)
        Held.reset(new SWorldState);
    if (!Cells)
        Cells.reset(new CCellWorld);
    Cells->Timing = TimingOpenGate;
    UseCells = Cells->Build(Level);
    if (UseCells) {
        // The cell model takes its start from Resting's list after Resting->Start, and from here
        // on StateSize and every stored state follow the chosen world's encoding.
        Resting->List.CaptureState(*Held);
        Cells->ReadState(*Held);
        Start.assign(size_t(Cells->StateSize) + 1, 0);
        Cells->Capture(Start.data());
        StateSize = Cells->StateSize;
    } else {
        Resting->Capture(Start.data());
        StateSize = Resting->StateSize;
    }
    Live.assign(size_t(StateSize) + 1, 0);
    Scratch.assign(size_t(StateSize) + 1, 0);
    Recording.clear();
    // A level that ends or sticks before its first action has no start to follow a recording from.
    if (begin == ActPlaying && recording)
        for (const char* at = recording; *at && Recording.size() < size_t(HintPathCapacity); ++at)
            Recording.push_back(*at);
    Layout();
    IsPrepared = Capacity > 0;
    return IsPrepared;
}

void CHintSearch::Layout()
{
    // The path's states first, then for the largest power of two of slots that leaves room: per
    // state its bytes, its way, its home slot and half a queue entry, a quarter of the slots free.
    PathStates = reinterpret_cast<uint32_t*>(Arena);
    const size_t pathBytes = sizeof(uint32_t) * HintPathCapacity;
    const size_t perState = size_t(StateSize) + sizeof(SInfo) + sizeof(uint32_t) + sizeof(SEntry) / 2;
    Capacity = 0;
    if (ArenaBytes <= pathBytes + 4096)
        return;
    // The 64 bytes held back cover five alignments of at most 7 bytes each and the one queue entry
    // beyond half the states.
    const size_t room = ArenaBytes - pathBytes - 64;
    // More slots leave less room for states, fewer cap them at three quarters. With the default
    // arena and a StateSize of 47, a state costs 64 bytes: 2^21 slots leave room for 655103
    // states, 2^20 for 720639, and 2^19 cap them at 393216, so 2^20 is taken.
    for (size_t slots = size_t(1) << 31; slots >= 1024; slots >>= 1) {
        // Compared by division: on a 32-bit handheld the slots' bytes would overflow size_t.
        if (slots >= room / sizeof(uint32_t))
            continue;
        size_t states = (room - slots * sizeof(uint32_t)) / (perState + 1);
        // Insert probes until it meets a free slot, so the table must never fill up.
        if (states > slots / 4 * 3)
            states = slots / 4 * 3;
        if (states > Capacity) {
            Capacity = static_cast<uint32_t>(states);
            SlotMask = static_cast<uint32_t>(slots - 1);
        }
    }
    EntryCapacity = Capacity / 2 + 1;
    // Each part on an 8-byte boundary.
    auto align = [](size_t at) { return (at + 7) & ~size_t(7); };
    size_t at = align(pathBytes);
    Infos = reinterpret_cast<SInfo*>(Arena + at);
    at = align(at + sizeof(SInfo) * Capacity);
    Entries = reinterpret_cast<SEntry*>(Arena + at);
    at = align(at + sizeof(SEntry) * EntryCapacity);
    Home = reinterpret_cast<uint32_t*>(Arena + at);
    at = align(at + sizeof(uint32_t) * Capacity);
    Slots = reinterpret_cast<uint32_t*>(Arena + at);
    at = align(at + sizeof(uint32_t) * (size_t(SlotMask) + 1));
    States = Arena + at;
}

// Fills Live in the same encoding as Start and the stored states, which is what lets Ask compare
// them byte by byte. False means that Live must not be used.
bool CHintSearch::ReadLive(const CWorldPartList& now)
{
    if (!SameKinds(now, Level))
        return false;
    now.CaptureState(*Held);
    if (!UseCells)
        return Resting->ReadRest(*Held, Live.data());
    const CWorldPart* player = now.FirstOfType(TypePlayer);
    if (!player || !MoversAtRest(*Held, player->ListIndex))
        return false;
    Cells->ReadState(*Held);
    Cells->Capture(Live.data());
    return true;
}

HintStatus CHintSearch::Ask(const CWorldPartList& now)
{
    if (!IsPrepared || !ReadLive(now))
        return Status = HintNotAtRest;
    // With a kept path of 5 actions, a rest equal to the state at k = 2 gets that step's action
    // and 3 remaining.
    for (int k = 0; k < PathLength; ++k)
        if (memcmp(State(PathStates[k]), Live.data(), StateSize) == 0) {
            Answer(k);
            return Status;
        }
    if (!Recording.empty() && memcmp(Live.data(), Start.data(), StateSize) == 0) {
        if (UseCells ? FollowRecording(*Cells) : FollowRecording(*Resting)) {
            Answer(0);
            return Status;
        }
        // A recording that does not solve the level from its start is no help.
        Recording.clear();
    }
    Begin();
    return Status;
}

template <typename TWorld>
bool CHintSearch::FollowRecording(TWorld& world)
{
    // The replay overwrites states from number 0 on, so the old path has to go first; a replay
    // that fails then leaves no path behind.
    PathLength = 0;
    Count = 0;
    const int length = static_cast<int>(Recording.size());
    if (size_t(length) > Capacity)
        return false;
    memcpy(State(0), Start.data(), StateSize);
    for (int k = 0; k < length; ++k) {
        PlayAction action;
        if (!ActionOfLetter(Recording[k], action))
            return false;
        world.Restore(State(k));
        const ActResult step = world.Step(ActionInput(action));
        // Only the last action may solve the level, and it must; a recording that solves early or
        // was cut short is refused.
        if (step != (k + 1 == length ? ActSolved : ActPlaying))
            return false;
        if (k + 1 < length)
            world.Capture(State(k + 1));
        PathStates[k] = static_cast<uint32_t>(k);
        PathActions[k] = Recording[k];
    }
    Count = static_cast<uint32_t>(length);
    PathLength = length;
    return length > 0;
}

void CHintSearch::Answer(int step)
{
    Action = PathActions[step];
    Remaining = PathLength - step;
    Status = HintFound;
}

void CHintSearch::Begin()
{
    ++Searches;
    PathLength = 0;
    // Resetting the count is enough to empty the hash table, as Insert disregards slots that name
    // a number not below it.
    Count = 0;
    EntryCount = 0;
    FreeEntry = NoEntry;
    for (int r = 0; r < HintRoundCapacity; ++r)
        RoundHead[r] = RoundTail[r] = NoEntry;
    Round = LastRound = 0;
    Best = 0;
    Expanded = 0;
    if (UseCells) {
        Cells->Restore(Live.data());
        Status = HintThinking;
    } else {
        Resting->Restore(Live.data());
        Status = HintThinking;
    }
    const int bound = UseCells ? Cells->Bound() : Resting->Bound();
    // Capping the bound at 255 only lowers it, so it still never promises more actions than the
    // uncapped one.
    const SInfo way = {0, 0, static_cast<uint8_t>(bound > 255 ? 255 : bound), 0};
    uint32_t number = 0;
    bool open = false;
    if (!Insert(Live.data(), way, number, open) || !Schedule(number, way.Bound))
        Status = HintTooBig;
}

// Sets open when the state needs a queue entry: it is new, or it is not yet expanded and this way
// is shorter, in which case the way is replaced. An expanded state keeps its way, so the costs
// along parent links stay consistent.
bool CHintSearch::Insert(const unsigned char* state, const SInfo& way, uint32_t& number, bool& open)
{
    uint32_t slot = static_cast<uint32_t>(Hash(state, StateSize)) & SlotMask;
    for (;; slot = (slot + 1) & SlotMask) {
        // A slot is taken only when the state it names is held and has it as its home: slots
        // left from an earlier search read as free without being cleared.
        const uint32_t held = Slots[slot] - 1;
        if (held < Count && Home[held] == slot) {
            if (memcmp(State(held), state, StateSize) != 0)
                continue;
            SInfo& info = Infos[held];
            open = !(info.Flags & FlagExpanded) && way.Cost < info.Cost;
            if (open)
                info = way;
            number = held;
            return true;
        }
        if (Count >= Capacity || (StateLimit != 0 && Count >= StateLimit))
            return false;
        number = Count++;
        memcpy(State(number), state, StateSize);
        Infos[number] = way;
        Home[number] = slot;
        Slots[slot] = number + 1;
        open = true;
        return true;
    }
}

// Appends to the round's list, reusing entries Slice has released before taking fresh ones. False
// when the round is out of range or no entry is left.
bool CHintSearch::Schedule(uint32_t number, int round)
{
    if (round >= HintRoundCapacity)
        return false;
    uint32_t entry;
    if (FreeEntry != NoEntry) {
        entry = FreeEntry;
        FreeEntry = Entries[entry].Next;
    } else if (EntryCount < EntryCapacity) {
        entry = EntryCount++;
    } else {
        return false;
    }
    Entries[entry] = {number, NoEntry};
    if (RoundTail[round] == NoEntry)
        RoundHead[round] = entry;
    else
        Entries[RoundTail[round]].Next = entry;
    RoundTail[round] = entry;
    LastRound = round > LastRound ? round : LastRound;
    return true;
}

HintStatus CHintSearch::Think(int expansions)
{
    if (Status != HintThinking)
        return Status;
    if (UseCells)
        Slice(*Cells, expansions);
    else
        Slice(*Resting, expansions);
    return Status;
}

template <typename TWorld>
void CHintSearch::Slice(TWorld& world, int expansions)
{
    // Only expansions count against the slice; empty rounds and outdated entries are passed over
    // without charge.
    for (int done = 0; done < expansions;) {
        // Every way through a later round is at least as long as the round: the best found holds.
        if (Round > LastRound || (Best != 0 && Round >= Best)) {
            if (Best != 0)
                KeepPath(BestFrom, BestAction);
            else
                Status = HintNoWay;
            return;
        }
        const uint32_t entry = RoundHead[Round];
        if (entry == NoEntry) {
            ++Round;
            continue;
        }
        const uint32_t number = Entries[entry].State;
        RoundHead[Round] = Entries[entry].Next;
        // The tail must be cleared too, since a successor can land in this same round: cost 3 with
        // bound 5 and cost 4 with bound 4 both belong to round 8.
        if (RoundHead[Round] == NoEntry)
            RoundTail[Round] = NoEntry;
        Entries[entry].Next = FreeEntry;
        FreeEntry = entry;
        SInfo& info = Infos[number];
        // An entry left behind when a shorter way to its state was found later.
        if ((info.Flags & FlagExpanded) || info.Cost + info.Bound != Round)
            continue;
        info.Flags |= FlagExpanded;
        ++done;
        ++Expanded;
        const int cost = info.Cost;
        if (cost + 1 >= UINT16_MAX) {
            Status = HintTooBig;
            return;
        }
        for (int i = 0; i < PlayActionKindCount; ++i) {
            // Step changes the world, so each action starts from the stored state again.
            world.Restore(State(number));
            const ActResult step = world.Step(ActionInput(static_cast<PlayAction>(i)));
            // A solution does not end the search at once: one of 12 actions found in round 10
            // stands only when round 12 is reached with nothing shorter.
            if (step == ActSolved && (Best == 0 || cost + 1 < Best)) {
                Best = cost + 1;
                BestFrom = number;
                BestAction = i;
            }
            if (step != ActPlaying)
                continue;
            world.Capture(Scratch.data());
            // An action that changed nothing (a turn towards a wall, a pick-up of nothing).
            if (memcmp(Scratch.data(), State(number), StateSize) == 0)
                continue;
            const int bound = world.Bound();
            const SInfo way = {number, static_cast<uint16_t>(cost + 1), static_cast<uint8_t>(bound > 255 ? 255 : bound),
                static_cast<uint8_t>(i | FlagHasAction)};
            uint32_t reached = 0;
            bool open = false;
            // Running out of room ends the search even when Best is set, because a shorter way
            // could lie among the states that did not fit.
            if (!Insert(Scratch.data(), way, reached, open) || (open && !Schedule(reached, way.Cost + way.Bound))) {
                Status = HintTooBig;
                return;
            }
        }
    }
}

// Walks back from the state before the solving action. For a cost of 2 the path has 3 actions:
// from goes to index 2, and each state's flags give the action that led into it, stored one index
// lower, until index 0 holds the asked rest.
void CHintSearch::KeepPath(uint32_t from, int lastAction)
{
    const int length = Infos[from].Cost + 1;
    if (length > HintPathCapacity) {
        Status = HintTooBig;
        return;
    }
    PathStates[length - 1] = from;
    PathActions[length - 1] = PlayActionLetters[lastAction];
    for (int k = length - 2; k >= 0; --k) {
        const SInfo& info = Infos[PathStates[k + 1]];
        PathStates[k] = info.Parent;
        PathActions[k] = PlayActionLetters[info.Flags & 3];
    }
    PathLength = length;
    Answer(0);
}

void CHintSearch::Cancel()
{
    // The search cannot be resumed after this, as Think acts only on HintThinking; other outcomes
    // are left as they are.
    if (Status == HintThinking)
        Status = HintIdle;
}
