// The level-pack manager driven by scripted keys: creating packs through the text entry,
// deleting, choosing and opening packs.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "audio/Sound.h"
#include "screens/PackScreens.h"
#include "packs/Packs.h"
#include "ui/Dialogs.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// The dialogs call these keys by other names: "Press 'A'" is answered here with left Ctrl and "X
// to Cancel" with Space.
constexpr int KeyOk = SDLK_LCTRL, KeyCancel = SDLK_SPACE, KeyBack = SDLK_ESCAPE;
// The text entry's character cycle, stepped by Up and walked back by Down.
const std::string EntryCycle = "abcdefghijklmnopqrstuvwxyz 0123456789";
constexpr unsigned EntrySpacing = 14;  // the entry's repeat delay is 13 frames

// A text entry ends only on OK or Cancel, not on a quit: past the frame limit Cancel is
// pressed every frame, so that a test gone wrong fails instead of running forever.
unsigned GuardFrame = 5000;

// RunManager installs this as the per-frame hook. With a limit of 500 it sends nothing up to frame
// 499, then a key-down at 500, a key-up at 501, a key-down at 502 and so on, so a waiting entry
// gets fresh presses rather than one held key.
void CancelEntries(unsigned frame)
{
    if (frame < GuardFrame)
        return;
    SDL_Event event = {};
    event.type = (frame - GuardFrame) % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = static_cast<SDLKey>(KeyCancel);
    SDL_PushEvent(&event);
}

// Fixture for the manager screen: a test prepares packs on disk, schedules taps by frame number,
// then calls RunManager and checks the globals and files left behind. RunManager returns only when
// the screen has ended, so every tap has to be scheduled before it.
class PackManagerTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        // The manager's lines are counted against one pack: the starter pack alone.
        for (const fs::directory_entry& pack : fs::directory_iterator("levelpacks"))
            if (pack.path().filename() != "Green_Hills")
                fs::remove_all(pack.path());
        // The removals above touch only the disk; this scan brings PackCount and the current pack
        // into line with it.
        ScanLevelPacks();
        EditorMode = true;
        ASSERT_EQ(PackCount, 1);
        ASSERT_STREQ(CurrentPackName, "Green Hills");
    }
    // Runs the manager until it hands over to another screen and returns the frame reached, which
    // for a Go back press is one past the frame of that press. It leaves the script as it finds
    // it, so a test with several runs calls Script::Clear before scheduling the next one.
    static unsigned RunManager(unsigned limit = 5000)
    {
        CurrentScreen = StatePackManager;
        GuardFrame = limit;
        Script::OnFrame(CancelEntries);
        Script::Start(limit);
        RunScreen(StatePackManager);
        return Script::Frame();
    }
    // Level files are empty, as the tests here need them only to exist. An existing directory is
    // accepted, so repeating the call just rewrites its files.
    static void MakePack(const std::string& dir, int levels)
    {
        fs::create_directories("levelpacks/" + dir);
        for (int n = 1; n <= levels; ++n)
            WriteTextFile("levelpacks/" + dir + "/level" + std::to_string(n) + ".lev", "");
        WriteTextFile("levelpacks/" + dir + "/credits.dat", "[Credits]\nCreator='Someone'\n");
    }
    // Finds a pack by its display name, spaces included. The result is -1 when no pack has that
    // name, an index SelectPack ignores.
    static int PackIndex(const char* name)
    {
        for (int index = 0; index < PackCount; ++index)
            if (std::strcmp(PackNames[index], name) == 0)
                return index;
        return -1;
    }
    // Schedules the presses that type a word into a fresh text entry from frame on; returns the
    // first frame at which the entry can take OK.
    static unsigned TypeWord(unsigned frame, const std::string& word)
    {
        for (size_t position = 0; position < word.size(); ++position) {
            // The cursor already stands on the first position, so a word of n characters needs n -
            // 1 Right taps.
            if (position > 0) {
                Script::Tap(frame, SDLK_RIGHT);
                frame += EntrySpacing;
            }
            // Steps are counted from 'a', where a fresh position starts. The index is used
            // unchecked, so words must be made of characters from EntryCycle.
            const int steps = static_cast<int>(EntryCycle.find(word[position]));
            // Takes the shorter way round the 37 characters: 's' at index 18 needs 18 Ups, 't' at
            // 19 needs 18 Downs, the space at 26 needs 11 Downs, and 'a' needs no press at all.
            const bool up = steps <= static_cast<int>(EntryCycle.size()) / 2;
            const int presses = up ? steps : static_cast<int>(EntryCycle.size()) - steps;
            for (int press = 0; press < presses; ++press) {
                Script::Tap(frame, up ? SDLK_UP : SDLK_DOWN);
                frame += EntrySpacing;
            }
        }
        return frame;
    }
    // Moves the highlight from the first line down to line, one press every 15 frames from frame 5.
    static unsigned GoToLine(int line)
    {
        unsigned frame = 5;
        for (int step = 1; step < line; ++step, frame += 15)
            Script::Tap(frame, SDLK_DOWN);
        return frame;
    }
};
}

