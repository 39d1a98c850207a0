// The play screen driven by scripted keys and pad buttons on the virtual clock.
#include "Harness.h"

#include "LevelText.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "audio/Sound.h"
#include "editor/TestLevel.h"
#include "packs/Packs.h"
#include "play/Hint.h"
#include "packs/Progress.h"
#include "screens/PackScreens.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "ui/LevelView.h"
#include "world/Box.h"
#include "world/PartKinds.h"
#include "world/Player.h"
#include "world/PartList.h"
#include "world/PlayRules.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Builds a level file from a text map ('@' player, 'B' box, 'D' exit, '#' floor).
void SaveMap(const std::string& path, const std::string& map, const std::vector<SLevelCell>& extra = {})
{
    SLevelText level;
    std::string error;
    ASSERT_TRUE(ParseLevelText("map:\n" + map, level, error)) << error;
    CWorldPartList list;
    for (const SLevelCell& cell : level.Cells)
        list.Add(CreatePart(cell.Type, cell.X, cell.Y));
    for (const SLevelCell& cell : extra)
        list.Add(CreatePart(cell.Type, cell.X, cell.Y));
    ASSERT_TRUE(list.Save(path.c_str()));
}

CPlayer* ThePlayer()
{
    return static_cast<CPlayer*>(WorldParts.FirstOfType(TypePlayer));
}

int PlayerCount()
{
    int count = 0;
    for (int i = 0; i < WorldParts.ItemCount; ++i)
        count += WorldParts.Items[i]->Type == TypePlayer ? 1 : 0;
    return count;
}

void PushKey(int key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    SDL_PushEvent(&event);
}

// Plays a recorded solution as the simulator does: each action is pressed for one frame
// once the player and the boxes are at rest; then Select is pressed until a dialog closes.
struct SSolutionDriver {
    std::string Actions;
    size_t Next = 0;
    int HeldKey = 0;
    bool Entered = false;
} Driver;

int KeyOfAction(char action)
{
    switch (action) {
    case 'L':
        return SDLK_LEFT;
    case 'R':
        return SDLK_RIGHT;
    case 'J':
        return SDLK_LALT;
    default:
        return SDLK_SPACE;
    }
}

void DriveSolution(unsigned)
{
    if (CurrentScreen != StatePlay)
        return;
    // A key pushed now would reach the play screen's entry frame, which runs no input tick.
    if (!Driver.Entered) {
        Driver.Entered = true;
        return;
    }
    if (Driver.HeldKey) {
        PushKey(Driver.HeldKey, false);
        Driver.HeldKey = 0;
        return;
    }
    if (Driver.Next < Driver.Actions.size()) {
        if (ThePlayer() && ActionGateOpen(WorldParts, ThePlayer())) {
            Driver.HeldKey = KeyOfAction(Driver.Actions[Driver.Next++]);
            PushKey(Driver.HeldKey, true);
        }
        return;
    }
    Driver.HeldKey = SDLK_LCTRL;
    PushKey(SDLK_LCTRL, true);
}

// The view's left pixel and the player's pixel, for the tests that watch motion: entry n holds
// them after frame n - 1 (entry 0 before the first frame).
std::vector<int> ViewLefts;
std::vector<int> PlayerPixels;
void RecordMotion(unsigned)
{
    ViewLefts.push_back(Camera.PixelLeft);
    PlayerPixels.push_back(ThePlayer() ? ThePlayer()->PixelX : -1);
}

// The level the progress file of Tiny_Pack holds (0: no file) at the first frame the awaited
// message shows; -1 until it shows.
const char* AwaitedText = "";
int SavedWhileShown = -1;
void RecordSavedWhileShown(unsigned)
{
    if (SavedWhileShown >= 0 || std::string(LastDialogText()) != AwaitedText)
        return;
    const std::string record = fs::exists("Tiny_Pack.dat") ? ReadTextFile("Tiny_Pack.dat") : "";
    SavedWhileShown = record.size() == static_cast<size_t>(ProgressFileSize)
        ? DecodeProgress("Tiny_Pack", reinterpret_cast<const unsigned char*>(record.data()))
        : 0;
}

class PlayScreenTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        EditorMode = false;
        ViewLefts.clear();
        PlayerPixels.clear();
    }
    // A pack of the given level maps, made current.
    void MakePack(const std::string& dir, const std::vector<std::string>& maps)
    {
        fs::create_directories("levelpacks/" + dir);
        for (size_t n = 1; n <= maps.size(); ++n)
            SaveMap("levelpacks/" + dir + "/level" + std::to_string(n) + ".lev", maps[n - 1]);
        ScanLevelPacks();
        Choose(dir);
    }
    void Choose(const std::string& dir)
    {
        for (int index = 0; index < PackCount; ++index) {
            SelectPack(index);
            if (dir == CurrentPackDir)
                break;
        }
        ASSERT_EQ(dir, CurrentPackDir);
        CountLevels();
    }
    // Loads level n of the current pack, as the stage select screen leaves it, and plays it.
    ScreenState Play(int level, unsigned limit = 2000)
    {
        SelectedLevel = level;
        EXPECT_TRUE(WorldParts.Load(LevelFilePath(level)));
        CurrentScreen = StatePlay;
        Script::Start(limit);
        RunScreen(StatePlay);
        return CurrentScreen;
    }
};

// A floor with the player one cell left of the exit: holding Right solves it in 8 frames.
const char* const OneStepLevel =
    "........\n"
    ".@D.....\n"
    "########\n";
}

TEST_F(PlayScreenTest, StarterLevelSolvedThroughInputUnlocksTheNextLevel)
{
    Choose("Green_Hills");
    ASSERT_EQ(LevelCount, ShippedLevelCount("Green_Hills"));
    ASSERT_GE(LevelCount, 2);
    SLevelText level;
    std::string error;
    ASSERT_TRUE(ParseLevelText(ReadTextFile(STACKWIT_SOURCE_DIR "/data/levelpacks/Green_Hills/level1.txt"), level,
        error))
        << error;
    Driver = SSolutionDriver();
    Driver.Actions = level.Solution;
    UnlockedLevel = 1;
    SelectedLevel = 1;
    CurrentScreen = StateStageSelect;
    Script::Tap(2, SDLK_LCTRL);
    Script::OnFrame(DriveSolution);
    Script::Start(3000);
    RunScreen(StateStageSelect);
    ASSERT_EQ(CurrentScreen, StatePlay);
    RunScreen(StatePlay);

    EXPECT_EQ(CurrentScreen, StateStageSelect);
    EXPECT_EQ(std::string(LastDialogText()),
        "Congratulations !\nYou Succesfully Solved Level 1/" + std::to_string(LevelCount) + "\nin "
            + std::to_string(level.Solution.size()) + " actions - par " + std::to_string(level.Solution.size())
            + "\nThe next level has now been unlocked!\n\nPress (A) to continue");
    // Each action the recording plays counts one, and the count is the level's best.
    EXPECT_EQ(PlayMoveCount(), static_cast<int>(level.Solution.size()));
    EXPECT_EQ(ReadTextFile("Green_Hills.best"), "1 " + std::to_string(level.Solution.size()) + "\n");
    EXPECT_EQ(SoundPlays[SoundStageEnd], 1u);
    EXPECT_EQ(UnlockedLevel, 2);
    EXPECT_EQ(SelectedLevel, 2);
    std::string record = ReadTextFile("Green_Hills.dat");
    ASSERT_EQ(record.size(), static_cast<size_t>(ProgressFileSize));
    EXPECT_EQ(DecodeProgress("Green_Hills", reinterpret_cast<const unsigned char*>(record.data())), 2);
}

