// Start-up, the screen-state loop and shut-down.
#pragma once

// Opens display, audio and fonts and loads what the screens share; false when start-up
// failed (the failure is logged and everything opened so far is released again).
bool StartUp();
void RunScreenLoop();
void ShutDown();
// The whole program: start-up, the loop, shut-down. Always 0.
int RunGame();
