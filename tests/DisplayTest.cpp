// The desktop window: its choice file, the factor it picks, the scaled copy, and full screen,
// resizing and the scale keys on the dummy driver with a desktop of a given size.
#include "Harness.h"

#include "app/DisplayChoice.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "input/Input.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Tests the desktop window from its smallest parts up to the running whole. Bytes and sizes go
// straight to the parser and the factor arithmetic, then a choice passes through its file, then an
// enlarged surface is compared pixel by pixel with its source. The fixture tests open a display
// for a made-up desktop, feed it SDL events, and read the result from the global Display and the
// saved file. Display outlives a test, so the fixture puts it back afterwards.
TEST(DisplayChoiceTest, OnlyTheExactTwoLinesAreReadAndAnythingElseGivesTheDefault)
{
    struct Case {
        std::string Bytes;
        bool FullScreen;
        int Scale;
    };
    // A choice is taken whole or not at all: a scale of 17 also drops a valid FullScreen=1. Scales
    // run from 0 to 16, and the last newline may be missing. The last case spells out its length
    // because a string built from a bare literal would end at the embedded zero; 23 is 22
    // characters plus the literal's closing zero.
    const Case cases[] = {
        {"FullScreen=1\nScale=3\n", true, 3},
        {"FullScreen=0\nScale=16", false, 16},
        {"FullScreen=0\nScale=0\n", false, 0},
        {"", false, 0},
        {"FullScreen=1\n", false, 0},
        {"FullScreen=2\nScale=3\n", false, 0},
        {"FullScreen=1\nScale=17\n", false, 0},
        {"FullScreen=1\nScale=0004\n", false, 0},
        {"FullScreen=1\nScale=016\n", false, 0},
        {"FullScreen=01\nScale=3\n", false, 0},
        {"FullScreen=1\nScale=-3\n", false, 0},
        {"FullScreen=1\nScale=3\n\n", false, 0},
        {"FullScreen=1\r\nScale=3\r\n", false, 0},
        {"Scale=3\nFullScreen=1\n", false, 0},
        {std::string("FullScreen=1\nScale=3\0\n", 23), false, 0},
    };
    for (const Case& c : cases) {
        const SDisplayChoice choice = DisplayChoiceIn(c.Bytes.data(), c.Bytes.size());
        EXPECT_EQ(choice.FullScreen, c.FullScreen) << c.Bytes;
        EXPECT_EQ(choice.Scale, c.Scale) << c.Bytes;
    }
}

TEST(DisplayChoiceTest, FactorsFitNineTenthsOfTheDesktopForAWindowAndAllOfItFullScreen)
{
    struct Case {
        int Width, Height, Window, Full;
    };
    // For 1920 by 1080, nine tenths are 1728 by 972: 1728 / 320 gives 5, 972 / 240 gives 4, and
    // the smaller wins. At 640 by 480 the window gets 576 / 320 = 1, full screen 2. Results stay
    // within 1 to 16, so a desktop of 0 by 0 still gives 1.
    const Case cases[] = {
        {1920, 1080, 4, 4}, {1280, 1024, 3, 4}, {1280, 720, 2, 3}, {640, 480, 1, 2},
        {320, 240, 1, 1}, {200, 100, 1, 1}, {0, 0, 1, 1}, {3840, 2160, 8, 9}, {100000, 100000, 16, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultFactor(c.Width, c.Height, 320, 240), c.Window) << c.Width << "x" << c.Height;
        EXPECT_EQ(FittingFactor(c.Width, c.Height, 320, 240), c.Full) << c.Width << "x" << c.Height;
    }
}

TEST_F(GameDirTest, TheDisplayChoiceFileIsWrittenWholeAndAnOversizedOneIsRefused)
{
    SDisplayChoice choice = {true, 5};
    ASSERT_TRUE(SaveDisplayChoice(choice));
    EXPECT_EQ(ReadTextFile(DisplayChoicePath), "FullScreen=1\nScale=5\n");
    choice = LoadDisplayChoice();
    EXPECT_TRUE(choice.FullScreen);
    EXPECT_EQ(choice.Scale, 5);
    // The right lines followed by more than the reader takes.
    WriteTextFile(DisplayChoicePath, "FullScreen=1\nScale=5\n" + std::string(DisplayChoiceLimit, '\n'));
    choice = LoadDisplayChoice();
    EXPECT_FALSE(choice.FullScreen);
    EXPECT_EQ(choice.Scale, 0);
}

