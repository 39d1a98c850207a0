// Game directories for tests and the scripted event queue.
#include "Harness.h"

#include "LevelText.h"

#include "app/Clock.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "audio/Sound.h"

#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Gives each test a private copy of the game directory, feeds the game scripted SDL events, and
// runs tools and dialogs to their end. SetUp makes the copy and changes into it, so the relative
// paths of the file helpers and RunTool land there until TearDown returns to the previous
// directory. Script functions only store events by frame number; Start hands PushDue to the
// virtual clock, which then moves the due ones onto SDL's queue. The stored events, callback and
// frame limit are shared by the whole process, so SetUp and TearDown both call Clear, while the
// limit stays until the next Start.
void GameDirTest::SetUp()
{
    PreviousDir = fs::current_path().string();
    char pattern[] = "/tmp/stackwit-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
    fs::copy(STACKWIT_GAME_DIR, Dir, fs::copy_options::recursive);
    // Settings or bindings lying in the source directory must not shape a test; fs::remove accepts
    // that either file is absent.
    fs::remove(fs::path(Dir) / "settings.dat");
    fs::remove(fs::path(Dir) / "joystick.def");
    ASSERT_EQ(chdir(Dir.c_str()), 0);
    // A player who has seen the key legend: the tests of the legend remove this file.
    WriteTextFile("legend.txt", "seen\n");
    Script::Clear();
}

// The order matters: the game shuts down while its directory is still current, and the copy is
// deleted only after the process has left it.
void GameDirTest::TearDown()
{
    StopGame();
    UseRealClock();
    Script::Clear();
    if (chdir(PreviousDir.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << PreviousDir;
    std::error_code ignored;
    fs::remove_all(Dir, ignored);
}

void GameDirTest::StartGame()
{
    Started = StartUp();
    ASSERT_TRUE(Started);
}

// Resetting Started lets a test stop the game itself, since the second call from TearDown then
// does nothing.
void GameDirTest::StopGame()
{
    if (Started)
        ShutDown();
    Started = false;
}

void StartedGameTest::SetUp()
{
    GameDirTest::SetUp();
    StartGame();
    // Zeroed after StartGame, so that sounds counted during start-up do not reach the test's
    // figures.
    for (unsigned& plays : SoundPlays)
        plays = 0;
}

int ShippedLevelCount(const char* packDir)
{
    int count = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(STACKWIT_SOURCE_DIR) / "data/levelpacks" / packDir))
        if (file.path().extension() == ".txt")
            ++count;
    return count;
}

// Directory iteration has no set order, so callers must not rely on one; files lying beside the
// pack directories are skipped.
std::vector<std::string> ShippedLevelMaps()
{
    std::vector<std::string> maps;
    for (const fs::directory_entry& pack : fs::directory_iterator(fs::path(STACKWIT_SOURCE_DIR) / "data/levelpacks")) {
        if (!pack.is_directory())
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(pack.path()))
            if (file.path().extension() == ".txt")
                maps.push_back(file.path().string());
    }
    return maps;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace Script {
namespace {
struct Scheduled {
    unsigned FrameNumber;
    SDL_Event Event;
};
std::vector<Scheduled> Events;
unsigned Limit = 20000;
void (*Callback)(unsigned) = nullptr;

void Add(unsigned frame, const SDL_Event& event)
{
    Events.push_back({frame, event});
}

void PushDue(unsigned frame)
{
    // The callback runs before the loop, so an event it schedules for this very frame is still
    // sent, and it may grow Events without upsetting the iteration.
    if (Callback)
        Callback(frame);
    for (const Scheduled& item : Events) {
        // Only an exact match is sent: an event added for a frame already past stays in the list
        // and never goes out.
        if (item.FrameNumber == frame) {
            SDL_Event copy = item.Event;
            SDL_PushEvent(&copy);
        }
    }
    // The comparison is >= so that a quit consumed by one screen is followed by another on the
    // next frame.
    if (frame >= Limit) {
        SDL_Event quit;
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}
}

void Clear()
{
    Events.clear();
    Callback = nullptr;
    SDL_Event drain;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        while (SDL_PollEvent(&drain)) {
        }
}

void Key(unsigned frame, int key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    Add(frame, event);
}

// Tap(5, key) presses at frame 5 and releases at 6; with frames 0 both fall on one frame, press
// first because it was added first.
void Tap(unsigned frame, int key, unsigned frames)
{
    Key(frame, key, true);
    Key(frame + frames, key, false);
}

void JoyButton(unsigned frame, int joystick, int button, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = static_cast<Uint8>(joystick);
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Add(frame, event);
}

void TapJoy(unsigned frame, int joystick, int button, unsigned frames)
{
    JoyButton(frame, joystick, button, true);
    JoyButton(frame + frames, joystick, button, false);
}

void JoyAxis(unsigned frame, int joystick, int axis, int value)
{
    SDL_Event event = {};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = static_cast<Uint8>(joystick);
    event.jaxis.axis = static_cast<Uint8>(axis);
    event.jaxis.value = static_cast<Sint16>(value);
    Add(frame, event);
}

void Quit(unsigned frame)
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    Add(frame, event);
}

void Start(unsigned limit)
{
    Limit = limit;
    UseVirtualClock(PushDue);
    // Frame 0 is pushed here directly, so its events must be scheduled before Start is called.
    PushDue(0);
}

unsigned Frame()
{
    return VirtualFrameCount();
}

void OnFrame(void (*callback)(unsigned frame))
{
    Callback = callback;
}
}

SToolRun RunTool(const std::string& command)
{
    SToolRun run;
    // The redirections are appended to the command text, so in a list such as "a; b" they would
    // catch the output of b alone.
    int status = std::system((command + " > out.txt 2> err.txt").c_str());
    // An exit code of 3 comes back as 3; a shell ended by a signal gives -1.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadTextFile("out.txt");
    run.Err = ReadTextFile("err.txt");
    return run;
}

void WriteMapLevel(const std::string& path, const std::vector<const char*>& rows)
{
    std::string bytes;
    // Each part takes three bytes: type, column, row. A part at column 2 of the second string is
    // written as type, 2, 9. Characters without a positive type write nothing, and rows may differ
    // in length.
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (int type = TypeOfMapChar(rows[y][x]); type > 0)
                bytes += {static_cast<char>(type), static_cast<char>(x), static_cast<char>(8 + y)};
    WriteTextFile(path, bytes);
}

void RunDialog(CDialog& dialog)
{
    while (dialog.Kind != DialogNone && StepDialog(dialog))
        ClockWaitFrame();
}

namespace {
CDialog TestDialog;

// The single TestDialog keeps its outcome after closing, so callers read Accepted or Result after
// this returns and before another dialog opens.
void Finish(bool* quit)
{
    RunDialog(TestDialog);
    TestDialog.Purpose = 0;
    if (quit)
        *quit = TestDialog.QuitRequested;
}
}

void ShowMessage(const char* text, bool* quit)
{
    OpenMessage(TestDialog, text, 1);
    Finish(quit);
}

bool AskQuestion(const char* text, bool* quit)
{
    OpenQuestion(TestDialog, text, 1);
    Finish(quit);
    return TestDialog.Accepted;
}

void EnterText(const char* initial, const char* prompt, char result[EntryTextSize], bool* quit)
{
    OpenEntry(TestDialog, initial, prompt, 1);
    Finish(quit);
    CopyText(result, EntryTextSize, TestDialog.Result);
}