TEST_F(PlayScreenTest, SolvedPackLevelsTellTheirCaseAndMoveOn)
{
    struct Case {
        const char* Name;
        int Selected, Unlocked;
        const char* Text;
        ScreenState Next;
        int SelectedAfter, UnlockedAfter;
        int Saved;  // the level the progress file holds, 0 when none is written
    };
    const Case cases[] = {
        {"newest, not the last", 3, 3,
            "Congratulations !\nYou Succesfully Solved Level 3/5\nin 1 action\nThe next level has now been unlocked!\n\n"
            "Press (A) to continue",
            StateStageSelect, 4, 4, 4},
        {"newest and last", 5, 5,
            "Congratulations !\nYou Succesfully Solved Level 5/5\nin 1 action\nlevelpack Tiny Pack\nis now finished, try out "
            "another one!\nPress (A) to continue",
            StateTitleMenu, 5, 5, 0},
        {"an earlier level", 2, 4,
            "Congratulations !\nYou Succesfully Solved Level 2/5\nin 1 action\n\nPress (A) to continue", StateStageSelect, 2, 4,
            0},
    };
    MakePack("Tiny_Pack", {OneStepLevel, OneStepLevel, OneStepLevel, OneStepLevel, OneStepLevel});
    for (const Case& item : cases) {
        fs::remove("Tiny_Pack.dat");
        SoundPlays[SoundStageEnd] = 0;
        UnlockedLevel = item.Unlocked;
        Script::Clear();
        Script::Key(0, SDLK_RIGHT, true);
        // The message shows once the walk has ended (frame 8) and the pause has passed.
        Script::Tap(30, SDLK_LCTRL);
        AwaitedText = item.Text;
        SavedWhileShown = -1;
        Script::OnFrame(RecordSavedWhileShown);
        EXPECT_EQ(Play(item.Selected), item.Next) << item.Name;
        EXPECT_EQ(Script::Frame(), 31u) << item.Name;
        EXPECT_STREQ(LastDialogText(), item.Text) << item.Name;
        // A power loss while the message shows keeps what it says.
        EXPECT_EQ(SavedWhileShown, item.Saved) << item.Name;
        EXPECT_EQ(SoundPlays[SoundStageEnd], 1u) << item.Name;
        EXPECT_EQ(SelectedLevel, item.SelectedAfter) << item.Name;
        EXPECT_EQ(UnlockedLevel, item.UnlockedAfter) << item.Name;
        EXPECT_EQ(fs::exists("Tiny_Pack.dat"), item.Saved != 0) << item.Name;
        EXPECT_NE(ReadTextFile("Tiny_Pack.best").find(std::to_string(item.Selected) + " 1\n"), std::string::npos)
            << item.Name;
        if (item.Saved) {
            std::string record = ReadTextFile("Tiny_Pack.dat");
            ASSERT_EQ(record.size(), static_cast<size_t>(ProgressFileSize)) << item.Name;
            EXPECT_EQ(DecodeProgress("Tiny_Pack", reinterpret_cast<const unsigned char*>(record.data())),
                item.Saved)
                << item.Name;
        }
    }
}

TEST_F(PlayScreenTest, TestPlayAsksAndPlaysAgainFromTheHeldLevel)
{
    // The editor's level is in the part list; the held copy has the exit one cell further away,
    // so the second solve ends on (3, 1) only when play again started from the copy.
    SaveMap("level.lev", OneStepLevel);
    SaveMap("held.lev",
        "........\n"
        ".@.D....\n"
        "########\n");
    ASSERT_TRUE(WorldParts.Load("held.lev"));
    HoldTestLevel(WorldParts);
    ASSERT_TRUE(WorldParts.Load("level.lev"));
    EditorMode = true;
    Script::Key(0, SDLK_RIGHT, true);
    Script::Tap(20, SDLK_SPACE);  // play again; the answer clears the held Right
    Script::Key(25, SDLK_RIGHT, true);
    Script::Tap(60, SDLK_LCTRL);  // back to the editor
    CurrentScreen = StatePlay;
    Script::Start(2000);
    RunScreen(StatePlay);

    EXPECT_EQ(CurrentScreen, StateLevelEditor);
    EXPECT_EQ(Script::Frame(), 61u);
    EXPECT_STREQ(LastDialogText(),
        "Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\nlevel editor ?\n"
        "(A) Leveleditor (X) Play Again");
    EXPECT_EQ(SoundPlays[SoundStageEnd], 2u);
    // Test play keeps no best count for any pack.
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".best") << entry.path();
    ASSERT_NE(ThePlayer(), nullptr);
    EXPECT_EQ(ThePlayer()->X, 3);
    EXPECT_EQ(ThePlayer()->Y, 1);
    EXPECT_TRUE(TestLevelHeld()) << "the editor takes it back";
    ReleaseTestLevel();
}

