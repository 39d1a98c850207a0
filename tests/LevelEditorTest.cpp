// The level editor screen driven by scripted keys: placing, centring, saving, test play, erase all.
#include "FifoGuard.h"
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "audio/Sound.h"
#include "editor/KeptLevel.h"
#include "editor/PartSelector.h"
#include "editor/TestLevel.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "screens/LevelEditorScreen.h"
#include "screens/PackScreens.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "ui/LevelView.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {
// A tuple brings the ordering that std::sort needs and the equality that EXPECT_EQ needs.
typedef std::tuple<int, int, int> Record;  // type, column, row

// KeyPlace has a second role in these tests: it also answers yes in a question box and closes a
// message.
constexpr int KeyPlace = SDLK_LCTRL, KeyCenter = SDLK_SPACE, KeyPreviousKind = SDLK_TAB,
              KeyNextKind = SDLK_BACKSPACE, KeyTest = SDLK_RETURN, KeyBack = SDLK_ESCAPE,
              KeyEraseAll = SDLK_LSHIFT, KeyToggle = SDLK_LALT;
// The same key as KeyCenter; an open question box reads it as the answer no.
constexpr int KeyCancel = SDLK_SPACE;  // in the question box

constexpr int Player = TypePlayer, Box = TypeBox, Floor = TypeFloor, Exit = TypeExit;

// Has both a player and an exit, without which the editor refuses to save or test. The floor under
// columns 10 to 17 lets the player walk right in the test play.
const std::vector<Record> Savable = {
    {Player, 10, 10}, {Exit, 17, 10}, {Floor, 10, 11}, {Floor, 11, 11}, {Floor, 12, 11}, {Floor, 13, 11},
    {Floor, 14, 11}, {Floor, 15, 11}, {Floor, 16, 11}, {Floor, 17, 11}};

// This text and the three below are compared in full with LastDialogText, so a change of wording
// or line breaks in the editor must be repeated here.
const char* const SaveQuestion =
    "The current level isn't saved yet!\nDo you want to save it now ?\n\nPress (A) to save, (X) to cancel saving";
const char* const NoPlayerMessage =
    "Can not save this level because there's\nno player in the level! Please add a Player\nand try again or "
    "cancel saving.\n\nPress 'A' to continue";
const char* const NoExitMessage =
    "Can not save this level because there's\nno exit in the level! Please add an Exit\nand try again or cancel "
    "saving.\n\nPress 'A' to continue";
const char* const EraseQuestion =
    "You are about to delete all parts\nin this level, are you sure\nyou want to do this?\n\nPress (A) to delete, "
    "(X) to cancel";

// Builds the content of a level file: three bytes per part, in the order type, column, row, with
// nothing before or after. The ten parts of Savable make 30 bytes. The order of the parts is kept,
// because files are compared byte by byte.
std::string LevelBytes(const std::vector<Record>& parts)
{
    std::string bytes;
    for (const Record& part : parts) {
        bytes += static_cast<char>(std::get<0>(part));
        bytes += static_cast<char>(std::get<1>(part));
        bytes += static_cast<char>(std::get<2>(part));
    }
    return bytes;
}

// Works on its own copy. The tests care which parts exist, not where they stand in the list, so
// both sides of a comparison are sorted.
std::vector<Record> Sorted(std::vector<Record> parts)
{
    std::sort(parts.begin(), parts.end());
    return parts;
}

// The level file that level n of the test pack starts with.
std::vector<Record> PackLevel(int n)
{
    // The floor's column equals the level number, so no two files are alike and a save into the
    // wrong level shows up.
    return {{Player, 1, 1}, {Exit, 3, 1}, {Floor, n, 2}};
}

class LevelEditorTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        WorldParts.RemoveAll();
        LevelChanged = false;
        ReleaseTestLevel();
        EditorMode = true;
        ForgetDialog();
    }
    void TearDown() override
    {
        WorldParts.RemoveAll();
        ReleaseTestLevel();
        LevelChanged = false;
        GameDirTest::TearDown();
    }
    // Shows an empty message that a quit closes at once, so that LastDialogText is "".
    static void ForgetDialog()
    {
        Script::Clear();
        Script::Quit(0);
        Script::Start(10);
        ShowMessage("");
        Script::Clear();
    }
    static void Put(const std::vector<Record>& parts)
    {
        WorldParts.RemoveAll();
        for (const Record& part : parts)
            ASSERT_TRUE(WorldParts.Add(CreatePart(std::get<0>(part), std::get<1>(part), std::get<2>(part))));
    }
    static std::vector<Record> Parts()
    {
        std::vector<Record> parts;
        for (int i = 0; i < WorldParts.ItemCount; ++i) {
            const CWorldPart& part = *WorldParts.Items[i];
            EXPECT_EQ(part.PixelX, part.X * TileWidth);
            EXPECT_EQ(part.PixelY, part.Y * TileHeight);
            parts.emplace_back(part.Type, part.X, part.Y);
        }
        return Sorted(parts);
    }
    // Runs the editor until it leaves; returns the frames it ran.
    static unsigned RunEditor(unsigned limit = 2000)
    {
        CurrentScreen = StateLevelEditor;
        Script::Start(limit);
        RunScreen(StateLevelEditor);
        return Script::Frame();
    }
    // A pack "Four" of four levels, made current and counted.
    static void UseFourLevelPack()
    {
        fs::create_directories("levelpacks/Four");
        for (int n = 1; n <= 4; ++n)
            WriteTextFile(LevelPath(n), LevelBytes(PackLevel(n)));
        fs::remove(LevelPath(5));
        ScanLevelPacks();
        for (int index = 0; index < PackCount; ++index)
            if (std::strcmp(PackNames[index], "Four") == 0)
                SelectPack(index);
        ASSERT_STREQ(CurrentPackDir, "Four");
        CountLevels();
        ASSERT_EQ(LevelCount, 4);
    }
    static std::string LevelPath(int n)
    {
        return "levelpacks/Four/level" + std::to_string(n) + ".lev";
    }
};
}

