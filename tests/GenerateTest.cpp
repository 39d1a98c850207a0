// The level generator: its maps look built, its output is the same for the same arguments, every
// kept level's solution wins on the game's rules and its figures are the solver's own; and on its
// maps the part list and the cell model find the same depth.
#include "Generate.h"
#include "Harness.h"
#include "LevelText.h"
#include "play/Solver.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Checks the level generator from three sides. RandomMap is called directly and its cells are laid
// into a grid, whose frame, ground and part counts are examined. The program itself is run in a
// scratch directory, and each level it keeps is parsed, rebuilt as a part list, replayed and
// measured again, to be compared with its line in figures.txt. The last test measures the same
// maps by the cell model and by the part list and wants equal results. Each replay or measurement
// gets a list built anew, so no run starts from what another left.
std::unique_ptr<CWorldPartList> LevelOf(const std::vector<SLevelCell>& cells)
{
    auto level = std::make_unique<CWorldPartList>();
    for (const SLevelCell& cell : cells)
        EXPECT_TRUE(level->Add(CreatePart(cell.Type, cell.X, cell.Y)));
    level->FindOrCreatePlayer();
    return level;
}

// The map as rows of kinds, 0 for empty.
std::vector<std::vector<int>> Grid(const std::vector<SLevelCell>& cells, int width, int height)
{
    std::vector<std::vector<int>> grid(height, std::vector<int>(width, 0));
    for (const SLevelCell& cell : cells) {
        // A cell outside the map fails the test, and the same check below keeps it from being
        // written past the rows. Where two cells share a place, the later one stays.
        EXPECT_TRUE(cell.X >= 0 && cell.X < width && cell.Y >= 0 && cell.Y < height) << cell.X << "," << cell.Y;
        if (cell.X >= 0 && cell.X < width && cell.Y >= 0 && cell.Y < height)
            grid[cell.Y][cell.X] = cell.Type;
    }
    return grid;
}

bool Solid(int type)
{
    const SPartKind* kind = KindOf(type);
    return kind && kind->Group == GroupSolid;
}

// Starts with a space because it is joined straight to the program's path, and leaves out --out so
// that each run can name its own folder.
const char* const Arguments = " --width 12 --height 8 --boxes 2 --seed 3 --tries 150 --keep 5";
}

TEST(Generate, MapsLookBuilt)
{
    SGenerateOptions options;
    for (int size = 0; size < 3; ++size) {
        options.Width = size == 0 ? 8 : size == 1 ? 16 : 50;
        options.Height = size == 0 ? 6 : size == 1 ? 10 : 50;
        options.Boxes = size == 0 ? 4 : 3;
        // The size number is also the seed, so a failure comes back with the same maps on the next
        // run.
        CGenerateRandom random(size);
        for (int i = 0; i < 200; ++i) {
            std::vector<SLevelCell> cells = RandomMap(random, options);
            const int w = options.Width, h = options.Height;
            std::vector<std::vector<int>> grid = Grid(cells, w, h);
            int doors = 0, players = 0, boxes = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int type = grid[y][x];
                    SCOPED_TRACE(std::to_string(i) + ": " + std::to_string(x) + "," + std::to_string(y));
                    // The frame: walls left and right as high as the map, ground along the bottom.
                    if (x == 0 || x == w - 1 || y == h - 1) {
                        EXPECT_TRUE(Solid(type));
                    }
                    doors += type == TypeExit ? 1 : 0;
                    players += type == TypePlayer ? 1 : 0;
                    boxes += type == TypeBox ? 1 : 0;
                    // Door, player and boxes stand on ground, not on a floating floor.
                    if (type == TypeExit || type == TypePlayer || type == TypeBox) {
                        EXPECT_TRUE(grid[y + 1][x] == TypeFloor || grid[y + 1][x] == TypeEarthGrassLeft
                            || grid[y + 1][x] == TypeEarthGrassRight);
                    }
                    // Ground holds up ground; a floating floor has two cells under it that only a
                    // part standing on the ground may take.
                    if (Solid(type) && x > 0 && x < w - 1 && y < h - 1) {
                        // Told by a range of type numbers, so the floating floor types must keep
                        // their numbers together with no other solid type in between.
                        const bool floating = type >= TypeFloatingFloor && type <= TypeFloatingFloorRight;
                        if (floating) {
                            EXPECT_EQ(grid[y + 1][x], 0);
                            EXPECT_FALSE(Solid(grid[y + 2][x]));
                        } else {
                            // Applied from each row to the next, this leaves no gap in a ground
                            // column down to the bottom row.
                            EXPECT_TRUE(Solid(grid[y + 1][x]));
                        }
                    }
                }
            EXPECT_EQ(doors, 1);
            EXPECT_EQ(players, 1);
            // Counted in the grid, where a later cell replaces an earlier one, so a box whose
            // place another part took is missing here just like one that was not placed.
            EXPECT_EQ(boxes, options.Boxes);
            // The ground's top rises or falls by at most two cells from column to column.
            int last = -1;
            for (int x = 1; x < w - 1; ++x) {
                int top = 0;
                // Steps down over air, parts and floating floors to the first ground cell; a
                // column without ground ends at h. Neighbouring tops in rows 5 and 7 pass, 5 and 8
                // do not.
                while (top < h && !(Solid(grid[top][x]) && Solid(grid[h - 1][x])
                           && !(grid[top][x] >= TypeFloatingFloor && grid[top][x] <= TypeFloatingFloorRight)))
                    ++top;
                if (last >= 0) {
                    EXPECT_LE(std::abs(top - last), 2);
                }
                last = top;
            }
        }
    }
}