TEST_F(PlayScreenTest, BackAndRestartInPackPlayAndTestPlay)
{
    struct Case {
        const char* Name;
        bool Editor;
        int Key;
        ScreenState Next;
        unsigned Frames;
        int PlayerColumn;
        int Count;  // the actions counted at the end: a restart starts the count again
    };
    const Case cases[] = {
        {"back, pack play", false, SDLK_ESCAPE, StateStageSelect, 21, 2, 1},
        {"back, test play does nothing", true, SDLK_ESCAPE, StateQuit, 41, 2, 1},
        {"restart, pack play reloads the level", false, SDLK_RETURN, StateQuit, 41, 1, 0},
        {"restart, test play returns to the editor", true, SDLK_RETURN, StateLevelEditor, 21, 2, 1},
    };
    const char* const noExit =
        "........\n"
        ".@......\n"
        "########\n";
    MakePack("Walk", {noExit});
    for (const Case& item : cases) {
        EditorMode = item.Editor;
        Script::Clear();
        Script::Tap(0, SDLK_RIGHT, 9);  // one cell to the right
        Script::Tap(20, item.Key);
        Script::Quit(40);
        EXPECT_EQ(Play(1), item.Next) << item.Name;
        EXPECT_EQ(Script::Frame(), item.Frames) << item.Name;
        ASSERT_EQ(PlayerCount(), 1) << item.Name;
        EXPECT_EQ(ThePlayer()->X, item.PlayerColumn) << item.Name;
        EXPECT_FALSE(ThePlayer()->IsMoving) << item.Name;
        EXPECT_EQ(PlayMoveCount(), item.Count) << item.Name;
    }
}

TEST_F(PlayScreenTest, WalkingHoldsBackRestartUntilItsCountdownRunsOut)
{
    struct Case {
        const char* Name;
        unsigned RestartFrame;
        int PlayerColumn;
    };
    // Right is held in frames 0..12 and walks two cells from column 1; Right set the countdown
    // at frame 0, so a restart is examined again only from frame 13 on.
    const Case cases[] = {
        {"pressed during the countdown: lost", 5, 3},
        {"held until the countdown ran out", 13, 1},
    };
    MakePack("Walk", {"........\n"
                      ".@......\n"
                      "########\n"});
    for (const Case& item : cases) {
        Script::Clear();
        Script::Tap(0, SDLK_RIGHT, 13);
        Script::Tap(item.RestartFrame, SDLK_RETURN);
        Script::Quit(40);
        EXPECT_EQ(Play(1), StateQuit) << item.Name;
        EXPECT_EQ(ThePlayer()->X, item.PlayerColumn) << item.Name;
    }
}

