// Frames and actions of headless play on the game's own rules.
#include "Simulation.h"

#include "ui/LevelView.h"
#include "world/PartList.h"
#include "world/Player.h"

namespace {
bool AnyBoxQueued(const CWorldPartList& list)
{
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->Type == TypeBox && list.Items[i]->MoveQueueLength > 0)
            return true;
    return false;
}
}

bool ActionInput(char letter, SPlayInput& input)
{
    input = SPlayInput();
    switch (letter) {
    case 'L':
        input.Left = true;
        return true;
    case 'R':
        input.Right = true;
        return true;
    case 'J':
        input.Jump = true;
        return true;
    case 'P':
        input.PickUp = true;
        return true;
    default:
        return false;
    }
}

bool RunFrame(SSimulation& sim, const SPlayInput& input)
{
    // Only a pick-up or drop queues box moves, so a queue that appears in the tick counts one.
    bool queuedBefore = input.PickUp && AnyBoxQueued(*sim.List);
    sim.Tick.Run(*sim.List, sim.View, sim.Player, input);
    if (input.PickUp && !queuedBefore && AnyBoxQueued(*sim.List))
        ++sim.PickUpsAndDrops;
    // Drawing only moves the player's walk cycle, which no rule reads: without a surface it is left out.
    if (sim.Surface) {
        DrawAndUpdateLevel(*sim.List, sim.View, sim.Surface, nullptr, sim.Parallax);
    } else {
        sim.List->UpdateAll();
        sim.View.FollowPlayers(*sim.List);
    }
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
