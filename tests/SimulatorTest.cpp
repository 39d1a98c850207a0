// The headless simulator stackwit-sim run on small levels and scripts, with results worked out by hand.
#include "Harness.h"
#include "LevelText.h"

#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The exit door stands on a step four cells right of the player: three walks right and a jump.
const std::vector<const char*> StepLevel = {"......D.", "..@...#.", "########"};
// A box beside the player.
const std::vector<const char*> BoxLevel = {"........", "..@B....", "########"};
// A box three cells above the floor in the column right of the player, the exit door two further.
const std::vector<const char*> FallLevel = {"..B...", "......", "......", ".@..D.", "######"};

class SimulatorTest : public GameDirTest {
protected:
    static void WriteLevel(const std::string& path, const std::vector<const char*>& rows)
    {
        WriteMapLevel(path, rows);
    }
    static SToolRun Sim(const std::string& level, const std::string& script, bool trace = false)
    {
        WriteTextFile("script.txt", script);
        return RunTool(std::string(STACKWIT_SIM) + (trace ? " --trace " : " ") + level + " < script.txt");
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The state block of the step level: exit, step tile, the floor row, then the player.
    static std::string StepLevelBlock(int frame, const std::string& player, const std::string& view)
    {
        std::string block = "frame " + std::to_string(frame) + "\npart 0 5 6 8 96 128 0 0\npart 1 4 6 9 96 144 0 0\n";
        for (int x = 0; x < 8; ++x)
            block += "part " + std::to_string(2 + x) + " 4 " + std::to_string(x) + " 10 " + std::to_string(16 * x)
                + " 160 0 0\n";
        return block + "part 10 2 " + player + "\nview " + view + "\n";
    }
};
}

