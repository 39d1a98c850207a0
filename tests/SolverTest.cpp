// The solver: its ways of playing an action from a restored state held against continuous play on
// the game's own rules, and its answers on small levels whose shortest solutions are known by hand.
#include "Harness.h"
#include "LevelText.h"
#include "app/Globals.h"
#include "play/Simulation.h"
#include "play/Solver.h"
#include "ui/Skins.h"
#include "world/Box.h"
#include "world/CellModel.h"
#include "world/PartKinds.h"
#include "world/Player.h"
#include "world/WorldState.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
using SParts = std::vector<SLevelCell>;

void BuildList(CWorldPartList& list, const SParts& parts)
{
    for (const SLevelCell& cell : parts) {
        CWorldPart* part = CreatePart(cell.Type, cell.X, cell.Y);
        // A part the list refuses still belongs to this function and is deleted here. An accepted
        // one must not be, because the list goes on using it.
        if (!list.Add(part))
            delete part;
    }
}

// Writes out all that is needed to rebuild a failing case by hand: the actions, the facing and
// each part as type@column,row.
std::string Describe(const SParts& parts, const std::string& actions, int facing)
{
    std::ostringstream text;
    text << "actions " << actions << ", facing " << facing << ", parts";
    for (const SLevelCell& cell : parts)
        text << " " << cell.Type << "@" << cell.X << "," << cell.Y;
    return text.str();
}

// Small random levels: uneven ground, floating tiles, boxes standing or in the air, an exit door
// and an eraser now and then, somewhere in the grid or against its edges. A few hold what only
// the game's rules cover: a second player, a part off the grid, two parts in one cell.
class CRandomLevels {
public:
    // Levels, action letters and the choices made during a comparison all draw from this one
    // generator. The seed therefore fixes the whole run, and one draw added or removed anywhere
    // changes every case after it.
    explicit CRandomLevels(unsigned seed) : Random(seed) {}

    // Both ends are included, and low must not be greater than high.
    int Pick(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(Random);
    }

    // Draws a map of a small rectangle first, where 0 is a free cell, and then turns it into a
    // part list at the rectangle's place in the grid. The map holds one part per cell, so doubled
    // and off-grid parts can only be added to the list afterwards.
    SParts Level(int maxBoxes = 8)
    {
        // The draws from this table use the range 0 to 12, which has to follow its length of 13.
        static const int Solids[] = {4, 6, 8, 9, 10, 11, 15, 16, 17, 19, 21, 24, 26};
        int width = Pick(5, 9), height = Pick(4, 7);
        int left = Pick(0, GridColumns - width), top = Pick(0, GridRows - height);
        // Four of the six outcomes push the rectangle against one edge of the grid. The other two
        // leave it where it was drawn, which may still be at an edge.
        switch (Pick(0, 5)) {
        case 0:
            left = 0;
            break;
        case 1:
            left = GridColumns - width;
            break;
        case 2:
            top = 0;
            break;
        case 3:
            top = GridRows - height;
            break;
        }
        std::vector<std::vector<int>> map(height, std::vector<int>(width, 0));
        int ground = Pick(1, 2);
        for (int x = 0; x < width; ++x) {
            // The ground height changes by at most one tile from column to column and stays
            // between 1 and 3. As the map is at least 4 rows high, the top row is free of ground.
            ground = std::max(1, std::min(3, ground + Pick(-1, 1)));
            // One column in ten is a hole down to the bottom. The height is remembered across it,
            // so the ground goes on at about the same level behind the hole.
            int column = Pick(0, 9) == 0 ? 0 : ground;
            for (int y = height - 1; y >= height - column; --y)
                map[y][x] = Solids[Pick(0, 12)];
        }
        // Gives up silently after 20 occupied cells, so a crowded level can end up with fewer
        // parts than asked for, even without a player. The callers then rely on
        // FindOrCreatePlayer.
        auto place = [&](int type) {
            for (int tries = 0; tries < 20; ++tries) {
                int x = Pick(0, width - 1), y = Pick(0, height - 1);
                if (map[y][x] == 0) {
                    map[y][x] = type;
                    return;
                }
            }
        };
        for (int i = Pick(0, 4); i > 0; --i)
            place(Solids[Pick(0, 12)]);
        // Two to eight boxes by default. The inner minimum keeps the range valid when the caller
        // allows fewer than two.
        for (int i = Pick(std::min(2, maxBoxes), maxBoxes); i > 0; --i)
            place(TypeBox);
        for (int doors = Pick(0, 9) < 7 ? Pick(1, 2) : 0; doors > 0; --doors)
            place(TypeExit);
        if (Pick(0, 9) < 2)
            place(TypeEmpty);
        place(TypePlayer);
        SParts parts;
        // A door walled in so thickly that no part ever comes near it, listed before the others:
        // being the first, it is the one that counts.
        if (Pick(0, 9) == 0 && top >= 6) {
            // The block is five by five with the door in its middle, and one row stays free
            // between it and the level. With top at 6 it fills rows 0 to 4, the door is in row 2
            // and row 5 is empty. The rectangle is at least 5 wide, so the block fits in the grid
            // sideways too.
            for (int y = top - 6; y < top - 1; ++y)
                for (int x = left; x < left + 5; ++x)
                    parts.push_back({y == top - 4 && x == left + 2 ? TypeExit : TypeFloor, x, y});
        }
        // Parts are listed row by row from the top, left to right, so their order in the list
        // follows from their position alone.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (map[y][x] != 0)
                    parts.push_back({map[y][x], left + x, top + y});
        // Three levels in twenty get one extra part that the map could not express. The second
        // player may also land in an occupied cell of the top row.
        switch (Pick(0, 19)) {
        case 0:
            parts.push_back({TypePlayer, left + Pick(0, width - 1), top});
            break;
        case 1:
            parts.push_back(
                {Pick(0, 1) ? TypeBox : TypeFloor, left == 0 ? -1 : GridColumns, top + Pick(0, height - 1)});
            break;
        case 2:
            // There is a last part to copy the position from: on an empty map the first try to
            // place a box or the player succeeds, so the list has at least one entry.
            parts.push_back({Pick(0, 1) ? TypeBox : TypeFloor, parts.back().X, parts.back().Y});
            break;
        }
        return parts;
    }

