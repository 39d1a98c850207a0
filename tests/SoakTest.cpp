// Long random play through every screen on the virtual clock: the files the game wrote read back
// in their formats, the edited packs' levels load, and memory stops growing after the first minute.
// STACKWIT_SOAK_FRAMES sets the length (12 000 frames, five minutes of play, unless given).
#include "Harness.h"

#include "app/Clock.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
#include "ui/Dialogs.h"
#include "world/PartList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
#define STACKWIT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACKWIT_UNDER_ASAN 1
#endif
#endif
#ifdef STACKWIT_UNDER_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
constexpr unsigned DefaultFrames = 12000;
constexpr unsigned FramesPerMinute = 60 * FramesPerSecond;
constexpr unsigned SampleEvery = FramesPerSecond;
constexpr long AllowedGrowth = 1024 * 1024;

// The built-in pad's fixed buttons, which no binding can take away, and a few keys.
enum { PadUp = 0, PadLeft = 2, PadDown = 4, PadRight = 6, PadStart = 8, PadBack = 9, PadNextMusic = 10,
    PadNextSkin = 11, PadA = 12, PadB = 13, PadY = 14, PadX = 15, PadVolumeUp = 16, PadVolumeDown = 17 };
constexpr int KeyBase = 1000;  // a press of KeyBase + k is the key k

// A press of one or two inputs held for a number of frames, with its weight among the others.
// A menu gesture (First = MenuLine) goes to a line of a menu instead, one press at a time as a
// player aims for an item: from the line it believes highlighted (from the top when it lost
// track) to Line, then Finish pressed Times times.
struct SGesture {
    int Weight;
    int First, Second;  // -1: none
    unsigned MinFrames, MaxFrames;
    int Line = 0;
    int Finish = 0;
    unsigned Times = 1;
    int Aim = -1;  // the screen a menu line leads to: a new player tries the unseen ones first
};
constexpr int MenuLine = -2;

// What players do on each screen, weighted: mostly walking and jumping in play, moving and
// placing in the editor, and moving through the menus elsewhere; going back and quitting rarely.
const std::vector<SGesture> TitleGestures = {{10, MenuLine, -1, 0, 0, 1, PadA},
    {8, MenuLine, -1, 0, 0, 2, PadA, 1, StateLevelEditor}, {4, MenuLine, -1, 0, 0, 4, PadA, 1, StateCredits},
    {4, MenuLine, -1, 0, 0, 5, PadA, 1, StateKeySetup}, {1, MenuLine, -1, 0, 0, 6, PadA},
    {5, MenuLine, -1, 0, 0, 3, PadRight, 2}, {3, MenuLine, -1, 0, 0, 3, PadLeft, 1}, {2, PadDown, -1, 1, 3},
    {1, PadUp, -1, 1, 3}, {1, PadA, -1, 1, 2}, {1, PadRight, -1, 1, 2}, {1, PadLeft, -1, 1, 2},
    {2, PadNextSkin, -1, 1, 2}, {1, PadVolumeUp, -1, 1, 2}, {1, PadVolumeDown, -1, 1, 2}, {1, PadBack, -1, 1, 2},
    {1, KeyBase + SDLK_DOWN, -1, 1, 3}, {1, KeyBase + SDLK_LCTRL, -1, 1, 2}};
const std::vector<SGesture> PlayGestures = {{30, PadRight, -1, 8, 60}, {26, PadLeft, -1, 8, 60},
    {14, PadB, -1, 1, 4}, {8, PadRight, PadB, 8, 30}, {6, PadLeft, PadA, 8, 30}, {12, PadX, -1, 1, 3},
    {4, PadY, PadRight, 10, 50}, {3, PadY, PadUp, 10, 40}, {2, PadY, -1, 5, 20}, {3, PadStart, -1, 1, 2},
    {3, PadNextSkin, -1, 1, 2}, {3, PadNextMusic, -1, 1, 2}, {2, PadVolumeUp, -1, 1, 2},
    {2, PadVolumeDown, -1, 1, 2}, {2, PadBack, -1, 1, 2}, {3, PadA, -1, 1, 2},
    {4, KeyBase + SDLK_RIGHT, -1, 8, 40}, {3, KeyBase + SDLK_LALT, -1, 1, 3}};
const std::vector<SGesture> StageGestures = {{20, PadRight, -1, 1, 2}, {12, PadLeft, -1, 1, 2},
    {4, PadNextMusic, -1, 1, 2}, {3, PadNextSkin, -1, 1, 2}, {18, PadA, -1, 1, 2}, {3, PadX, -1, 1, 2},
    {2, PadY, -1, 1, 2}, {4, PadBack, -1, 1, 2}, {1, PadVolumeUp, -1, 1, 2}};