TEST_F(PlayScreenTest, OnlyTheJumpInputsJump)
{
    struct Case {
        const char* Name;
        int Key;       // 0: a pad button
        int Joystick;
        int Button;
        bool Jumps;
    };
    const Case cases[] = {
        {"Jump key", SDLK_LALT, 0, 0, true},
        {"Up key", SDLK_UP, 0, 0, true},
        {"Select key does not jump", SDLK_LCTRL, 0, 0, false},
        {"built-in Select button", 0, 0, 12, true},
        {"built-in Jump button", 0, 0, 13, true},
        {"built-in Up button does not jump", 0, 0, 0, false},
        {"external pad Select button", 0, 1, 0, true},
        {"external pad Jump button", 0, 1, 1, true},
    };
    // Facing left with a step in front: a jump ends one cell up and one cell left.
    MakePack("Step", {"........\n"
                      "..#@....\n"
                      "########\n"});
    for (const Case& item : cases) {
        Script::Clear();
        if (item.Key)
            Script::Tap(1, item.Key);
        else
            Script::TapJoy(1, item.Joystick, item.Button);
        Script::Quit(30);
        Play(1);
        ASSERT_NE(ThePlayer(), nullptr) << item.Name;
        EXPECT_EQ(ThePlayer()->X, item.Jumps ? 2 : 3) << item.Name;
        EXPECT_EQ(ThePlayer()->Y, item.Jumps ? 0 : 1) << item.Name;
    }
}

TEST_F(PlayScreenTest, LookAroundBlocksThePlayerAndScrollsUntilReleased)
{
    // 39 x 15 cells: room to scroll sideways. The box on the player's left could be picked up
    // or climbed, the way to the right is free.
    std::string map(40 * 15, '.');
    for (int row = 0; row < 15; ++row)
        map[row * 40 + 39] = '\n';
    map[0] = '#';
    for (int column = 0; column < 39; ++column)
        map[14 * 40 + column] = '#';
    map[13 * 40 + 14] = 'B';
    map[13 * 40 + 15] = '@';
    MakePack("Wide", {map});
    // (A pick-up with look around held opens the key legend instead: the legend's tests.)
    Script::Key(0, SDLK_LSHIFT, true);
    for (int key : {SDLK_RIGHT, SDLK_LALT})
        Script::Tap(2, key, 20);
    Script::Key(30, SDLK_LSHIFT, false);
    Script::Quit(40);
    Script::OnFrame(RecordMotion);
    Play(1);

    // The player stays put and the box stays on the floor.
    CPlayer* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->X, 15);
    EXPECT_EQ(player->Y, 13);
    EXPECT_EQ(player->Facing, 0);
    for (int pixel : PlayerPixels)
        EXPECT_EQ(pixel, 15 * TileWidth);
    const CBox* box = static_cast<const CBox*>(WorldParts.FirstOfType(TypeBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Y, 13);
    EXPECT_FALSE(box->Carried);
    // Two pixels per frame while Right is held with look around, back around the player on release.
    ASSERT_GE(ViewLefts.size(), 35u);
    const int centred = ViewLefts[1];
    EXPECT_EQ(centred, 6 * TileWidth);
    EXPECT_EQ(ViewLefts[22] - centred, 40);
    EXPECT_EQ(ViewLefts[30] - centred, 40);
    EXPECT_EQ(ViewLefts[31], centred);
}

TEST_F(PlayScreenTest, ReleasingLookAroundLetsAHeldWalkGoOn)
{
    MakePack("Walk", {"........\n"
                      ".@......\n"
                      "########\n"});
    Script::Key(0, SDLK_LSHIFT, true);
    Script::Tap(2, SDLK_RIGHT, 20);
    Script::Key(10, SDLK_LSHIFT, false);
    Script::Quit(40);
    Play(1);
    // Right is held in frames 2..21 but walks only from frame 10 on: two cells.
    ASSERT_NE(ThePlayer(), nullptr);
    EXPECT_EQ(ThePlayer()->X, 3);
}