TEST_F(LevelEditorTest, EntryPutsTheCursorOnThePlayerOrInTheMiddle)
{
    struct Case {
        const char* Name;
        std::vector<Record> Level;  // read from a level file as the stage select screen does
        int Left, Top;              // the window after entry
        std::vector<Record> After;  // a box placed at the cursor
    };
    const Case cases[] = {
        {"a new level", {}, 16, 18, {{Box, 25, 25}}},
        // The stage select framed the player: bounds 0..19 x 27..41, so the window stays at (0, 27).
        {"a level with a player", {{Player, 5, 40}, {Floor, 5, 41}, {Exit, 8, 40}}, 0, 27,
            {{Box, 5, 40}, {Floor, 5, 41}, {Exit, 8, 40}}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        // Each case is a game of its own: the quit that ended the one before kept its level.
        DropKeptLevel();
        WriteTextFile("entry.lev", LevelBytes(item.Level));
        ASSERT_TRUE(WorldParts.Load("entry.lev"));
        Camera.FitToLevel(WorldParts);
        LevelChanged = false;
        Script::Clear();
        Script::Tap(2, KeyNextKind);
        Script::Tap(11, KeyNextKind);
        Script::Tap(20, KeyPlace);
        Script::Quit(30);
        RunEditor();
        EXPECT_EQ(CurrentScreen, StateQuit);
        EXPECT_EQ(Parts(), Sorted(item.After));
        EXPECT_TRUE(LevelChanged);
        const CViewPort& view = Camera;
        EXPECT_EQ(view.Left, item.Left);
        EXPECT_EQ(view.Right, item.Left + 19);
        EXPECT_EQ(view.Top, item.Top);
        EXPECT_EQ(view.Bottom, item.Top + 14);
        EXPECT_EQ(view.MinColumn, 0);
        EXPECT_EQ(view.MaxColumn, 49);
        EXPECT_EQ(view.MinRow, 0);
        EXPECT_EQ(view.MaxRow, 49);
    }
}

TEST_F(LevelEditorTest, KindKeysWrapBothWays)
{
    // Tab from the eraser gives the last kind; two Backspaces wrap on through the eraser to the player.
    Script::Tap(2, KeyPreviousKind);
    // Marks the cell (25, 25) with the last kind before the selection moves on.
    Script::Tap(11, KeyPlace);
    Script::Tap(12, KeyNextKind);
    Script::Tap(21, KeyNextKind);
    // Moves to a free cell, as a player placed on the same cell would replace the first part.
    Script::Tap(30, SDLK_RIGHT);
    Script::Tap(39, KeyPlace);
    Script::Quit(45);
    RunEditor();
    EXPECT_EQ(Parts(), Sorted({{LastPartType, 25, 25}, {Player, 26, 25}}));
}

TEST_F(LevelEditorTest, HeldPlaceActionPaintsAlongTheCursorPath)
{
    // Presses at frames 2, 11 and 20 step from the eraser through the player and the box.
    for (unsigned press = 0; press < 3; ++press)
        Script::Tap(2 + press * 9, KeyNextKind);  // the floor
    Script::Key(30, KeyPlace, true);
    // Right held from frame 31 moves at 31, 39 and 47 (the repeat delay is 8 frames).
    Script::Key(31, SDLK_RIGHT, true);
    // Released before frame 55, when the next repeat would have moved the cursor a fourth time.
    Script::Key(50, SDLK_RIGHT, false);
    Script::Key(55, KeyPlace, false);
    Script::Quit(60);
    RunEditor();
    // One floor from the press itself at column 25, then one for each of the three moves, although
    // the place key went down only once.
    EXPECT_EQ(Parts(), Sorted({{Floor, 25, 25}, {Floor, 26, 25}, {Floor, 27, 25}, {Floor, 28, 25}}));
    EXPECT_TRUE(LevelChanged);
}

TEST_F(LevelEditorTest, CenterLevelMovesThePartsAndResetsViewAndCursor)
{
    struct Case {
        const char* Name;
        std::vector<Record> Before;
        bool ChangedBefore;
        std::vector<Record> After;
        bool ChangedAfter;
        int CursorColumn, CursorRow;
        int Left, Top;
    };
    const Case cases[] = {
        // dx = 24 - 9 / 2 = 20, dy = 24 - 89 / 2 = -20; bounds 10..29 x 15..29 around the player.
        {"columns 0..9, rows 40..49", {{Floor, 0, 40}, {Floor, 9, 49}, {Player, 5, 45}}, false,
            {{Floor, 20, 20}, {Floor, 29, 29}, {Player, 25, 25}}, true, 25, 25, 10, 15},
        {"already centred", {{Player, 24, 24}}, false, {{Player, 24, 24}}, false, 24, 24, 5, 10},
        {"already centred keeps the unsaved state", {{Player, 24, 24}}, true, {{Player, 24, 24}}, true, 24, 24, 5,
            10},
        // Parts off the grid (a level file may hold them) neither widen the box nor move: the
        // floor and the exit on the grid move by (+20, -20) together.
        {"parts off the grid",
            {{Floor, 0, 40}, {Floor, 9, 49}, {Exit, 4, 44}, {Floor, -3, 45}, {Floor, 60, 10}, {Box, 5, -2}}, false,
            {{Floor, 20, 20}, {Floor, 29, 29}, {Exit, 24, 24}, {Floor, -3, 45}, {Floor, 60, 10}, {Box, 5, -2}}, true,
            25, 25, 16, 18},
        {"only parts off the grid", {{Floor, -1, -1}, {Floor, 50, 49}}, false, {{Floor, -1, -1}, {Floor, 50, 49}},
            false, 25, 25, 16, 18},
        {"an empty level", {}, false, {}, false, 25, 25, 16, 18},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        Put(item.Before);
        LevelChanged = item.ChangedBefore;
        CPartSelector selector(WorldParts, Camera);
        selector.SetCursor(3, 3);
        const bool moved = CenterLevel(selector);
        EXPECT_EQ(Parts(), Sorted(item.After));
        EXPECT_EQ(moved, item.After != item.Before);
        EXPECT_EQ(LevelChanged, item.ChangedAfter);
        EXPECT_EQ(selector.Column(), item.CursorColumn);
        EXPECT_EQ(selector.Row(), item.CursorRow);
        const CViewPort& view = Camera;
        EXPECT_EQ(view.Left, item.Left);
        EXPECT_EQ(view.Right, item.Left + 19);
        EXPECT_EQ(view.Top, item.Top);
        EXPECT_EQ(view.Bottom, item.Top + 14);
        EXPECT_EQ(view.PixelLeft, item.Left * TileWidth);
        EXPECT_EQ(view.PixelBottom, (item.Top + 14) * TileHeight);
        EXPECT_EQ(view.MinColumn, 0);
        EXPECT_EQ(view.MaxColumn, 49);
        EXPECT_EQ(view.MinRow, 0);
        EXPECT_EQ(view.MaxRow, 49);
    }
}

TEST_F(LevelEditorTest, CenterLevelKeyMovesTheLevelAndMarksItChanged)
{
    Put({{Floor, 0, 40}, {Floor, 9, 49}, {Player, 5, 45}});
    Script::Tap(3, KeyCenter);
    // A quit ends the editor without the save question, even with unsaved changes, so no answer
    // needs to be scripted.
    Script::Quit(10);
    RunEditor();
    EXPECT_EQ(Parts(), Sorted({{Floor, 20, 20}, {Floor, 29, 29}, {Player, 25, 25}}));
    EXPECT_TRUE(LevelChanged);
}

TEST_F(LevelEditorTest, LevelsWithoutPlayerOrExitAreNeitherTestedNorSaved)
{
    struct Case {
        const char* Name;
        std::vector<Record> Level;
        bool ByLeaving;  // leave and confirm saving, or test-play
        const char* Message;
    };
    const Case cases[] = {
        {"test an empty level", {}, false, NoPlayerMessage},
        {"test without an exit", {{Player, 10, 10}}, false, NoExitMessage},
        {"save without a player", {{Exit, 10, 10}, {Exit, 12, 10}}, true, NoPlayerMessage},
        {"save without an exit", {{Player, 10, 10}, {Floor, 10, 11}}, true, NoExitMessage},
    };
    UseFourLevelPack();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        // Each case is a game of its own: the quit that ended the one before kept its level.
        DropKeptLevel();
        Put(item.Level);
        SelectedLevel = 2;
        LevelChanged = true;
        SoundPlays[SoundError] = 0;
        Script::Clear();
        if (item.ByLeaving) {
            Script::Tap(3, KeyBack);
            Script::Tap(8, KeyPlace);  // yes, save it
        } else {
            Script::Tap(3, KeyTest);
        }
        Script::Tap(14, KeyPlace);  // closes the message
        Script::Quit(30);
        EXPECT_EQ(RunEditor(), 31u) << "the editor stays open until the quit";
        EXPECT_EQ(CurrentScreen, StateQuit);
        EXPECT_STREQ(LastDialogText(), item.Message);
        EXPECT_EQ(SoundPlays[SoundError], 1u);
        EXPECT_EQ(Parts(), Sorted(item.Level));
        EXPECT_TRUE(LevelChanged);
        EXPECT_FALSE(TestLevelHeld());
        EXPECT_FALSE(fs::exists("temp.lev"));
        EXPECT_EQ(ReadTextFile(LevelPath(2)), LevelBytes(PackLevel(2)));
        EXPECT_EQ(SelectedLevel, 2);
    }
}

