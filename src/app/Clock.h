// The one way the game reads time and waits: the real clock, or a virtual one for tests and tools.
#pragma once

#include <SDL/SDL.h>

// Milliseconds since start-up (SDL's clock, or the virtual clock).
Uint32 ClockTicks();
// The end-of-frame wait on the frame pacing (StartFramePacing); on the virtual clock it advances 25 ms.
void ClockWaitFrame();
// A fixed pause; on the virtual clock it advances the clock without sleeping.
void ClockDelay(Uint32 milliseconds);

// Called by the virtual clock after every frame wait with the number of frames waited so far.
typedef void (*FrameHook)(unsigned frame);
// Switches to the virtual clock starting at 0 ms; hook may be null.
void UseVirtualClock(FrameHook hook);
void UseRealClock();
// Frames waited on the virtual clock since UseVirtualClock.
unsigned VirtualFrameCount();
