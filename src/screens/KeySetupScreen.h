// The key-binding setup screen's binding table, beside its entry in the screen table.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

// Draws the binding table, one action a row: its label at x, its button at x + valueOffset, and
// "<<" after the button of the selected row; a button label gives way so that its row ends left of end.
void DrawBindingList(SDL_Surface* surface, TTF_Font* font, int x, int y, int valueOffset, int end, int rowStep,
    int selectedRow, SDL_Color colour, SDL_Color selectedColour);
