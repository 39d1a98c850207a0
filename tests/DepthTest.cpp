// How deep a level is: its walks, dead states and traps counted by hand on tiny levels, on the
// part list and on the cell model, and stackwit-solve's --depth answer.
#include "Harness.h"
#include "fixtures/WorldMap.h"
#include "play/Solver.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::unique_ptr<CWorldPartList> MapLevel(const std::vector<const char*>& rows)
{
    auto level = std::make_unique<CWorldPartList>();
    BuildMap(*level, rows, 0, 8);
    level->FindOrCreatePlayer();
    return level;
}

// A player faces the way it last walked (left at first): a walk the other way turns and steps at
// once, so a player in the open has one facing per cell it can come from.
const std::vector<const char*> Corridor = {
    "#.....#",
    "#.@..D#",
    "#######",
};
// Left of the start a pit two cells deep that no one climbs out of: the first L falls in.
const std::vector<const char*> DeepPit = {
    "#.@...D.#",
    "#.#######",
    "#.#######",
    "#########",
};
// The box is the step up to the door; dropped into the shallow pit, it is lost for good.
const std::vector<const char*> BoxPit = {
    "#....D#",
    "#....##",
    "#.@B.##",
    "#.#####",
    "#######",
};
}

TEST(Depth, CountsWalksDeadStatesAndTrapsOfTinyLevels)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        const char* Actions;
        long States, Dead;
        int Walks, Traps;
    };
    const SCase cases[] = {
        // Cells 1 to 4 facing left, 2 to 4 facing right; nothing is lost anywhere.
        {"a walled corridor", Corridor, "RRR", 6, 0, 3, 0},
        // On top: the start facing left, cells 3 to 5 facing right, 3 and 4 facing left; in the
        // pit two facings, both dead. Only the start is one action from the pit.
        {"a deep pit behind the start", DeepPit, "RRRR", 8, 2, 4, 1},
        // Dead: the box in the pit with the player on one of the four cells of the floor, facing
        // the way it last walked (six); the box falling past the pit's top cell (one); the player
        // in the pit with the box put down on the edge in front, blocking the way out (two). The
        // solution passes no state one action from those: a turn with the box on the head is
        // not yet a loss.
        {"a box that can be dropped into a pit", BoxPit, "RPRPJJ", 36, 9, 2, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool cellModel : {true, false}) {
            SCOPED_TRACE(cellModel ? "cell model" : "part list");
            SSearchOptions options;
            options.CellModel = cellModel;
            SDepth depth = MeasureDepth(*MapLevel(c.Map), options);
            EXPECT_EQ(depth.Search.CellModel, cellModel);
            ASSERT_TRUE(depth.Measured);
            EXPECT_FALSE(depth.TooLarge);
            EXPECT_EQ(depth.Search.Actions, c.Actions);
            EXPECT_EQ(depth.States, c.States);
            EXPECT_EQ(depth.DeadStates, c.Dead);
            EXPECT_EQ(depth.Walks, c.Walks);
            EXPECT_EQ(depth.Traps, c.Traps);
        }
    }
}

TEST(Depth, LevelsWithoutSolutionOrStatesAndTooLargeOnes)
{
    // No door: every state the search tried is dead.
    SDepth none = MeasureDepth(*MapLevel({"#.....#", "#.@B..#", "#######"}));
    EXPECT_FALSE(none.Search.Solved);
    EXPECT_TRUE(none.Measured);
    EXPECT_GT(none.States, 0);
    EXPECT_EQ(none.DeadStates, none.States);
    // Solved at the first frame: no state and no action to count.
    SDepth at = MeasureDepth(*MapLevel({"..@...", "..D...", "######"}));
    EXPECT_TRUE(at.Search.Solved);
    EXPECT_FALSE(at.Measured);
    EXPECT_FALSE(at.TooLarge);
    EXPECT_EQ(at.States, 0);
    // The search finds its solution within the limit, the whole graph is larger: no figures.
    SSearchOptions options;
    options.StateLimit = 20;
    SDepth large = MeasureDepth(*MapLevel(BoxPit), options);
    EXPECT_TRUE(large.Search.Solved);
    EXPECT_TRUE(large.TooLarge);
    EXPECT_FALSE(large.Measured);
}

TEST(Depth, PercentRoundsToTheNearestHalvesUpButKeepsNoneAndAllForThemselves)
{
    EXPECT_EQ(Percent(1, 1000), 1);
    EXPECT_EQ(Percent(999, 1000), 99);
    EXPECT_EQ(Percent(1, 8), 13);   // 12.5
    EXPECT_EQ(Percent(1, 3), 33);
    EXPECT_EQ(Percent(2, 3), 67);
    EXPECT_EQ(Percent(3, 200), 2);  // 1.5
    EXPECT_EQ(Percent(0, 7), 0);
    EXPECT_EQ(Percent(7, 7), 100);
    EXPECT_EQ(Percent(1500000000L, 1500000000L), 100);  // no overflow in the sum
    EXPECT_EQ(Percent(0, 0), -1);
}

TEST_F(GameDirTest, SolveDepthPrintsTheFiguresOfOneLevel)
{
    WriteMapLevel("pit.lev", DeepPit);
    SToolRun run = RunTool(std::string(STACKWIT_SOLVE) + " --depth pit.lev");
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::istringstream out(run.Out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u) << run.Out;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1),
        (std::vector<std::string>{"RRRR", "length 4", "walk % 100", "dead % 25", "traps 1", "reachable 8", "dead 2"}));
    EXPECT_EQ(lines.back().rfind("seconds ", 0), 0u);

    WriteMapLevel("none.lev", {"#.....#", "#.@B..#", "#######"});
    run = RunTool(std::string(STACKWIT_SOLVE) + " --depth none.lev");
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(run.Out.rfind("no solution\nwalk % -\ndead % 100\ntraps -\n", 0), 0u) << run.Out;
}