// Typing dominates the run: "test pack" takes 96 steps and 8 moves, 104 taps of 14 frames, so its
// OK falls on frame 1466 and the creator's on 1709. That is why this test keeps the default limit
// of 5000 where others pass 500.
TEST_F(PackManagerTest, CreatingAPackThroughTheTextEntrySelectsIt)
{
    Script::Tap(5, KeyOk);  // Create New Levelpack
    unsigned frame = TypeWord(10, "test pack");
    Script::Tap(frame, KeyOk);
    frame = TypeWord(frame + 5, "me");
    Script::Tap(frame, KeyOk);
    Script::Tap(frame + 20, KeyBack);
    RunManager();
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
    ASSERT_TRUE(fs::is_directory("levelpacks/test_pack"));
    EXPECT_EQ(ReadTextFile("levelpacks/test_pack/credits.dat"), "[Credits]\nCreator='me'\n");
    EXPECT_EQ(PackCount, 2);
    // The typed space stays in the display name and becomes an underscore in the directory name.
    EXPECT_STREQ(CurrentPackName, "test pack");
    EXPECT_STREQ(CurrentPackDir, "test_pack");
    EXPECT_STREQ(PackNames[SelectedPack], "test pack");
}

// Cancel on either entry must leave both the disk and the selection as they were. With the name
// given, "ab" is confirmed at frame 38 and "cd" is cancelled at 127; otherwise Cancel falls on
// frame 38.
TEST_F(PackManagerTest, CancellingAnEntryCreatesNothing)
{
    struct Case {
        const char* Name;
        bool NameGiven;  // OK on the name entry, then Cancel on the creator's
    };
    const Case cases[] = {{"the creator entry cancelled", true}, {"the name entry cancelled", false}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        Script::Clear();
        Script::Tap(5, KeyOk);
        unsigned frame = TypeWord(10, "ab");
        if (item.NameGiven) {
            Script::Tap(frame, KeyOk);
            frame = TypeWord(frame + 5, "cd");
        }
        Script::Tap(frame, KeyCancel);
        Script::Tap(frame + 20, KeyBack);
        RunManager();
        EXPECT_EQ(CurrentScreen, StateTitleMenu);
        EXPECT_FALSE(fs::exists("levelpacks/ab"));
        EXPECT_EQ(PackCount, 1);
        EXPECT_STREQ(CurrentPackName, "Green Hills");
    }
}