TEST_F(GameDirTest, GenerateWritesTheSameLevelsForTheSameArgumentsAndTheyHoldTheirFigures)
{
    SToolRun first = RunTool(std::string(STACKWIT_GENERATE) + Arguments + " --out one");
    ASSERT_EQ(first.Status, 0) << first.Err;
    SToolRun again = RunTool(std::string(STACKWIT_GENERATE) + Arguments + " --out two");
    ASSERT_EQ(again.Status, 0) << again.Err;
    // The runs differ in their folder alone, so equal output also means that the folder's name is
    // not printed.
    EXPECT_EQ(first.Out, again.Out);
    const std::string figures = ReadTextFile("one/figures.txt");
    EXPECT_EQ(ReadTextFile("two/figures.txt"), figures);
    std::istringstream lines(figures);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("# stackwit-generate --width 12 --height 8 --boxes 2 --seed 3", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("level", 0), 0u);
    int levels = 0;
    long lastScore = 1L << 30;
    while (std::getline(lines, line)) {
        ++levels;
        SCOPED_TRACE(line);
        const std::string name = "level" + std::to_string(levels) + ".txt";
        const std::string text = ReadTextFile("one/" + name);
        EXPECT_EQ(ReadTextFile("two/" + name), text);
        SLevelText level;
        std::string error;
        ASSERT_TRUE(ParseLevelText(text, level, error)) << error;
        long pickUps = 0;
        // Replay also fills pickUps, which the score and the expected line below need, so it has
        // to come before them.
        EXPECT_TRUE(Replay(*LevelOf(level.Cells), level.Solution, pickUps));
        // The figures, measured again without a state limit, are exact.
        SDepth depth = MeasureDepth(*LevelOf(level.Cells));
        ASSERT_TRUE(depth.Measured);
        // Winning is not enough: the kept solution must be the very sequence of actions that the
        // search returns.
        EXPECT_EQ(depth.Search.Actions, level.Solution);
        std::ostringstream expected;
        const long length = static_cast<long>(level.Solution.size());
        expected << levels << " " << ScoreOf(depth, pickUps) << " " << length << " " << pickUps << " "
                 << Percent(depth.Walks, length) << " " << Percent(depth.DeadStates, depth.States) << " " << depth.Traps
                 << " " << depth.States << " " << depth.DeadStates;
        std::istringstream words(line);
        std::string got, word;
        long score = 0;
        // Joins the nine words with single spaces, so the padding between columns does not matter.
        // The word at index 1 is the score, kept for the order check.
        for (int i = 0; i < 9 && words >> word; ++i) {
            got += (i ? " " : "") + word;
            if (i == 1)
                score = std::stol(word);
        }
        EXPECT_EQ(got, expected.str());
        EXPECT_LE(score, lastScore) << "best first";
        lastScore = score;
    }
    EXPECT_EQ(levels, 5);
    EXPECT_FALSE(fs::exists("one/level6.txt"));

    // Another seed, other levels; fewer kept into the same folder leave none of the old behind.
    SToolRun other = RunTool(std::string(STACKWIT_GENERATE)
        + " --width 12 --height 8 --boxes 2 --seed 4 --tries 150 --keep 3 --out one");
    ASSERT_EQ(other.Status, 0) << other.Err;
    EXPECT_NE(other.Out, first.Out);
    EXPECT_TRUE(fs::exists("one/level3.txt"));
    EXPECT_FALSE(fs::exists("one/level4.txt"));
}

