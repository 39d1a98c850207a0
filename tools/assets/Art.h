// Pixel-art helpers shared by the tile, scene and skin makers: text pixel maps, dithering, recolouring.
#pragma once

#include "Canvas.h"

#include <cstdint>

constexpr int Tile = 16;
constexpr int ScreenW = 320;
constexpr int ScreenH = 240;

// The colour a pixel-map character stands for; '.' (and any unknown character) leaves the pixel
// as it is, so maps can be laid over one another. The letters are listed in Art.cpp.
bool MapColor(char character, SColor& color);
// Draws rows of a text pixel map with its top-left corner at (x, y); mirrored maps run right to left.
void DrawMap(CCanvas& canvas, int x, int y, const char* const* rows, int rowCount, bool mirrored = false);

// Position 0..15 of a pixel in the 4 x 4 ordered-dither matrix.
int Bayer(int x, int y);
// True where a pixel of a blend with the given share (0..1) of the second colour takes that colour.
bool DitherTakesSecond(double share, int x, int y);
// A repeatable hash of a position, so that scattered details are the same on every run.
uint32_t Hash(int x, int y, uint32_t seed);

CCanvas Mirrored(const CCanvas& canvas);
// Every pixel repeated factor x factor times: pixel art stays crisp.
CCanvas Scaled(const CCanvas& canvas, int factor);

struct SColorSwap {
    SColor From;
    SColor To;
};
// Replaces every pixel of a From colour with its To colour; other pixels stay.
void Recolor(CCanvas& canvas, const SColorSwap* swaps, int count);
// Sets every transparent pixel that touches a drawn one (left, right, above or below) to color.
void OutlineShape(CCanvas& canvas, SColor color);
// Copies the width x height area at (sourceX, sourceY) of source onto canvas at (x, y), keyed.
void BlitPart(CCanvas& canvas, const CCanvas& source, int sourceX, int sourceY, int width, int height, int x, int y);