TEST_F(PlayScreenTest, RisingBoxBlocksJumpWalkAndDrop)
{
    struct Case {
        const char* Name;
        int Key;
        unsigned Release;
        int PlayerX, PlayerY;
        int BoxX, BoxY;
        bool Carried;
    };
    // Space at frame 1 lifts the box: it rises in frames 1..9, waits a frame with its second move
    // queued, and slides onto the head in frames 10..18. Each key is held from frame 2: released
    // at frame 19 it does nothing, held one frame longer it acts.
    const Case cases[] = {
        {"jump, released in time", SDLK_LALT, 19, 2, 2, 2, 1, true},
        {"jump, held on", SDLK_LALT, 20, 1, 2, 1, 1, true},
        {"walk, released in time", SDLK_RIGHT, 19, 2, 2, 2, 1, true},
        {"walk, held on", SDLK_RIGHT, 20, 3, 2, 3, 1, true},
        {"drop, released in time", SDLK_SPACE, 19, 2, 2, 2, 1, true},
        {"drop, held on", SDLK_SPACE, 20, 2, 2, 1, 2, false},
    };
    // An eraser part under the box in front lets the player climb there once the box has gone
    // up; the climb ends over the eraser, so the player and its box drop back one cell.
    MakePack("Lift", {});
    SaveMap(LevelFilePath(1),
        "....\n"
        "....\n"
        ".B@.\n"
        "####\n",
        {{TypeEmpty, 1, 2}});
    CountLevels();
    for (const Case& item : cases) {
        Script::Clear();
        Script::Key(1, SDLK_SPACE, true);
        if (item.Key != SDLK_SPACE)
            Script::Key(2, SDLK_SPACE, false);
        Script::Key(2, item.Key, true);
        Script::Key(item.Release, item.Key, false);
        Script::Quit(60);
        Play(1);
        CPlayer* player = ThePlayer();
        const CBox* box = static_cast<const CBox*>(WorldParts.FirstOfType(TypeBox));
        ASSERT_TRUE(player && box) << item.Name;
        EXPECT_EQ(player->X, item.PlayerX) << item.Name;
        EXPECT_EQ(player->Y, item.PlayerY) << item.Name;
        EXPECT_EQ(box->X, item.BoxX) << item.Name;
        EXPECT_EQ(box->Y, item.BoxY) << item.Name;
        EXPECT_EQ(box->Carried, item.Carried) << item.Name;
    }
}

TEST_F(PlayScreenTest, HoldingLeftWalksOneCellEveryEightFrames)
{
    MakePack("Walk", {"....................\n"
                      "..........@.........\n"
                      "####################\n"});
    Script::Key(0, SDLK_LEFT, true);
    Script::Key(33, SDLK_LEFT, false);
    Script::Quit(45);
    Script::OnFrame(RecordMotion);
    Play(1);
    // The entry frame runs no input tick; from frame 1 on the player steps 2 pixels every frame.
    ASSERT_GE(PlayerPixels.size(), 46u);
    for (unsigned frame = 1; frame <= 44; ++frame) {
        const int walked = frame <= 32 ? static_cast<int>(frame) : 32;
        EXPECT_EQ(PlayerPixels[frame + 1], 10 * TileWidth - 2 * walked) << "after frame " << frame;
    }
    EXPECT_EQ(ThePlayer()->X, 6);
}

TEST_F(PlayScreenTest, LevelWithoutPlayerGetsOneAndRestartFetchesItAnew)
{
    MakePack("Empty", {"........\n"
                       "########\n"});
    Script::Tap(2, SDLK_RIGHT, 8);
    Script::Tap(20, SDLK_RETURN);
    Script::Tap(35, SDLK_RIGHT, 8);
    Script::Quit(60);
    EXPECT_EQ(Play(1), StateQuit);
    // Each run of the level got a new player at (0, 0), and the one after the restart walked.
    ASSERT_EQ(PlayerCount(), 1);
    EXPECT_EQ(ThePlayer()->X, 1);
    EXPECT_EQ(ThePlayer()->Y, 0);
}

namespace {
// The move count and the player's column before each frame.
std::vector<int> Counts;
std::vector<int> Columns;
void RecordCount(unsigned)
{
    Counts.push_back(PlayMoveCount());
    Columns.push_back(ThePlayer() ? ThePlayer()->X : -1);
}
}

