// The intro, title menu and credits screens driven by scripted input on the virtual clock.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "audio/Sound.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
#include "screens/Screens.h"

#include <filesystem>
#include <string>

namespace {
// Runs single screens against input queued by frame number and checks where they lead. A test
// first queues its taps with Script, then Run starts the script and the screen, and the result is
// read from CurrentScreen, the sound counters and the pack globals. Frames count from 0, so a
// screen left by a tap in frame 5 has run 6 frames, and the returned count tells which input ended
// it. Queued input and counters last beyond one run, so tests that loop over cases clear them.
class ScreenTest : public StartedGameTest {
protected:
    // Runs one screen until it leaves; returns the frames it ran.
    unsigned Run(ScreenState state, unsigned limit = 2000)
    {
        Script::Start(limit);
        RunScreen(state);
        return Script::Frame();
    }
    // The level files are empty, because only their presence matters here; with levels at 0 just
    // the folder is made. The scan comes last so that it finds the finished folder. It can also
    // change pack indices, so tests look up a pack by name afterwards.
    void MakePack(const std::string& dir, int levels)
    {
        std::filesystem::create_directories("levelpacks/" + dir);
        for (int n = 1; n <= levels; ++n)
            WriteTextFile("levelpacks/" + dir + "/level" + std::to_string(n) + ".lev", "");
        ScanLevelPacks();
    }
};
}

// The total is 3 * 141 = 423 frames and one more. At 25 ms a frame, 140 frames give exactly 3500
// ms, which does not yet pass the limit, so a picture needs the 141st.
TEST_F(ScreenTest, IntroShowsThreePicturesThenTheTitleMenu)
{
    // Each picture lasts until the clock passes 3500 ms after it began: 141 frames each.
    EXPECT_EQ(Run(StateIntro), 424u);
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
}

// The title menu follows whether or not the intro is skipped, so only the frame count separates
// the two: 6 frames for a tap in frame 5 that works.
TEST_F(ScreenTest, IntroSkipsOnActionButtonsButNotOnDirectionsOrVolume)
{
    struct Case {
        const char* Name;
        int Key;
        // A value of -1 marks a keyboard case that uses Key; otherwise Button is pressed on this
        // joystick. The two joysticks number their buttons differently, with Go back on 9 of the
        // built-in one and on 7 of the external pad.
        int Joystick;
        int Button;
        bool Skips;
    };
    const Case cases[] = {
        {"Go back key skips, never quits", SDLK_ESCAPE, -1, 0, true},
        {"Return key", SDLK_RETURN, -1, 0, true},
        {"built-in Go back button", 0, 0, 9, true},
        {"external pad Go back does not skip", 0, 1, 7, false},
        {"external pad Select skips", 0, 1, 0, true},
        {"a direction", SDLK_DOWN, -1, 0, false},
        {"Next Skin", SDLK_TAB, -1, 0, false},
        {"built-in volume up", 0, 0, 16, false},
    };
    for (const Case& item : cases) {
        Script::Clear();
        if (item.Joystick < 0)
            Script::Tap(5, item.Key);
        else
            Script::TapJoy(5, item.Joystick, item.Button);
        unsigned frames = Run(StateIntro);
        EXPECT_EQ(CurrentScreen, StateTitleMenu) << item.Name;
        EXPECT_EQ(frames == 6u, item.Skips) << item.Name << ": " << frames;
    }
}

TEST_F(ScreenTest, TitleMenuMovesWithoutWrappingAndQuitsFromTheLastLine)
{
    // Presses 20 frames apart are clear of the 13-frame repeat gate. The menu has six lines, so
    // five presses move and sound, and the sixth stays on the last line in silence.
    for (unsigned press = 0; press < 6; ++press)
        Script::Tap(20 + press * 20, SDLK_DOWN);
    Script::Tap(200, SDLK_LCTRL);
    EXPECT_EQ(Run(StateTitleMenu), 201u);
    EXPECT_EQ(CurrentScreen, StateQuit);
    EXPECT_EQ(SoundPlays[SoundMenu], 5u);
    EXPECT_EQ(SoundPlays[SoundSelect], 1u);
}

