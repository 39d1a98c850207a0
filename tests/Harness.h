// Test harness: a fresh game directory per test and scripted SDL events on the virtual clock.
#pragma once

#include "ui/Dialogs.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Copies the assembled game directory into a new temporary folder and works inside it.
class GameDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the real start-up; the test fails when it does not succeed.
    void StartGame();
    // Runs the real shut-down when StartGame succeeded.
    void StopGame();
    std::string Dir;
    bool Started = false;

private:
    std::string PreviousDir;
};

// A game directory with the game started and the sound counters at zero.
class StartedGameTest : public GameDirTest {
protected:
    void SetUp() override;
};

// The number of level maps the repository ships for a pack directory.
int ShippedLevelCount(const char* packDir);
// The paths of every level map the repository ships, pack by pack.
std::vector<std::string> ShippedLevelMaps();

// A run of one of the project's tools: its exit status and what it printed.
struct SToolRun {
    int Status = -1;
    std::string Out, Err;
};
// Runs a shell command in the current directory; standard output and errors are caught in
// out.txt and err.txt there.
SToolRun RunTool(const std::string& command);
// Writes a map (rows of map characters) as a level file, its top row at row 8, parts in map order.
void WriteMapLevel(const std::string& path, const std::vector<const char*>& rows);

// Writes a whole file with the given text (relative to the current directory).
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);

// Events pushed onto SDL's queue before the poll of a given frame. Frame 0 is the first
// frame of the run; the script's frames count the virtual clock's frame waits.
namespace Script {
void Clear();
void Key(unsigned frame, int key, bool down);
// Presses a key at frame and releases it at frame + frames.
void Tap(unsigned frame, int key, unsigned frames = 1);
void JoyButton(unsigned frame, int joystick, int button, bool down);
void TapJoy(unsigned frame, int joystick, int button, unsigned frames = 1);
void JoyAxis(unsigned frame, int joystick, int axis, int value);
void Quit(unsigned frame);
// Starts the virtual clock with the script; after limit frames a quit is pushed every frame.
void Start(unsigned limit = 20000);
// Frames waited so far.
unsigned Frame();
// A hook the test runs before each frame's events are pushed (may be null).
void OnFrame(void (*callback)(unsigned frame));
}

// A dialog stepped as its screen steps it, with the frame wait after every step that ends a
// frame, until it has closed: the frames it takes are the screen's.
void RunDialog(CDialog& dialog);
// The three dialogs run to their end; quit, when given, tells whether a quit request arrived.
void ShowMessage(const char* text, bool* quit = nullptr);
bool AskQuestion(const char* text, bool* quit = nullptr);
void EnterText(const char* initial, const char* prompt, char result[EntryTextSize], bool* quit = nullptr);
