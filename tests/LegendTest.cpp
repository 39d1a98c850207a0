// The key legend of the play screen, the pack order, the remembered pack and the prompts' labels.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "base/Files.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Remembered.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "ui/Legend.h"
#include "world/PartKinds.h"
#include "world/PartList.h"
#include "world/Player.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A floor with the player at column 1 and the door at doorColumn, saved as level n of the pack.
void SaveFloorLevel(const std::string& dir, int n, int doorColumn)
{
    fs::create_directories("levelpacks/" + dir);
    CWorldPartList list;
    // The floor fills row 10 from column 0 to 40, and the player and the door stand on it in row
    // 9, so a held Right has a clear way ahead of the player.
    for (int column = 0; column <= 40; ++column)
        list.Add(CreatePart(TypeFloor, column, 10));
    list.Add(CreatePart(TypePlayer, 1, 9));
    list.Add(CreatePart(TypeExit, doorColumn, 9));
    // ASSERT_TRUE returns only from this helper, which has to be void for it; the calling test is
    // marked as failed but runs on.
    ASSERT_TRUE(list.Save(("levelpacks/" + dir + "/level" + std::to_string(n) + ".lev").c_str()));
}

class LegendTest : public StartedGameTest {
protected:
    void TearDown() override
    {
        KeyboardPrompts = SavedPrompts;
        ButtonBindings->ResetToDefaults();
        WorldParts.RemoveAll();
        StartedGameTest::TearDown();
    }
    // Plays level n of the pack dir until the script quits; the screen it ended on.
    ScreenState PlayLevel(const std::string& dir, int n, unsigned limit = 400)
    {
        // The pack may have been written a moment ago, so the list is read again and the index is
        // looked up by directory name, since it depends on which other packs exist. The levels are
        // counted only once the pack is the current one.
        ScanLevelPacks();
        for (int index = 0; index < PackCount; ++index)
            if (dir == PackDirs[index])
                SelectPack(index);
        EXPECT_EQ(dir, CurrentPackDir);
        CountLevels();
        EditorMode = false;
        SelectedLevel = n;
        UnlockedLevel = n;
        EXPECT_TRUE(WorldParts.Load(LevelFilePath(n)));
        CurrentScreen = StatePlay;
        Script::Start(limit);
        RunScreen(StatePlay);
        return CurrentScreen;
    }
    bool SavedPrompts = KeyboardPrompts;
};

// Shows and closes a message, so that LastDialogText tells whether a box showed after it.
void MarkDialogs()
{
    // Ctrl in frame 2 closes the box, which leaves "before" as the last text. The closing Clear
    // drops these events, so a caller must queue its own after this call, not before it.
    Script::Clear();
    Script::Tap(2, SDLK_LCTRL);
    Script::Start(50);
    ShowMessage("before");
    Script::Clear();
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(LegendTest, TheLegendNamesThePlayersCurrentBindings)
{
    struct Case {
        const char* Name;
        bool Keyboard;
        void (*Rebind)();
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"handheld: the pad's letters", false, [] {},
            {"LEFT / RIGHT: walk; into a wall or a box:", "UP: jump, or climb a one-cell step", "B: jump",
                "X: pick up or drop a box", "Y (held): look around", "START: restart", "SELECT: back",
                "Y (held) + X: these keys again", "Press (A) to play"}},
        {"keyboard: the keys' names", true, [] {},
            {"Left / Right: walk", "Up: jump, or climb", "Alt: jump", "Space: pick up or drop a box",
                "Shift (held): look around", "Return: restart", "Esc: back",
                "F1 or Shift (held) + Space: these keys again",
                "Press (Ctrl) to play"}},
        {"keyboard, pick-up moved to P and jump to Space", true,
            [] {
                // X gives up Space first, so the key is free when B takes it. The line for showing
                // the legend again must follow as well, from Shift + Space to Shift + P.
                ButtonBindings->SetBoundKey(ActionX, SDLK_p);
                ButtonBindings->SetBoundKey(ActionB, SDLK_SPACE);
            },
            {"P: pick up or drop a box", "Space: jump", "Shift (held) + P: these keys again"}},
    };
    for (const Case& c : cases) {
        ButtonBindings->ResetToDefaults();
        KeyboardPrompts = c.Keyboard;
        c.Rebind();
        char text[LegendTextSize];
        BuildLegendText(text, sizeof text, false);
        for (const std::string& line : c.Lines)
            EXPECT_TRUE(Contains(text, line)) << c.Name << ": no \"" << line << "\" in\n" << text;
        EXPECT_FALSE(Contains(text, "out of view")) << c.Name;
    }
    // The bindings of the last case are still in force here; they leave look around on Shift,
    // which is the key the door hint has to name.
    KeyboardPrompts = true;
    char text[LegendTextSize];
    BuildLegendText(text, sizeof text, true);
    EXPECT_TRUE(Contains(text, "The door is out of view: hold (Shift)")) << text;
    // A text too small for the legend ends inside its buffer.
    char small[16];
    // Of the 16 bytes one goes to the terminating NUL, so the result must be the first 15
    // characters of the full text.
    BuildLegendText(small, sizeof small, true);
    EXPECT_EQ(std::string(small), std::string(text).substr(0, 15));
}