TEST_F(ScreenTest, TitleMenuRepeatGating)
{
    struct Case {
        const char* Name;
        // Queues the input of the case. The lambdas capture nothing, which is what lets them
        // convert to a plain function pointer.
        void (*Input)();
        ScreenState Chosen;
        unsigned MenuSounds;
    };
    const Case cases[] = {
        // Held down acts in its first frame and every 13 frames: lines 2, 3 and 4.
        {"held down", [] { Script::Key(10, SDLK_DOWN, true); Script::Key(37, SDLK_DOWN, false); },
            StateCredits, 3},
        // Left on the first line changes nothing but blocks the next down for 13 frames.
        {"left blocks down", [] { Script::Tap(10, SDLK_LEFT); Script::Tap(15, SDLK_DOWN); }, StateStageSelect, 0},
        // Down while Next Music is held only tries to move the picture.
        {"position mode", [] { Script::Key(10, SDLK_BACKSPACE, true); Script::Tap(12, SDLK_DOWN); Script::Key(14, SDLK_BACKSPACE, false); },
            StateStageSelect, 0},
    };
    // Play on a pack without levels would stay in the menu, so the cases that expect the stage
    // select need levels to open.
    MakePack("Two_Levels", 2);
    SelectPack(0);
    for (const Case& item : cases) {
        Script::Clear();
        // The cases share these counters, so sounds of the case before would be added to this one.
        for (unsigned& plays : SoundPlays)
            plays = 0;
        item.Input();
        Script::Tap(60, SDLK_LCTRL);
        Run(StateTitleMenu);
        EXPECT_EQ(CurrentScreen, item.Chosen) << item.Name;
        EXPECT_EQ(SoundPlays[SoundMenu], item.MenuSounds) << item.Name;
        EXPECT_EQ(StartScreenX, 0) << item.Name;
        EXPECT_EQ(StartScreenY, 0) << item.Name;
    }
}

TEST_F(ScreenTest, TitleMenuGoBackQuitsAndQuitRequestQuits)
{
    Script::Tap(3, SDLK_ESCAPE);
    EXPECT_EQ(Run(StateTitleMenu), 4u);
    EXPECT_EQ(CurrentScreen, StateQuit);
    // Drops the Escape of the first run, which could otherwise be played again in the second.
    Script::Clear();
    Script::Quit(2);
    EXPECT_EQ(Run(StateTitleMenu), 3u);
    EXPECT_EQ(CurrentScreen, StateQuit);
}

TEST_F(ScreenTest, TitleMenuPackLineChangesThePackWithoutWrapping)
{
    MakePack("Alpha_Pack", 1);
    MakePack("Beta_Pack", 1);
    const int last = PackCount - 1;
    // Right must have at least two steps to take, or the stop at the end would hardly be tested.
    ASSERT_GE(last, 2);
    SelectPack(0);
    // Down twice to the pack line, then right once more than there are packs after the first:
    // the list stops at its end.
    Script::Tap(10, SDLK_DOWN);
    Script::Tap(30, SDLK_DOWN);
    unsigned frame = 50;
    // Makes last + 1 presses. With three packs, last is 2 and the presses come in frames 50, 70
    // and 90; the third finds no further pack.
    for (int press = 0; press <= last; ++press, frame += 20)
        Script::Tap(frame, SDLK_RIGHT);
    Script::Tap(frame, SDLK_LCTRL);
    Script::Tap(frame + 5, SDLK_ESCAPE);
    Run(StateTitleMenu);
    EXPECT_EQ(SelectedPack, last);
    EXPECT_STREQ(CurrentPackName, PackNames[last]);
    EXPECT_EQ(SoundPlays[SoundSelect], 0u) << "choosing the pack line does nothing";
    EXPECT_EQ(CurrentScreen, StateQuit);
}

TEST_F(ScreenTest, TitleMenuPlayOpensTheUnlockedLevel)
{
    MakePack("Three", 3);
    // The index depends on the scan, so the pack is found by name.
    for (int index = 0; index < PackCount; ++index)
        if (std::string(PackNames[index]) == "Three")
            SelectPack(index);
    LevelCount = 3;
    UnlockedLevel = 3;
    SaveProgress();
    // The file holds 3 while memory says 1, so a SelectedLevel of 3 can only come from reading the
    // progress again. EditorMode is set for a similar reason: Play has to clear it.
    UnlockedLevel = 1;
    EditorMode = true;
    Script::Tap(10, SDLK_LCTRL);
    Run(StateTitleMenu);
    EXPECT_EQ(CurrentScreen, StateStageSelect);
    EXPECT_EQ(LevelCount, 3);
    EXPECT_EQ(SelectedLevel, 3);
    EXPECT_FALSE(EditorMode);
    EXPECT_EQ(SoundPlays[SoundSelect], 1u);
}

