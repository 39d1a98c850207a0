// Drawing the level through the view: part pictures and their frames, the parts in view, the
// walk cycle of drawing, and the parallax layer.
#include "fixtures/WorldMap.h"

#include "ui/LevelView.h"
#include "ui/Skins.h"

#include <SDL/SDL.h>

#include <vector>

namespace {
// A part counting its animation steps.
class CTestPart : public CWorldPart {
public:
    int Animations = 0;

    CTestPart(int x, int y, int look) : CWorldPart(x, y, 3, 5, GroupBox, 2, look) {}
    // Overridden to count and nothing else, so AnimFrame keeps the value a test has set while the
    // calls made by drawing can be checked.
    void UpdateAnimation() override { ++Animations; }
};

SDL_Surface* MakeSurface(int width, int height)
{
    // Sixteen bits per pixel, 5-6-5 and no alpha. PixelAt relies on this size, and sharing one
    // format lets pixel values pass from picture to screen unchanged.
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

Uint16& PixelAt(SDL_Surface* surface, int x, int y)
{
    // The pitch is in bytes and a pixel takes two, hence the halving. The reference lets a test
    // write pixels as well as read them. Nothing checks the bounds, so x and y must lie on the
    // surface.
    return static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x];
}
}

TEST(LevelView, APartShowsItsAnimationFrameRelativeToTheView)
{
    // A strip of two frames: white, then a grey.
    SDL_Surface* strip = MakeSurface(2 * TileWidth, TileHeight);
    SDL_Surface* screen = MakeSurface(ScreenWidth, ScreenHeight);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(screen, nullptr);
    SDL_Rect second = {static_cast<Sint16>(TileWidth), 0, static_cast<Uint16>(TileWidth), static_cast<Uint16>(TileHeight)};
    SDL_FillRect(strip, nullptr, 0xFFFF);
    SDL_FillRect(strip, &second, 0x8410);
    // The picture table is shared with the other tests, so the old entry is kept and put back at
    // the end. The surfaces are checked before the swap, so a failed allocation leaves the table
    // as it was.
    SDL_Surface* saved = Images[ImageBox];
    Images[ImageBox] = strip;

    struct SCase {
        const char* Name;
        bool InView;
        int Frame;
        int ScreenX, ScreenY;
        Uint16 Colour;
    };
    // Cell (3, 2) with tiles of 16 pixels starts at pixel (48, 32). A view whose corner is at (20,
    // 6) moves that to (28, 26).
    const SCase cases[] = {
        {"without a view: at its level pixel", false, 0, 48, 32, 0xFFFF},
        {"through a view: moved by it", true, 0, 48 - 20, 32 - 6, 0xFFFF},
        {"the second frame of the strip", false, 1, 48, 32, 0x8410},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SDL_FillRect(screen, nullptr, 0);
        CViewPort view;
        view.PixelLeft = 20;
        view.PixelTop = 6;
        CTestPart part(3, 2, LookBox);
        part.AnimFrame = c.Frame;
        DrawPart(screen, part, c.InView ? &view : nullptr);
        EXPECT_EQ(part.Animations, 1);
        EXPECT_EQ(PixelAt(screen, c.ScreenX, c.ScreenY), c.Colour);
        // The opposite corners of the tile have the frame's colour, while the pixels just right of
        // it and just above it stay black. Copying the whole strip instead of one frame would
        // colour the pixel to the right.
        EXPECT_EQ(PixelAt(screen, c.ScreenX + TileWidth - 1, c.ScreenY + TileHeight - 1), c.Colour);
        EXPECT_EQ(PixelAt(screen, c.ScreenX + TileWidth, c.ScreenY), 0);
        EXPECT_EQ(PixelAt(screen, c.ScreenX, c.ScreenY - 1), 0);
    }

    // A look without its picture draws nothing and does not animate, but the editor's highlight
    // still shows; so does a part with no look.
    Images[ImageBox] = nullptr;
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (int look : {static_cast<int>(LookBox), static_cast<int>(LookNone)}) {
    SCOPED_TRACE(look);
    CTestPart hidden(3, 2, look);
    SDL_FillRect(screen, nullptr, 0);
    DrawPart(screen, hidden, nullptr);
    EXPECT_EQ(hidden.Animations, 0);
    EXPECT_EQ(PixelAt(screen, 48, 32), 0);
    // The screen is not cleared between the two draws. The first one left it black, so the blue
    // found now can only come from the highlight.
    hidden.Selected = true;
    DrawPart(screen, hidden, nullptr);
    EXPECT_EQ(hidden.Animations, 0);
    EXPECT_NE(PixelAt(screen, 48, 32) & 0x001F, 0);  // blue outline
    EXPECT_EQ(PixelAt(screen, 48 + TileWidth, 32), 0);
    }

    // The old picture goes back before the strip is freed, so the table does not point at a freed
    // surface.
    Images[ImageBox] = saved;
    SDL_FreeSurface(strip);
    SDL_FreeSurface(screen);
}

