// The window of 20 x 15 cells through which a level is drawn, and the parallax background.
#pragma once

#include <SDL/SDL.h>

class CWorldPart;

class CViewPort {
public:
    int Left, Top, Right, Bottom;     // visible cells
    int PixelLeft, PixelTop;          // level pixel shown at screen (0, 0)
    int PixelRight, PixelBottom;      // level pixel of the last visible column's and row's edge
    int Columns, Rows;                // visible columns and rows
    int MinColumn, MaxColumn;         // level bounds the window stays inside
    int MinRow, MaxRow;
    int BackgroundX, BackgroundY;     // parallax offsets in pixels

    CViewPort();
    // Sets the pixel window, Columns and Rows from the visible cells Left..Right, Top..Bottom.
    void FitPixelsToCells();
    // Moves the window by pixels when it stays inside the bounds; refuses the whole move otherwise.
    void Scroll(int dx, int dy);
    // The parallax offsets of a window centred on the player.
    void ResetBackgroundOffsets(const CWorldPart* player);
    // Draws the parallax image at the background offsets, repeating it sideways.
    void DrawParallaxLayer(SDL_Surface* surface, SDL_Surface* layer);
};