const std::vector<SGesture> EditorGestures = {{16, PadRight, -1, 1, 24}, {14, PadLeft, -1, 1, 24},
    {12, PadDown, -1, 1, 24}, {12, PadUp, -1, 1, 24}, {16, PadA, -1, 1, 3}, {8, PadA, PadRight, 8, 40},
    {6, PadNextMusic, -1, 1, 2}, {4, PadNextSkin, -1, 1, 2}, {5, PadStart, -1, 1, 2}, {3, PadB, -1, 1, 2},
    {2, PadY, -1, 1, 2}, {3, PadX, -1, 1, 2}, {4, PadBack, -1, 1, 2}, {1, PadVolumeDown, -1, 1, 2},
    {2, KeyBase + SDLK_LCTRL, KeyBase + SDLK_DOWN, 8, 30}};
const std::vector<SGesture> PackGestures = {{14, MenuLine, -1, 0, 0, 2, PadA}, {3, MenuLine, -1, 0, 0, 1, PadA},
    {1, MenuLine, -1, 0, 0, 3, PadA}, {2, MenuLine, -1, 0, 0, 5, PadA}, {3, MenuLine, -1, 0, 0, 4, PadRight, 2},
    {2, MenuLine, -1, 0, 0, 4, PadLeft, 1}, {10, PadDown, -1, 1, 3}, {8, PadUp, -1, 1, 3}, {8, PadA, -1, 1, 2},
    {6, PadRight, -1, 1, 2}, {5, PadLeft, -1, 1, 2}, {4, PadX, -1, 1, 2}, {1, PadBack, -1, 1, 2},
    {2, PadNextMusic, PadRight, 1, 20}, {1, PadNextSkin, -1, 1, 2}};
const std::vector<SGesture> KeySetupGestures = {{20, PadDown, -1, 1, 3}, {12, PadUp, -1, 1, 3},
    {8, PadA, -1, 1, 2}, {6, KeyBase + SDLK_q, -1, 1, 2}, {4, KeyBase + SDLK_LEFT, -1, 1, 2},
    {3, KeyBase + SDLK_SPACE, -1, 1, 2}, {3, PadStart, -1, 1, 2}, {4, PadBack, -1, 1, 2}};
const std::vector<SGesture> OtherGestures = {{10, PadA, -1, 1, 2}, {4, PadDown, -1, 1, 2}, {2, PadX, -1, 1, 2},
    {2, PadNextSkin, -1, 1, 2}, {1, PadBack, -1, 1, 2}};

// Once a player has stayed on a screen for a while, it heads back to the title menu with these
// presses, answering what the screens ask on the way.
const std::vector<SGesture> LeavePlay = {{4, PadBack, -1, 1, 2}, {1, PadA, -1, 1, 2}};
const std::vector<SGesture> LeaveTestPlay = {{4, PadStart, -1, 1, 2}, {1, PadA, -1, 1, 2}};
const std::vector<SGesture> LeaveMenu = {{4, PadBack, -1, 1, 2}, {1, PadX, -1, 1, 2}};
const std::vector<SGesture> LeaveEditor = {{4, PadBack, -1, 1, 2}, {1, PadA, -1, 1, 2}, {1, PadX, -1, 1, 2}};

struct SHabits {
    const std::vector<SGesture>* Gestures;
    const std::vector<SGesture>* Leaving;  // null: the screen's own presses lead away soon enough
    unsigned MinStay, MaxStay;             // frames before leaving becomes likely
};

SHabits HabitsOn(ScreenState screen)
{
    switch (screen) {
    case StateTitleMenu:
        return {&TitleGestures, nullptr, 0, 0};
    case StatePlay:
        return {&PlayGestures, EditorMode ? &LeaveTestPlay : &LeavePlay, 400, 2400};
    case StateStageSelect:
        return {&StageGestures, &LeaveMenu, 80, 600};
    case StateLevelEditor:
        return {&EditorGestures, &LeaveEditor, 400, 2400};
    case StatePackManager:
        return {&PackGestures, &LeaveMenu, 80, 600};
    case StateKeySetup:
        return {&KeySetupGestures, &LeaveMenu, 80, 400};
    default:
        return {&OtherGestures, nullptr, 0, 0};
    }
}