namespace {
// The colour a 16-bit picture pixel shows as: its bits moved up, as SDL's own copies do.
void PictureColour(Uint16 pixel, Uint8& r, Uint8& g, Uint8& b)
{
    // The low bits stay zero instead of being filled, so the brightest pixel 0xFFFF becomes 248,
    // 252, 248 and not 255 three times.
    r = static_cast<Uint8>((pixel >> 11) << 3);
    g = static_cast<Uint8>(((pixel >> 5) & 0x3f) << 2);
    b = static_cast<Uint8>((pixel & 0x1f) << 3);
}

Uint32 PixelAt(SDL_Surface* surface, int x, int y)
{
    // Rows are pitch bytes apart, which can be more than the pixels need. The result is the raw
    // value in the surface's own format, not a colour.
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 2:
        return *reinterpret_cast<const Uint16*>(at);
    case 3:
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? at[0] | at[1] << 8 | at[2] << 16 : at[2] | at[1] << 8 | at[0] << 16;
    default:
        return *reinterpret_cast<const Uint32*>(at);
    }
}

// Every window pixel of the picture's place is the picture pixel it enlarges, and every other
// one is black.
::testing::AssertionResult ShowsScaled(SDL_Surface* picture, SDL_Surface* window, int x0, int y0, int factor)
{
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            // Dividing by the factor gives the source pixel: with x0 = 320 and factor 4, window
            // column 327 is 7 here and comes from picture column 1. Negative values must be ruled
            // out before the division, because -1 / 4 is 0 in C++ and the border would pass for
            // column 0.
            const int px = x - x0, py = y - y0;
            if (px >= 0 && py >= 0 && px < picture->w * factor && py < picture->h * factor)
                PictureColour(static_cast<Uint16>(PixelAt(picture, px / factor, py / factor)), r, g, b);
            Uint8 wr, wg, wb;
            SDL_GetRGB(PixelAt(window, x, y), window->format, &wr, &wg, &wb);
            // A 16-bit window gives the bits back as they were; SDL_GetRGB widens them.
            if (window->format->BytesPerPixel == 2 && PixelAt(window, x, y) == SDL_MapRGB(window->format, r, g, b))
                continue;
            if (wr != r || wg != g || wb != b)
                return ::testing::AssertionFailure() << "window pixel (" << x << ", " << y << ") is " << int(wr) << ","
                                                     << int(wg) << "," << int(wb) << ", not " << int(r) << "," << int(g)
                                                     << "," << int(b);
        }
    }
    return ::testing::AssertionSuccess();
}

// Fills a 16-bit surface with a pattern that gives most pixels a colour of their own.
void Paint(SDL_Surface* surface)
{
    // The unsigned arithmetic wraps and the cast keeps the low 16 bits. The factor for x is odd,
    // so no value repeats within a row of up to 65536 pixels. Pixel (0, 0) is 0x1f, a blue that
    // differs from the black border.
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] =
                static_cast<Uint16>(x * 2654435761u + y * 40503u + 0x1f);
}

SDL_Event KeyEvent(SDLKey key, bool down, SDLMod mod = KMOD_NONE)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

void Press(SDLKey key, SDLMod mod = KMOD_NONE)
{
    // The display must consume both the press and the release. For Return the || skips the second
    // call, so its release is neither sent nor checked.
    EXPECT_TRUE(HandleDisplayEvent(KeyEvent(key, true, mod))) << key;
    EXPECT_TRUE(key == SDLK_RETURN || HandleDisplayEvent(KeyEvent(key, false, mod))) << key;
}
}

