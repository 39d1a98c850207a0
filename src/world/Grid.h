// The level grid and the pixel sizes of its cells and of the window the game shows.
#pragma once

// Multiplies every pixel size, font size and layout coordinate. The handheld build keeps 1; the
// desktop build sets STACKWIT_SCALE_FACTOR=2 for a 640 x 480 picture of the same game.
#ifndef STACKWIT_SCALE_FACTOR
#define STACKWIT_SCALE_FACTOR 1
#endif
constexpr int ScaleFactor = STACKWIT_SCALE_FACTOR;
static_assert(ScaleFactor >= 1, "the scale factor multiplies sizes");
constexpr int ScreenWidth = 320 * ScaleFactor;
constexpr int ScreenHeight = 240 * ScaleFactor;
constexpr int TileWidth = 16 * ScaleFactor;
constexpr int TileHeight = TileWidth;

constexpr int GridColumns = 50;
constexpr int GridRows = 50;
