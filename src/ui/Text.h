// Drawing text in lines and the framed dialog box.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

constexpr int TextMaxLines = 100;
constexpr int TextMaxLineLength = 254;

// Draws text split at line feeds, line k at y + k * (line skip + extraSpacing).
void DrawText(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour);
// The dialog box from (60, 80) to (260, 160) with its two-pixel border.
void DrawDialogBox(SDL_Surface* surface);
// A filled box with a two-pixel border, as the menus draw it.
void DrawMenuBox(SDL_Surface* surface, int x1, int y1, int x2, int y2);