TEST_F(LevelEditorTest, LeavingAsksOnlyAfterChangesAndSavesWhenConfirmed)
{
    struct Case {
        const char* Name;
        int Selected;
        bool Changed;
        // Null when the case needs no input; its own events must all come before Escape at frame
        // 40.
        void (*Input)();  // after the level is open, before Escape at frame 40
        int Answer;       // key answering the question at frame 45; 0 when none is expected
        int SelectedAfter;
        int SavedAs;      // the level file that now holds the edited level; 0 for none
        bool ChangedAfter;
    };
    // A selected level of 0 stands for a new level. Saved into a pack of four it gets the next
    // number, 5, and stays selected. Dropping the changes leaves the flag set and all files as
    // they were.
    const Case cases[] = {
        {"only the cursor moved and the kinds cycled", 2, false,
            [] { Script::Tap(2, SDLK_RIGHT); Script::Tap(11, KeyNextKind); Script::Tap(20, KeyPreviousKind);
                 Script::Tap(29, SDLK_DOWN); }, 0, 2, 0, false},
        // The cursor starts on the player: putting a player there replaces it without a change.
        {"a player put over the player", 2, false,
            [] { Script::Tap(2, KeyNextKind); Script::Key(11, KeyPlace, true); Script::Key(31, KeyPlace, false); },
            0, 2, 0, false},
        {"changes dropped", 2, true, nullptr, KeyCancel, 2, 0, true},
        {"changes saved over the level", 2, true, nullptr, KeyPlace, 2, 2, false},
        {"a new level becomes level 5", 0, true, nullptr, KeyPlace, 5, 5, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        // Rebuilt for each case, because a confirmed save overwrites level 2 or adds level 5.
        UseFourLevelPack();
        // Must come before the input is scripted, since it clears the script.
        ForgetDialog();
        Put(Savable);
        SelectedLevel = item.Selected;
        LevelChanged = item.Changed;
        if (item.Input)
            item.Input();
        Script::Tap(40, KeyBack);
        if (item.Answer)
            Script::Tap(45, item.Answer);
        RunEditor(200);
        EXPECT_EQ(CurrentScreen, StateStageSelect);
        EXPECT_STREQ(LastDialogText(), item.Answer ? SaveQuestion : "");
        EXPECT_EQ(SelectedLevel, item.SelectedAfter);
        EXPECT_EQ(LevelChanged, item.ChangedAfter);
        EXPECT_EQ(LevelCount, item.SavedAs == 5 ? 5 : 4);
        // A save may touch one file only, so all the others must still have their first content,
        // and level 5 must not appear unless it was asked for.
        for (int n = 1; n <= 5; ++n) {
            if (n == item.SavedAs)
                continue;  // read back below
            if (n <= 4)
                EXPECT_EQ(ReadTextFile(LevelPath(n)), LevelBytes(PackLevel(n))) << "level " << n;
            else
                EXPECT_FALSE(fs::exists(LevelPath(n)));
        }
        if (item.SavedAs) {
            // Loading replaces the parts in the world, so the comparison below reads what the file
            // holds and not what the editor left behind.
            ASSERT_TRUE(WorldParts.Load(LevelPath(item.SavedAs).c_str()));
            EXPECT_EQ(Parts(), Sorted(Savable));
        }
    }
}

TEST_F(LevelEditorTest, ANewLevelSavedInAFourLevelPackIsShownAsLevel5)
{
    UseFourLevelPack();
    Put(Savable);
    SelectedLevel = 0;
    LevelChanged = true;
    Script::Tap(3, KeyBack);
    Script::Tap(8, KeyPlace);
    RunEditor(200);
    ASSERT_EQ(CurrentScreen, StateStageSelect);
    ASSERT_EQ(SelectedLevel, 5);

    WorldParts.RemoveAll();
    Script::Clear();
    Script::Quit(3);
    Script::Start(100);
    RunScreen(StateStageSelect);
    char status[256];
    FormatStageStatus(status, sizeof status);
    EXPECT_STREQ(status, "Level Pack: Four Level:5/5 - (A) Edit Level (X) Delete Level");
    EXPECT_EQ(Parts(), Sorted(Savable));
}

TEST_F(LevelEditorTest, TestPlayRoundTripRestoresTheLevelAsTheTestStarted)
{
    Put(Savable);
    LevelChanged = true;
    Script::Tap(3, KeyTest);
    RunEditor(100);
    ASSERT_EQ(CurrentScreen, StatePlay);
    EXPECT_TRUE(TestLevelHeld());
    EXPECT_TRUE(LevelChanged);
    std::vector<Record> order;
    for (int i = 0; i < WorldParts.ItemCount; ++i)
        order.emplace_back(WorldParts.Items[i]->Type, WorldParts.Items[i]->X, WorldParts.Items[i]->Y);
    // The level is held in memory, and kept on the storage in case the game ends in the test play.
    EXPECT_FALSE(fs::exists("temp.lev"));
    int kept = -1;
    EXPECT_TRUE(FindKeptLevel(kept));

    // The test play: the player walks to the right, then "Restart / Test level" goes back.
    Script::Clear();
    Script::Key(2, SDLK_RIGHT, true);
    Script::Key(30, SDLK_RIGHT, false);
    Script::Tap(50, KeyTest);
    Script::Start(300);
    RunScreen(StatePlay);
    ASSERT_EQ(CurrentScreen, StateLevelEditor);
    ASSERT_NE(WorldParts.FirstOfType(Player), nullptr);
    ASSERT_NE(WorldParts.FirstOfType(Player)->X, 10) << "the test play should have moved the player";

    Script::Clear();
    Script::Quit(3);
    RunEditor(100);
    EXPECT_EQ(Parts(), Sorted(Savable));
    std::vector<Record> back;
    for (int i = 0; i < WorldParts.ItemCount; ++i)
        back.emplace_back(WorldParts.Items[i]->Type, WorldParts.Items[i]->X, WorldParts.Items[i]->Y);
    EXPECT_EQ(back, order) << "in the order the test play began with";
    EXPECT_FALSE(TestLevelHeld());
    EXPECT_FALSE(fs::exists("temp.lev"));
    EXPECT_TRUE(LevelChanged);
}

TEST_F(LevelEditorTest, EraseAllAsksOnlyWhenThereIsSomethingToErase)
{
    struct Case {
        const char* Name;
        std::vector<Record> Level;
        int Answer;  // 0: no question expected
        std::vector<Record> After;
        bool ChangedAfter;
    };
    const Case cases[] = {
        {"an empty level", {}, 0, {}, false},
        {"confirmed", Savable, KeyPlace, {}, true},
        {"cancelled", Savable, KeyCancel, Savable, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        // Each case is a game of its own: the quit that ended the one before kept its level.
        DropKeptLevel();
        ForgetDialog();
        Put(item.Level);
        LevelChanged = false;
        Script::Tap(3, KeyEraseAll);
        if (item.Answer)
            Script::Tap(8, item.Answer);
        Script::Quit(20);
        EXPECT_EQ(RunEditor(100), 21u);
        EXPECT_EQ(CurrentScreen, StateQuit);
        EXPECT_STREQ(LastDialogText(), item.Answer ? EraseQuestion : "");
        EXPECT_EQ(Parts(), Sorted(item.After));
        EXPECT_EQ(LevelChanged, item.ChangedAfter);
    }
}

namespace {
// Checksums of the coordinates box and of the rest of the picture, taken from BackBuffer.
std::vector<std::pair<unsigned, unsigned>> Pictures;

// Sums a rectangle with inclusive edges. Multiplying by 31 before adding makes the result depend
// on the order of the pixels, and the unsigned sum simply wraps on overflow.
unsigned Checksum(int left, int top, int right, int bottom)
{
    SDL_LockSurface(BackBuffer);
    unsigned sum = 0;
    for (int y = top; y <= bottom; ++y) {
        // The pitch is counted in bytes and may exceed the visible width, so the row is located by
        // bytes first and only then read as 16-bit pixels.
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(BackBuffer->pixels)
                                                            + y * BackBuffer->pitch);
        for (int x = left; x <= right; ++x)
            sum = sum * 31u + row[x];
    }
    SDL_UnlockSurface(BackBuffer);
    return sum;
}

void TakePicture(unsigned frame)
{
    // The two areas leave a gap between them, columns 251 to 256 and rows 14 to 19, so the box
    // does not affect the checksum of the rest.
    if (frame % 12 == 10)
        Pictures.emplace_back(Checksum(257, 0, ScreenWidth - 1, 13), Checksum(0, 20, 250, ScreenHeight - 1));
}
}

TEST_F(LevelEditorTest, DisplayTogglesCycleThroughFourStates)
{
    // Checksum reads two bytes per pixel, so its results would mean nothing in another format.
    ASSERT_EQ(BackBuffer->format->BytesPerPixel, 2);
    Pictures.clear();
    Script::OnFrame(TakePicture);
    // Toggles at frames 12, 24, 36 and 48, each ten frames before the next picture, so every
    // picture shows a settled state.
    for (unsigned press = 0; press < 4; ++press)
        Script::Tap(12 + press * 12, KeyToggle);
    Script::Quit(60);
    RunEditor(100);
    // Pictures at frames 10, 22, 34, 46, 58: before the first toggle and after each one.
    ASSERT_EQ(Pictures.size(), 5u);
    const unsigned box[] = {Pictures[0].first, Pictures[1].first, Pictures[2].first, Pictures[3].first,
        Pictures[4].first};
    const unsigned rest[] = {Pictures[0].second, Pictures[1].second, Pictures[2].second, Pictures[3].second,
        Pictures[4].second};
    // The grid: shown, hidden, hidden, shown, shown.
    EXPECT_NE(rest[0], rest[1]);
    // The second toggle hides only the coordinates box, so the rest of the picture must not
    // change.
    EXPECT_EQ(rest[1], rest[2]);
    EXPECT_EQ(rest[3], rest[0]);
    EXPECT_EQ(rest[4], rest[0]);
    // The coordinates box: shown, shown, hidden, hidden, shown (compared where the grid agrees).
    EXPECT_NE(box[1], box[2]);
    // Pictures 0 and 3 both show the grid, while 1 and 2 both lack it, so within each pair a
    // difference in this corner comes from the box alone.
    EXPECT_NE(box[0], box[3]);
    EXPECT_EQ(box[4], box[0]);
}

TEST_F(LevelEditorTest, AFailedSaveKeepsTheEditorOpenWithTheLevelUnsaved)
{
    UseFourLevelPack();
    // A pack directory that does not exist: the level file cannot be made.
    CopyText(CurrentPackDir, sizeof CurrentPackDir, "No_Such_Pack");
    const int selected[] = {2, 0};
    for (int level : selected) {
        SCOPED_TRACE(level);
        // Each case is a game of its own: the quit that ended the one before kept its level.
        DropKeptLevel();
        Put(Savable);
        SelectedLevel = level;
        LevelChanged = true;
        Script::Clear();
        Script::Tap(3, KeyBack);
        Script::Tap(8, KeyPlace);   // save it
        Script::Tap(14, KeyPlace);  // closes the message
        Script::Quit(30);
        EXPECT_EQ(RunEditor(100), 31u);
        EXPECT_EQ(CurrentScreen, StateQuit);
        EXPECT_NE(std::strstr(LastDialogText(), "could not be saved"), nullptr) << LastDialogText();
        EXPECT_TRUE(LevelChanged);
        EXPECT_EQ(SelectedLevel, level);
        EXPECT_EQ(LevelCount, 4);
        EXPECT_EQ(Parts(), Sorted(Savable));
        EXPECT_FALSE(fs::exists("levelpacks/No_Such_Pack"));
    }
}

// Storage that takes no more bytes: every file write fails while it is in place.
class CFullStorage {
public:
    // The limit and the signal handler belong to the whole process, so an object of this class
    // should live only as long as the code under test runs.
    CFullStorage()
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. When it is
        // ignored, the write returns an error instead. This has to be set before the limit is
        // lowered.
        PreviousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit none = Saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights. One byte is far less than the 30 that
        // Savable needs.
        none.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~CFullStorage()
    {
        // The limit goes back first, so the signal is still ignored for as long as writes can
        // exceed it.
        setrlimit(RLIMIT_FSIZE, &Saved);
        signal(SIGXFSZ, PreviousHandler);
    }

private:
    rlimit Saved;
    void (*PreviousHandler)(int);
};

TEST_F(LevelEditorTest, ATestPlayNeedsNoRoomOnTheStorageAndReadsNoFileLeftBehind)
{
    // A test file left by an older game that ended during a test play.
    const std::string stale = LevelBytes(PackLevel(1));
    WriteTextFile("temp.lev", stale);
    Put(Savable);
    LevelChanged = true;
    SoundPlays[SoundError] = 0;
    {
        CFullStorage full;
        Script::Tap(3, KeyTest);
        RunEditor(100);
        ASSERT_EQ(CurrentScreen, StatePlay);
        Script::Clear();
        Script::Tap(5, KeyTest);
        Script::Start(100);
        RunScreen(StatePlay);
        ASSERT_EQ(CurrentScreen, StateLevelEditor);
        Script::Clear();
        Script::Quit(3);
        RunEditor(100);
    }
    EXPECT_EQ(SoundPlays[SoundError], 0u);
    EXPECT_FALSE(TestLevelHeld());
    EXPECT_EQ(Parts(), Sorted(Savable));
    EXPECT_EQ(ReadTextFile("temp.lev"), stale);
}

namespace {
// The edit the kept-level tests make to level 2 of the pack "Four": a box right of the player.
void ScriptTheEdit()
{
    Script::Tap(2, KeyNextKind);
    Script::Tap(11, KeyNextKind);
    Script::Tap(20, SDLK_RIGHT);
    Script::Tap(29, KeyPlace);
}

std::vector<Record> EditedLevel()
{
    std::vector<Record> level = PackLevel(2);
    level.push_back({Box, 2, 1});
    return level;
}

const char* const KeptPath = "Four.unsaved";
constexpr unsigned EndFrame = 40;
// The frame by which the edit of frame 29 has been kept without a quit: two seconds later.
constexpr unsigned KeptByFrame = 29 + 2 * 40 + 2;

// The game's end by a termination signal, or the snapshot of the storage a power loss leaves.
void RaiseTermination(unsigned frame)
{
    if (frame == EndFrame)
        raise(SIGTERM);
}
void LosePower(unsigned frame)
{
    if (frame == KeptByFrame && fs::exists(KeptPath))
        fs::copy_file(KeptPath, "power-loss.unsaved");
}

std::string KeptQuestion(const char* which)
{
    return std::string("The game was closed while ") + which
        + "\nwas being edited, and your changes\nhave been kept. Do you want to\ncarry on with them ?\n\nPress (A) to "
          "carry on, (X) to drop them";
}

// A level file's records, sorted.
std::vector<Record> FileRecords(const std::string& path)
{
    const std::string bytes = ReadTextFile(path);
    std::vector<Record> records;
    for (size_t at = 0; at + 3 <= bytes.size(); at += 3)
        records.emplace_back(static_cast<unsigned char>(bytes[at]), static_cast<signed char>(bytes[at + 1]),
            static_cast<signed char>(bytes[at + 2]));
    return Sorted(records);
}

std::string KeptFile(int level, const std::string& records)
{
    return std::string("Kept") + static_cast<char>(level & 0xFF) + static_cast<char>(level >> 8) + records;
}
}

TEST_F(LevelEditorTest, AGameEndedBeforeSavingKeepsTheLevelAndTheNextEntryOffersIt)
{
    enum Ending { WindowClosed, Terminated, ClosedAtTheSaveQuestion, ClosedInTestPlay, PowerLost };
    const std::pair<const char*, Ending> endings[] = {
        {"window closed", WindowClosed},
        {"termination signal", Terminated},
        {"window closed at the save question", ClosedAtTheSaveQuestion},
        {"window closed during a test play", ClosedInTestPlay},
        {"power lost two seconds after the edit", PowerLost},
    };
    UseFourLevelPack();
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        fs::remove(KeptPath);
        ASSERT_TRUE(WorldParts.Load(LevelPath(2).c_str()));
        SelectedLevel = 2;
        LevelChanged = false;
        Script::Clear();
        ScriptTheEdit();
        switch (ending) {
        case WindowClosed:
            Script::Quit(EndFrame);
            break;
        case Terminated:
            Script::OnFrame(RaiseTermination);
            break;
        case ClosedAtTheSaveQuestion:
            Script::Tap(EndFrame, KeyBack);
            Script::Quit(EndFrame + 10);
            break;
        case ClosedInTestPlay:
            Script::Tap(EndFrame, KeyTest);
            break;
        case PowerLost:
            Script::OnFrame(LosePower);
            Script::Quit(KeptByFrame + 10);
            break;
        }
        RunEditor(500);
        TerminationRequested = 0;
        if (ending == ClosedInTestPlay) {
            ASSERT_EQ(CurrentScreen, StatePlay);
            Script::Clear();
            Script::Key(2, SDLK_RIGHT, true);
            Script::Quit(30);
            Script::Start(100);
            RunScreen(StatePlay);
            ReleaseTestLevel();  // the next game knows nothing of the test play
        }
        EXPECT_EQ(CurrentScreen, StateQuit);
        if (ending == PowerLost) {
            // The storage as the power loss left it; the quit afterwards must not count.
            ASSERT_TRUE(fs::exists("power-loss.unsaved"));
            fs::rename("power-loss.unsaved", KeptPath);
        }
        ASSERT_TRUE(fs::exists(KeptPath));
        EXPECT_EQ(ReadTextFile(LevelPath(2)), LevelBytes(PackLevel(2))) << "the level file is not touched";

        // The next game: level 3 is chosen in the stage select, and the kept level 2 is offered.
        ASSERT_TRUE(WorldParts.Load(LevelPath(3).c_str()));
        SelectedLevel = 3;
        LevelChanged = false;
        Script::Clear();
        Script::Tap(3, KeyPlace);  // carry on
        Script::Quit(10);
        RunEditor(100);
        EXPECT_EQ(LastDialogText(), KeptQuestion("level 2"));
        EXPECT_EQ(Parts(), Sorted(EditedLevel()));
        EXPECT_EQ(SelectedLevel, 2);
        EXPECT_TRUE(LevelChanged);
    }
}

