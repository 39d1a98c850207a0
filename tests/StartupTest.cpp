// Start-up, its failure rows, the fade of every frame and the whole run to shut-down.
#include "Harness.h"

#include "app/Files.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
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
    EXPECT_EQ(ReadTextFile("joystick.def").substr(0, 10), "34 273 UP\n");
}

TEST_F(GameDirTest, MissingFontEndsCleanlyWithoutWritingAnything)
{
    ASSERT_EQ(remove("font1.ttf"), 0);
    CurrentScreen = StateIntro;
    std::string output = RunGameCapturingOutput();
    EXPECT_NE(output.find("Succesfully initialized TTF\nFailed to Load fonts\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Succesfully Loaded fonts"), std::string::npos);
    EXPECT_FALSE(FileExists("settings.dat"));
    EXPECT_FALSE(FileExists("joystick.def"));
    EXPECT_EQ(DialogFont, nullptr);
    EXPECT_EQ(BackBuffer, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(GameDirTest, WithoutAudioDeviceTheGameRunsSilentlyAndKeepsTheVolume)
{
    setenv("SDL_AUDIODRIVER", "none_such", 1);
    testing::internal::CaptureStdout();
    bool started = StartUp();
    std::string output = testing::internal::GetCapturedStdout();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(started);
    Started = true;
    EXPECT_NE(output.find("Succesfully Set 320x240x16\nFailed to initialise sound!\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Audio Succesfully initialised!"), std::string::npos);
    EXPECT_FALSE(SoundEnabled);
    EXPECT_EQ(MusicCount, 1);
    EXPECT_EQ(MusicTracks[0], nullptr);
    for (Mix_Chunk* sound : Sounds)
        EXPECT_EQ(sound, nullptr);
    VolumeStepDown();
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