    std::string Actions(int count)
    {
        // Repeated letters set the odds: 3 in 11 each for L, R and P, and 2 in 11 for J.
        static const char Letters[] = "LLLRRRJJPPP";
        std::string actions;
        for (int i = 0; i < count; ++i)
            actions += Letters[Pick(0, 10)];
        return actions;
    }

private:
    std::mt19937 Random;
};

// Sums over all the levels of a run, so that the test can show that its random cases reached the
// interesting rules and did not agree merely because little happened. CellModelCases and Solved
// count levels, the other two count single events.
struct SCoverage {
    int CellModelCases = 0, Solved = 0, PickUpsAndDrops = 0, Actions = 0;
};

// Plays random actions continuously with a timing, as stackwit-sim's act or settle does after one
// idle frame, and after every action restores the resting state before it into the solver's part
// list and into the cell model, plays the action there and compares. The first difference, or
// nothing. A box in front or on the head makes a pick-up or drop likelier.
std::string CompareOneLevel(const SParts& parts, CRandomLevels& random, std::string& actions, int facing,
    ActTiming timing, SCoverage& coverage)
{
    auto continuous = std::make_unique<CWorldPartList>();
    BuildList(*continuous, parts);
    CPlayer* player = continuous->FindOrCreatePlayer();
    auto world = std::make_unique<CRestingWorld>();
    world->Timing = timing;
    world->Build(*continuous);
    auto cells = std::make_unique<CCellWorld>();
    cells->Timing = timing;
    bool cellModel = cells->Build(*continuous);
    std::unique_ptr<SWorldState> held(new SWorldState);
    auto readContinuous = [&]() {
        continuous->CaptureState(*held);
        cells->ReadState(*held);
    };
    coverage.CellModelCases += cellModel ? 1 : 0;

    SSimulation sim;
    sim.List = continuous.get();
    sim.Player = player;
    sim.Animate = true;
    ActResult expected = RunFrame(sim, SPlayInput()) ? ActSolved : WaitBeforeAction(sim, timing);
    SRestingState before(world->StateSize), got(world->StateSize), truth;
    ActResult started = world->Start(before.data());
    std::string mismatch;
    if (started != expected)
        mismatch = "the start differs";
    else if (expected == ActPlaying && (!CaptureRestingState(*continuous, player, truth) || truth != before))
        mismatch = "the state at the start differs";
    // Any facing the player may have at rest, also those only a refused climb could leave.
    player->Facing = facing;
    const size_t count = actions.size();
    actions.clear();
    for (size_t i = 0; i < count && mismatch.empty() && expected == ActPlaying; ++i) {
        int front = player->Facing == 0 ? player->X - 1 : player->X + 1;
        bool boxAtHand = continuous->FirstOfTypeAt(front, player->Y, TypeBox)
            || continuous->FirstOfTypeAt(player->X, player->Y - 1, TypeBox);
        actions += boxAtHand && random.Pick(0, 1) ? 'P' : random.Actions(1)[0];
        if (!CaptureRestingState(*continuous, player, truth)) {
            mismatch = "continuous play is not at rest before action " + std::to_string(i);
            break;
        }
        std::vector<unsigned char> cellsBefore(cells->StateSize), cellsGot(cells->StateSize),
            cellsTruth(cells->StateSize);
        if (cellModel) {
            readContinuous();
            cells->Capture(cellsBefore.data());
        }
        SPlayInput input;
        ActionInput(actions[i], input);
        expected = RunAction(sim, input, timing);
        if (expected == ActPlaying)
            expected = WaitBeforeAction(sim, timing);
        ++coverage.Actions;

        world->Restore(truth.data());
        ActResult result = world->Step(input);
        if (result != expected) {
            mismatch = "the part list's result differs at action " + std::to_string(i);
            break;
        }
        if (cellModel) {
            cells->Restore(cellsBefore.data());
            if (cells->Step(input) != expected) {
                mismatch = "the cell model's result differs at action " + std::to_string(i);
                break;
            }
        }
        if (expected != ActPlaying)
            break;
        CaptureRestingState(*continuous, player, truth);
        world->Capture(got.data());
        if (memcmp(got.data(), truth.data(), truth.size()) != 0) {
            mismatch = "the part list's state differs after action " + std::to_string(i);
            break;
        }
        if (cellModel) {
            cells->Capture(cellsGot.data());
            readContinuous();
            cells->Capture(cellsTruth.data());
            if (cellsGot != cellsTruth)
                mismatch = "the cell model's state differs after action " + std::to_string(i);
        }
    }
    coverage.Solved += expected == ActSolved ? 1 : 0;
    coverage.PickUpsAndDrops += static_cast<int>(sim.PickUpsAndDrops);
    return mismatch;
}

