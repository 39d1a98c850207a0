// Real and virtual clock behind every time read, frame wait and fixed delay of the game.
#include "app/Clock.h"

#include "app/Globals.h"
#include "platform/Platform.h"

namespace {
bool Virtual = false;
Uint32 VirtualTicks = 0;
unsigned VirtualFrames = 0;
FrameHook Hook = nullptr;
}

Uint32 ClockTicks()
{
    return Virtual ? VirtualTicks : SDL_GetTicks();
}

void ClockWaitFrame()
{
    if (!Virtual) {
        WaitForFrame();
        return;
    }
    // ClockDelay moves the ticks alone: two 25 ms waits and a 100 ms delay give 150 ticks but 2
    // frames.
    VirtualTicks += FrameMilliseconds;
    ++VirtualFrames;
    // Runs after both counters have moved, so the first call gets 1 and reads the new time.
    if (Hook)
        Hook(VirtualFrames);
}

void ClockDelay(Uint32 milliseconds)
{
    if (Virtual)
        VirtualTicks += milliseconds;
    else
        SDL_Delay(milliseconds);
}

void UseVirtualClock(FrameHook hook)
{
    Virtual = true;
    VirtualTicks = 0;
    VirtualFrames = 0;
    Hook = hook;
}

void UseRealClock()
{
    // The counters keep their values, so VirtualFrameCount still answers after the switch.
    Virtual = false;
    Hook = nullptr;
}

unsigned VirtualFrameCount()
{
    return VirtualFrames;
}
