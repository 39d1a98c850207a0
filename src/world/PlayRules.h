// The world side of a play frame: the input tick that turns held inputs into player actions,
// drawing and advancing the parts, and the level-solved test. Shared by the play screen and the
// headless simulator.
#pragma once

#include <SDL/SDL.h>

class CPlayer;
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

    // One input tick: look-around scrolling or re-centring, then the gated player actions.
    void Run(CWorldPartList& list, CPlayer* player, const SPlayInput& input);
};

// Composes a play frame: background, parallax layer and parts (either image may be null),
// then advances every part by one frame.
void DrawAndUpdateLevel(CWorldPartList& list, SDL_Surface* surface, SDL_Surface* background, SDL_Surface* parallax);

// The level is solved when the player stands still in the exit door's cell.
bool LevelSolved(const CPlayer* player);