TEST_F(LegendTest, ShownOnceOnAPacksFirstLevelAndAgainOnItsKey)
{
    // The file records that the legend has been seen; a mark left in place would keep the legend
    // from opening by itself on level 1.
    fs::remove("legend.txt");
    SaveFloorLevel("Walk", 1, 30);  // the door lies beyond the first 20 columns
    SaveFloorLevel("Walk", 2, 5);
    MarkDialogs();
    // The legend waits for the fade-in, so that it shows over the level; Right held meanwhile
    // walks nowhere while it is open, and the Space that closes it picks nothing up.
    Script::Key(60, SDLK_RIGHT, true);
    // Right is up by frame 80, while the legend stays open until frame 100. No walking is left
    // over for after it closes, so column 1 at the end shows that no step was taken while it was
    // open.
    Script::Key(80, SDLK_RIGHT, false);
    Script::Tap(100, SDLK_SPACE);
    Script::Quit(110);
    PlayLevel("Walk", 1);
    EXPECT_TRUE(Contains(LastDialogText(), "Keys\n")) << LastDialogText();
    EXPECT_TRUE(Contains(LastDialogText(), "The door is out of view")) << LastDialogText();
    EXPECT_EQ(ReadTextFile("legend.txt"), "seen\n");
    ASSERT_NE(WorldParts.FirstOfType(TypePlayer), nullptr);
    EXPECT_EQ(WorldParts.FirstOfType(TypePlayer)->X, 1) << "play waited while the legend was open";

    // Seen: level 1 plays at once; level 2 on F1, or on pick-up with look around held, shows it
    // with its door in view.
    enum Ask { AskNone, AskKey, AskChord };
    const struct {
        int Level;
        Ask Asked;
        bool Shown;
    } replays[] = {{1, AskNone, false}, {2, AskNone, false}, {2, AskKey, true}, {2, AskChord, true}};
    for (const auto& replay : replays) {
        MarkDialogs();
        if (replay.Asked == AskKey) {
            Script::Tap(30, LegendKey);
            Script::Tap(60, LegendKey);  // its own key closes it again
        } else if (replay.Asked == AskChord) {
            // Shift goes down before Space and comes up after it, so Space is read as part of the
            // chord and not as a plain pick-up; Return in frame 60 then closes the legend.
            Script::Key(25, SDLK_LSHIFT, true);
            Script::Tap(30, SDLK_SPACE);
            Script::Key(40, SDLK_LSHIFT, false);
            Script::Tap(60, SDLK_RETURN);
        }
        Script::Quit(100);
        PlayLevel("Walk", replay.Level);
        EXPECT_EQ(Contains(LastDialogText(), "Keys\n"), replay.Shown) << replay.Level << LastDialogText();
        EXPECT_FALSE(Contains(LastDialogText(), "out of view")) << LastDialogText();
        EXPECT_EQ(Script::Frame(), 101u) << "the quit ended play in its frame";
    }
    // A quit while the legend is open ends play as well.
    MarkDialogs();
    Script::Tap(30, LegendKey);
    // No key closes this box; the quit in frame 50 must end both the box and the play beneath it
    // in the same frame, hence 51 frames.
    Script::Quit(50);
    EXPECT_EQ(PlayLevel("Walk", 2), StateQuit);
    EXPECT_TRUE(Contains(LastDialogText(), "Keys\n"));
    EXPECT_EQ(Script::Frame(), 51u);
}

TEST_F(LegendTest, ShippedPacksComeFirstInTheirOrderThenTheOthersByName)
{
    // Plays the part of a directory being read: Next is the entry that the next call hands out.
    // The pointers handed out lead into Names, so the list has to outlive the scan.
    struct SList {
        std::vector<std::string> Names;
        size_t Next;
    };
    // Both listings hold the same six names in different orders, since a directory gives its
    // entries in no fixed order and the result must not depend on it.
    const std::vector<std::vector<std::string>> listings = {
        {"Craggy_Heights", "zz", "Green_Hills", "Aa", "Stone_Towers", "Mine"},
        {"Mine", "Stone_Towers", "Aa", "zz", "Craggy_Heights", "Green_Hills"},
    };
    const std::vector<std::string> expected = {"Green Hills", "Stone Towers", "Craggy Heights", "Aa", "Mine", "zz"};
    for (const auto& listing : listings) {
        SList list = {listing, 0};
        SEntrySource source = {[](void* context, const char** name, mode_t* type) {
                                   SList& entries = *static_cast<SList*>(context);
                                   if (entries.Next >= entries.Names.size())
                                       return false;
                                   *name = entries.Names[entries.Next++].c_str();
                                   *type = S_IFDIR;
                                   return true;
                               },
            &list};
        ScanLevelPacksFrom(source, ShippedPackOrder, sizeof ShippedPackOrder - 1);
        ASSERT_EQ(PackCount, static_cast<int>(expected.size()));
        for (int i = 0; i < PackCount; ++i)
            EXPECT_EQ(PackNames[i], expected[static_cast<size_t>(i)]) << i;
        EXPECT_STREQ(CurrentPackDir, "Green_Hills") << "a new player starts on the teaching pack";
    }
    // The game's own scan of the shipped directory.
    ScanLevelPacks();
    EXPECT_STREQ(CurrentPackDir, "Green_Hills");
}

