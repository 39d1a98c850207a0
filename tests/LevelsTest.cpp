// Every shipped level proves itself: its recorded solution, replayed through the real rules by
// the simulator, reaches the exit. A few recordings must fail: they pin what the rules refuse.
#include "Harness.h"

#include "LevelText.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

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

// Builds the level file of a text map and replays its solution with stackwit-sim.
SToolRun Replay(const fs::path& source, const SLevelText& level, const fs::path& workDir)
{
    fs::path levelFile = WriteLevelFile(source, level, workDir);
    fs::path script = workDir / "script.txt";
    // One idle frame first: a player's first press lands on the frame after the level appears.
    WriteTextFile(script.string(), "hold - 1\nact " + level.Solution + "\n");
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

// The recordings are the solver's: no shipped level has a shorter way to its exit. The search
// runs many times slower under the sanitizers, so that pass leaves this to the plain one.
TEST_F(GameDirTest, NoShippedLevelSolvesInFewerActionsThanRecorded)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "left to the plain test pass";
#endif
    const std::vector<std::string> maps = ShippedLevelMaps();
    for (const fs::path map : maps) {
        SLevelText level = ReadLevel(map);
        fs::path levelFile = WriteLevelFile(map, level, Dir);
        SToolRun solved = RunTool(std::string(STACKWIT_SOLVE) + " " + levelFile.string());
        ASSERT_EQ(solved.Status, 0) << map << "\n" << solved.Out << solved.Err;
        const size_t at = solved.Out.find("\nlength ");
        ASSERT_NE(at, std::string::npos) << solved.Out;
        EXPECT_EQ(std::stoul(solved.Out.substr(at + 8)), level.Solution.size())
            << map << ": the solver finds " << solved.Out.substr(0, solved.Out.find('\n'));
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
