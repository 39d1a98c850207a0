// Start-up, its failure rows, the fade of every frame and the whole run to shut-down.
#include "Harness.h"

#include "base/Files.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "app/WindowIcon.h"
#include "audio/Sound.h"
#include "input/Input.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Captures standard output around one complete RunGame and hands it back for comparison. A
// non-zero result is recorded with EXPECT, not ASSERT, because ASSERT returns without a value and
// cannot be used in a function that returns a string.
std::string RunGameCapturingOutput()
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(), 0);
    return testing::internal::GetCapturedStdout();
}
}

TEST_F(GameDirTest, WholeRunLogsStartUpAndWritesSettingsAndBindings)
{
    CurrentScreen = StateIntro;
    Script::Start();
    Script::Quit(5);
    std::string output = RunGameCapturingOutput();
    EXPECT_EQ(output,
        "SDL Succesfully initialized\n"
        "Succesfully Set 320x240x16\n"
        "Audio Succesfully initialised!\n"
        "Succesfully initialized TTF\n"
        "Succesfully Loaded fonts\n");
    EXPECT_EQ(CurrentScreen, StateQuit);
    EXPECT_EQ(ReadTextFile("settings.dat"), "Volume=128\nStartScreenX=20\nStartScreenY=24\nSkin=\n");
    // Ten characters are exactly the first line with its newline, so only the first binding is
    // compared.
    EXPECT_EQ(ReadTextFile("joystick.def").substr(0, 10), "34 273 UP\n");
}

TEST_F(GameDirTest, ATerminationSignalEndsTheRunAsAClosedWindowDoes)
{
    CurrentScreen = StateIntro;
    Script::Start();
    // raise runs the handler before it returns, so the request is already set when frame 5 goes
    // on.
    Script::OnFrame([](unsigned frame) {
        if (frame == 5)
            raise(SIGTERM);
    });
    RunGameCapturingOutput();
    // The game's own handler caught it, not SDL's, which would push an event from the handler.
    EXPECT_EQ(TerminationRequested, 1);
    // The flag is still set after the run, so it is cleared by hand to keep the request from
    // reaching a later run in the same process.
    TerminationRequested = 0;
    EXPECT_EQ(CurrentScreen, StateQuit);
    EXPECT_LT(Script::Frame(), 10u);
    EXPECT_EQ(ReadTextFile("settings.dat"), "Volume=128\nStartScreenX=20\nStartScreenY=24\nSkin=\n");
}