TEST_F(LegendTest, TheLastPackPlayedIsRememberedAndABadFileFallsBackToTheFirst)
{
    ScanLevelPacks();
    ASSERT_GE(PackCount, 3);
    struct Case {
        const char* Name;
        std::string Bytes;  // empty: no file
        const char* Selected;
    };
    // The NUL case passes its length of 15: the 12 characters of the name, the NUL, x and the line
    // feed. Built without a length, the string would stop at the NUL and be plain Stone_Towers,
    // which is a valid file.
    const Case cases[] = {
        {"missing", "", "Green_Hills"},
        {"a shipped pack", "Stone_Towers\n", "Stone_Towers"},
        {"without its line feed", "Craggy_Heights", "Craggy_Heights"},
        {"a deleted pack", "Gone_Pack\n", "Green_Hills"},
        {"a path out of the packs", "../Stone_Towers\n", "Green_Hills"},
        {"two lines", "Stone_Towers\nCraggy_Heights\n", "Green_Hills"},
        {"a NUL inside", std::string("Stone_Towers\0x\n", 15), "Green_Hills"},
        {"too long", std::string(300, 'S') + "\n", "Green_Hills"},
    };
    for (const Case& c : cases) {
        fs::remove(LastPackPath);
        if (!c.Bytes.empty())
            WriteTextFile(LastPackPath, c.Bytes);
        // The rescan and SelectLastPack together have to undo the choice of the case before: after
        // Craggy_Heights, the deleted pack must end on Green_Hills and not stay where it was.
        ScanLevelPacks();
        SelectLastPack();
        EXPECT_STREQ(CurrentPackDir, c.Selected) << c.Name;
    }
    // A directory in its place is no file to read.
    fs::remove(LastPackPath);
    fs::create_directory(LastPackPath);
    ScanLevelPacks();
    SelectLastPack();
    EXPECT_STREQ(CurrentPackDir, "Green_Hills");
    fs::remove(LastPackPath);

    // Index 2 differs from the fallback, index 0, so a save or a read that fails cannot pass for
    // success.
    SelectPack(2);
    ASSERT_TRUE(SaveLastPack());
    EXPECT_EQ(ReadTextFile(LastPackPath), std::string(CurrentPackDir) + "\n");
    ScanLevelPacks();
    SelectLastPack();
    EXPECT_EQ(SelectedPack, 2);
}

TEST_F(LegendTest, ReturnOrSpaceOnTheTitleMenuPlaysThePackAndRemembersIt)
{
    for (int key : {SDLK_RETURN, SDLK_SPACE}) {
        // Removed for each key, or the file left by Return would satisfy the check for Space. Pack
        // 1 is chosen because it is not the one a scan selects by itself.
        fs::remove(LastPackPath);
        ScanLevelPacks();
        SelectPack(1);
        Script::Clear();
        Script::Tap(10, key);
        CurrentScreen = StateTitleMenu;
        Script::Start(200);
        RunScreen(StateTitleMenu);
        EXPECT_EQ(CurrentScreen, StateStageSelect) << key;
        EXPECT_EQ(ReadTextFile(LastPackPath), std::string(PackDirs[1]) + "\n") << key;
    }
}

TEST_F(LegendTest, PromptsNameTheKeyOnTheDesktopAndThePadLetterOnTheHandheld)
{
    KeyboardPrompts = false;
    EXPECT_STREQ(ButtonLabelOf(ActionA), "A");
    EXPECT_STREQ(ButtonLabelOf(ActionX), "X");
    KeyboardPrompts = true;
    EXPECT_STREQ(ButtonLabelOf(ActionA), "Ctrl");
    EXPECT_STREQ(ButtonLabelOf(ActionX), "Space");
    ButtonBindings->SetBoundKey(ActionA, SDLK_F5);
    EXPECT_STREQ(ButtonLabelOf(ActionA), "F5");
#if STACKWIT_SCALE_FACTOR >= 2
    // SavedPrompts is checked because the test body has overwritten KeyboardPrompts; it still
    // holds the value from when the fixture was constructed.
    EXPECT_TRUE(SavedPrompts) << "the desktop build names keys";
#else
    EXPECT_FALSE(SavedPrompts) << "the handheld build keeps the pad's letters";
#endif
}
}
