// The view: the window of 20 x 15 cells through which a level is shown, the level bounds it stays
// inside, the parallax offsets, and how it follows the player.
#pragma once

#include "world/PartList.h"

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
    // Brings the sideways parallax offset back into a layer of that width, as drawing the layer
    // does each frame; the layer repeats sideways.
    void WrapBackground(int layerWidth)
    {
        if (BackgroundX > layerWidth)
            BackgroundX -= layerWidth;
        if (BackgroundX < 0)
            BackgroundX += layerWidth;
    }
    // Sets the bounds to the cells the level's parts cover (at least a window's worth), then
    // centres the window on the first player.
    void FitToLevel(const CWorldPartList& list);
    // Centres the window on the list's first player, inside the bounds.
    void CenterOnPlayer(const CWorldPartList& list);
    // The follow step of a frame: the window scrolls along with each pixel step the list's players
    // took in its last UpdateAll, in the order they took them, once a player is past half the screen.
    // Inline: it runs every frame, and mostly for one step or none.
    void FollowPlayers(const CWorldPartList& list)
    {
        for (int i = 0; i < list.PlayerStepCount; ++i) {
            const SPixelStep& step = list.PlayerSteps[i];
            // A step further away from the middle of the window, on either side: the player's
            // distance from the middle and the step have the same sign, and neither is zero.
            if ((step.PixelX - (PixelRight - FollowMarginX)) * step.StepX > 0)
                Scroll(step.StepX, step.StepY);
            if ((step.PixelY - (PixelBottom - FollowMarginY)) * step.StepY > 0)
                Scroll(step.StepX, step.StepY);
        }
    }

    // The view follows a player beyond half the screen.
    static constexpr int FollowMarginX = ScreenWidth / 2;
    static constexpr int FollowMarginY = ScreenHeight / 2;
};
