// Play without a window: frames run as on the play screen, and actions land the way a player's
// presses do, each once the player and the boxes are at rest. Shared by the simulator, the solver
// and the tests.
#pragma once

#include "world/PlayRules.h"
#include "world/ViewPort.h"

#include <SDL/SDL.h>

class CPlayer;
class CWorldPartList;

struct SSimulation {
    CWorldPartList* List = nullptr;
    CPlayer* Player = nullptr;       // the player the inputs drive
    CViewPort View;                  // the play screen's view of the level
    CPlayTick Tick;
    SDL_Surface* Surface = nullptr;  // the frames are drawn into it when set
    SDL_Surface* Parallax = nullptr; // the parallax layer drawn behind the parts, if any
    long Frames = 0;
    long PickUpsAndDrops = 0;        // pick-up presses that lifted or dropped a box
    // Run after every frame, before the solved test (the simulator's trace).
    void (*AfterFrame)(const SSimulation& sim) = nullptr;
};

// One play frame: the input tick, drawing and advancing the parts. True when the level is solved.
bool RunFrame(SSimulation& sim, const SPlayInput& input);

// Idle frames until player actions are accepted again.
ActResult WaitForRest(SSimulation& sim);

// One action: idle frames until actions are accepted, then the frame in which the input is held.
// The world is not at rest afterwards; WaitForRest brings it there.
ActResult RunAction(SSimulation& sim, const SPlayInput& input);