TEST_F(PlayScreenTest, UndoTakesBackStepsAndRestartsAndTheCountFollows)
{
    MakePack("Walk", {"..........\n"
                      ".@........\n"
                      "##########\n"});
    struct Case {
        const char* Name;
        std::vector<std::pair<unsigned, int>> Taps;  // frame, key; Right held 4 frames, one step
        unsigned HeldUndoFrom, HeldUndoFrames;       // U held
        std::vector<int> CountsSeen;                 // each count in turn, repeats merged
        int Column;
    };
    const Case cases[] = {
        {"three steps, U held undoes them one a repeat", {{1, SDLK_RIGHT}, {20, SDLK_RIGHT}, {40, SDLK_RIGHT}}, 60,
            30, {0, 1, 2, 3, 2, 1, 0}, 1},
        {"a restart is one step back",
            {{1, SDLK_RIGHT}, {20, SDLK_RIGHT}, {40, SDLK_RETURN}, {60, SDLK_u}, {80, SDLK_u}}, 0, 0,
            {0, 1, 2, 0, 2, 1}, 2},
        {"undo with nothing to undo", {{1, SDLK_u}, {20, SDLK_RIGHT}}, 0, 0, {0, 1}, 2},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        Script::Clear();
        Counts.clear();
        Columns.clear();
        for (const auto& [frame, key] : item.Taps)
            Script::Tap(frame, key, key == SDLK_RIGHT ? 4 : 1);
        if (item.HeldUndoFrames)
            Script::Tap(item.HeldUndoFrom, SDLK_u, item.HeldUndoFrames);
        Script::OnFrame(RecordCount);
        Script::Quit(110);
        EXPECT_EQ(Play(1), StateQuit);
        std::vector<int> seen;
        std::vector<size_t> changedAt;
        // Before frame 1 the play screen has not yet been entered: the count is the last attempt's.
        for (size_t frame = 1; frame < Counts.size(); ++frame)
            if (seen.empty() || seen.back() != Counts[frame]) {
                seen.push_back(Counts[frame]);
                changedAt.push_back(frame);
            }
        EXPECT_EQ(seen, item.CountsSeen);
        EXPECT_EQ(PlayMoveCount(), item.CountsSeen.back());
        EXPECT_EQ(ThePlayer()->X, item.Column);
        if (item.HeldUndoFrames) {
            for (size_t i = 5; i < changedAt.size(); ++i)
                EXPECT_EQ(changedAt[i] - changedAt[i - 1], 13u) << "a held undo repeats at the menu rate";
        }
        // Undo never touches progress.
        EXPECT_FALSE(fs::exists("Walk.dat"));
    }
}

// The note per frame (entry n after frame n - 1), for the test of a level whose door starts out of view.
std::vector<int> DoorNotes;
void RecordDoorNote(unsigned)
{
    DoorNotes.push_back(PlayDoorNoteFrames());
}

TEST_F(PlayScreenTest, ALevelWhoseDoorStartsOutOfViewSaysSoUntilThePlayerLooksAround)
{
    // The door 30 columns from the player, beyond the 20 of the window; or next to the player.
    const auto floorLevel = [](int doorColumn) {
        std::string map;
        for (int row = 0; row < 3; ++row) {
            std::string line(40, '.');
            if (row == 1) {
                line[1] = '@';
                line[static_cast<size_t>(doorColumn)] = 'D';
            }
            if (row == 2)
                line = std::string(40, '#');
            map += line + "\n";
        }
        return map;
    };
    MakePack("Far", {floorLevel(31), floorLevel(4)});
    const struct {
        const char* Name;
        int Level;
        bool LookAround;
        int FirstFrames, LastFrames;  // the note's frames left after frame 3 and after the last frame
    } cases[] = {
        {"out of view: the note shows its six seconds", 1, false, 6 * 40 - 4, 0},
        {"out of view, looked around: the note goes", 1, true, 6 * 40 - 4, 0},
        {"in view: no note", 2, false, 0, 0},
    };
    for (const auto& c : cases) {
        DoorNotes.clear();
        Script::Clear();
        if (c.LookAround)
            Script::Tap(20, SDLK_LSHIFT, 5);
        Script::Quit(c.LookAround ? 40 : 260);
        Script::OnFrame(RecordDoorNote);
        Play(c.Level);
        ASSERT_GE(DoorNotes.size(), 30u) << c.Name;
        EXPECT_EQ(DoorNotes[4], c.FirstFrames) << c.Name;
        EXPECT_EQ(DoorNotes.back(), c.LastFrames) << c.Name;
    }
}