TEST_F(SimulatorTest, WalkingAndJumpingOntoTheExitSolvesTheLevel)
{
    WriteLevel("step.lev", StepLevel);
    // Walks of 8 frames at frames 1, 9 and 17; the jump rises in frames 25..32 and steps onto the
    // door in 33..40.
    SToolRun run = Sim("step.lev", "# three steps right\n\nact RRR\ndump\nact J\ndump\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, StepLevelBlock(24, "5 9 80 144 0 0 facing=4 anim=7", "0 0 19 14 0 0 0 0") + "solved 40\n");
}

TEST_F(SimulatorTest, HeldInputsRunFrameByFrameUntilTheScriptEnds)
{
    WriteLevel("step.lev", StepLevel);
    // Holding right: one cell in frames 1..8, the next begun in frame 9.
    SToolRun run = Sim("step.lev", "hold right 12\ndump\nhold - 3\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, StepLevelBlock(12, "4 9 56 144 1 0 facing=4 anim=6", "0 0 19 14 0 0 0 0") + "unsolved 15\n");
    // A walk right in frame 1, then act waits for the player to stop before walking back in frame 9.
    run = Sim("step.lev", "hold right 1\nact L\ndump\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, StepLevelBlock(16, "2 9 32 144 0 0 facing=0 anim=2", "0 0 19 14 0 0 0 0") + "unsolved 16\n");
}

TEST_F(SimulatorTest, TracePrintsTheStateAfterEveryFrame)
{
    WriteLevel("step.lev", StepLevel);
    SToolRun run = Sim("step.lev", "act RRRJ\n", true);
    EXPECT_EQ(run.Status, 0);
    std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 40u * 13 + 1);
    EXPECT_EQ(lines[0], "frame 1");
    EXPECT_EQ(lines[11], "part 10 2 3 9 34 144 1 0 facing=4 anim=5");
    EXPECT_EQ(lines[13 + 11], "part 10 2 3 9 36 144 1 0 facing=4 anim=5");
    EXPECT_EQ(lines[39 * 13], "frame 40");
    EXPECT_EQ(lines[39 * 13 + 11], "part 10 2 6 8 96 128 0 0 facing=4 anim=4");
    EXPECT_EQ(lines.back(), "solved 40");
}

TEST_F(SimulatorTest, ActWaitsForTheLiftedBoxBeforeTheNextAction)
{
    WriteLevel("box.lev", BoxLevel);
    // R only turns the player to the box (frame 1); P lifts it in frame 2: up in 3..10, onto the
    // head in 12..19. Then R walks with the box from frame 20 to 27.
    SToolRun run = Sim("box.lev", "act RP\ndump\nact R\ndump\n");
    EXPECT_EQ(run.Status, 0);
    std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 2u * 12 + 1);
    EXPECT_EQ(lines[0], "frame 19");
    EXPECT_EQ(lines[1], "part 0 3 2 8 32 128 0 0 carried=1");
    EXPECT_EQ(lines[10], "part 9 2 2 9 32 144 0 0 facing=4 anim=4");
    EXPECT_EQ(lines[12], "frame 27");
    EXPECT_EQ(lines[13], "part 0 3 3 8 48 128 0 0 carried=1");
    EXPECT_EQ(lines[22], "part 9 2 3 9 48 144 0 0 facing=4 anim=5");
    EXPECT_EQ(lines.back(), "unsolved 27");
}

TEST_F(SimulatorTest, SettleWaitsUntilTheFallingBoxHasLandedWhereActLandsMidFall)
{
    WriteLevel("fall.lev", FallLevel);
    struct SCase {
        const char* Script;
        const char* Result;
    };
    // The box falls a cell in 8 frames from frame 1 and stands still at each for one frame, where
    // act's wait ends; it lands in the player's way in frame 24, and frame 25 changes nothing.
    const SCase cases[] = {
        {"hold - 1\nact -\n", "unsolved 8"},
        {"hold - 1\nsettle -\n", "unsolved 25"},
        // Walking right at frame 9 the player is under the box before it comes down; it lands on
        // the head and rides along.
        {"hold - 1\nact RRR\n", "solved 32"},
        // The landed box stops every walk: each R only turns the player (frames 26, 28, 30, each
        // with one still frame after it).
        {"hold - 1\nsettle RRR\n", "unsolved 31"},
        {"hold - 1\nsettle RJRR\n", "solved 69"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Script);
        SToolRun run = Sim("fall.lev", c.Script);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, std::string(c.Result) + "\n");
    }
    // Frame 1 starts every part, frame 2 changes nothing: the walk in frames 3..10, then the walk
    // cycle's picture goes back to standing in frame 11, and frame 12 is still.
    WriteLevel("step.lev", StepLevel);
    SToolRun run = Sim("step.lev", "settle R\ndump\nsettle RRJ\n");
    EXPECT_EQ(run.Out, StepLevelBlock(12, "3 9 48 144 0 0 facing=4 anim=4", "0 0 19 14 0 0 0 0") + "solved 49\n");
}

TEST_F(SimulatorTest, ErrorsExitWithStatusTwoAndOneLine)
{
    WriteLevel("step.lev", StepLevel);
    std::filesystem::create_directory("adir");
    struct SCase {
        const char* Name;
        const char* Level;
        const char* Script;
    };
    const SCase cases[] = {
        {"an unknown command", "step.lev", "jump 3\n"},
        {"a word too many", "step.lev", "dump now\n"},
        {"a bad number", "step.lev", "hold right x\n"},
        {"a zero count", "step.lev", "hold right 0\n"},
        {"a negative count", "step.lev", "hold right -2\n"},
        {"a missing count", "step.lev", "hold right\n"},
        {"an unknown input", "step.lev", "hold fly 3\n"},
        {"an unknown action", "step.lev", "act RX\n"},
        {"an unknown action to settle", "step.lev", "settle J?\n"},
        {"a word too many after settle", "step.lev", "settle R R\n"},
        {"a missing level file", "missing.lev", "dump\n"},
        {"a level path that is a directory", "adir", "dump\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SToolRun run = Sim(c.Level, c.Script);
        EXPECT_EQ(run.Status, 2);
        ASSERT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
}
