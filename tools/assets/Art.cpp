// Pixel-art helpers: the pixel-map letters, ordered dithering, hashing and recolouring.
#include "Art.h"

#include "Palette.h"

#include <cstring>

namespace {
struct SMapLetter {
    char Letter;
    SColor Color;
};

// Letters are case-sensitive: 'K' and 'k' are different colours. 'X' stands for the key colour, so
// a map can use it to clear pixels.
const SMapLetter MapLetters[] = {
    {'X', ColorKey}, {'K', Pal::Ink}, {'k', Pal::Black}, {'P', Pal::Plum}, {'U', Pal::Umber},
    {'B', Pal::Brown}, {'O', Pal::Orange}, {'T', Pal::Tan}, {'E', Pal::Peach}, {'Y', Pal::Yellow},
    {'L', Pal::Lime}, {'G', Pal::Green}, {'t', Pal::Teal}, {'M', Pal::Moss}, {'o', Pal::Olive},
    {'s', Pal::Slate}, {'N', Pal::Navy}, {'e', Pal::Sea}, {'R', Pal::Royal}, {'y', Pal::Sky},
    {'c', Pal::Cyan}, {'h', Pal::Haze}, {'W', Pal::White}, {'i', Pal::Silver}, {'S', Pal::Stone},
    {'g', Pal::Grey}, {'C', Pal::Char}, {'v', Pal::Violet}, {'r', Pal::Red}, {'w', Pal::Rose},
    {'p', Pal::Pink}, {'q', Pal::Khaki}, {'a', Pal::Ochre},
};

// Holds each value from 0 to 15 once, so a rising share fills the 4x4 cell one pixel at a time.
const int BayerMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
}

// Returns false for an unlisted letter and leaves color unset, so the caller must check the
// result. DrawMap uses this to let such characters keep the canvas as it is.
bool MapColor(char character, SColor& color)
{
    for (const SMapLetter& letter : MapLetters) {
        if (letter.Letter == character) {
            color = letter.Color;
            return true;
        }
    }
    return false;
}

void DrawMap(CCanvas& canvas, int x, int y, const char* const* rows, int rowCount, bool mirrored)
{
    for (int row = 0; row < rowCount; row++) {
        // Each row is mirrored by its own length, so rows meant to line up when mirrored need
        // equal lengths. In a row of 5, column 0 lands at x + 4.
        int length = static_cast<int>(strlen(rows[row]));
        for (int column = 0; column < length; column++) {
            SColor color;
            if (MapColor(rows[row][column], color))
                canvas.SetPixel(mirrored ? x + length - 1 - column : x + column, y + row, color);
        }
    }
}

int Bayer(int x, int y)
{
    // Masking with 3 repeats the pattern every four pixels and also works for negative
    // coordinates: -1 gives index 3.
    return BayerMatrix[y & 3][x & 3];
}

bool DitherTakesSecond(double share, int x, int y)
{
    // The half keeps both ends exact: share 0 never takes the second colour and share 1 always
    // does, as 16 > 15.5. A share of 0.5 takes it where the matrix holds 0 to 7, half of the
    // pixels.
    return share * 16.0 > Bayer(x, y) + 0.5;
}

// The same coordinates and seed give the same value on every run, so patterns built on it can be
// repeated. Unsigned arithmetic makes the overflow well defined, and the different factors keep
// x,y and y,x apart.
uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(y) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

CCanvas Mirrored(const CCanvas& canvas)
{
    CCanvas result(canvas.Width, canvas.Height, ColorKey);
    for (int y = 0; y < canvas.Height; y++) {
        for (int x = 0; x < canvas.Width; x++)
            result.SetPixel(canvas.Width - 1 - x, y, canvas.GetPixel(x, y));
    }
    return result;
}

CCanvas Scaled(const CCanvas& canvas, int factor)
{
    CCanvas result(canvas.Width * factor, canvas.Height * factor, ColorKey);
    for (int y = 0; y < result.Height; y++) {
        // Integer division repeats each source pixel factor times on both axes: with 2, columns 0
        // and 1 both read source column 0.
        for (int x = 0; x < result.Width; x++)
            result.SetPixel(x, y, canvas.GetPixel(x / factor, y / factor));
    }
    return result;
}

void Recolor(CCanvas& canvas, const SColorSwap* swaps, int count)
{
    for (SColor& pixel : canvas.Pixels) {
        for (int i = 0; i < count; i++) {
            if (SameColor(pixel, swaps[i].From)) {
                pixel = swaps[i].To;
                // The first matching swap wins and the new colour is not looked up again, so a
                // list may exchange two colours with each other.
                break;
            }
        }
    }
}

void OutlineShape(CCanvas& canvas, SColor color)
{
    // Neighbours are tested on this copy. On the canvas itself, fresh outline pixels would count
    // as drawn and the outline would spread to the right and downwards.
    CCanvas original = canvas;
    auto drawn = [&original](int x, int y) {
        return x >= 0 && y >= 0 && x < original.Width && y < original.Height
            && !SameColor(original.GetPixel(x, y), ColorKey);
    };
    for (int y = 0; y < canvas.Height; y++) {
        for (int x = 0; x < canvas.Width; x++) {
            // Just the four direct neighbours count, so a single pixel gets four outline pixels
            // and no corners. A shape touching the canvas edge has no outline on that side.
            if (!drawn(x, y) && (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)))
                canvas.SetPixel(x, y, color);
        }
    }
}

void BlitPart(CCanvas& canvas, const CCanvas& source, int sourceX, int sourceY, int width, int height, int x, int y)
{
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            SColor pixel = source.GetPixel(sourceX + column, sourceY + row);
            // Transparent and key-coloured source pixels are skipped, so the canvas shows through
            // the holes of the part.
            if (pixel.A != 0 && !SameColor(pixel, ColorKey))
                canvas.SetPixel(x + column, y + row, pixel);
        }
    }
}