// The refusal comes right after the name is confirmed, so no creator is typed: the next OK goes to
// the message, and Go back then reaches the manager again.
TEST_F(PackManagerTest, APackWhoseProgressWouldOverwriteTheSettingsIsRefused)
{
    Script::Tap(5, KeyOk);
    unsigned frame = TypeWord(10, "settings");
    Script::Tap(frame, KeyOk);
    Script::Tap(frame + 10, KeyOk);  // closes the message
    Script::Tap(frame + 30, KeyBack);
    RunManager();
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
    EXPECT_STREQ(LastDialogText(),
        "A levelpack can not be named \"settings\"!\nIts progress would overwrite the\ngame's settings file.\n"
        "Please choose another name.\n\nPress 'A' to continue");
    EXPECT_EQ(SoundPlays[SoundError], 1u);
    EXPECT_FALSE(fs::exists("levelpacks/settings"));
    EXPECT_EQ(PackCount, 1);
}

// The cases build on each other. The cancelled one leaves Alpha in place, the confirmed one
// removes it, and so the last finds Green Hills alone and ends with no pack and an empty current
// name.
TEST_F(PackManagerTest, DeletingAPackAsksFirst)
{
    struct Case {
        const char* Name;
        bool SecondPack;  // an "Alpha" pack beside the shipped one, selected
        int Answer;
        int PacksAfter;
        const char* CurrentAfter;
    };
    const Case cases[] = {
        {"cancelled", true, KeyCancel, 2, "Alpha"},
        {"confirmed", true, KeyOk, 1, "Green Hills"},
        {"the last pack", false, KeyOk, 0, ""},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        if (item.SecondPack)
            MakePack("Alpha", 2);
        // This file lies beside the levelpacks directory and carries the pack's directory name; it
        // has to go with a deleted pack and survive a cancelled deletion.
        const std::string kept = item.SecondPack ? "Alpha.unsaved" : "Green_Hills.unsaved";
        WriteTextFile(kept, "Kept");
        ScanLevelPacks();
        const char* doomed = item.SecondPack ? "Alpha" : "Green Hills";
        SelectPack(PackIndex(doomed));
        // The counter adds up over runs, so it is reset to let each case expect exactly one sound.
        SoundPlays[SoundSelect] = 0;
        Script::Clear();
        unsigned frame = GoToLine(3);
        Script::Tap(frame, KeyOk);
        Script::Tap(frame + 5, item.Answer);
        Script::Tap(frame + 20, KeyBack);
        RunManager(500);
        EXPECT_EQ(CurrentScreen, StateTitleMenu);
        EXPECT_EQ(std::string(LastDialogText()), std::string("do you want to delete the selected level pack:\n\"")
            + doomed + "\"\nAll Levels in Levelpack will be deleted !!!\n\nPress A to Delete, X to Cancel");
        EXPECT_EQ(SoundPlays[SoundSelect], 1u);
        EXPECT_EQ(PackCount, item.PacksAfter);
        EXPECT_STREQ(CurrentPackName, item.CurrentAfter);
        EXPECT_EQ(fs::exists(item.SecondPack ? "levelpacks/Alpha" : "levelpacks/Green_Hills"),
            item.Answer == KeyCancel);
        EXPECT_EQ(fs::exists(kept), item.Answer == KeyCancel);
        // Clears what the cancelled case left; after a deletion the file is already gone and the
        // call does nothing.
        fs::remove(kept);
    }
}

TEST_F(PackManagerTest, LoadingThePackOpensItsStageSelectForEditing)
{
    // The mode, level and world start out different from the expected results, so the checks below
    // prove that loading changed them.
    EditorMode = false;
    SelectedLevel = 2;
    WorldParts.Add(CreatePart(TypePlayer, 3, 3));
    unsigned frame = GoToLine(2);
    Script::Tap(frame, KeyOk);
    Script::Quit(frame + 20);
    CurrentScreen = StatePackManager;
    Script::Start(500);
    // The full loop runs here, not RunManager, because the test follows the switch to the next
    // screen; the quit 20 frames after OK ends it.
    RunScreenLoop();
    EXPECT_TRUE(EditorMode);
    EXPECT_EQ(SelectedLevel, 0);
    EXPECT_EQ(LevelCount, ShippedLevelCount("Green_Hills"));
    EXPECT_EQ(SoundPlays[SoundSelect], 1u);
    EXPECT_EQ(WorldParts.ItemCount, 0) << "the new-level slot shows an empty level";
    char status[256];
    FormatStageStatus(status, sizeof status);
    EXPECT_EQ(std::string(status),
        "Level Pack: Green Hills -> " + std::to_string(ShippedLevelCount("Green_Hills")) + " Levels - (A) Create New Level");
}