TEST_F(GameDirTest, AMissingOrOddFontEndsCleanlyWithoutWritingAnything)
{
    // A FIFO would hold a plain open for ever; the alarm turns such a wait into a failure.
    const char* kinds[] = {"missing", "a FIFO", "a directory"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Clears the original font or the FIFO of the pass before. The directory is taken away by
        // rmdir at the end of its own pass, which simply fails for the other kinds.
        remove("font1.ttf");
        if (std::string(kind) == "a FIFO") {
            ASSERT_EQ(mkfifo("font1.ttf", 0666), 0);
        } else if (std::string(kind) == "a directory") {
            ASSERT_EQ(mkdir("font1.ttf", 0777), 0);
        }
        CurrentScreen = StateIntro;
        // An expired alarm ends the whole test process, so alarm(0) has to cancel it as soon as
        // the run returns.
        alarm(20);
        std::string output = RunGameCapturingOutput();
        alarm(0);
        // Searching for both lines as one string also proves that the failure directly follows the
        // TTF line.
        EXPECT_NE(output.find("Succesfully initialized TTF\nFailed to Load fonts\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("Succesfully Loaded fonts"), std::string::npos);
        EXPECT_FALSE(FileExists("settings.dat"));
        EXPECT_FALSE(FileExists("joystick.def"));
        EXPECT_EQ(DialogFont, nullptr);
        EXPECT_EQ(BackBuffer, nullptr);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        rmdir("font1.ttf");
    }
}

TEST_F(GameDirTest, WithoutAudioDeviceTheGameRunsSilentlyAndKeepsTheVolume)
{
    setenv("SDL_AUDIODRIVER", "none_such", 1);
    testing::internal::CaptureStdout();
    bool started = StartUp();
    std::string output = testing::internal::GetCapturedStdout();
    // Put back before the first assertion, since a failed ASSERT leaves the test and would pass
    // the bad driver name on to later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(started);
    // StartUp was called directly instead of through StartGame, so the flag is set by hand once
    // success is known.
    Started = true;
    EXPECT_NE(output.find("Succesfully Set 320x240x16\nFailed to initialise sound!\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Audio Succesfully initialised!"), std::string::npos);
    EXPECT_FALSE(SoundEnabled);
    // The count stays 1 without a device, so it does not prove that a track was loaded; the
    // pointer has to be looked at.
    EXPECT_EQ(MusicCount, 1);
    EXPECT_EQ(MusicTracks[0], nullptr);
    for (Mix_Chunk* sound : Sounds)
        EXPECT_EQ(sound, nullptr);
    VolumeStepDown();
    // One step is 8: 128 goes down to 120 although nothing can be heard, and that value is in the
    // settings after StopGame.
    EXPECT_EQ(Volume, 120);
    StopGame();
    EXPECT_EQ(ReadTextFile("settings.dat").substr(0, 11), "Volume=120\n");
}

TEST_F(GameDirTest, FadeRisesInEightFramesThenStays)
{
    StartGame();
    SDL_Surface* layer = CreateScreenLayer();
    ASSERT_NE(layer, nullptr);
    int fadeAlpha = 0;
    // Seven steps of 20 reach 140, the eighth frame jumps to the opaque 255, and the ninth shows
    // that it stays there. fadeAlpha carries the state from call to call.
    const int expected[] = {20, 40, 60, 80, 100, 120, 140, 255, 255};
    for (int alpha : expected) {
        PresentFrame(layer, fadeAlpha);
        EXPECT_EQ(fadeAlpha, alpha);
        EXPECT_EQ(layer->format->alpha, alpha);
    }
    SDL_FreeSurface(layer);
}

TEST_F(GameDirTest, EnteringThePackManagerAlwaysSetsEditorMode)
{
    StartGame();
    EditorMode = false;
    CurrentScreen = StatePackManager;
    Script::Start(200);
    Script::Quit(1);
    RunScreenLoop();
    EXPECT_TRUE(EditorMode);
}

// The desktop's icon list: every size in order as ARGB, the 64 and 128 the 32's pixels repeated,
// and a picture of the wrong side or a missing one left out without shifting the others.
TEST_F(GameDirTest, TheDesktopIconListHoldsEverySizeAndLeavesOutAPictureThatIsNotThere)
{
    // Each picture is stored as width, height and side * side pixels: 1026 + 2306 + 4098 + 16386 =
    // 23816 entries for 32, 48, 64 and 128. Static storage keeps that off the stack.
    static unsigned long list[DesktopIconListCapacity];
    ASSERT_EQ(GatherDesktopIcons(list), DesktopIconListCapacity);
    const unsigned long* icons[DesktopIconCount];
    const unsigned long* entry = list;
    for (int i = 0; i < DesktopIconCount; i++) {
        const int side = DesktopIconSides[i];
        ASSERT_EQ(entry[0], static_cast<unsigned long>(side)) << side;
        ASSERT_EQ(entry[1], static_cast<unsigned long>(side)) << side;
        icons[i] = entry + 2;
        entry += 2 + side * side;
    }
    constexpr unsigned long Outline = 0xff222034; // the crate's ink outline, opaque
    const unsigned long* icon32 = icons[0];
    EXPECT_EQ(icon32[0], 0u) << "the corner is transparent";
    EXPECT_EQ(icon32[16 * 32 + 1], Outline);
    EXPECT_EQ(icons[1][0], 0u);
    EXPECT_EQ(icons[1][32 * 48 + 1], Outline) << "the 48's bottom row of crates";
    for (int i : {2, 3}) {
        // The factor is 2 or 4; at 2, pixel (5, 3) must equal pixel (2, 1) of the 32.
        const int factor = DesktopIconSides[i] / 32;
        for (int y = 0; y < DesktopIconSides[i]; y++) {
            for (int x = 0; x < DesktopIconSides[i]; x++)
                ASSERT_EQ(icons[i][y * DesktopIconSides[i] + x], icon32[y / factor * 32 + x / factor]) << x << "," << y;
        }
    }

    // A 32-pixel picture under the 48's name has the wrong side, so only the 32 and the 128
    // remain: 1026 + 16386 = 17412 entries.
    WriteTextFile("graphics/icon48.png", ReadTextFile("graphics/icon.png"));
    remove("graphics/icon64.png");
    ASSERT_EQ(GatherDesktopIcons(list), (2 + 32 * 32) + (2 + 128 * 128));
    EXPECT_EQ(list[2 + 32 * 32], 128u);
    // Row 64, column 4 of the 128 is row 16, column 1 of the 32 enlarged four times.
    EXPECT_EQ(list[2 + 32 * 32 + 2 + 64 * 128 + 4], Outline);
    remove("graphics/icon.png");
    remove("graphics/icon48.png");
    remove("graphics/icon128.png");
    EXPECT_EQ(GatherDesktopIcons(list), 0);
}

TEST_F(GameDirTest, TheWindowIconLoadsAndABrokenOneChangesNothingAtStartUp)
{
    SDL_Surface* icon = LoadWindowIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    // The corners are transparent: the icon's mask comes from them.
    ASSERT_EQ(icon->format->BytesPerPixel, 4);
    ASSERT_NE(icon->format->Amask, 0u);
    SDL_LockSurface(icon);
    const Uint32 corner = *static_cast<const Uint32*>(icon->pixels);
    SDL_UnlockSurface(icon);
    EXPECT_EQ(corner & icon->format->Amask, 0u);
    SDL_FreeSurface(icon);

    enum IconKind { IconMissing, IconFile, IconDirectory, IconFifo };
    struct Case {
        const char* Name;
        IconKind Kind;
        std::string Bytes;
    };
    const Case cases[] = {
        {"missing", IconMissing, ""},
        {"not a PNG", IconFile, "GIF89a"},
        {"cut short", IconFile, ReadTextFile("graphics/icon.png").substr(0, 60)},
        // A picture that decodes but is far larger than any icon: the parallax band.
        {"far too large", IconFile, ReadTextFile("graphics/layer2.png")},
        {"a directory", IconDirectory, ""},
        {"a FIFO", IconFifo, ""},
    };
    for (const Case& item : cases) {
        remove("graphics/icon.png");
        if (item.Kind == IconFile)
            WriteTextFile("graphics/icon.png", item.Bytes);
        if (item.Kind == IconDirectory)
            mkdir("graphics/icon.png", 0777);
        if (item.Kind == IconFifo)
            mkfifo("graphics/icon.png", 0666);
        // The loader must refuse the picture by itself, and the whole run after it must print just
        // what a run with a good icon prints.
        EXPECT_EQ(LoadWindowIcon(), nullptr) << item.Name;
        CurrentScreen = StateIntro;
        Script::Start();
        Script::Quit(5);
        EXPECT_EQ(RunGameCapturingOutput(),
            "SDL Succesfully initialized\n"
            "Succesfully Set " + std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x16\n"
            "Audio Succesfully initialised!\n"
            "Succesfully initialized TTF\n"
            "Succesfully Loaded fonts\n") << item.Name;
        EXPECT_EQ(ReadTextFile("settings.dat").substr(0, 11), "Volume=128\n") << item.Name;
        // Removed so that the next pass can only find settings written by its own run.
        remove("settings.dat");
        rmdir("graphics/icon.png");
    }
}
