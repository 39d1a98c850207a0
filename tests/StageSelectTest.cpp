// The stage select screen driven by scripted keys on the virtual clock, in playing and editing mode.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "audio/Sound.h"
#include "screens/PackScreens.h"
#include "packs/Packs.h"
#include "ui/Dialogs.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// Checks level choice, locking, deletion and leaving on the stage select screen by writing a small
// pack to disk and playing scripted key presses against it. A test builds the pack, sets the
// unlocked level, queues its taps and then calls Run, which fills the globals the screen reads and
// returns the screen state left behind. Because the player in level n stands in column n, the
// loaded part list tells which file is on show, independently of SelectedLevel. Tests that run the
// screen repeatedly clear the script between runs, and a StateQuit result means the screen was
// still open when the scripted quit came.
class StageSelectTest : public StartedGameTest {
protected:
    // The pack Tiny_Pack with levels whose player stands in the column of the level's number.
    void MakePack(int levels)
    {
        // Clears what an earlier case left, so that a smaller pack does not inherit
        // higher-numbered level files. The rescan must follow the new directory, since the pack is
        // then looked up by its listed name, where the underscore reads as a space.
        fs::remove_all("levelpacks/Tiny_Pack");
        fs::create_directories("levelpacks/Tiny_Pack");
        ScanLevelPacks();
        for (int index = 0; index < PackCount; ++index)
            if (std::string(PackNames[index]) == "Tiny Pack")
                SelectPack(index);
        ASSERT_STREQ(CurrentPackDir, "Tiny_Pack");
        for (int n = 1; n <= levels; ++n) {
            CWorldPartList list;
            // The floor spans columns 0 to 19 in row 14, so the player in row 13 stands on it for
            // level numbers up to 19.
            for (int column = 0; column < 20; ++column)
                list.Add(CreatePart(TypeFloor, column, 14));
            list.Add(CreatePart(TypePlayer, n, 13));
            ASSERT_TRUE(list.Save(LevelFilePath(n)));
        }
        // The files were written straight to disk, so the count is taken again before LevelCount
        // is relied on.
        CountLevels();
        ASSERT_EQ(LevelCount, levels);
    }
    ScreenState Run(bool editor, int selected, unsigned limit = 2000)
    {
        // Mode and selection are set before the screen runs, as its bounds and first preview
        // depend on them. The taps are queued before this call, so Script::Start has to keep them.
        EditorMode = editor;
        SelectedLevel = selected;
        CurrentScreen = StateStageSelect;
        Script::Start(limit);
        RunScreen(StateStageSelect);
        return CurrentScreen;
    }
};

// The level shown: the column of its player, 0 for an empty part list.
int PreviewedLevel()
{
    const CWorldPart* player = WorldParts.FirstOfType(TypePlayer);
    // Parts without a player give -1, which matches no expected level and so cannot pass for the
    // empty slot's 0.
    return WorldParts.ItemCount == 0 ? 0 : player ? player->X : -1;
}

std::string Status()
{
    char text[512];
    FormatStageStatus(text, sizeof text);
    return text;
}

// Holds the status text from the middle of a run; by the end the selection may have moved on, as
// from level 5 to level 3 in the locked case.
std::string StatusSeen;
void RecordStatus(unsigned frame)
{
    // Frame 10 lies after the jump at frame 2 and before the first Select at frame 20, so the line
    // is read with no dialog asked for yet.
    if (frame == 10)
        StatusSeen = Status();
}
}