TEST_F(PackManagerTest, PackLineChangesThePackWithoutWrapping)
{
    struct Case {
        const char* Name;
        int Start;
        int Line;
        int Key;
        int Presses;
        int Expected;
    };
    const Case cases[] = {
        {"left on the first pack", 0, 4, SDLK_LEFT, 1, 0},
        {"right on the last pack", 2, 4, SDLK_RIGHT, 1, 2},
        {"right three times from the first", 0, 4, SDLK_RIGHT, 3, 2},
        {"left from the middle", 1, 4, SDLK_LEFT, 1, 0},
        {"right on another line", 1, 1, SDLK_RIGHT, 1, 1},
    };
    MakePack("Alpha", 1);
    MakePack("Beta", 1);
    ScanLevelPacks();
    ASSERT_EQ(PackCount, 3);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        SelectPack(item.Start);
        Script::Clear();
        unsigned frame = GoToLine(item.Line);
        for (int press = 0; press < item.Presses; ++press, frame += 15)
            Script::Tap(frame, item.Key);
        if (item.Line == 4)
            Script::Tap(frame + 5, KeyOk);  // the pack line itself does nothing
        Script::Tap(frame + 10, KeyBack);
        RunManager(500);
        EXPECT_EQ(CurrentScreen, StateTitleMenu);
        EXPECT_EQ(SelectedPack, item.Expected);
        EXPECT_STREQ(CurrentPackName, PackNames[item.Expected]);
    }
    // Not reset between cases, so this covers all five runs: changing packs plays no select sound.
    EXPECT_EQ(SoundPlays[SoundSelect], 0u);
}

TEST_F(PackManagerTest, LeavingForTheTitleMenuOrQuitting)
{
    struct Case {
        const char* Name;
        void (*Input)();
        ScreenState Next;
        unsigned SelectSounds;
    };
    const Case cases[] = {
        {"go back", [] { Script::Tap(5, KeyBack); }, StateTitleMenu, 0},
        {"the Main Menu line", [] { Script::Tap(GoToLine(5), KeyOk); }, StateTitleMenu, 1},
        {"window close", [] { Script::Quit(5); }, StateQuit, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        SoundPlays[SoundSelect] = 0;
        Script::Clear();
        item.Input();
        RunManager(500);
        EXPECT_EQ(CurrentScreen, item.Next);
        EXPECT_EQ(SoundPlays[SoundSelect], item.SelectSounds);
    }
}

TEST_F(PackManagerTest, WithoutPacksLoadAndDeleteDoNothing)
{
    fs::remove_all("levelpacks/Green_Hills");
    ScanLevelPacks();
    ASSERT_EQ(PackCount, 0);
    for (int line = 2; line <= 3; ++line) {
        SCOPED_TRACE(line);
        Script::Clear();
        unsigned frame = GoToLine(line);
        Script::Tap(frame, KeyOk);
        // A question would swallow the Go back press and end only at the frame limit.
        Script::Tap(frame + 20, KeyBack);
        EXPECT_EQ(RunManager(500), frame + 21);
        EXPECT_EQ(CurrentScreen, StateTitleMenu);
        EXPECT_EQ(SoundPlays[SoundSelect], 0u);
        EXPECT_EQ(PackCount, 0);
    }
}
