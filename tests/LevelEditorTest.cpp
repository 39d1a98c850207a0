// The level editor screen driven by scripted keys: placing, centring, saving, test play, erase all.
#include "Harness.h"

#include "app/Globals.h"
#include "audio/Sound.h"
#include "editor/LevelEditorScreen.h"
#include "editor/PartSelector.h"
#include "packs/PackScreens.h"
#include "packs/Packs.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {
typedef std::tuple<int, int, int> Record;  // type, column, row

constexpr int KeyPlace = SDLK_LCTRL, KeyCenter = SDLK_SPACE, KeyPreviousKind = SDLK_TAB,
              KeyNextKind = SDLK_BACKSPACE, KeyTest = SDLK_RETURN, KeyBack = SDLK_ESCAPE,
              KeyEraseAll = SDLK_LSHIFT, KeyToggle = SDLK_LALT;
constexpr int KeyCancel = SDLK_SPACE;  // in the question box

constexpr int Player = TypePlayer, Box = TypeBox, Floor = TypeFloor, Exit = TypeExit;

const std::vector<Record> Savable = {
    {Player, 10, 10}, {Exit, 17, 10}, {Floor, 10, 11}, {Floor, 11, 11}, {Floor, 12, 11}, {Floor, 13, 11},
    {Floor, 14, 11}, {Floor, 15, 11}, {Floor, 16, 11}, {Floor, 17, 11}};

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

std::vector<Record> Sorted(std::vector<Record> parts)
{
    std::sort(parts.begin(), parts.end());
    return parts;
}

// The level file that level n of the test pack starts with.
std::vector<Record> PackLevel(int n)
{
    return {{Player, 1, 1}, {Exit, 3, 1}, {Floor, n, 2}};
}

class LevelEditorTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        WorldParts.RemoveAll();
        LevelChanged = false;
        ReturnFromTestPlay = false;
        EditorMode = true;
        ForgetDialog();
    }
    void TearDown() override
    {
        WorldParts.RemoveAll();
        ReturnFromTestPlay = false;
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
        LevelEditorScreen();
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
        // Load framed the player: bounds 0..19 x 27..41, so the window stays at (0, 27).
        {"a level with a player", {{Player, 5, 40}, {Floor, 5, 41}, {Exit, 8, 40}}, 0, 27,
            {{Box, 5, 40}, {Floor, 5, 41}, {Exit, 8, 40}}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        WriteTextFile("entry.lev", LevelBytes(item.Level));
        ASSERT_TRUE(WorldParts.Load("entry.lev"));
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
        const CViewPort& view = *WorldParts.View;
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
    Script::Tap(11, KeyPlace);
    Script::Tap(12, KeyNextKind);
    Script::Tap(21, KeyNextKind);
    Script::Tap(30, SDLK_RIGHT);
    Script::Tap(39, KeyPlace);
    Script::Quit(45);
    RunEditor();
    EXPECT_EQ(Parts(), Sorted({{LastPartType, 25, 25}, {Player, 26, 25}}));
}

TEST_F(LevelEditorTest, HeldPlaceActionPaintsAlongTheCursorPath)
{
    for (unsigned press = 0; press < 3; ++press)
        Script::Tap(2 + press * 9, KeyNextKind);  // the floor
    Script::Key(30, KeyPlace, true);
    // Right held from frame 31 moves at 31, 39 and 47 (the repeat delay is 8 frames).
    Script::Key(31, SDLK_RIGHT, true);
    Script::Key(50, SDLK_RIGHT, false);
    Script::Key(55, KeyPlace, false);
    Script::Quit(60);
    RunEditor();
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
        CPartSelector selector(WorldParts);
        selector.SetCursor(3, 3);
        const bool moved = CenterLevel(selector);
        EXPECT_EQ(Parts(), Sorted(item.After));
        EXPECT_EQ(moved, item.After != item.Before);
        EXPECT_EQ(LevelChanged, item.ChangedAfter);
        EXPECT_EQ(selector.Column(), item.CursorColumn);
        EXPECT_EQ(selector.Row(), item.CursorRow);
        const CViewPort& view = *WorldParts.View;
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
        EXPECT_FALSE(ReturnFromTestPlay);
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
        void (*Input)();  // after the level is open, before Escape at frame 40
        int Answer;       // key answering the question at frame 45; 0 when none is expected
        int SelectedAfter;
        int SavedAs;      // the level file that now holds the edited level; 0 for none
        bool ChangedAfter;
    };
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
        UseFourLevelPack();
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
        for (int n = 1; n <= 5; ++n) {
            if (n == item.SavedAs)
                continue;  // read back below
            if (n <= 4)
                EXPECT_EQ(ReadTextFile(LevelPath(n)), LevelBytes(PackLevel(n))) << "level " << n;
            else
                EXPECT_FALSE(fs::exists(LevelPath(n)));
        }
        if (item.SavedAs) {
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
    StageSelectScreen();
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
    EXPECT_TRUE(ReturnFromTestPlay);
    EXPECT_TRUE(LevelChanged);
    std::vector<Record> order;
    for (int i = 0; i < WorldParts.ItemCount; ++i)
        order.emplace_back(WorldParts.Items[i]->Type, WorldParts.Items[i]->X, WorldParts.Items[i]->Y);
    EXPECT_EQ(ReadTextFile("temp.lev"), LevelBytes(order));

    // The test play: the player walks to the right, then "Restart / Test level" goes back.
    Script::Clear();
    Script::Key(2, SDLK_RIGHT, true);
    Script::Key(30, SDLK_RIGHT, false);
    Script::Tap(50, KeyTest);
    Script::Start(300);
    PlayScreen();
    ASSERT_EQ(CurrentScreen, StateLevelEditor);
    ASSERT_NE(WorldParts.FirstOfType(Player), nullptr);
    ASSERT_NE(WorldParts.FirstOfType(Player)->X, 10) << "the test play should have moved the player";

    Script::Clear();
    Script::Quit(3);
    RunEditor(100);
    EXPECT_EQ(Parts(), Sorted(Savable));
    EXPECT_FALSE(ReturnFromTestPlay);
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

unsigned Checksum(int left, int top, int right, int bottom)
{
    SDL_LockSurface(BackBuffer);
    unsigned sum = 0;
    for (int y = top; y <= bottom; ++y) {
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
    if (frame % 12 == 10)
        Pictures.emplace_back(Checksum(257, 0, ScreenWidth - 1, 13), Checksum(0, 20, 250, ScreenHeight - 1));
}
}

TEST_F(LevelEditorTest, DisplayTogglesCycleThroughFourStates)
{
    ASSERT_EQ(BackBuffer->format->BytesPerPixel, 2);
    Pictures.clear();
    Script::OnFrame(TakePicture);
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
    EXPECT_EQ(rest[1], rest[2]);
    EXPECT_EQ(rest[3], rest[0]);
    EXPECT_EQ(rest[4], rest[0]);
    // The coordinates box: shown, shown, hidden, hidden, shown (compared where the grid agrees).
    EXPECT_NE(box[1], box[2]);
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
    CFullStorage()
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        PreviousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit none = Saved;
        none.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~CFullStorage()
    {
        setrlimit(RLIMIT_FSIZE, &Saved);
        signal(SIGXFSZ, PreviousHandler);
    }

private:
    rlimit Saved;
    void (*PreviousHandler)(int);
};

TEST_F(LevelEditorTest, ATestPlayThatCannotBeSavedStaysInTheEditorWithTheLevel)
{
    // A test file left by an earlier run that ended during a test play.
    const std::string stale = LevelBytes(PackLevel(1));
    WriteTextFile("temp.lev", stale);
    Put(Savable);
    LevelChanged = true;
    SoundPlays[SoundError] = 0;
    Script::Tap(3, KeyTest);
    Script::Tap(14, KeyPlace);  // closes the message
    Script::Quit(30);
    {
        CFullStorage full;
        EXPECT_EQ(RunEditor(100), 31u) << "the editor stays open until the quit";
    }
    EXPECT_EQ(CurrentScreen, StateQuit);
    EXPECT_NE(std::strstr(LastDialogText(), "The level could not be saved for test play!"), nullptr)
        << LastDialogText();
    EXPECT_EQ(SoundPlays[SoundError], 1u);
    EXPECT_FALSE(ReturnFromTestPlay);
    EXPECT_EQ(Parts(), Sorted(Savable));
    EXPECT_EQ(ReadTextFile("temp.lev"), stale);
}
