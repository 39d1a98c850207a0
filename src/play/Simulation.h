// Play without a window: frames run as on the play screen, and actions land the way a player's
// presses do, each once the player and the boxes are at rest, or, for the patient player, once
// everything has settled. Shared by the simulator, the solver and the tests.
#pragma once

#include "world/PlayRules.h"
#include "world/ViewPort.h"

#include <memory>

class CPlayer;
class CWorldPartList;
struct SWorldState;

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
    // The world before and after the last idle frame, while waiting for everything to settle;
    // made on the first such wait.
    std::unique_ptr<SWorldState> SettleBefore, SettleAfter;

    SSimulation();
    ~SSimulation();
};

// One play frame as the play screen runs it: the input tick, the walk cycle of drawing, advancing
// the parts and the view's follow. True when the level is solved.
bool RunFrame(SSimulation& sim, const SPlayInput& input);

// Idle frames until player actions are accepted again.
ActResult WaitForRest(SSimulation& sim);

// Idle frames until one changes nothing the rules read (the world state before and after it is
// the same): every part has settled, and nothing would move without input. Gives up as stuck
// after MaxWaitFrames idle frames.
ActResult WaitForSettled(SSimulation& sim);
// The wait of an action's timing: WaitForRest or WaitForSettled.
ActResult WaitBeforeAction(SSimulation& sim, ActTiming timing);

// One action: idle frames until actions are accepted, then the frame in which the input is held.
// The world is not at rest afterwards; WaitForRest brings it there.
ActResult RunAction(SSimulation& sim, const SPlayInput& input);
// One action after the wait of its timing, then the frame in which the input is held.
ActResult RunAction(SSimulation& sim, const SPlayInput& input, ActTiming timing);
