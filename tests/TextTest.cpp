// Text drawing in lines and the framed boxes.
#include "Harness.h"

#include "app/Globals.h"
#include "ui/Text.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
const SDL_Color White = {255, 255, 255, 0};

// Makes a 32-bit surface with 8 bits per channel and no alpha mask, filled with black. SamePixels
// and PixelAt rely on its four bytes per pixel. The caller frees it.
SDL_Surface* BlankSurface(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

// Compares row by row and just the first w * 4 bytes of each, because pitch may add padding bytes
// whose content means nothing. The loops follow the size of a, so b must be at least as large, and
// both must be 32-bit.
bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Compares with a fresh black surface of the same size. The tests use it beside SamePixels, since
// two surfaces that both stayed blank would also count as equal.
bool AnyLit(SDL_Surface* surface)
{
    SDL_Surface* blank = BlankSurface(surface->w, surface->h);
    const bool lit = !SamePixels(surface, blank);
    SDL_FreeSurface(blank);
    return lit;
}

Uint32 PixelAt(SDL_Surface* surface, int x, int y)
{
    // pitch counts bytes, so a quarter of it is the row length in Uint32 units. The coordinates
    // are not range-checked.
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

class TextTest : public GameDirTest {};

// Each multi-line text must draw exactly what its lines drawn one by one at their rows draw.
TEST_F(TextTest, LinesLandAtTheirRowsAndEmptyLinesKeepTheirPlace)
{
    StartGame();
    const int extra = 2;
    // Row n of a text starts n steps below its first row, so "Cd" in "Ab\n\nCd" is expected at y =
    // 3 + 2 * step.
    const int step = TTF_FontLineSkip(DialogFont) + extra;
    struct Case {
        const char* Text;
        std::vector<std::pair<const char*, int>> Lines;  // line text and its row
    } cases[] = {
        {"Ab\n\nCd", {{"Ab", 0}, {"Cd", 2}}},
        {"Ab\n", {{"Ab", 0}}},
        {"\n\nCd\nEf", {{"Cd", 2}, {"Ef", 3}}},
        {"\n", {}},
    };
    for (const Case& c : cases) {
        SDL_Surface* whole = BlankSurface(100, 80);
        SDL_Surface* parts = BlankSurface(100, 80);
        DrawText(whole, DialogFont, c.Text, 5, 3, extra, White);
        for (const auto& line : c.Lines)
            DrawText(parts, DialogFont, line.first, 5, 3 + line.second * step, extra, White);
        EXPECT_TRUE(SamePixels(whole, parts)) << c.Text;
        // A text made of nothing but line breaks must leave the surface black; every other case
        // must really draw something.
        EXPECT_EQ(AnyLit(whole), !c.Lines.empty()) << c.Text;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(parts);
    }
}

TEST_F(TextTest, LongLinesAreCutAndExtraLinesDropped)
{
    StartGame();
    const std::string longLine(400, 'W');
    // Wide enough that letters past the limit have room to show up as a difference from the
    // shortened line.
    SDL_Surface* cut = BlankSurface(5000, 20);
    SDL_Surface* limit = BlankSurface(5000, 20);
    DrawText(cut, DialogFont, longLine.c_str(), 0, 0, 0, White);
    DrawText(limit, DialogFont, longLine.substr(0, TextMaxLineLength).c_str(), 0, 0, 0, White);
    EXPECT_TRUE(SamePixels(cut, limit));
    EXPECT_TRUE(AnyLit(cut));
    SDL_FreeSurface(cut);
    SDL_FreeSurface(limit);

    std::string manyLines, hundredLines;
    for (int line = 0; line < 150; ++line) {
        manyLines += "x\n";
        if (line < TextMaxLines)
            hundredLines += "x\n";
    }
    // Leaves room for all 150 rows, so a line drawn past TextMaxLines would land on the surface
    // and break the match instead of being clipped away.
    const int height = 150 * TTF_FontLineSkip(DialogFont) + 20;
    SDL_Surface* many = BlankSurface(20, height);
    SDL_Surface* hundred = BlankSurface(20, height);
    DrawText(many, DialogFont, manyLines.c_str(), 0, 0, 0, White);
    DrawText(hundred, DialogFont, hundredLines.c_str(), 0, 0, 0, White);
    EXPECT_TRUE(SamePixels(many, hundred));
    SDL_FreeSurface(many);
    SDL_FreeSurface(hundred);

    // A missing surface or font must be tolerated: these calls have no expectation and pass by
    // returning.
    DrawText(nullptr, DialogFont, "x", 0, 0, 0, White);
    DrawText(BackBuffer, nullptr, "x", 0, 0, 0, White);
}

TEST_F(TextTest, DialogBoxHasTwoPixelBorderAndTranslucentFill)
{
    StartGame();
    MenuBoxColor = {0, 0, 255, 128};
    MenuBoxBorderColor = {0, 255, 0, 255};
    SDL_Surface* surface = BlankSurface(ScreenWidth, ScreenHeight);
    // On a red ground the blend can be measured: blue with alpha 128 leaves about 127 of the red
    // and adds about 128 blue, both well above the limit of 100 used below.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
    DrawDialogBox(surface);
    const Uint32 red = SDL_MapRGB(surface->format, 255, 0, 0);
    const Uint32 green = SDL_MapRGB(surface->format, 0, 255, 0);
    // The border runs from the outline to the inner outline ScaleFactor pixels in, without a gap.
    const int s = ScaleFactor;
    EXPECT_EQ(PixelAt(surface, 60 * s - 1, 80 * s - 1), red);
    // Both ends count, so s + 1 pixels are checked on each side. With s = 2 these are columns 120
    // to 122 on the left and 520 down to 518 on the right.
    for (int inset = 0; inset <= s; ++inset) {
        EXPECT_EQ(PixelAt(surface, 60 * s + inset, 120 * s), green) << inset;
        EXPECT_EQ(PixelAt(surface, 260 * s - inset, 120 * s), green) << inset;
        EXPECT_EQ(PixelAt(surface, 150 * s, 80 * s + inset), green) << inset;
        EXPECT_EQ(PixelAt(surface, 150 * s, 160 * s - inset), green) << inset;
    }
    Uint8 r, g, b;
    // One pixel further in than the last border inset on both axes, hence the first pixel of the
    // fill at the top-left corner.
    SDL_GetRGB(PixelAt(surface, 61 * s + 1, 81 * s + 1), surface->format, &r, &g, &b);
    EXPECT_GT(r, 100);  // the red below shows through the half-transparent blue
    EXPECT_GT(b, 100);
    EXPECT_EQ(PixelAt(surface, 260 * s + 1, 160 * s + 1), red);
    SDL_FreeSurface(surface);
}
}
