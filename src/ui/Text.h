// Drawing text in lines and the framed dialog box.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstddef>

constexpr int TextMaxLines = 100;
constexpr int TextMaxLineLength = 254;
// The column of the dialog box's inner right outline (times ScaleFactor): text must end left of it.
constexpr int DialogTextEnd = 259;

// Draws text split at line feeds, line k at y + k * (line skip + extraSpacing).
void DrawText(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour);
// Draws text as DrawText does, each line cut (FitText) so that it ends left of the column end.
void DrawTextWithin(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour, int end);
// Width in pixels of a line of text in font; 0 when it cannot be measured.
int TextWidth(TTF_Font* font, const char* text);
// Copies the line text into out, cut where needed so that before + text + after is at most maxWidth
// pixels wide in font. A cut text ends in "..." and is empty when not even that fits; without a font
// nothing is cut. Returns out.
const char* FitText(char* out, size_t outSize, TTF_Font* font, const char* text, int maxWidth,
    const char* before = "", const char* after = "");
// Formats one line like snprintf, where the first conversion is a %s whose text gives way (FitText)
// so that the whole line is at most maxWidth pixels wide in font. No conversion may come before it.
void FormatFitted(char* out, size_t outSize, TTF_Font* font, int maxWidth, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The dialog box from (60, 80) to (260, 160), times ScaleFactor, with its border.
void DrawDialogBox(SDL_Surface* surface);
// A filled box with a border ScaleFactor + 1 pixels thick (two on the handheld), as the menus draw it.
void DrawMenuBox(SDL_Surface* surface, int x1, int y1, int x2, int y2);
