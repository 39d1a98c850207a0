// Play without a window: frames run as on the play screen, and actions land the way a player's
// presses do, each once the player and the boxes are at rest. Shared by the simulator, the solver
// and the tests.
#pragma once

#include "world/PlayRules.h"
#include "world/ViewPort.h"

class CPlayer;
class CWorldPartList;

struct SSimulation {
    CWorldPartList* List = nullptr;
    CPlayer* Player = nullptr;       // the player the inputs drive
    CViewPort View;                  // the play screen's view of the level
    CPlayTick Tick;
    // The players in view take their walk-cycle step each frame, as drawing does in the game
    // with the player's picture loaded; no rule reads it, but the trace shows it.
    bool Animate = false;
    // The width of the parallax layer that drawing wraps the view's sideways offset into each
    // frame, as the play screen draws it; 0 for none.
    int ParallaxWidth = 0;
    long Frames = 0;
    long PickUpsAndDrops = 0;        // pick-up presses that lifted or dropped a box
    // Run after every frame, before the solved test (the simulator's trace).
    void (*AfterFrame)(const SSimulation& sim) = nullptr;
};

// One play frame as the play screen runs it: the input tick, the walk cycle of drawing, advancing
// the parts and the view's follow. True when the level is solved.
bool RunFrame(SSimulation& sim, const SPlayInput& input);

// Idle frames until player actions are accepted again.
ActResult WaitForRest(SSimulation& sim);

// One action: idle frames until actions are accepted, then the frame in which the input is held.
// The world is not at rest afterwards; WaitForRest brings it there.
ActResult RunAction(SSimulation& sim, const SPlayInput& input);