TEST_F(StageSelectTest, StatusLineOfEachCase)
{
    struct Case {
        const char* Name;
        bool Editor;
        int Selected, Unlocked;
        const char* Text;
    };
    // The unlocked level itself is playable: 3 of 3 can be played, 4 is locked. Editing ignores
    // the lock, so level 4 can be edited with just level 1 unlocked.
    const Case cases[] = {
        {"new-level slot", true, 0, 1, "Level Pack: Tiny Pack -> 4 Levels - (A) Create New Level"},
        {"playing, unlocked", false, 3, 3, "Level Pack: Tiny Pack Level:3/4 - (A) Play Level"},
        {"playing, locked", false, 4, 3, "Level Pack: Tiny Pack Level:4/4 - Level is locked!"},
        {"editing", true, 4, 1, "Level Pack: Tiny Pack Level:4/4 - (A) Edit Level (X) Delete Level"},
    };
    MakePack(4);
    for (const Case& item : cases) {
        EditorMode = item.Editor;
        SelectedLevel = item.Selected;
        UnlockedLevel = item.Unlocked;
        EXPECT_EQ(Status(), item.Text) << item.Name;
    }
}

TEST_F(StageSelectTest, LockedLevelAsksToPlayTheLastUnlockedOne)
{
    MakePack(5);
    UnlockedLevel = 3;
    Script::Tap(2, SDLK_BACKSPACE);  // Next Music: 1 + 5 stops at level 5
    Script::OnFrame(RecordStatus);
    Script::Tap(20, SDLK_LCTRL);
    Script::Tap(30, SDLK_SPACE);  // cancel: stays on level 5
    Script::Tap(50, SDLK_LCTRL);
    Script::Tap(60, SDLK_LCTRL);  // confirm
    EXPECT_EQ(Run(false, 1), StatePlay);
    EXPECT_EQ(StatusSeen, "Level Pack: Tiny Pack Level:5/5 - Level is locked!");
    EXPECT_STREQ(LastDialogText(),
        "This Level Hasn't been unlocked yet!\nDo you want to play the last unlocked\nlevel 3/5\n\n"
        "Press (A) to Play (X) to Cancel");
    // The confirming press at frame 60 ends the run one frame later. Had the cancel at frame 30
    // been taken as a confirmation, the run would have ended earlier.
    EXPECT_EQ(Script::Frame(), 61u);
    EXPECT_EQ(SoundPlays[SoundSelect], 2u);
    EXPECT_EQ(SelectedLevel, 3);
    EXPECT_EQ(PreviewedLevel(), 3);
}

TEST_F(StageSelectTest, ALevelThatCannotBeReadShowsEmptyAndIsNotPlayed)
{
    MakePack(3);
    UnlockedLevel = 3;
    // Level 2 cannot be read; its neighbour is previewed first, so a stale list would show it.
    fs::remove("levelpacks/Tiny_Pack/level2.lev");
    // A directory under the level's name keeps the path present while making it unreadable as a
    // file. LevelCount is still 3, so the screen can select level 2.
    fs::create_directory("levelpacks/Tiny_Pack/level2.lev");
    const bool locked[] = {false, true};
    for (bool isLocked : locked) {
        SCOPED_TRACE(isLocked ? "reached by playing the last unlocked level" : "chosen directly");
        // With 2 unlocked, level 3 is locked and the dialog leads back to the unreadable level 2;
        // with 3 unlocked, level 2 is chosen directly.
        UnlockedLevel = isLocked ? 2 : 3;
        SoundPlays[SoundError] = 0;
        Script::Clear();
        Script::Tap(2, SDLK_RIGHT);
        if (isLocked)
            Script::Tap(20, SDLK_RIGHT);  // on to level 3, locked
        Script::Tap(40, SDLK_LCTRL);
        if (isLocked)
            Script::Tap(50, SDLK_LCTRL);  // yes, play the last unlocked level
        Script::Quit(70);
        EXPECT_EQ(Run(false, 1), StateQuit);
        EXPECT_EQ(SelectedLevel, 2);
        EXPECT_EQ(WorldParts.ItemCount, 0);
        // One error sound is expected per run, even in the locked run, which comes to level 2
        // twice: once on the way to 3 and once through the dialog.
        EXPECT_EQ(SoundPlays[SoundError], 1u);
    }
}