class SolverToolTest : public GameDirTest {
protected:
    static void WriteLevel(const std::string& path, const std::vector<const char*>& rows)
    {
        WriteMapLevel(path, rows);
    }
    static SToolRun Run(const std::string& command)
    {
        return RunTool(command);
    }
    static SToolRun Solve(const std::string& arguments)
    {
        return Run(std::string(STACKWIT_SOLVE) + " " + arguments);
    }
    // Plays a solution the way a player's first press lands: after one idle frame, with act or
    // settle.
    static std::string Replay(const std::string& level, const std::string& actions, const std::string& command = "act")
    {
        WriteTextFile("script.txt", "hold - 1\n" + command + " " + actions + "\n");
        SToolRun run = Run(std::string(STACKWIT_SIM) + " " + level + " < script.txt");
        return run.Out.substr(0, run.Out.find(' '));
    }
    static std::vector<std::string> Words(const std::string& line)
    {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        return words;
    }
};
}

TEST(Solver, RestoringARestingStateAndPlayingOnMatchesContinuousPlay)
{
    // The same random levels each way: actions at the first open gate, and settled.
    for (ActTiming timing : {TimingOpenGate, TimingSettled}) {
        SCOPED_TRACE(timing == TimingSettled ? "settled" : "at the open gate");
        CRandomLevels levels(20240611);
        SCoverage coverage;
        static const int Facings[] = {0, 4, 0, 4, 8, 12};
        for (int i = 0; i < 400; ++i) {
            SParts parts = levels.Level();
            std::string actions(levels.Pick(30, 60), ' ');
            int facing = Facings[levels.Pick(0, 5)];
            std::string mismatch = CompareOneLevel(parts, levels, actions, facing, timing, coverage);
            ASSERT_EQ(mismatch, "") << "case " << i << ": " << Describe(parts, actions, facing);
        }
        // The cases reach what matters: most run on the cell model too, many lift or drop boxes,
        // some end on the exit door.
        EXPECT_GT(coverage.CellModelCases, 300);
        EXPECT_GT(coverage.PickUpsAndDrops, 600);
        EXPECT_GT(coverage.Solved, 15);
        EXPECT_GT(coverage.Actions, 15000);
    }
}