TEST(ScalePictureTest, EachPixelBecomesABlockInWindowsOfTwoThreeAndFourBytes)
{
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 7, 5, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(picture, nullptr);
    Paint(picture);
    struct Case {
        int Depth;
        Uint32 R, G, B;
        int Factor;
    };
    const Case cases[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 4}, {32, 0xFF, 0xFF00, 0xFF0000, 3}, {24, 0xFF0000, 0xFF00, 0xFF, 3},
        {16, 0xF800, 0x07E0, 0x001F, 2}, {32, 0xFF0000, 0xFF00, 0xFF, 1},
    };
    static Uint32 table[65536];
    for (const Case& c : cases) {
        // The window is 5 columns and 3 rows larger than the enlarged picture, which leaves a
        // border on each side. At factor 4 it is 33 by 23, and the picture placed at (2, 1) covers
        // columns 2 to 29 and rows 1 to 20.
        SDL_Surface* window = SDL_CreateRGBSurface(SDL_SWSURFACE, 7 * c.Factor + 5, 5 * c.Factor + 3, c.Depth, c.R, c.G,
            c.B, 0);
        ASSERT_NE(window, nullptr);
        SDL_FillRect(window, nullptr, 0);
        // The window's value for each 16-bit pixel depends on the window's masks, so the table is
        // built again for each case before ScalePicture uses it.
        for (Uint32 pixel = 0; pixel < 65536; ++pixel) {
            Uint8 r, g, b;
            PictureColour(static_cast<Uint16>(pixel), r, g, b);
            table[pixel] = SDL_MapRGB(window->format, r, g, b);
        }
        ScalePicture(picture, window, 2, 1, c.Factor, table);
        EXPECT_TRUE(ShowsScaled(picture, window, 2, 1, c.Factor)) << c.Depth << " bits, factor " << c.Factor;
        SDL_FreeSurface(window);
    }
    SDL_FreeSurface(picture);
}

class DesktopWindowTest : public StartedGameTest {
protected:
    // A desktop of 0 by 0 opens the display without a separate window, so the next test does not
    // inherit one.
    void TearDown() override
    {
        // Back to the display the rest of the suite knows.
        EXPECT_TRUE(OpenDisplay(SDesktop{0, 0, 0}));
        StartedGameTest::TearDown();
    }
    SDesktop FullHd = {1920, 1080, 32};
};

TEST_F(DesktopWindowTest, TheWindowShowsThePictureFourTimesOverAndGoesFullScreenAndBack)
{
    ASSERT_TRUE(OpenDisplay(FullHd));
    ASSERT_NE(Display.Window, nullptr);
    // Factor 4 of the 320 by 240 picture: 960 rows still fit the 972 that are nine tenths of 1080.
    EXPECT_EQ(Display.Window->w, 1280);
    EXPECT_EQ(Display.Window->h, 960);
    EXPECT_EQ(Display.Window->format->BitsPerPixel, 32);
    EXPECT_EQ(Display.Factor, 4);
    // The game's picture keeps its size and depth, and its layers their format.
    EXPECT_EQ(VideoSurface->w, ScreenWidth);
    EXPECT_EQ(VideoSurface->format->BitsPerPixel, 16);
    SDL_Surface* layer = CreateScreenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->format->BitsPerPixel, 16);
    SDL_FreeSurface(layer);

    Paint(BackBuffer);
    PresentBackBuffer();
    EXPECT_TRUE(ShowsScaled(BackBuffer, Display.Window, 0, 0, 4));

    Press(SDLK_F11);
    EXPECT_TRUE(Display.FullScreen);
    EXPECT_EQ(Display.Window->w, 1920);
    EXPECT_EQ(Display.Window->h, 1080);
    // The space left over is split evenly: (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
    EXPECT_EQ(Display.Picture.x, 320);
    EXPECT_EQ(Display.Picture.y, 60);
    // PresentBackBuffer is not called again here, so the switch itself has to redraw the picture
    // into the new window.
    EXPECT_TRUE(ShowsScaled(BackBuffer, Display.Window, 320, 60, 4));
    EXPECT_EQ(ReadTextFile(DisplayChoicePath), "FullScreen=1\nScale=0\n");
    // Full screen always shows the largest factor.
    Press(SDLK_F9);
    EXPECT_EQ(Display.Factor, 4);

    Press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(Display.FullScreen);
    EXPECT_EQ(Display.Window->w, 1280);
    // The scale is still 0, so neither the switching nor F9 pressed in full screen has stored a
    // factor.
    EXPECT_EQ(ReadTextFile(DisplayChoicePath), "FullScreen=0\nScale=0\n");
    // Return alone is the game's.
    EXPECT_FALSE(HandleDisplayEvent(KeyEvent(SDLK_RETURN, true)));
}

