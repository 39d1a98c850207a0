// Start-up, the screen loop and shut-down.
#pragma once

#include "app/Globals.h"

// Opens display, audio and fonts and loads what the screens share; false when start-up
// failed (the failure is logged and everything opened so far is released again).
bool StartUp();
// Runs the screens from CurrentScreen on, frame by frame, until one names StateQuit.
void RunScreenLoop();
// Runs one screen from its entry to its leaving; CurrentScreen then names the screen it chose next.
void RunScreen(ScreenState screen);
void ShutDown();
// The whole program: start-up, the loop, shut-down. Always 0.
int RunGame();