void Push(int input, bool down)
{
    if (input < 0)
        return;
    SDL_Event event = {};
    if (input >= KeyBase) {
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = static_cast<SDLKey>(input - KeyBase);
    } else {
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = 0;
        event.jbutton.button = static_cast<Uint8>(input);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
}

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    FILE* file = fopen("/proc/self/statm", "r");
    if (file) {
        if (fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(file);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// The memory the growth check follows: the resident size; under AddressSanitizer the bytes the
// program holds allocated instead, since that allocator keeps freed blocks for its checks and
// splits its regions by size, so that its resident size grows with the churn, not the program.
long MeasuredBytes(long resident)
{
#ifdef STACKWIT_UNDER_ASAN
    (void)resident;
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return resident;
#endif
}

// The player: one gesture at a time with short pauses between, chosen for the screen it starts on.
struct SPlayer {
    std::mt19937 Random{20240601};
    unsigned Budget = DefaultFrames;
    unsigned FramesBefore = 0;  // frames of the runs before the current one (after a quit)
    unsigned ReleaseAt = 0;
    unsigned NextAt = 0;
    int Held[2] = {-1, -1};
    std::vector<int> Pending;  // the presses of a menu gesture still to come
    ScreenState Screen = StateIntro;
    unsigned LeaveAt = 0;      // frame after which this screen's leaving presses take turns
    bool HeadingHome = false;  // on the way back to the title menu
    int PlayTries = 0;         // tries of the title menu's play line in a row; 0: none pending
    int Line = 1;              // the highlighted menu line as the player believes it; 0: unsure
    std::map<ScreenState, unsigned> FramesOn;
    long StartResident = 0, EndResident = 0;
    long FirstHalfPeak = 0, SecondHalfPeak = 0;  // of MeasuredBytes, after the first minute
};
SPlayer Player;

void Release()
{
    Push(Player.Held[0], false);
    Push(Player.Held[1], false);
    Player.Held[0] = Player.Held[1] = -1;
}

void PlayFrame(unsigned runFrame)
{
    SPlayer& p = Player;
    const unsigned frame = p.FramesBefore + runFrame;
    ++p.FramesOn[CurrentScreen];
    if (frame % SampleEvery == 0) {
        const long resident = ResidentBytes();
        const long measured = MeasuredBytes(resident);
        if (frame == FramesPerMinute)
            p.StartResident = resident;
        if (frame >= FramesPerMinute && frame < (FramesPerMinute + p.Budget) / 2)
            p.FirstHalfPeak = std::max(p.FirstHalfPeak, measured);
        else if (frame >= FramesPerMinute)
            p.SecondHalfPeak = std::max(p.SecondHalfPeak, measured);
        p.EndResident = resident;
    }
    if (frame >= p.Budget) {
        // The harness pushes quits now; a text entry still open ends on Cancel.
        Release();
        if (frame % 2 == 0) {
            Push(PadX, true);
            p.Held[0] = PadX;
        }
        return;
    }
    if (p.Held[0] >= 0 && frame >= p.ReleaseAt) {
        Release();
        // Presses of a menu gesture wait out the menu's repeat delay of 13 frames.
        p.NextAt = frame + (p.Pending.empty() ? std::uniform_int_distribution<unsigned>(2, 18)(p.Random) : 14);
    }
    if (p.Held[0] >= 0 || frame < p.NextAt)
        return;
    if (!p.Pending.empty()) {
        p.Held[0] = p.Pending.front();
        p.Pending.erase(p.Pending.begin());
        Push(p.Held[0], true);
        p.ReleaseAt = frame + 1;
        return;
    }
    const SHabits habits = HabitsOn(CurrentScreen);
    if (CurrentScreen != p.Screen) {
        p.Screen = CurrentScreen;
        p.Line = 1;  // the menus start on their first line
        p.LeaveAt = frame + std::uniform_int_distribution<unsigned>(habits.MinStay, habits.MaxStay)(p.Random);
    }
    // A pack without levels says so: the player closes the message, picks another pack and
    // tries again, a few times, looking to the right and the left of the first pack in turn.
    if (p.PlayTries > 0 && p.PlayTries < 7 && CurrentScreen == StateTitleMenu
        && std::strncmp(LastDialogText(), "There are no levels", 19) == 0) {
        p.Pending = {PadA, PadDown, PadDown};
        p.Pending.insert(p.Pending.end(), p.PlayTries, p.PlayTries % 2 ? PadRight : PadLeft);
        p.Pending.insert(p.Pending.end(), {PadUp, PadUp, PadA});
        ++p.PlayTries;
        return;
    }
    p.PlayTries = 0;
    if (CurrentScreen == StateTitleMenu)
        p.HeadingHome = false;
    else if (habits.Leaving && frame >= p.LeaveAt && p.Random() % 2 == 0)
        p.HeadingHome = true;
    const bool leaving = habits.Leaving && p.HeadingHome;
    const std::vector<SGesture>& gestures = leaving ? *habits.Leaving : *habits.Gestures;
    std::vector<int> weights;
    for (const SGesture& gesture : gestures)
        weights.push_back(gesture.Weight * (gesture.Aim >= 0 && p.FramesOn[ScreenState(gesture.Aim)] == 0 ? 8 : 1));
    const SGesture& gesture = gestures[std::discrete_distribution<size_t>(weights.begin(), weights.end())(p.Random)];
    if (gesture.First == MenuLine) {
        // From the line it believes highlighted, or from the top when it lost track.
        p.PlayTries = CurrentScreen == StateTitleMenu && gesture.Line == 1 ? 1 : 0;
        const int from = p.Line > 0 ? p.Line : 1;
        p.Pending.assign(p.Line > 0 ? 0 : 6, PadUp);
        p.Pending.insert(p.Pending.end(), std::max(0, gesture.Line - from), PadDown);
        p.Pending.insert(p.Pending.end(), std::max(0, from - gesture.Line), PadUp);
        p.Pending.insert(p.Pending.end(), gesture.Times, gesture.Finish);
        p.Line = gesture.Line;
        return;
    }
    p.Line = 0;
    p.Held[0] = gesture.First;
    p.Held[1] = gesture.Second;
    Push(gesture.First, true);
    Push(gesture.Second, true);
    p.ReleaseAt = frame + std::uniform_int_distribution<unsigned>(gesture.MinFrames, gesture.MaxFrames)(p.Random);
}

std::map<std::string, fs::file_time_type> ListFiles()
{
    std::map<std::string, fs::file_time_type> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("."))
        if (!entry.is_directory())
            files[entry.path().lexically_relative(".").string()] = entry.last_write_time();
    return files;
}

class SoakTest : public GameDirTest {
protected:
    void TearDown() override
    {
        WorldParts.RemoveAll();
        GameDirTest::TearDown();
    }
};
}

TEST_F(SoakTest, RandomPlayThroughEveryScreenKeepsFilesWholeAndMemoryFlat)
{
    const char* frames = getenv("STACKWIT_SOAK_FRAMES");
    const char* seed = getenv("STACKWIT_SOAK_SEED");
    Player = SPlayer();
    if (seed)
        Player.Random.seed(static_cast<unsigned>(strtoul(seed, nullptr, 10)));
    Player.Budget = frames ? static_cast<unsigned>(strtoul(frames, nullptr, 10)) : DefaultFrames;
    ASSERT_GE(Player.Budget, 2 * FramesPerMinute) << "the memory check needs more than a minute";
    // A player's game directory holds a few packs besides the game's own: copies of the first.
    for (const fs::directory_entry& pack : fs::directory_iterator("levelpacks")) {
        fs::copy(pack.path(), "levelpacks/Practice", fs::copy_options::recursive);
        fs::copy(pack.path(), "levelpacks/Spare_Pack", fs::copy_options::recursive);
        break;
    }
    const std::map<std::string, fs::file_time_type> shipped = ListFiles();

    // The game runs its screen loop from the intro; a quit ends the run, and the player starts it again.
    unsigned quits = 0;
    StartGame();
    for (;;) {
        CurrentScreen = StateIntro;
        Script::Clear();
        Script::OnFrame(PlayFrame);
        Script::Start(Player.Budget - Player.FramesBefore);
        RunScreenLoop();
        Player.FramesBefore += Script::Frame();
        Release();
        if (Player.FramesBefore >= Player.Budget)
            break;
        ++quits;
        StopGame();
        StartGame();
    }
    StopGame();
    UseRealClock();

    const ScreenState screens[] = {StateIntro, StateTitleMenu, StateCredits, StatePlay, StateStageSelect,
        StateLevelEditor, StatePackManager, StateKeySetup};
    for (ScreenState screen : screens)
        EXPECT_GT(Player.FramesOn[screen], 0u) << "screen " << screen << " never ran";

    // Every file the game wrote or changed reads back in its format.
    const std::regex settings("Volume=-?[0-9]+\nStartScreenX=-?[0-9]+\nStartScreenY=-?[0-9]+\nSkin=[^\\s]*\n");
    const std::regex bindings("([0-9]+ [0-9]+ [^\\s]*\n){16}");
    const std::regex credits("\\[Credits\\]\nCreator='[^'\n]{1,20}'\n");
    const std::regex level("levelpacks/([^/]+)/level([0-9]+)\\.lev");
    const std::regex progress("([^/]+)\\.dat");
    std::set<std::string> editedPacks;
    unsigned checked = 0;
    for (const auto& [path, time] : ListFiles()) {
        auto old = shipped.find(path);
        if (old != shipped.end() && old->second == time)
            continue;
        SCOPED_TRACE(path);
        ++checked;
        const std::string bytes = ReadTextFile(path);
        std::smatch match;
        if (path == "settings.dat") {
            EXPECT_TRUE(std::regex_match(bytes, settings)) << bytes;
        } else if (path == "joystick.def") {
            EXPECT_TRUE(std::regex_match(bytes, bindings)) << bytes;
            CButtonBindings table;
            table.DefineDefaults();
            EXPECT_TRUE(table.LoadBindings(path.c_str()));
            ASSERT_TRUE(table.SaveBindings("./reread.def"));
            EXPECT_EQ(ReadTextFile("reread.def"), bytes) << "the bindings read back as they were written";
            fs::remove("reread.def");
        } else if (path == "lastpack.txt") {
            // The last pack played: one directory name (the pack may have been deleted since).
            EXPECT_TRUE(std::regex_match(bytes, std::regex("[^/\n]{1,20}\n"))) << bytes;
        } else if (path == "legend.txt") {
            EXPECT_EQ(bytes, "seen\n");
        } else if (std::regex_match(path, std::regex("[^/]+\\.hints"))) {
            EXPECT_TRUE(std::regex_match(bytes, std::regex("([0-9]+\n)*"))) << bytes;
        } else if (std::regex_match(path, match, level)) {
            EXPECT_EQ(bytes.size() % 3, 0u);
            EXPECT_TRUE(WorldParts.Load(("./" + path).c_str()));
            editedPacks.insert(match[1]);
        } else if (fs::path(path).filename() == "credits.dat") {
            EXPECT_TRUE(std::regex_match(bytes, credits)) << bytes;
            editedPacks.insert(fs::path(path).parent_path().filename().string());
        } else if (std::regex_match(path, match, progress)) {
            ASSERT_EQ(bytes.size(), static_cast<size_t>(ProgressFileSize));
            EXPECT_GE(DecodeProgress(match[1].str().c_str(), reinterpret_cast<const unsigned char*>(bytes.data())), 2);
        } else {
            ADD_FAILURE() << "a file the game has no business writing";
        }
    }
    // Whatever the editing did to the packs, their levels are numbered without a gap and all load.
    for (const fs::directory_entry& entry : fs::directory_iterator("levelpacks")) {
        const std::string pack = entry.path().filename().string();
        SCOPED_TRACE(pack);
        CopyText(CurrentPackDir, sizeof CurrentPackDir, pack.c_str());
        CountLevels();
        for (int n = 1; n <= LevelCount; ++n)
            EXPECT_TRUE(WorldParts.Load(LevelFilePath(n))) << "level " << n;
        EXPECT_FALSE(fs::exists(LevelFilePath(LevelCount + 1)));
        EXPECT_FALSE(fs::exists(LevelFilePath(LevelCount + 2)));
    }
    CurrentPackDir[0] = '\0';

    EXPECT_LE(Player.SecondHalfPeak, Player.FirstHalfPeak + AllowedGrowth)
        << "memory grew after the first minute";
#ifdef STACKWIT_UNDER_ASAN
    const char* measured = "allocated";
#else
    const char* measured = "resident";
#endif
    printf("soak: %u frames (%u quits), resident %.1f MB after the first minute, %.1f MB at the end; peak %s %.2f MB "
           "in the first half, %.2f MB in the second; %u files checked, %zu packs edited\n",
        Player.FramesBefore, quits, Player.StartResident / 1048576.0, Player.EndResident / 1048576.0, measured,
        Player.FirstHalfPeak / 1048576.0, Player.SecondHalfPeak / 1048576.0, checked, editedPacks.size());
    const char* names[] = {"title menu", "credits", "intro", "quit", "play", "", "stage select", "level editor",
        "pack manager", "key setup"};
    for (const auto& [screen, count] : Player.FramesOn)
        printf("soak: %s ran %u frames\n", names[screen], count);
}
