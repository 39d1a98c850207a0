// stackwit-sim [--trace] LEVELFILE: plays a level headless on the game's own rules, driven by a
// script of held inputs and actions on standard input, and prints the state of the parts.
#include "play/Simulation.h"
#include "world/Grid.h"
#include "world/Box.h"
#include "world/PartList.h"
#include "world/Player.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {
// Far more than the longest solution of any level: an action is one character.
constexpr size_t MaxScriptLine = 64 * 1024;

// Ends with the same status 2 as a world that never comes to rest. Being noreturn, it lets callers
// go on without a return value after it.
[[noreturn]] void Fail(const std::string& message)
{
    fprintf(stderr, "stackwit-sim: %s\n", message.c_str());
    exit(2);
}

void PrintState(const SSimulation& sim)
{
    printf("frame %ld\n", sim.Frames);
    for (int i = 0; i < sim.List->ItemCount; ++i) {
        const CWorldPart* part = sim.List->Items[i];
        printf("part %d %d %d %d %d %d %d %d", i, part->Type, part->X, part->Y, part->PixelX, part->PixelY,
            part->IsMoving ? 1 : 0, part->MoveQueueLength);
        if (part->Type == TypePlayer) {
            const CPlayer* player = static_cast<const CPlayer*>(part);
            printf(" facing=%d anim=%d", player->Facing, player->AnimFrame);
        } else if (part->Type == TypeBox) {
            printf(" carried=%d", static_cast<const CBox*>(part)->Carried ? 1 : 0);
        }
        printf("\n");
    }
    const CViewPort& view = sim.View;
    printf("view %d %d %d %d %d %d %d %d\n", view.Left, view.Top, view.Right, view.Bottom, view.PixelLeft,
        view.PixelTop, view.BackgroundX, view.BackgroundY);
}

// Ends the run when the level is solved or the world never comes to rest.
void Check(const SSimulation& sim, ActResult result)
{
    // The solving frame is already counted in Frames. Nothing further in the script is read after
    // this exit.
    if (result == ActSolved) {
        printf("solved %ld\n", sim.Frames);
        exit(0);
    }
    if (result == ActStuck) {
        fprintf(stderr, "error wait\n");
        exit(2);
    }
}

// Names joined by commas are held together: "left,jump" sets both. "-" stands for no input. An
// empty name, as in "left,,jump", is refused, but a single trailing comma adds no name.
SPlayInput ParseInputs(const std::string& names)
{
    SPlayInput input = {};
    if (names == "-")
        return input;
    std::stringstream list(names);
    std::string name;
    while (std::getline(list, name, ',')) {
        if (name == "left")
            input.Left = true;
        else if (name == "right")
            input.Right = true;
        else if (name == "up")
            input.Up = true;
        else if (name == "down")
            input.Down = true;
        else if (name == "jump")
            input.Jump = true;
        else if (name == "pickup")
            input.PickUp = true;
        else if (name == "look")
            input.LookAround = true;
        else
            Fail("unknown input '" + name + "'");
    }
    return input;
}

long ParseCount(const std::string& text)
{
    // At most nine digits, so the largest value, 999999999, fits a 32-bit long and atol cannot
    // overflow. Signs and blanks fail the digit test; "0" passes it and is caught by the range
    // test below.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        Fail("bad number '" + text + "'");
    long count = atol(text.c_str());
    if (count < 1)
        Fail("bad number '" + text + "'");
    return count;
}

// Plays the letters, each after the wait of the timing (act: the gate opens; settle: nothing
// changes in an idle frame), then waits once more.
void RunActions(SSimulation& sim, const std::string& actions, ActTiming timing)
{
    for (char letter : actions) {
        SPlayInput input;
        if (!ActionInput(letter, input))
            Fail(std::string("unknown action '") + letter + "'");
        Check(sim, RunAction(sim, input, timing));
    }
    Check(sim, WaitBeforeAction(sim, timing));
}

void RunCommand(SSimulation& sim, const std::string& line)
{
    std::stringstream words(line);
    std::string command, first, second, extra;
    words >> command >> first >> second;
    if (words >> extra)
        Fail("too many words in '" + line + "'");
    if (command == "hold" && !second.empty()) {
        SPlayInput input = ParseInputs(first);
        long frames = ParseCount(second);
        for (long i = 0; i < frames; ++i)
            Check(sim, RunFrame(sim, input) ? ActSolved : ActPlaying);
    } else if ((command == "act" || command == "settle") && second.empty()) {
        // No actions ("act" alone, or "act -" as the solver prints a level solved at its start)
        // still waits for rest, where a level the player falls into is solved.
        RunActions(sim, first == "-" ? std::string() : first, command == "act" ? TimingOpenGate : TimingSettled);
    } else if (command == "dump" && first.empty()) {
        PrintState(sim);
    } else {
        Fail("unknown command '" + line + "'");
    }
}

// The next line of the script without its newline; false at the end. A line longer than any
// script needs is refused, so that endless input without a newline cannot fill the memory.
bool ReadScriptLine(std::string& line)
{
    line.clear();
    for (int c = getchar(); c != EOF; c = getchar()) {
        if (c == '\n')
            return true;
        if (line.size() >= MaxScriptLine)
            Fail("a script line is longer than " + std::to_string(MaxScriptLine) + " characters");
        line += static_cast<char>(c);
    }
    return !line.empty();
}
}

int main(int argc, char** argv)
{
    SSimulation sim;
    const char* levelFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--trace") == 0 && !levelFile)
            sim.AfterFrame = PrintState;
        else if (!levelFile)
            levelFile = argv[i];
        else
            Fail("usage: stackwit-sim [--trace] LEVELFILE < SCRIPT");
    }
    if (!levelFile)
        Fail("usage: stackwit-sim [--trace] LEVELFILE < SCRIPT");

    // The frames run as the play screen draws them with a skin: the player's walk cycle and a
    // parallax layer of the screen's width.
    sim.Animate = true;
    sim.ParallaxWidth = ScreenWidth;

    if (!WorldParts.Load(levelFile))
        Fail(std::string("cannot read level file ") + levelFile);
    sim.List = &WorldParts;
    sim.Player = WorldParts.FindOrCreatePlayer();
    sim.View.FitToLevel(WorldParts);
    sim.View.ResetBackgroundOffsets(sim.Player);

    std::string line;
    while (ReadScriptLine(line)) {
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        RunCommand(sim, line);
    }
    printf("unsolved %ld\n", sim.Frames);
    return 0;
}
