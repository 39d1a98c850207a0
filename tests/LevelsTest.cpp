// Every shipped level proves itself: its recorded solution, replayed through the real rules by
// the simulator, reaches the exit, played both at the first open gate and settled. A few
// recordings must fail: they pin what the rules refuse.
#include "Harness.h"

#include "LevelText.h"
#include "play/Solver.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path WriteLevelFile(const fs::path& source, const SLevelText& level, const fs::path& workDir)
{
    CWorldPartList list;
    for (const SLevelCell& cell : level.Cells)
        EXPECT_TRUE(list.Add(CreatePart(cell.Type, cell.X, cell.Y))) << source;
    fs::path levelFile = workDir / (source.parent_path().filename().string() + "-" + source.stem().string() + ".lev");
    EXPECT_TRUE(list.Save(levelFile.c_str()));
    return levelFile;
}

// Builds the level file of a text map and replays its solution with stackwit-sim, each letter
// with act (at the first open gate) or settle (once everything has settled).
SToolRun Replay(const fs::path& source, const SLevelText& level, const fs::path& workDir,
    const std::string& command = "act")
{
    fs::path levelFile = WriteLevelFile(source, level, workDir);
    fs::path script = workDir / "script.txt";
    // One idle frame first: a player's first press lands on the frame after the level appears.
    WriteTextFile(script.string(), "hold - 1\n" + command + " " + level.Solution + "\n");
    return RunTool(std::string(STACKWIT_SIM) + " " + levelFile.string() + " < " + script.string());
}

SLevelText ReadLevel(const fs::path& path)
{
    SLevelText level;
    std::string error;
    EXPECT_TRUE(ParseLevelText(ReadTextFile(path.string()), level, error)) << path << ": " << error;
    return level;
}

std::string CommentStripped(const std::string& text)
{
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.empty() || line[0] != '#')
            kept += line + "\n";
        start = end + 1;
    }
    return kept;
}
}

TEST_F(GameDirTest, EveryShippedLevelIsSolvedByItsRecording)
{
    const std::vector<std::string> maps = ShippedLevelMaps();
    for (const fs::path map : maps) {
        SLevelText level = ReadLevel(map);
        ASSERT_FALSE(level.Solution.empty()) << map << " has no recorded solution";
        SToolRun replay = Replay(map, level, Dir);
        EXPECT_EQ(replay.Status, 0) << map << "\n" << replay.Err;
        EXPECT_EQ(replay.Out.rfind("solved ", 0), 0u) << map << "\n" << replay.Out << replay.Err;
    }
    EXPECT_GT(maps.size(), 0u);
}

// A player who presses each key only once everything has settled wins with the recording too.
TEST_F(GameDirTest, EveryShippedRecordingAlsoSolvesPlayedSettled)
{
    const std::vector<std::string> maps = ShippedLevelMaps();
    for (const fs::path map : maps) {
        SLevelText level = ReadLevel(map);
        SToolRun replay = Replay(map, level, Dir, "settle");
        EXPECT_EQ(replay.Status, 0) << map << "\n" << replay.Err;
        EXPECT_EQ(replay.Out.rfind("solved ", 0), 0u) << map << "\n" << replay.Out << replay.Err;
    }
    EXPECT_GT(maps.size(), 0u);
}

// The recordings are the solver's: a shortest solution that replays both ways, the same way
// (stackwit-solve --both), and no longer than either way needs, at the first open gate or
// settled, whichever is longer. Where a mid-fall action saves moves the quick way is the longer
// to beat; where one costs moves (it turns the player against a falling box) the settled way is.
// The search runs many times slower under the sanitizers, so that pass leaves this to the plain one.
TEST_F(GameDirTest, NoShippedLevelSolvesInFewerActionsThanRecorded)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "left to the plain test pass";
#endif
    const std::vector<std::string> maps = ShippedLevelMaps();
    for (const fs::path map : maps) {
        SLevelText level = ReadLevel(map);
        fs::path levelFile = WriteLevelFile(map, level, Dir);
        size_t lengths[3];
        const char* options[] = {"", "--settled ", "--both "};
        for (int way = 0; way < 3; ++way) {
            SToolRun solved = RunTool(std::string(STACKWIT_SOLVE) + " " + options[way] + levelFile.string());
            ASSERT_EQ(solved.Status, 0) << map << " " << options[way] << "\n" << solved.Out << solved.Err;
            const size_t at = solved.Out.find("\nlength ");
            ASSERT_NE(at, std::string::npos) << solved.Out;
            lengths[way] = std::stoul(solved.Out.substr(at + 8));
            if (way == 2) {
                EXPECT_EQ(lengths[way], level.Solution.size())
                    << map << ": the solver finds " << solved.Out.substr(0, solved.Out.find('\n'));
            }
        }
        EXPECT_EQ(lengths[2], std::max(lengths[0], lengths[1]))
            << map << ": no solution as short as the longer way's shortest replays both ways";
    }
    EXPECT_GT(maps.size(), 0u);
}

TEST_F(GameDirTest, RefusedMovesKeepTheseRecordingsUnsolved)
{
    int recordings = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(STACKWIT_SOURCE_DIR) / "tests/fixtures/refusals")) {
        ++recordings;
        SLevelText level;
        std::string error;
        ASSERT_TRUE(ParseLevelText(CommentStripped(ReadTextFile(file.path().string())), level, error)) << error;
        SToolRun replay = Replay(file.path(), level, Dir);
        EXPECT_EQ(replay.Status, 0) << file.path() << "\n" << replay.Err;
        EXPECT_EQ(replay.Out.rfind("unsolved ", 0), 0u) << file.path() << "\n" << replay.Out << replay.Err;
    }
    EXPECT_EQ(recordings, 4);
}

// The main and hard packs keep to what their design promises, as far as is cheap to check on
// every run: enough levels, each hard level built on one named idea and asking for more than a
// walk (the share of walking letters in its recording, as the solver's walk % counts them), and
// no two maps of the two packs so alike that one reads as a copy of the other.
TEST(ShippedPacks, KeepToTheirDesign)
{
    std::vector<fs::path> mainPack, hardPack;
    size_t all = 0;
    for (const std::string& map : ShippedLevelMaps()) {
        const fs::path path(map);
        const std::string pack = path.parent_path().filename().string();
        ++all;
        if (pack == "Stone_Towers")
            mainPack.push_back(path);
        else if (pack == "Craggy_Heights")
            hardPack.push_back(path);
    }
    EXPECT_GE(mainPack.size(), 20u);
    EXPECT_GE(hardPack.size(), 12u);
    EXPECT_GE(all, 50u);

    for (const fs::path& map : hardPack) {
        const SLevelText level = ReadLevel(map);
        EXPECT_NE(level.Idea.find_first_not_of(' '), std::string::npos) << map << " names no idea";
        const long walks = static_cast<long>(std::count_if(level.Solution.begin(), level.Solution.end(),
            [](char action) { return action == 'L' || action == 'R'; }));
        EXPECT_LE(Percent(walks, static_cast<long>(level.Solution.size())), 45) << map << " is mostly walking";
    }

    std::vector<fs::path> both = mainPack;
    both.insert(both.end(), hardPack.begin(), hardPack.end());
    std::vector<SLevelText> levels;
    for (const fs::path& map : both)
        levels.push_back(ReadLevel(map));
    for (size_t a = 0; a < levels.size(); ++a)
        for (size_t b = a + 1; b < levels.size(); ++b)
            EXPECT_LE(MapOverlap(levels[a], levels[b]), 0.80) << both[a] << " and " << both[b] << " are too alike";
}