TEST_F(LevelEditorTest, AKeptLevelIsGoneOnceItIsSavedDroppedOrGivenUp)
{
    struct Case {
        const char* Name;
        int Answer;            // to the offer
        bool SaveOnLeaving;    // leave afterwards: save, or cancel saving
        std::vector<Record> Level2After;
        int SelectedAfter;
    };
    const Case cases[] = {
        {"dropped at the offer", KeyCancel, false, PackLevel(2), 3},
        {"carried on and saved", KeyPlace, true, EditedLevel(), 2},
        {"carried on, saving cancelled", KeyPlace, false, PackLevel(2), 2},
    };
    UseFourLevelPack();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        WriteTextFile(LevelPath(2), LevelBytes(PackLevel(2)));
        WriteTextFile(KeptPath, KeptFile(2, LevelBytes(EditedLevel())));
        ASSERT_TRUE(WorldParts.Load(LevelPath(3).c_str()));
        SelectedLevel = 3;
        LevelChanged = false;
        Script::Clear();
        Script::Tap(3, item.Answer);
        Script::Tap(10, KeyBack);
        Script::Tap(16, item.SaveOnLeaving ? KeyPlace : KeyCancel);
        RunEditor(100);
        EXPECT_EQ(LastDialogText(), item.Answer == KeyCancel ? KeptQuestion("level 2") : SaveQuestion);
        EXPECT_EQ(CurrentScreen, StateStageSelect);
        EXPECT_FALSE(fs::exists(KeptPath));
        EXPECT_EQ(FileRecords(LevelPath(2)), Sorted(item.Level2After));
        EXPECT_EQ(ReadTextFile(LevelPath(3)), LevelBytes(PackLevel(3)));
        EXPECT_EQ(SelectedLevel, item.SelectedAfter);
    }
}