TEST_F(StageSelectTest, NavigationStopsAtTheBoundsOfEachMode)
{
    struct Case {
        const char* Name;
        bool Editor;
        int Selected;
        int Key;
        unsigned Held;  // frames the key is held from frame 2
        int Expected;
    };
    // Both modes stop at the level count, but playing stops at 1 below and editing at 0, the
    // new-level slot. Next Music from 4 would reach 9 and stops at 6. For a held key, the 27th
    // frame brings the third step: 1 to 4 instead of 3.
    const Case cases[] = {
        {"playing, Left on level 1", false, 1, SDLK_LEFT, 1, 1},
        {"playing, Right on the last level", false, 6, SDLK_RIGHT, 1, 6},
        {"playing, Next Skin from 3", false, 3, SDLK_TAB, 1, 1},
        {"playing, Next Music from 4", false, 4, SDLK_BACKSPACE, 1, 6},
        {"Right held 26 frames: two levels", false, 1, SDLK_RIGHT, 26, 3},
        {"Right held 27 frames: three levels", false, 1, SDLK_RIGHT, 27, 4},
        {"editing, Left on level 1", true, 1, SDLK_LEFT, 1, 0},
        {"editing, Left on slot 0", true, 0, SDLK_LEFT, 1, 0},
        {"editing, Right from slot 0", true, 0, SDLK_RIGHT, 1, 1},
        {"editing, Next Skin from 3", true, 3, SDLK_TAB, 1, 0},
        {"editing, Next Music from 2", true, 2, SDLK_BACKSPACE, 1, 6},
    };
    MakePack(6);
    UnlockedLevel = 6;
    for (const Case& item : cases) {
        Script::Clear();
        Script::Tap(2, item.Key, item.Held);
        // The longest hold covers frames 2 to 28, so quitting at 40 cuts no case short.
        Script::Quit(40);
        EXPECT_EQ(Run(item.Editor, item.Selected), StateQuit) << item.Name;
        EXPECT_EQ(SelectedLevel, item.Expected) << item.Name;
        // The same number serves for slot 0, since an emptied part list also gives 0; a level left
        // loaded there would show its own column.
        EXPECT_EQ(PreviewedLevel(), item.Expected) << item.Name;
    }
}

TEST_F(StageSelectTest, EditingAPackWithoutLevelsKeepsTheNewLevelSlot)
{
    MakePack(0);
    // With no levels both bounds are 0, so even the keys that move up must leave the selection on
    // the slot.
    for (int key : {SDLK_LEFT, SDLK_RIGHT, SDLK_TAB, SDLK_BACKSPACE}) {
        Script::Clear();
        Script::Tap(2, key);
        Script::Quit(20);
        Run(true, 0);
        EXPECT_EQ(SelectedLevel, 0) << key;
        EXPECT_EQ(WorldParts.ItemCount, 0) << key;
        EXPECT_EQ(Status(), "Level Pack: Tiny Pack -> 0 Levels - (A) Create New Level") << key;
    }
}

