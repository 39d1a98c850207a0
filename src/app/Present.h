// Per-screen layers and the one way every screen shows its frame.
#pragma once

#include <SDL/SDL.h>

// A ScreenWidth x ScreenHeight layer in the display format, or null.
SDL_Surface* CreateScreenLayer();
// Frees a screen's layer, if it has one, and forgets it.
void FreeScreenLayer(SDL_Surface*& layer);

// Raises fadeAlpha by one fade step (20, 40 ... 140, then 255) and sets the layer's alpha.
void AdvanceFade(SDL_Surface* layer, int& fadeAlpha);

// Shows BackBuffer: fill the display black, blit BackBuffer at the start position, flip.
void PresentBackBuffer();

// Fades the layer into BackBuffer and shows it. The screen loop then waits on the frame clock.
void PresentFrame(SDL_Surface* layer, int& fadeAlpha);