TEST_F(LevelEditorTest, OnlyAKeptLevelThatReadsIsOffered)
{
    std::string full;
    for (int i = 0; i < 3000; ++i)
        full += LevelBytes({{Floor, i % 50, i / 50}});
    struct Case {
        const char* Name;
        std::string Contents;   // written at the kept level's path
        const char* Question;   // the level offered, or nullptr for no question
        int SelectedAfter;
        size_t Parts;
    };
    const Case cases[] = {
        {"empty", "", nullptr, 3, 3},
        {"a short header", "Kept\x02", nullptr, 3, 3},
        {"another file's header", "Kepx\x02" + std::string(1, '\0') + LevelBytes(EditedLevel()), nullptr, 3, 3},
        {"a plain level file", LevelBytes(EditedLevel()), nullptr, 3, 3},
        {"a header alone", KeptFile(2, ""), "level 2", 2, 0},
        {"a level the pack no longer has", KeptFile(9, LevelBytes(EditedLevel())), "a new level", 0, 4},
        {"a number past any pack", KeptFile(0xFFFF, LevelBytes(EditedLevel())), "a new level", 0, 4},
        {"junk records and a cut one", KeptFile(1, LevelBytes({{Player, 1, 1}, {0, 2, 2}, {99, 3, 3}}) + "\x04\x05"),
            "level 1", 1, 1},
        {"more records than the grid holds", KeptFile(4, full), "level 4", 4, MaxParts},
    };
    UseFourLevelPack();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        ForgetDialog();
        WriteTextFile(KeptPath, item.Contents);
        ASSERT_TRUE(WorldParts.Load(LevelPath(3).c_str()));
        SelectedLevel = 3;
        LevelChanged = false;
        if (item.Question)
            Script::Tap(3, KeyPlace);  // carry on
        Script::Quit(10);
        RunEditor(100);
        EXPECT_EQ(LastDialogText(), item.Question ? KeptQuestion(item.Question) : "");
        EXPECT_EQ(SelectedLevel, item.SelectedAfter);
        EXPECT_EQ(static_cast<size_t>(WorldParts.ItemCount), item.Parts);
        EXPECT_EQ(LevelChanged, item.Question != nullptr);
    }

    // Things that are not files are neither waited on nor taken away.
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a directory");
        fs::remove(KeptPath);
        std::unique_ptr<CFifoGuard> guard;
        if (fifo)
            guard = std::make_unique<CFifoGuard>(std::vector<std::string> {KeptPath});
        else
            fs::create_directory(KeptPath);
        ForgetDialog();
        ASSERT_TRUE(WorldParts.Load(LevelPath(3).c_str()));
        SelectedLevel = 3;
        LevelChanged = false;
        Script::Tap(3, KeyBack);
        RunEditor(100);
        EXPECT_EQ(CurrentScreen, StateStageSelect);
        EXPECT_STREQ(LastDialogText(), "");
        EXPECT_TRUE(fs::exists(fs::symlink_status(KeptPath)));
        if (guard) {
            EXPECT_FALSE(guard->Rescued());
        }
        guard.reset();
        fs::remove(KeptPath);
    }
}

TEST_F(LevelEditorTest, AQuitAtTheKeptLevelQuestionLeavesBeforeTheEditorsFirstFrame)
{
    UseFourLevelPack();
    WriteTextFile(KeptPath, KeptFile(2, LevelBytes(EditedLevel())));
    ASSERT_TRUE(WorldParts.Load(LevelPath(3).c_str()));
    SelectedLevel = 3;
    Script::Quit(5);
    // The question reads the quit after five frames and the editor leaves without a sixth.
    EXPECT_EQ(RunEditor(100), 5u);
    EXPECT_EQ(CurrentScreen, StateQuit);
    EXPECT_EQ(LastDialogText(), KeptQuestion("level 2"));
    EXPECT_TRUE(fs::exists(KeptPath)) << "left for the next time";
    EXPECT_EQ(SelectedLevel, 3);
}