TEST_F(DesktopWindowTest, AResizeCentresTheLargestFactorAndThePickedScaleIsRemembered)
{
    ASSERT_TRUE(OpenDisplay(FullHd));
    Paint(BackBuffer);
    SDL_Event resize = {};
    resize.type = SDL_VIDEORESIZE;
    resize.resize.w = 1900;
    resize.resize.h = 1000;
    EXPECT_TRUE(HandleDisplayEvent(resize));
    EXPECT_EQ(Display.Window->w, 1900);
    // A resize uses the whole new size, not nine tenths of it: 1000 / 240 gives 4. The margins are
    // then (1900 - 1280) / 2 = 310 and (1000 - 960) / 2 = 20.
    EXPECT_EQ(Display.Factor, 4);
    EXPECT_EQ(Display.Picture.x, 310);
    EXPECT_EQ(Display.Picture.y, 20);
    EXPECT_TRUE(ShowsScaled(BackBuffer, Display.Window, 310, 20, 4));
    // Smaller than the picture itself: the picture once, whole.
    resize.resize.w = 100;
    resize.resize.h = 100;
    EXPECT_TRUE(HandleDisplayEvent(resize));
    EXPECT_EQ(Display.Window->w, 320);
    EXPECT_EQ(Display.Factor, 1);

    Press(SDLK_F10);
    Press(SDLK_F10);
    EXPECT_EQ(Display.Factor, 3);
    Press(SDLK_F10);
    Press(SDLK_F10);  // no wider than the desktop
    // From factor 1, three presses reach 4 and the fourth changes nothing, since factor 5 would
    // need 1600 by 1200 on a desktop 1080 high.
    EXPECT_EQ(Display.Factor, 4);
    Press(SDLK_F9);
    EXPECT_EQ(Display.Window->w, 960);
    EXPECT_EQ(Display.Window->h, 720);
    EXPECT_EQ(ReadTextFile(DisplayChoicePath), "FullScreen=0\nScale=3\n");

    // The next start opens the window the player left; a smaller desktop narrows it.
    ASSERT_TRUE(OpenDisplay(FullHd));
    EXPECT_EQ(Display.Window->w, 960);
    ASSERT_TRUE(OpenDisplay(SDesktop{800, 600, 32}));
    // The saved scale 3 needs 960 by 720, more than this desktop has, so the factor drops to 2.
    EXPECT_EQ(Display.Factor, 2);
    WriteTextFile(DisplayChoicePath, "FullScreen=1\nScale=3\n");
    ASSERT_TRUE(OpenDisplay(SDesktop{1280, 1024, 32}));
    EXPECT_TRUE(Display.FullScreen);
    EXPECT_EQ(Display.Window->w, 1280);
    // In full screen the saved scale 3 gives way to the largest fitting factor, 1024 / 240 = 4.
    EXPECT_EQ(Display.Factor, 4);
}

TEST_F(DesktopWindowTest, TheWindowKeysReachTheGameOnlyWithoutADesktopWindow)
{
    struct Case {
        SDesktop Desktop;
        bool GameSeesThem;
    };
    // The order matters: the desktop case leaves a choice file behind, so the case that expects no
    // file has to run first.
    const Case cases[] = {{{0, 0, 0}, true}, {{1920, 1080, 32}, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenDisplay(c.Desktop));
        EXPECT_EQ(Display.Window != nullptr, !c.GameSeesThem);
        CInput input(0);
        for (SDLKey key : {SDLK_F9, SDLK_F10, SDLK_F11}) {
            SDL_Event event = KeyEvent(key, true);
            SDL_PushEvent(&event);
        }
        input.Poll();
        for (SDLKey key : {SDLK_F9, SDLK_F10, SDLK_F11})
            EXPECT_EQ(input.KeyHeld[key], c.GameSeesThem) << key;
        // The display of old writes no choice.
        EXPECT_EQ(fs::exists(DisplayChoicePath), !c.GameSeesThem);
    }
}
