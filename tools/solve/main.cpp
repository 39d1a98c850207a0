// stackwit-solve [--breadth-first] [--settled | --both] (LEVELFILE | --pack DIR): finds a shortest
// solution of a level, or of every level of a pack, by a breadth-first search over resting states
// on the game's rules: each action at the first open gate, with --settled only once all has
// settled, with --both a solution that solves the level played either way.
#include "play/Solver.h"
#include "world/PartList.h"
#include "world/Player.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
constexpr int StatusSolved = 0, StatusNoSolution = 1, StatusBadInput = 2, StatusTooLarge = 3;

struct SLevelReport {
    int Parts = 0;
    int Boxes = 0;
    SSearchResult Search;
    long PickUpsAndDrops = 0;
    double Seconds = 0;
};

constexpr const char* UsageLine =
    "usage: stackwit-solve [--breadth-first] [--settled | --both] (LEVELFILE | --pack DIR)";

SSearchOptions Options;

int Usage()
{
    fprintf(stderr, "%s\n", UsageLine);
    return StatusBadInput;
}

// Loads a level the way the play screen does, with its player.
bool LoadLevel(CWorldPartList& level, const std::string& path)
{
    std::error_code failure;
    if (!fs::is_regular_file(path, failure) || !level.Load(path.c_str()))
        return false;
    level.FindOrCreatePlayer();
    return true;
}

// Searches the level with the options and checks the answer by playing it, with the same timing,
// on a fresh copy of the level.
bool SolveLevel(const std::string& path, const SSearchOptions& options, SLevelReport& report)
{
    static CWorldPartList level;
    if (!LoadLevel(level, path))
        return false;
    report.Parts = level.ItemCount;
    report.Boxes = 0;
    for (int i = 0; i < level.ItemCount; ++i)
        report.Boxes += level.Items[i]->Type == TypeBox ? 1 : 0;
    auto begin = std::chrono::steady_clock::now();
    report.Search = Solve(level, options);
    report.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (report.Search.Solved) {
        LoadLevel(level, path);
        // A solution of both ways replays with settle too; its pick-ups are counted with act.
        long settledPickUps;
        bool replayed = Replay(level, report.Search.Actions, report.PickUpsAndDrops,
            options.BothTimings ? TimingOpenGate : options.Timing);
        if (replayed && options.BothTimings) {
            LoadLevel(level, path);
            replayed = Replay(level, report.Search.Actions, settledPickUps, TimingSettled);
        }
        if (!replayed) {
            fprintf(stderr, "stackwit-solve: %s: the solution found does not replay\n", path.c_str());
            exit(StatusBadInput);
        }
    }
    return true;
}

int SolveOne(const char* path)
{
    SLevelReport report;
    if (!SolveLevel(path, Options, report)) {
        fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path);
        return StatusBadInput;
    }
    const SSearchResult& search = report.Search;
    // A level solved at its start needs no action: "-", which act and settle take as none.
    if (search.Solved)
        printf("%s\nlength %zu\n", search.Actions.empty() ? "-" : search.Actions.c_str(), search.Actions.size());
    else if (search.TooLarge)
        printf("search too large\n");
    else
        printf("no solution\n");
    printf("states %ld\nseconds %.3f\n", search.States, report.Seconds);
    if (search.Solved)
        return StatusSolved;
    return search.TooLarge ? StatusTooLarge : StatusNoSolution;
}

// The length column of a search: the solution's length, "large" or "none".
std::string LengthColumn(const SSearchResult& search)
{
    return search.Solved ? std::to_string(search.Actions.size()) : search.TooLarge ? "large" : "none";
}

int Status(const SSearchResult& search)
{
    return search.Solved ? StatusSolved : search.TooLarge ? StatusTooLarge : StatusNoSolution;
}

// Each level is searched three ways: the length column for a player who acts at the first open
// gate, the settled one for the patient player, the both one for a solution that serves either.
// The pick-ups and states are those of the search the options choose (the act one by default),
// the seconds those of all three searches.
int SolvePack(const char* dir)
{
    std::error_code failure;
    if (!fs::is_directory(dir, failure)) {
        fprintf(stderr, "stackwit-solve: %s is not a directory\n", dir);
        return StatusBadInput;
    }
    if (!fs::exists(fs::path(dir) / "level1.lev", failure)) {
        fprintf(stderr, "stackwit-solve: %s holds no level1.lev\n", dir);
        return StatusBadInput;
    }
    SSearchOptions ways[3] = {Options, Options, Options};
    ways[0].Timing = TimingOpenGate;
    ways[0].BothTimings = false;
    ways[1].Timing = TimingSettled;
    ways[1].BothTimings = false;
    ways[2].BothTimings = true;
    const int chosen = Options.BothTimings ? 2 : Options.Timing == TimingSettled ? 1 : 0;
    int status = StatusSolved;
    printf("%-6s %6s %6s %7s %7s %7s %8s %10s %9s\n", "level", "parts", "boxes", "length", "settled", "both",
        "pickups", "states", "seconds");
    for (int number = 1;; ++number) {
        std::string path = (fs::path(dir) / ("level" + std::to_string(number) + ".lev")).string();
        if (!fs::exists(path, failure))
            break;
        SLevelReport reports[3];
        for (int way = 0; way < 3; ++way)
            if (!SolveLevel(path, ways[way], reports[way])) {
                fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path.c_str());
                return StatusBadInput;
            }
        const SLevelReport& report = reports[chosen];
        std::string pickUps = report.Search.Solved ? std::to_string(report.PickUpsAndDrops) : "-";
        printf("%-6d %6d %6d %7s %7s %7s %8s %10ld %9.3f\n", number, report.Parts, report.Boxes,
            LengthColumn(reports[0].Search).c_str(), LengthColumn(reports[1].Search).c_str(),
            LengthColumn(reports[2].Search).c_str(), pickUps.c_str(), report.Search.States,
            reports[0].Seconds + reports[1].Seconds + reports[2].Seconds);
        fflush(stdout);
        // A level unsolved any way makes the status: the chosen search's answer first.
        if (status == StatusSolved)
            status = Status(report.Search);
        for (const SLevelReport& other : reports)
            if (status == StatusSolved)
                status = Status(other.Search);
    }
    return status;
}
}

int main(int argc, char** argv)
{
    int first = 1;
    for (; first < argc; ++first) {
        if (strcmp(argv[first], "--breadth-first") == 0 && Options.Guided)
            Options.Guided = false;
        else if (strcmp(argv[first], "--settled") == 0 && Options.Timing == TimingOpenGate && !Options.BothTimings)
            Options.Timing = TimingSettled;
        else if (strcmp(argv[first], "--both") == 0 && Options.Timing == TimingOpenGate && !Options.BothTimings)
            Options.BothTimings = true;
        else
            break;
    }
    if (argc == first + 1 && argv[first][0] != '-')
        return SolveOne(argv[first]);
    if (argc == first + 2 && strcmp(argv[first], "--pack") == 0)
        return SolvePack(argv[first + 1]);
    return Usage();
}
