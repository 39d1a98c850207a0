// The world side of a play frame: the input tick that turns held inputs into player actions and
// looking around, and the level-solved test. Shared by the play screen and the headless simulator.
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

// Player actions are taken only while the player and every box are at rest.
bool ActionGateOpen(const CWorldPartList& list, const CPlayer* player);

class CPlayTick {
public:
    bool LookAroundActive = false;  // look around was held during the last tick

    // One input tick: look-around scrolling or re-centring of the view, then the gated player actions.
    void Run(CWorldPartList& list, CViewPort& view, CPlayer* player, const SPlayInput& input);
};

// The level is solved when the player stands still in the exit door's cell.
bool LevelSolved(const CPlayer* player);
