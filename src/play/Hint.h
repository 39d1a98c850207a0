// The hint of play: the next action of a shortest solution from the level's current rest, found
// by a search that runs in slices of a few hundred states a frame, in one arena made once.
#pragma once

#include "world/PartList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CCellWorld;
class CRestingWorld;
struct SWorldState;

enum HintStatus {
    HintIdle,        // nothing asked, or the search was dropped
    HintThinking,    // a search is under way: Think takes it on
    HintFound,       // Action is the next action of a shortest solution from the asked rest
    HintNoWay,       // no actions reach the exit door from the asked rest any more
    HintTooBig,      // the search outgrew its arena (or its state limit) before it could answer
    HintNotAtRest    // the level is not at rest (or not the prepared one): ask again once it is
};

// The bytes of the search's arena: states, their ways, the hash slots and the rounds' queues.
constexpr size_t HintArenaBytes = size_t(48) << 20;
// Actions of a kept path (and of a recorded solution) at most.
constexpr int HintPathCapacity = 4096;
// Rounds of actions so far plus the fewest still needed: a longer way counts as too big.
constexpr int HintRoundCapacity = 4096;

class CHintSearch {
public:
    CHintSearch();
    ~CHintSearch();
    CHintSearch(const CHintSearch&) = delete;
    CHintSearch& operator=(const CHintSearch&) = delete;

    // The level as freshly loaded, which the caller fills before Prepare.
    CWorldPartList Level;
    HintStatus Status = HintIdle;
    char Action = 0;          // the letter (L R J P) of the hinted action while HintFound
    int Remaining = 0;        // actions of the shortest solution from the asked rest, while HintFound
    long Expanded = 0;        // states the search under way (or the last one) has expanded
    int Searches = 0;         // searches begun since Prepare; a rest on the kept path begins none
    uint32_t StateLimit = 0;  // too big beyond this many states (the tests' bound); 0 for the arena's

    // Makes the arena; once, for the whole run. False when the memory cannot be had.
    bool Reserve(size_t bytes = HintArenaBytes);
    // Builds the search's world (the cell model where it covers the level) from Level and forgets
    // any path. recording, when given, is a solution from the level's start (the pack's own): the
    // start's hint follows it with no search. False when Level has no player.
    bool Prepare(const char* recording);
    bool Prepared() const { return IsPrepared; }
    // Forgets the level and any path: the next Prepare builds anew.
    void Forget();
    // The hint for the list as it is now (the prepared level in play, its actions accepted): at
    // once from the kept path or the recording, else a new search begins (HintThinking).
    HintStatus Ask(const CWorldPartList& now);
    // Takes the search under way on by at most expansions states.
    HintStatus Think(int expansions);
    // Drops a search under way; a found path stays kept.
    void Cancel();

private:
    struct SInfo {
        uint32_t Parent;
        uint16_t Cost;   // actions from the asked rest
        uint8_t Bound;   // at least this many more actions to the exit door
        uint8_t Flags;   // the last action's index (bits 0-1), whether it has one, whether expanded
    };
    struct SEntry {
        uint32_t State;
        uint32_t Next;
    };

    template <typename TWorld>
    void Slice(TWorld& world, int expansions);
    template <typename TWorld>
    bool FollowRecording(TWorld& world);
    bool ReadLive(const CWorldPartList& now);
    void Layout();
    void Begin();
    // Adds the state at Scratch (or finds it again); false when the arena is full.
    bool Insert(const unsigned char* state, const SInfo& way, uint32_t& number, bool& open);
    bool Schedule(uint32_t number, int round);
    void KeepPath(uint32_t from, int lastAction);
    void Answer(int step);
    unsigned char* State(uint32_t number) { return States + size_t(number) * StateSize; }

    bool IsPrepared = false;
    bool UseCells = false;
    std::unique_ptr<CCellWorld> Cells;
    std::unique_ptr<CRestingWorld> Resting;
    std::unique_ptr<SWorldState> Held;  // a capture of the list in play
    int StateSize = 0;
    std::vector<unsigned char> Start, Live, Scratch;  // the level's start, the asked rest, a step's
    std::vector<char> Recording;  // the recorded solution, empty for none

    unsigned char* Arena = nullptr;
    size_t ArenaBytes = 0;
    // The arena's parts for the present StateSize: Capacity states and their ways, the hash's
    // slots (each the number + 1 of a state whose Home it is), the queue entries of the rounds.
    unsigned char* States = nullptr;
    SInfo* Infos = nullptr;
    uint32_t* Home = nullptr;
    uint32_t* Slots = nullptr;
    SEntry* Entries = nullptr;
    uint32_t* PathStates = nullptr;  // the kept path: the state before each of its actions
    uint32_t Capacity = 0, SlotMask = 0, EntryCapacity = 0;
    uint32_t Count = 0;              // states held
    uint32_t EntryCount = 0, FreeEntry = 0;
    uint32_t RoundHead[HintRoundCapacity], RoundTail[HintRoundCapacity];
    int Round = 0, LastRound = 0;    // the round being expanded, the highest with an entry
    int Best = 0;                    // the length of the best solution found; 0 for none yet
    uint32_t BestFrom = 0;
    int BestAction = 0;
    char PathActions[HintPathCapacity];
    int PathLength = 0;              // 0 for no kept path
};