TEST(Solver, GuidedRoundsCellModelAndPartListFindEquallyShortSolutions)
{
    // Each way of playing: at the first open gate, settled, and both ways the same way.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "at the open gate" : way == 1 ? "settled" : "both ways");
        CRandomLevels levels(777);
        int solved = 0, unsolved = 0, onCellModel = 0;
        for (int i = 0; i < 400 && solved < 20; ++i) {
            SParts parts = levels.Level(3);
            if (std::none_of(parts.begin(), parts.end(), [](const SLevelCell& cell) { return cell.Type == TypeExit; }))
                continue;
            auto level = std::make_unique<CWorldPartList>();
            BuildList(*level, parts);
            level->FindOrCreatePlayer();
            SSearchOptions options;
            options.Timing = way == 1 ? TimingSettled : TimingOpenGate;
            options.BothTimings = way == 2;
            options.Guided = false;
            options.StateLimit = 2000;  // small searches only, to keep the test quick
            SSearchResult plain = Solve(*level, options);
            if (plain.TooLarge)
                continue;
            options.Guided = true;
            SSearchResult guided = Solve(*level, options);
            options.CellModel = false;
            SSearchResult rules = Solve(*level, options);
            onCellModel += guided.CellModel ? 1 : 0;
            SCOPED_TRACE(Describe(parts, plain.Actions, 0));
            ASSERT_EQ(guided.Solved, plain.Solved);
            ASSERT_EQ(rules.Solved, plain.Solved);
            if (!plain.Solved) {
                ++unsolved;
                EXPECT_EQ(guided.States, plain.States);
                continue;
            }
            ++solved;
            EXPECT_EQ(guided.Actions.size(), plain.Actions.size());
            EXPECT_EQ(rules.Actions.size(), plain.Actions.size());
            for (const SSearchResult* result : {&guided, &plain, &rules})
                for (ActTiming timing : {TimingOpenGate, TimingSettled}) {
                    if (way != 2 && timing != options.Timing)
                        continue;
                    auto fresh = std::make_unique<CWorldPartList>();
                    BuildList(*fresh, parts);
                    long pickUps;
                    EXPECT_TRUE(Replay(*fresh, result->Actions, pickUps, timing)) << result->Actions;
                }
        }
        EXPECT_EQ(solved, 20);
        EXPECT_GT(unsolved, 5);
        EXPECT_GT(onCellModel, 15);
    }
}