// The hint per frame (entry n after frame n - 1): the action shown (0 for none) and the search's status.
std::string HintsShown;
std::vector<int> HintStatuses;
void RecordHint(unsigned)
{
    const char shown = PlayHintShown();
    HintsShown += shown ? shown : '.';
    HintStatuses.push_back(PlayHintStatus());
}

// Pressed once the hint shows the next action over the figure; pressed again it plays it, one
// move like any other; so, press by press, to the door, and the solve is marked as hinted.
TEST_F(PlayScreenTest, TheHintShowsTheNextActionAndPressedAgainPlaysItToTheDoor)
{
    MakePack("Walk", {"..........\n"
                      ".@..D.....\n"
                      "##########\n",
                         "..........\n"
                         ".@....#D..\n"
                         "......#...\n"
                         "##########\n"});
    HintsShown.clear();
    HintStatuses.clear();
    for (unsigned press = 0; press < 6; ++press)
        Script::Tap(10 + press * 20, SDLK_h);
    Script::Tap(140, SDLK_LCTRL);  // closes the solved message
    Script::OnFrame(RecordHint);
    Script::Quit(200);
    Play(1);
    EXPECT_EQ(CurrentScreen, StateStageSelect);
    EXPECT_EQ(PlayMoveCount(), 3);
    // Shown from the press until the next press plays it, three times.
    EXPECT_NE(HintsShown.find("R"), std::string::npos) << HintsShown;
    EXPECT_EQ(HintsShown.substr(12, 8), "RRRRRRRR") << HintsShown;
    EXPECT_EQ(HintsShown[33], '.') << HintsShown;
    EXPECT_EQ(ReadTextFile("Walk.best"), "1 3\n");
    EXPECT_EQ(ReadTextFile("Walk.hints"), "1\n");

    // A door behind a wall two cells high: no way there; the hint says so and shows no action.
    HintsShown.clear();
    HintStatuses.clear();
    Script::Clear();
    Script::Tap(10, SDLK_h);
    Script::OnFrame(RecordHint);
    Script::Quit(40);
    Play(2);
    EXPECT_EQ(HintsShown.find_first_not_of('.'), std::string::npos) << HintsShown;
    EXPECT_EQ(HintStatuses.back(), HintNoWay);
}

// At a shipped level's start the pack's recording answers at once: no frame of search.
TEST_F(PlayScreenTest, AtAShippedLevelsStartTheRecordingAnswersWithoutASearch)
{
    Choose("Craggy_Heights");
    SLevelText level;
    std::string error;
    ASSERT_TRUE(ParseLevelText(ReadTextFile(STACKWIT_SOURCE_DIR "/data/levelpacks/Craggy_Heights/level11.txt"), level,
        error))
        << error;
    HintsShown.clear();
    HintStatuses.clear();
    Script::Tap(40, SDLK_h);
    Script::OnFrame(RecordHint);
    Script::Quit(50);
    Play(11);
    EXPECT_EQ(std::count(HintStatuses.begin(), HintStatuses.end(), HintThinking), 0);
    EXPECT_EQ(HintsShown.back(), level.Solution[0]) << HintsShown;
}