TEST_F(GameDirTest, GenerateRefusesBadArgumentsWithStatusTwoAndOneLine)
{
    WriteTextFile("afile", "");
    const std::string all = " --width 12 --height 8 --boxes 2 --seed 3 --tries 5 --keep 5";
    // The first two cases lack --out and the third lacks its value. The plain file afile cannot
    // serve as a folder. Others give a number out of range, such as width 7 or height 51, repeat
    // an option or add an unknown one.
    const std::string cases[] = {"", all, all + " --out", all + " --out d --out e", all + " --out afile",
        " --width 7 --height 8 --boxes 2 --seed 3 --tries 5 --keep 5 --out d",
        " --width 12 --height 51 --boxes 2 --seed 3 --tries 5 --keep 5 --out d",
        " --width 12 --height 8 --boxes 9 --seed 3 --tries 5 --keep 5 --out d",
        " --width 12 --height 8 --boxes 2 --seed -3 --tries 5 --keep 5 --out d",
        " --width 12 --height 8 --boxes 2 --seed 3 --tries 0 --keep 5 --out d",
        " --width 12 --width 12 --boxes 2 --seed 3 --tries 5 --keep 5 --out d",
        all + " --states 0 --out d", all + " --out d --fast"};
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        SToolRun run = RunTool(std::string(STACKWIT_GENERATE) + arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        ASSERT_FALSE(run.Err.empty());
        // The first newline must be the last character, which means exactly one line. The check
        // for an empty text comes first, as size() - 1 would wrap around at 0.
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
    // Most of the commands name d as their folder, so its absence shows that a refusal comes
    // before the folder is made.
    EXPECT_FALSE(fs::exists("d"));
}

TEST(Generate, PartListAndCellModelFindTheSameDepthOnItsMaps)
{
    SGenerateOptions options;
    options.Width = 14;
    options.Height = 9;
    CGenerateRandom random(2024);
    int measured = 0, withDead = 0, withTraps = 0;
    for (int i = 0; i < 1000 && measured < 100; ++i) {
        options.Boxes = random.Pick(1, 3);
        std::vector<SLevelCell> cells = RandomMap(random, options);
        SSearchOptions search;
        search.StateLimit = 3000;
        SDepth model = MeasureDepth(*LevelOf(cells), search);
        // Maps without a full measurement, without a solution or with an empty one give nothing to
        // compare. They use up one of the 1000 tries but do not count towards the 100.
        if (!model.Measured || !model.Search.Solved || model.Search.Actions.empty())
            continue;
        // Without this, both measurements could run on the part list, and their agreement would
        // prove nothing.
        ASSERT_TRUE(model.Search.CellModel);
        search.CellModel = false;
        SDepth rules = MeasureDepth(*LevelOf(cells), search);
        ASSERT_TRUE(rules.Measured);
        SCOPED_TRACE(i);
        EXPECT_EQ(rules.Search.Actions, model.Search.Actions);
        EXPECT_EQ(rules.States, model.States);
        EXPECT_EQ(rules.DeadStates, model.DeadStates);
        EXPECT_EQ(rules.Traps, model.Traps);
        // The start is alive, and the search saw no more states than there are.
        EXPECT_LT(model.DeadStates, model.States);
        EXPECT_LE(model.Search.States, model.States);
        ++measured;
        withDead += model.DeadStates > 0 ? 1 : 0;
        withTraps += model.Traps > 0 ? 1 : 0;
    }
    EXPECT_EQ(measured, 100);
    // Equal zeros would also agree, so enough of the 100 maps must have dead states and traps for
    // the comparison to mean something.
    EXPECT_GT(withDead, 30);
    EXPECT_GT(withTraps, 5);
}
