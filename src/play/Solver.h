// Shortest solutions of a level: a breadth-first search over its resting states, each action
// played from a restored state on the game's own rules, at the first open gate or, for the
// patient player, once everything has settled.
#pragma once

#include "play/Simulation.h"
#include "world/PartList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SWorldState;

// What the rules can still tell apart once player actions are accepted, for the moving parts in
// list order: a box's cell and the player carrying it, a player's cell, facing and the move it is
// in (only a player the inputs do not drive can be moving then: it falls on its own).
using SRestingState = std::vector<unsigned char>;

// The resting state of a list; false when the driven player or a box is not at rest.
bool CaptureRestingState(const CWorldPartList& list, const CPlayer* player, SRestingState& state);
// Whether every box and the part at driven (the driven player's place; -1 for none) of a captured
// list is at rest: still, nothing queued, on its cell.
bool MoversAtRest(const SWorldState& world, int driven);

// A level in search: one part list whose moving parts are put back into any resting state
// before the next action is played on it, through the world state of the list.
class CRestingWorld {
public:
    CRestingWorld();
    ~CRestingWorld();

    CWorldPartList List;
    SSimulation Sim;
    int StateSize = 0;  // bytes of a resting state
    ActTiming Timing = TimingOpenGate;  // when each action goes, and what the next state waits for

    // Copies a freshly loaded level with its player: every moving part, the first exit door, and
    // every other part standing next to a cell that a moving part can ever enter. The rules look
    // at no other cell, so the copy plays exactly as the whole level does.
    void Build(const CWorldPartList& level);
    // The level's first idle frame and the wait of the timing; the state reached, unless solved
    // or stuck.
    ActResult Start(unsigned char* state);
    void Restore(const unsigned char* state);
    void Capture(unsigned char* state);
    // The resting state of the level the world was built from, captured whole at any moment of
    // play (its list holds every part, in the same order); false when its movers are not at rest.
    bool ReadRest(const SWorldState& level, unsigned char* state) const;
    // One action from the restored state until the world is at rest again (settled, with
    // TimingSettled).
    ActResult Step(const SPlayInput& input);
    // Actions still needed at least: the player's columns and rows below the exit door to go.
    int Bound() const;

private:
    std::vector<int> Movers;   // the places of the players and boxes in the list
    std::vector<int> Players;  // the places of the players
    std::unique_ptr<SWorldState> Held;  // the list as last captured
    std::vector<int> Numbers;  // each player's number by its place, for the boxes' carriers
    std::vector<int> LevelNumbers;  // the same by the place in the level the world was built from
    int LevelPlayer = -1;           // the place of the level's first player there
};

struct SSearchResult {
    bool Solved = false;
    std::string Actions;  // a shortest solution
    long States = 0;      // distinct resting states reached
    bool TooLarge = false;  // the search stopped at its memory bound
    bool CellModel = false; // the search ran on the cell model rather than on a part list
};

struct SSearchOptions {
    // Take the states in the order of their actions so far plus the fewest still needed to reach
    // the exit door, which finds an equally short solution sooner; else plainly breadth-first.
    bool Guided = true;
    bool CellModel = true;     // play the actions on the cell model where it covers the level
    // Each action as soon as the gate opens, or only from a settled world, each state then the
    // settled one after the action.
    ActTiming Timing = TimingOpenGate;
    // Instead, only solutions that solve the level played both ways, with act and with settle
    // (the shortest of which may be longer than either way's own shortest).
    bool BothTimings = false;
    uint32_t StateLimit = 0;   // stop as too large beyond this many states; 0 for the memory bound only
};

// Breadth-first search from the level's start; the level is freshly loaded and has its player.
SSearchResult Solve(const CWorldPartList& level, const SSearchOptions& options = SSearchOptions());

// The same search from the level as it is now, in play: the list holds a level at rest, its
// actions accepted (ActionGateOpen), its first player the one the actions drive. Played one way,
// as options.Timing says (BothTimings is not for a level under way); a list that is not at rest
// has no solution and no states. A list whose player stands in the door is solved with no action.
SSearchResult SolveFrom(const CWorldPartList& now, const SSearchOptions& options = SSearchOptions());

// How deep a level is, over the whole graph of its resting states: how much of its shortest
// solution is walking, how many states have lost the way to the exit door for good, and how many
// decisions on the way can lose it.
struct SDepth {
    SSearchResult Search;  // the search for the shortest solution the figures follow, as Solve's
    bool Measured = false; // the graph was explored whole; false when too large or unsolved at start
    bool TooLarge = false; // the search or the exploration stopped at its bound
    long States = 0;       // resting states reachable from the start
    long DeadStates = 0;   // of those, the ones from which no actions reach the exit door
    int Walks = 0;         // actions of the solution that only walk (L or R, a turn in place too)
    // States on the solution, the start among them, from which some action leads to a dead state.
    int Traps = 0;
};

// Explores every resting state the level can reach from its start, played as the options say
// (only their StateLimit bounds it beyond the memory bound; Guided picks which of the shortest
// solutions the walks and traps follow, the one Solve finds). Solved states are ends: a state is
// alive when some action solves the level from it or leads to a live state. An action after
// which the world never comes to rest leads to no state. The level is freshly loaded and has its
// player.
SDepth MeasureDepth(const CWorldPartList& level, const SSearchOptions& options = SSearchOptions());

// A share in whole percent, rounded to the nearest (halves up) but 0 for none only and 100 for
// all only; -1 for a share of nothing.
int Percent(long part, long whole);

// Plays a solution the way stackwit-sim does after one idle frame (act, or settle with
// TimingSettled). True when it solves the level; pickUpsAndDrops counts the presses that lifted
// or dropped a box.
bool Replay(CWorldPartList& level, const std::string& actions, long& pickUpsAndDrops,
    ActTiming timing = TimingOpenGate);
