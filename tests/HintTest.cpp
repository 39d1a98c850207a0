// The hint's search: from rests of every shipped level, followed to the door in exactly the
// shortest remaining length the solver finds; dead rests, recordings, bounds and moving levels.
#include "Harness.h"
#include "LevelText.h"
#include "packs/Par.h"
#include "packs/Solutions.h"
#include "play/Hint.h"
#include "play/Simulation.h"
#include "play/Solver.h"
#include "world/PartKinds.h"
#include "world/Player.h"
#include "world/WorldState.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Both searches stop here: a rest whose search needs more is skipped and counted.
constexpr uint32_t TestStateLimit = 40000;
constexpr int RestsPerLevel = 20;

std::vector<std::string> ShippedLevelFiles()
{
    std::vector<std::string> files;
    for (const fs::directory_entry& pack : fs::directory_iterator(fs::path(STACKWIT_GAME_DIR) / "levelpacks"))
        for (int n = 1; fs::exists(pack.path() / ("level" + std::to_string(n) + ".lev")); ++n)
            files.push_back((pack.path() / ("level" + std::to_string(n) + ".lev")).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A level in play headless, as the play screen runs it.
struct SPlayed {
    CWorldPartList List;
    SSimulation Sim;

    bool Load(const std::string& path)
    {
        if (!List.Load(path.c_str()))
            return false;
        Sim.List = &List;
        Sim.Player = List.FindOrCreatePlayer();
        return !RunFrame(Sim, SPlayInput());
    }
    ActResult Act(char letter)
    {
        SPlayInput input;
        ActionInput(letter, input);
        ActResult result = RunAction(Sim, input, TimingOpenGate);
        return result == ActPlaying ? WaitForRest(Sim) : result;
    }
};

// The recording the level's pack ships for it in solutions.dat; empty for none.
std::string RecordingOf(const std::string& path)
{
    const fs::path level(path);
    const std::string bytes = ReadTextFile(path);
    const int n = std::stoi(level.stem().string().substr(5));
    FILE* file = fopen((level.parent_path() / SolutionsFileName).c_str(), "rb");
    if (!file)
        return "";
    char actions[MaxSolutionLength + 1];
    const bool found = ReadSolutionFrom(file, n, LevelDigest(bytes.data(), bytes.size()), actions, sizeof actions);
    fclose(file);
    return found ? actions : "";
}

HintStatus ThinkToTheEnd(CHintSearch& hint)
{
    while (hint.Status == HintThinking)
        hint.Think(1000);
    return hint.Status;
}

bool PrepareFor(CHintSearch& hint, const std::string& path, const char* recording = nullptr)
{
    return hint.Reserve() && hint.Level.Load(path.c_str()) && hint.Prepare(recording);
}
}

TEST(Hint, FollowingHintsFromRandomRestsOfEveryShippedLevelTakesTheShortestRemainingWay)
{
    const auto began = std::chrono::steady_clock::now();
    static CHintSearch hint;
    hint.StateLimit = TestStateLimit;
    SSearchOptions options;
    options.StateLimit = TestStateLimit;
    int followed = 0, dead = 0, skipped = 0, levelsSkipped = 0;
    const std::vector<std::string> files = ShippedLevelFiles();
    ASSERT_GT(files.size(), 20u);
    for (size_t level = 0; level < files.size(); ++level) {
        const std::string& path = files[level];
        ASSERT_TRUE(PrepareFor(hint, path)) << path;
        std::mt19937 random(static_cast<unsigned>(level) * 7919u + 17u);
        const std::string recording = RecordingOf(path);
        EXPECT_FALSE(recording.empty()) << path << " ships no recording";
        int skippedHere = 0;
        for (int rest = 0; rest < RestsPerLevel; ++rest) {
            SPlayed played;
            ASSERT_TRUE(played.Load(path)) << path;
            ASSERT_EQ(WaitForRest(played.Sim), ActPlaying) << path;
            // Every other rest lies off the second half of the recording, a few random actions
            // aside from it, where even the largest level's search stays within the limit; the
            // others are random play from the start.
            std::string taken;
            int actions = std::uniform_int_distribution<int>(0, 40)(random);
            if (rest % 2 == 1 && !recording.empty()) {
                const int length = static_cast<int>(recording.size());
                const int prefix = std::uniform_int_distribution<int>(length / 2, length - 1)(random);
                for (int k = 0; k < prefix; ++k)
                    if (played.Act(recording[static_cast<size_t>(k)]) == ActPlaying)
                        taken += recording[static_cast<size_t>(k)];
                actions = std::uniform_int_distribution<int>(0, 3)(random);
            }
            static SWorldState before;
            for (int k = 0; k < actions; ++k) {
                const char letter = PlayActionLetters[std::uniform_int_distribution<int>(0, 3)(random)];
                // An action that solves or sticks the level is taken back: the rest stays one.
                played.List.CaptureState(before);
                if (played.Act(letter) == ActPlaying)
                    taken += letter;
                else
                    played.List.RestoreState(before);
            }
            const std::string where = path + " after " + taken;
            const SSearchResult shortest = SolveFrom(played.List, options);
            const HintStatus first = hint.Ask(played.List);
            ASSERT_NE(first, HintNotAtRest) << where;
            const HintStatus answer = ThinkToTheEnd(hint);
            if (shortest.TooLarge || answer == HintTooBig) {
                ++skippedHere;
                continue;
            }
            if (!shortest.Solved) {
                EXPECT_EQ(answer, HintNoWay) << where;
                ++dead;
                continue;
            }
            ASSERT_EQ(answer, HintFound) << where;
            EXPECT_EQ(hint.Remaining, static_cast<int>(shortest.Actions.size())) << where;
            // Followed hint by hint, with no second search: each rest lies on the path kept.
            const int searches = hint.Searches;
            std::string hinted;
            ActResult result = ActPlaying;
            while (result == ActPlaying && hinted.size() <= shortest.Actions.size()) {
                ASSERT_EQ(hint.Ask(played.List), HintFound) << where << " then " << hinted;
                hinted += hint.Action;
                result = played.Act(hint.Action);
            }
            EXPECT_EQ(result, ActSolved) << where << " then " << hinted;
            EXPECT_EQ(hinted.size(), shortest.Actions.size()) << where << " then " << hinted;
            EXPECT_EQ(hint.Searches, searches) << where;
            ++followed;
        }
        skipped += skippedHere;
        levelsSkipped += skippedHere == RestsPerLevel ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    printf("hints followed from %d rests, %d dead, %d skipped as too big (%d levels wholly) in %.1f s\n", followed,
        dead, skipped, levelsSkipped, seconds);
    EXPECT_GT(followed, static_cast<int>(files.size()) * RestsPerLevel / 2);
    EXPECT_EQ(levelsSkipped, 0) << "every level has rests whose hints were followed";
}
