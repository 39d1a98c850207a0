// The key-binding setup screen.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

// Only sets CurrentScreen to StateTitleMenu and returns at once, without polling input or drawing.
void KeySetupScreen();
void DrawBindingList(SDL_Surface* surface, TTF_Font* font, int x, int y, int valueOffset, int rowStep,
    int selectedRow, SDL_Color colour, SDL_Color selectedColour);
