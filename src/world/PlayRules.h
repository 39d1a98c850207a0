// The world side of a play frame: the player's actions, the input tick that turns held inputs
// into them (or into looking around) and says what became of them, and the level-solved test.
// Shared by the play screen, headless play and the solver.
#pragma once

class CPlayer;
class CViewPort;
class CWorldPartList;

// The play inputs held during one input tick.
struct SPlayInput {
    bool Left, Right, Up, Down;  // up and down only scroll while looking around
    bool Jump;
    bool PickUp;                 // pick up or drop
    bool LookAround;
};

// The player's actions: what recordings, solutions and the solver's search are made of.
enum PlayAction { PlayWalkLeft, PlayWalkRight, PlayJump, PlayPickUpOrDrop, PlayActionKindCount };

// The letter of each action in recordings and solutions, in PlayAction order.
constexpr char PlayActionLetters[] = "LRJP";
static_assert(sizeof PlayActionLetters == PlayActionKindCount + 1, "one letter per action");

// The action a letter stands for; false for any other character.
bool ActionOfLetter(char letter, PlayAction& action);
// The input held for an action during one tick.
SPlayInput ActionInput(PlayAction action);
// The input of an action letter; false, and nothing held, for any other character.
bool ActionInput(char letter, SPlayInput& input);

// What an input tick did with the actions held: none was held (or look around turned the presses
// into scrolling); one was taken (the player set off, or a box is being lifted or dropped); the
// rules refused them all (a walk into a wall only turns the player, a pick-up finds nothing to
// lift); or none could be taken yet, the player or a box still moving (or no player to drive).
enum TickOutcome { TickNoAction, TickAccepted, TickRefused, TickGateClosed };

// Player actions are taken only while the player and every box are at rest.
bool ActionGateOpen(const CWorldPartList& list, const CPlayer* player);

class CPlayTick {
public:
    bool LookAroundActive = false;  // look around was held during the last tick

    // One input tick: look-around scrolling or re-centring of the view, then the gated player actions.
    TickOutcome Run(CWorldPartList& list, CViewPort& view, CPlayer* player, const SPlayInput& input);
};

// Idle frames headless play lets an action wait for the world to come to rest before it gives up.
constexpr int MaxWaitFrames = 10000;

// Where an action played headless leaves the level: play goes on, the level is solved, or the
// world never came to rest (the simulator, the solver and the cell model).
enum ActResult { ActPlaying, ActSolved, ActStuck };

// When headless play lets an action go: at the first frame the action gate opens, as a held key
// acts in the game (a box falling past a cell is still there for a frame, and the gate opens),
// or only once everything has settled, nothing changing in an idle frame: the patient player,
// who presses each key once all has come to rest.
enum ActTiming { TimingOpenGate, TimingSettled };

// The level is solved when the player stands still in the exit door's cell.
bool LevelSolved(const CPlayer* player);