TEST_F(ScreenTest, TitleMenuPlayWithoutLevelsShowsTheMessageAndStays)
{
    MakePack("Empty_Pack", 0);
    // Pack names show a space for the underscore of the folder, so Empty_Pack is looked up as
    // "Empty Pack".
    for (int index = 0; index < PackCount; ++index)
        if (std::string(PackNames[index]) == "Empty Pack")
            SelectPack(index);
    // The first press opens the message; it closes only on a fresh press.
    Script::Tap(10, SDLK_LCTRL, 3);
    Script::Tap(20, SDLK_LCTRL);
    Script::Tap(40, SDLK_ESCAPE);
    Run(StateTitleMenu);
    EXPECT_EQ(CurrentScreen, StateQuit);
    // Only the press that opens the message counts; the one in frame 20 that closes it adds no
    // sound.
    EXPECT_EQ(SoundPlays[SoundSelect], 1u);
    EXPECT_EQ(LevelCount, 0);
}

TEST_F(ScreenTest, OtherTitleMenuLinesOpenTheirScreens)
{
    const ScreenState expected[] = {StateStageSelect, StatePackManager, StateTitleMenu, StateCredits, StateKeySetup,
        StateQuit};
    MakePack("One", 1);
    for (int line = 2; line <= 6; ++line) {
        if (line == 3)
            continue;
        Script::Clear();
        for (int step = 1; step < line; ++step)
            Script::Tap(10 + static_cast<unsigned>(step) * 15, SDLK_DOWN);
        Script::Tap(120, SDLK_LCTRL);
        Run(StateTitleMenu);
        EXPECT_EQ(CurrentScreen, expected[line - 1]) << "line " << line;
    }
}

TEST_F(ScreenTest, CreditsNameTheCreatorOfTheCurrentPack)
{
    struct Case {
        const char* Name;
        const char* CreditsFile;  // null: no file
        const char* LastLines;
    };
    const Case cases[] = {
        {"creator", "[Credits]\nCreator='Ann Lee'\n", "Levelpack Pack was created\nby Ann Lee."},
        {"no file", nullptr, "Levelpack Pack was created\nby unknown person."},
        {"file without a creator", "Creator: nobody\n", "Levelpack Pack was created\nby unknown person."},
        {"long name cut to 20", "[Credits]\nCreator='abcdefghijklmnopqrstuvwxyz'\n",
            "Levelpack Pack was created\nby abcdefghijklmnopqrst."},
    };
    MakePack("Pack", 1);
    for (int index = 0; index < PackCount; ++index)
        if (std::string(PackNames[index]) == "Pack")
            SelectPack(index);
    for (const Case& item : cases) {
        std::filesystem::remove("levelpacks/Pack/credits.dat");
        if (item.CreditsFile)
            WriteTextFile("levelpacks/Pack/credits.dat", item.CreditsFile);
        char text[500];
        // The text is built directly, without running the screen. Only its first line and its
        // ending are compared, so the credits between them can change freely.
        BuildCreditsText(text, sizeof text);
        std::string built(text);
        EXPECT_EQ(built.substr(0, 9), "Stackwit\n") << item.Name;
        EXPECT_EQ(built.substr(built.size() - std::string(item.LastLines).size()), item.LastLines) << item.Name;
    }
}

TEST_F(ScreenTest, CreditsLeaveOnActionButtonsOnly)
{
    Script::Tap(5, SDLK_RIGHT);
    Script::Tap(10, SDLK_TAB);
    Script::Tap(15, SDLK_ESCAPE);
    // Leaving on Right would give 6 frames and on Tab 11; 16 means that Escape in frame 15 was the
    // first to work.
    EXPECT_EQ(Run(StateCredits), 16u);
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
}