TEST_F(SolverToolTest, FindsTheShortestSolutionEachWayAndItReplaysInTheSimulator)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        size_t Length, Settled, Both;  // the shortest at the open gate, settled, and both ways
    };
    const SCase cases[] = {
        {"a straight walk", {"..@....D.", "#########"}, 5, 5, 5},
        {"a walk left, the way the player faces at first", {"D...@", "#####"}, 4, 4, 4},
        {"one step to climb", {"......D.", "..@...#.", "########"}, 4, 4, 4},
        {"a fall onto the exit door", {"@.....", "##....", "....D.", "######"}, 4, 4, 4},
        {"a box needed as a step", {"......D.", "......#.", ".@.B..#.", "########"}, 7, 7, 7},
        {"a box fetched from behind the player", {".........D", ".........#", "B@.......#", "##########"}, 10, 10, 10},
        {"the player lands in the door before the first action", {"..@...", "..D...", "######"}, 0, 0, 0},
        // Quickly the first R walks under the falling box, which lands on the head: RRR. Settled
        // it lands in the way: R turns, J climbs onto it, RR. Both ways the same: L lets it fall
        // while the player walks away, then RJRR.
        {"a walk under a falling box", {"..B...", "......", "......", ".@..D.", "######"}, 3, 4, 5},
        // Quickly the first action lands while the box stands in front for a frame, on its way
        // into the gap: an R only turns the player, so RRRR; settled the box has filled the gap:
        // RRR. Both ways: a J that the box in front refuses, then RRR.
        {"a box falling past the player into a gap", {"..B..", ".@..D", "##.##", "#####"}, 4, 3, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLevel("level.lev", c.Map);
        const struct {
            const char* Option;
            size_t Length;
        } ways[] = {{"", c.Length}, {"--settled ", c.Settled}, {"--both ", c.Both}};
        for (const auto& way : ways) {
            SCOPED_TRACE(way.Option);
            SToolRun run = Solve(std::string(way.Option) + "level.lev");
            EXPECT_EQ(run.Status, 0) << run.Err;
            std::vector<std::string> lines;
            std::istringstream out(run.Out);
            for (std::string line; std::getline(out, line);)
                lines.push_back(line);
            ASSERT_EQ(lines.size(), 4u) << run.Out;
            // No action is printed as "-", which act and settle take as none, as hold does.
            if (way.Length > 0)
                EXPECT_EQ(lines[0].size(), way.Length) << lines[0];
            else
                EXPECT_EQ(lines[0], "-");
            EXPECT_EQ(lines[1], "length " + std::to_string(way.Length));
            EXPECT_EQ(lines[2].rfind("states ", 0), 0u);
            EXPECT_EQ(lines[3].rfind("seconds ", 0), 0u);
            const bool quick = way.Option[0] == 0, patient = std::string(way.Option) == "--settled ";
            if (!patient) {
                EXPECT_EQ(Replay("level.lev", lines[0]), "solved");
            }
            if (!quick) {
                EXPECT_EQ(Replay("level.lev", lines[0], "settle"), "solved");
            }
        }
        if (c.Length == 0) {
            EXPECT_EQ(Replay("level.lev", ""), "solved") << "act with nothing after it";
            EXPECT_EQ(Replay("level.lev", "", "settle"), "solved") << "settle with nothing after it";
        }
    }
}

// --after plays some actions first and searches from where the level then rests: after each
// start of a shortest solution, the rest of one as short, which replays after those actions.
TEST_F(SolverToolTest, AfterSomeActionsTheSearchGoesOnFromThere)
{
    WriteLevel("level.lev", {"......D.", "......#.", ".@.B..#.", "########"});
    const SToolRun whole = Solve("--after - level.lev");
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    const std::string solution = whole.Out.substr(0, whole.Out.find('\n'));
    ASSERT_EQ(solution.size(), 7u) << whole.Out;
    for (size_t k = 1; k <= solution.size(); ++k) {
        const std::string before = solution.substr(0, k);
        const SToolRun run = Solve("--after " + before + " level.lev");
        EXPECT_EQ(run.Status, 0) << before << run.Err;
        const std::string rest = run.Out.substr(0, run.Out.find('\n'));
        EXPECT_EQ(run.Out.substr(rest.size() + 1, run.Out.find('\n', rest.size() + 1) - rest.size() - 1),
            "length " + std::to_string(solution.size() - k))
            << before;
        EXPECT_EQ(Replay("level.lev", before + (rest == "-" ? "" : rest)), "solved") << before;
    }
    WriteLevel("level.lev", {"D.#..", "..#.@", "#####"});
    EXPECT_EQ(Solve("--after L level.lev").Out.substr(0, 11), "no solution");
    EXPECT_EQ(Solve("--after L level.lev").Status, 1);
    EXPECT_EQ(Solve("--settled --after L level.lev").Status, 2);
    EXPECT_EQ(Solve("--after LX level.lev").Status, 2);
}

