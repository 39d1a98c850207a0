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
struct SReplay {
    std::string Output;
    int Status;
};

// Builds the level file of a text map and replays its solution with stackwit-sim.
SReplay Replay(const fs::path& source, const SLevelText& level, const fs::path& workDir)
{
    CWorldPartList list;
    for (const SLevelCell& cell : level.Cells)
        EXPECT_TRUE(list.Add(CreatePart(cell.Type, cell.X, cell.Y))) << source;
    fs::path levelFile = workDir / (source.stem().string() + ".lev");
    EXPECT_TRUE(list.Save(levelFile.c_str()));
    fs::path script = workDir / "script.txt";
    WriteTextFile(script.string(), "act " + level.Solution + "\n");
    std::string command = std::string(STACKWIT_SIM) + " " + levelFile.string() + " < " + script.string() + " 2>&1";
    SReplay replay{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return replay;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        replay.Output += buffer;
    replay.Status = pclose(pipe);
    return replay;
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
    int levels = 0;
    for (const fs::directory_entry& pack : fs::directory_iterator(fs::path(STACKWIT_SOURCE_DIR) / "data/levelpacks")) {
        if (!pack.is_directory())
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(pack.path())) {
            if (file.path().extension() != ".txt")
                continue;
            ++levels;
            SLevelText level = ReadLevel(file.path());
            ASSERT_FALSE(level.Solution.empty()) << file.path() << " has no recorded solution";
            SReplay replay = Replay(file.path(), level, Dir);
            EXPECT_EQ(replay.Status, 0) << file.path() << "\n" << replay.Output;
            EXPECT_EQ(replay.Output.rfind("solved ", 0), 0u) << file.path() << "\n" << replay.Output;
        }
    }
    EXPECT_GT(levels, 0);
}

TEST_F(GameDirTest, RefusedMovesKeepTheseRecordingsUnsolved)
{
    int recordings = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(STACKWIT_SOURCE_DIR) / "tests/fixtures/refusals")) {
        ++recordings;
        SLevelText level;
        std::string error;
        ASSERT_TRUE(ParseLevelText(CommentStripped(ReadTextFile(file.path().string())), level, error)) << error;
        SReplay replay = Replay(file.path(), level, Dir);
        EXPECT_EQ(replay.Status, 0) << file.path() << "\n" << replay.Output;
        EXPECT_EQ(replay.Output.rfind("unsolved ", 0), 0u) << file.path() << "\n" << replay.Output;
    }
    EXPECT_EQ(recordings, 4);
}