TEST(LevelView, ThePlayersWalkCycleAdvancesOnePhasePerCellDrawn)
{
    SDL_Surface* saved = Images[ImagePlayer];
    SDL_Surface* strip = MakeSurface(16 * TileWidth, TileHeight);
    SDL_Surface* screen = MakeSurface(ScreenWidth, ScreenHeight);
    Images[ImagePlayer] = strip;
    CWorldPartList list;
    // Six columns leave room for the four cells walked from column 0 and a floor under all of
    // them.
    BuildMap(list, {"@.....", "######"});
    CPlayer* player = list.FindOrCreatePlayer();
    SPlayInput right = Inputs(false, true, false, false);
    CPlayTick tick;
    CViewPort view;
    // Frames drawn while walking right: 4 + phase, one phase per cell, starting from phase 1.
    const int frames[] = {5, 6, 7, 4};
    for (int cell = 0; cell < 4; ++cell) {
        // A cell takes eight ticks, and each tick is followed by one draw. The frame must hold
        // through all eight, so advancing once per draw would fail at the second.
        for (int i = 0; i < 8; ++i) {
            tick.Run(list, view, player, right);
            DrawAndUpdateLevel(list, view, screen, nullptr, nullptr);
            ASSERT_EQ(player->AnimFrame, frames[cell]) << "cell " << cell << " frame " << i;
        }
    }
    // With right still held, a fifth cell would show frame 5, so a 4 here means the walk has ended
    // and not merely gone on.
    tick.Run(list, view, player, SPlayInput());
    DrawAndUpdateLevel(list, view, screen, nullptr, nullptr);
    EXPECT_EQ(player->AnimFrame, 4);  // standing: the facing's first frame
    Images[ImagePlayer] = saved;
    SDL_FreeSurface(strip);
    SDL_FreeSurface(screen);
}

TEST(LevelView, ThePartsOfOneMoreColumnAndRowThanTheWindowAreDrawn)
{
    SDL_Surface* saved = Images[ImageFloor];
    SDL_Surface* tile = SDL_CreateRGBSurface(SDL_SWSURFACE, TileWidth, TileHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(tile, nullptr, 0xFFFF);
    Images[ImageFloor] = tile;

    CWorldPartList list;
    // A window of columns 2..10 and rows 2..8 drawn without pixel offset, so every cell lands on the screen.
    CViewPort view;
    // Both ends belong to the window. The extra column 11 and row 9 are what a window scrolled by
    // part of a tile would show at its right and lower edges.
    view.Left = 2;
    view.Right = 10;
    view.Top = 2;
    view.Bottom = 8;
    struct SCase {
        int X, Y;
        bool Drawn;
    };
    const SCase cases[] = {
        {2, 2, true}, {10, 8, true}, {11, 5, true}, {5, 9, true}, {11, 9, true},
        {1, 5, false}, {12, 5, false}, {5, 1, false}, {5, 10, false},
    };
    // The floors are all in the list before the single draw, so the cases are probed in one and
    // the same picture.
    for (const SCase& c : cases)
        list.Add(CreatePart(TypeFloor, c.X, c.Y));
    SDL_FillRect(screen, nullptr, 0);
    DrawParts(screen, list, view);
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.X << "," << c.Y);
        // The probe is the middle of the 16 pixel tile. Even the cells expected to be missing have
        // their middle on the screen, (12, 5) at pixel (200, 88), so black there means the part
        // was skipped and not cut off by the screen edge.
        EXPECT_EQ(PixelAt(screen, c.X * TileWidth + 8, c.Y * TileHeight + 8) != 0, c.Drawn);
    }

    Images[ImageFloor] = saved;
    SDL_FreeSurface(tile);
    SDL_FreeSurface(screen);
}

TEST(LevelView, TheParallaxLayerWrapsSidewaysInAtMostTwoPieces)
{
    // Each column of the layer holds its own number + 1, so a drawn pixel names its source column.
    SDL_Surface* layer = MakeSurface(320, 240);
    SDL_Surface* screen = MakeSurface(ScreenWidth, ScreenHeight);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(screen, nullptr);
    // Adding 1 keeps 0 free to mean that nothing was drawn. The largest value, 320, fits a 16-bit
    // pixel.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            PixelAt(layer, x, y) = static_cast<Uint16>(x + 1);
    struct SCase {
        const char* Name;
        int BackgroundX, BackgroundY;
        int StoredX;  // after the wrap
        std::vector<std::vector<int>> Probes;  // screen x, screen y, source column (0: nothing drawn)
    };
    // An offset of -5 becomes 315: columns 315 to 319 fill the first five screen pixels and column
    // 0 follows at x = 5. In the same way 330 becomes 10. There is no such wrap downwards: with
    // -20 the layer starts at row 20 and row 19 stays black.
    const SCase cases[] = {
        {"one piece at offset 0", 0, 0, 0, {{0, 0, 0 + 1}, {319, 239, 319 + 1}}},
        {"two pieces of 310 and 10 pixels", 10, 0, 10, {{0, 5, 10 + 1}, {309, 5, 319 + 1}, {310, 5, 0 + 1}, {319, 5, 9 + 1}}},
        {"a negative offset wraps once", -5, 0, 315, {{0, 5, 315 + 1}, {4, 5, 319 + 1}, {5, 5, 0 + 1}}},
        {"an offset past the width wraps once", 330, 0, 10, {{0, 5, 10 + 1}, {310, 5, 0 + 1}}},
        {"a raised window lowers the layer", 0, -20, 0, {{0, 19, 0}, {0, 20, 0 + 1}, {0, 239, 0 + 1}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh view for each case, because drawing writes the wrapped offset back into it. That
        // stored value is checked after the draw.
        CViewPort view;
        view.BackgroundX = c.BackgroundX;
        view.BackgroundY = c.BackgroundY;
        SDL_FillRect(screen, nullptr, 0);
        DrawParallax(screen, layer, view);
        EXPECT_EQ(view.BackgroundX, c.StoredX);
        for (const auto& probe : c.Probes)
            EXPECT_EQ(PixelAt(screen, probe[0], probe[1]), probe[2]) << "at " << probe[0] << "," << probe[1];
    }
    SDL_FreeSurface(layer);
    SDL_FreeSurface(screen);
}