TEST_F(SolverToolTest, LevelsWithoutAWayToTheExitHaveNoSolution)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
    };
    // Without a box the player can climb one tile but not two, which is what keeps the tower cases
    // unsolvable.
    const SCase cases[] = {
        {"no exit door", {"..@B....", "########"}},
        {"no player: the one added at the top-left corner lands below the tower", {"......D.", "......#.", "......#.",
            "########"}},
        {"the exit door on a tower two tiles high", {"......D.", "......#.", "..@...#.", "########"}},
        {"an empty level", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLevel("level.lev", c.Map);
        SToolRun run = Solve("level.lev");
        // Status 1 means that the search ran and found nothing, which is not an error: the message
        // goes to standard output and the error output stays empty.
        EXPECT_EQ(run.Status, 1) << run.Err;
        EXPECT_EQ(run.Out.rfind("no solution\nstates ", 0), 0u) << run.Out;
        EXPECT_EQ(run.Err, "");
    }
}

TEST_F(SolverToolTest, PackModeTabulatesEveryLevelInOrder)
{
    std::filesystem::create_directory("pack");
    WriteLevel("pack/level1.lev", {"..@....D.", "#########"});
    WriteLevel("pack/level2.lev", {"......D.", "......#.", ".@.B..#.", "########"});
    WriteLevel("pack/level3.lev", {"..@B....", "########"});
    WriteLevel("pack/level5.lev", {"..@D", "####"});  // after the gap: not part of the pack
    SToolRun run = Solve("--pack pack");
    EXPECT_EQ(run.Status, 1) << run.Err;
    std::istringstream out(run.Out);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(out, line);)
        rows.push_back(Words(line));
    ASSERT_EQ(rows.size(), 4u) << run.Out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"level", "parts", "boxes", "length", "settled", "both", "pickups",
        "states", "walk%", "dead%", "traps", "seconds"}));
    const std::vector<std::string> expected[] = {{"1", "11", "0", "5", "5", "5", "0"},
        {"2", "13", "1", "7", "7", "7", "2"}, {"3", "10", "1", "none", "none", "none", "-"}};
    // The depth: all walks, then three of seven; no solution leaves every state dead.
    const std::vector<std::string> depth[] = {{"100", "0", "0"}, {"43", "0", "0"}, {"-", "100", "-"}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(rows[i + 1].size(), 12u);
        EXPECT_EQ(std::vector<std::string>(rows[i + 1].begin(), rows[i + 1].begin() + 7), expected[i]);
        EXPECT_EQ(std::vector<std::string>(rows[i + 1].begin() + 8, rows[i + 1].begin() + 11), depth[i]);
    }
}

TEST_F(SolverToolTest, PackModeTellsTheTwoWaysApart)
{
    // The walk under a falling box, and the box falling past the player into a gap.
    std::filesystem::create_directory("pack");
    WriteLevel("pack/level1.lev", {"..B...", "......", "......", ".@..D.", "######"});
    WriteLevel("pack/level2.lev", {"..B..", ".@..D", "##.##", "#####"});
    for (const char* option : {"", "--settled "}) {
        SCOPED_TRACE(option);
        SToolRun run = Solve(std::string(option) + "--pack pack");
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::istringstream out(run.Out);
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(out, line);)
            rows.push_back(Words(line));
        ASSERT_EQ(rows.size(), 3u) << run.Out;
        // Lengths each way; the pick-ups are the chosen search's: none of these lifts a box.
        const std::vector<std::string> expected[] = {
            {"1", "9", "1", "3", "4", "5", "0"}, {"2", "12", "1", "4", "3", "4", "0"}};
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(rows[i + 1].size(), 12u);
            EXPECT_EQ(std::vector<std::string>(rows[i + 1].begin(), rows[i + 1].begin() + 7), expected[i]);
            // The depth is the act search's, whichever search the table chooses.
            EXPECT_EQ(rows[i + 1][8], "100");
        }
    }
}

TEST_F(SolverToolTest, BadArgumentsAndUnreadableFilesExitWithStatusTwoAndOneLine)
{
    std::filesystem::create_directory("adir");
    std::filesystem::create_directory("emptypack");
    // A readable level, so that only the arguments are wrong.
    WriteLevel("level.lev", {"..@....D.", "#########"});
    const char* cases[] = {"", "missing.lev", "adir", "--fast level.lev", "a.lev b.lev", "--pack", "--pack missing",
        "--pack emptypack", "--settled", "--settled --both level.lev", "--settled --settled level.lev", "--depth",
        "--depth missing.lev", "--settled --depth level.lev", "--both --depth level.lev", "--depth level.lev extra"};
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        SToolRun run = Solve(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        ASSERT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
}