TEST_F(StageSelectTest, LeavingTheScreen)
{
    struct Case {
        const char* Name;
        bool Editor;
        int FirstKey, SecondKey;  // pressed together; 0 for none
        ScreenState Next;
        int Selected;
        int Previewed;
    };
    // Going back empties the part list but keeps selection 2, unless New Level is pressed too:
    // then Go back decides the next screen while the selection still becomes 0. Select keeps level
    // 2 loaded for the next screen.
    const Case cases[] = {
        {"playing, Go back", false, SDLK_ESCAPE, 0, StateTitleMenu, 2, 0},
        {"playing, Select", false, SDLK_LCTRL, 0, StatePlay, 2, 2},
        {"playing, Return", false, SDLK_RETURN, 0, StatePlay, 2, 2},
        {"playing, Space", false, SDLK_SPACE, 0, StatePlay, 2, 2},
        {"editing, Return", true, SDLK_RETURN, 0, StateLevelEditor, 2, 2},
        {"editing, Go back", true, SDLK_ESCAPE, 0, StatePackManager, 2, 0},
        {"editing, New Level", true, SDLK_LSHIFT, 0, StateLevelEditor, 0, 0},
        {"editing, Go back and New Level together", true, SDLK_ESCAPE, SDLK_LSHIFT, StatePackManager, 0, 0},
        {"editing, Select", true, SDLK_LCTRL, 0, StateLevelEditor, 2, 2},
    };
    MakePack(3);
    UnlockedLevel = 3;
    for (const Case& item : cases) {
        Script::Clear();
        Script::Tap(5, item.FirstKey);
        if (item.SecondKey)
            Script::Tap(5, item.SecondKey);
        // Set before each run so that a false value on entering the editor shows that the screen
        // reset it.
        LevelChanged = true;
        EXPECT_EQ(Run(item.Editor, 2), item.Next) << item.Name;
        EXPECT_EQ(Script::Frame(), 6u) << item.Name;
        EXPECT_EQ(SelectedLevel, item.Selected) << item.Name;
        EXPECT_EQ(PreviewedLevel(), item.Previewed) << item.Name;
        if (item.Next == StateLevelEditor) {
            EXPECT_FALSE(LevelChanged) << item.Name;
        }
    }
}

TEST_F(StageSelectTest, DeletingALevelShowsTheOneThatTookItsPlace)
{
    struct Case {
        const char* Name;
        int Levels, Selected;
        const char* Question;
        int SelectedAfter, Previewed;
    };
    // Later levels move down a number but keep their contents: after deleting 2 of 4, the former
    // level 3 is level 2 and its player still stands in column 3. Deleting the last level selects
    // the one before it, or slot 0 when none is left.
    const Case cases[] = {
        {"level 2 of 4", 4, 2,
            "Are you sure you want to delete this level:\nTiny Pack - Level 2\n\nPress (A) to Delete (X) to Cancel", 2,
            3},
        {"the last of 4", 4, 4,
            "Are you sure you want to delete this level:\nTiny Pack - Level 4\n\nPress (A) to Delete (X) to Cancel", 3,
            3},
        {"the only level", 1, 1,
            "Are you sure you want to delete this level:\nTiny Pack - Level 1\n\nPress (A) to Delete (X) to Cancel", 0,
            0},
    };
    for (const Case& item : cases) {
        MakePack(item.Levels);
        Script::Clear();
        Script::Tap(2, SDLK_SPACE);
        Script::Tap(10, SDLK_LCTRL);  // confirms; the screen must not take it for Edit Level
        Script::Quit(40);
        EXPECT_EQ(Run(true, item.Selected), StateQuit) << item.Name;
        EXPECT_STREQ(LastDialogText(), item.Question) << item.Name;
        EXPECT_EQ(LevelCount, item.Levels - 1) << item.Name;
        EXPECT_EQ(SelectedLevel, item.SelectedAfter) << item.Name;
        EXPECT_EQ(PreviewedLevel(), item.Previewed) << item.Name;
        // The highest old number must be gone whichever level was deleted, because the files after
        // it close the gap.
        EXPECT_FALSE(fs::exists(LevelFilePath(item.Levels))) << item.Name;
    }
    // Relies on the last case in the table leaving the pack empty and the editor mode on.
    EXPECT_EQ(Status(), "Level Pack: Tiny Pack -> 0 Levels - (A) Create New Level");
}

TEST_F(StageSelectTest, CancellingTheDeleteKeepsTheLevel)
{
    MakePack(2);
    Script::Tap(2, SDLK_SPACE);
    // The same key that asks for the deletion at frame 2 cancels it once the dialog is open.
    Script::Tap(10, SDLK_SPACE);
    Script::Quit(40);
    EXPECT_EQ(Run(true, 2), StateQuit);
    EXPECT_EQ(LevelCount, 2);
    EXPECT_EQ(SelectedLevel, 2);
    EXPECT_EQ(PreviewedLevel(), 2);
    EXPECT_TRUE(fs::exists(LevelFilePath(2)));
}
