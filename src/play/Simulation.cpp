// Frames and actions of headless play on the game's own rules.
#include "play/Simulation.h"

#include "world/PartList.h"
#include "world/Player.h"
#include "world/WorldState.h"

#include <utility>

namespace {
bool AnyBoxQueued(const CWorldPartList& list)
{
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->Type == TypeBox && list.Items[i]->MoveQueueLength > 0)
            return true;
    return false;
}
}

SSimulation::SSimulation() = default;
SSimulation::~SSimulation() = default;

bool RunFrame(SSimulation& sim, const SPlayInput& input)
{
    // A tick takes actions only with no box queued, and only a pick-up or drop queues box moves:
    // a queue after a taken action counts one.
    if (sim.Tick.Run(*sim.List, sim.View, sim.Player, input) == TickAccepted && input.PickUp && AnyBoxQueued(*sim.List))
        ++sim.PickUpsAndDrops;
    // Of drawing, only the walk cycle touches the parts (every kind a level file can hold is
    // one the list knows, and those draw without an animation step of their own).
    if (sim.ParallaxWidth > 0)
        sim.View.WrapBackground(sim.ParallaxWidth);
    if (sim.Animate)
        sim.List->AnimateInView(sim.View);
    sim.List->UpdateAll();
    sim.View.FollowPlayers(*sim.List);
    ++sim.Frames;
    if (sim.AfterFrame)
        sim.AfterFrame(sim);
    return LevelSolved(sim.Player);
}

ActResult WaitForRest(SSimulation& sim)
{
    const SPlayInput nothing = {};
    for (int waited = 0; !ActionGateOpen(*sim.List, sim.Player); ++waited) {
        if (waited >= MaxWaitFrames)
            return ActStuck;
        if (RunFrame(sim, nothing))
            return ActSolved;
    }
    return ActPlaying;
}

ActResult RunAction(SSimulation& sim, const SPlayInput& input)
{
    ActResult rest = WaitForRest(sim);
    if (rest != ActPlaying)
        return rest;
    return RunFrame(sim, input) ? ActSolved : ActPlaying;
}

ActResult WaitForSettled(SSimulation& sim)
{
    if (!sim.SettleBefore) {
        sim.SettleBefore.reset(new SWorldState);
        sim.SettleAfter.reset(new SWorldState);
    }
    const SPlayInput nothing = {};
    // While the gate is closed a part is moving or has moves queued, which an idle frame always
    // changes: the world is captured only around the frames that begin with the gate open.
    bool held = false;  // SettleBefore holds the world as it is now
    for (int waited = 0;; ++waited) {
        const bool watched = ActionGateOpen(*sim.List, sim.Player);
        if (watched && !held)
            sim.List->CaptureState(*sim.SettleBefore);
        if (waited >= MaxWaitFrames)
            return ActStuck;
        if (RunFrame(sim, nothing))
            return ActSolved;
        held = false;
        if (watched) {
            sim.List->CaptureState(*sim.SettleAfter);
            if (SameWorldState(*sim.SettleBefore, *sim.SettleAfter))
                return ActPlaying;
            std::swap(sim.SettleBefore, sim.SettleAfter);
            held = true;
        }
    }
}

ActResult WaitBeforeAction(SSimulation& sim, ActTiming timing)
{
    return timing == TimingSettled ? WaitForSettled(sim) : WaitForRest(sim);
}

ActResult RunAction(SSimulation& sim, const SPlayInput& input, ActTiming timing)
{
    ActResult rest = WaitBeforeAction(sim, timing);
    if (rest != ActPlaying)
        return rest;
    return RunFrame(sim, input) ? ActSolved : ActPlaying;
}
