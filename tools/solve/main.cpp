// stackwit-solve [--breadth-first] [--settled | --both] (LEVELFILE | --depth LEVELFILE | --pack DIR):
// finds a shortest solution of a level, or of every level of a pack, by a breadth-first search
// over resting states on the game's rules: each action at the first open gate, with --settled only
// once all has settled, with --both a solution that solves the level played either way. With
// --depth, and in the pack's table, also how deep the level is for the player who acts at the
// first open gate: its walks, dead states and traps.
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
// Runs the solver from the command line on one level file or on a numbered series of them. main
// sets Options first, then SolveOne or SolvePack passes each path to SolveLevel, which loads,
// searches, times and replays the level and fills the SLevelReport they print. Results go to
// stdout and errors to stderr, and the Status values become the process exit code.
constexpr int StatusSolved = 0, StatusNoSolution = 1, StatusBadInput = 2, StatusTooLarge = 3;

struct SLevelReport {
    int Parts = 0;
    int Boxes = 0;
    SSearchResult Search;
    SDepth Depth;  // when measured: the search is its search
    long PickUpsAndDrops = 0;
    double Seconds = 0;
};

constexpr const char* UsageLine =
    "usage: stackwit-solve [--breadth-first] [--settled | --both] (LEVELFILE | --depth LEVELFILE | --pack DIR) | "
    "[--breadth-first] --after ACTIONS LEVELFILE";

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
    // The error_code overload reports a failed lookup as false instead of throwing, and Load is
    // reached only for a regular file, so a directory path is refused here.
    if (!fs::is_regular_file(path, failure) || !level.Load(path.c_str()))
        return false;
    level.FindOrCreatePlayer();
    return true;
}

// Searches the level with the options (and measures its depth the same way) and checks the answer
// by playing it, with the same timing, on a fresh copy of the level.
bool SolveLevel(const std::string& path, const SSearchOptions& options, SLevelReport& report, bool depth = false)
{
    static CWorldPartList level;
    if (!LoadLevel(level, path))
        return false;
    report.Parts = level.ItemCount;
    report.Boxes = 0;
    for (int i = 0; i < level.ItemCount; ++i)
        report.Boxes += level.Items[i]->Type == TypeBox ? 1 : 0;
    auto begin = std::chrono::steady_clock::now();
    if (depth) {
        report.Depth = MeasureDepth(level, options);
        report.Search = report.Depth.Search;
    } else {
        report.Search = Solve(level, options);
    }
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

int Status(const SSearchResult& search)
{
    return search.Solved ? StatusSolved : search.TooLarge ? StatusTooLarge : StatusNoSolution;
}

// The answer's first lines: the solution and its length, "search too large" or "no solution".
// A level solved at its start needs no action: "-", which act and settle take as none.
void PrintAnswer(const SSearchResult& search)
{
    if (search.Solved)
        printf("%s\nlength %zu\n", search.Actions.empty() ? "-" : search.Actions.c_str(), search.Actions.size());
    else if (search.TooLarge)
        printf("search too large\n");
    else
        printf("no solution\n");
}

int SolveOne(const char* path)
{
    SLevelReport report;
    if (!SolveLevel(path, Options, report)) {
        fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path);
        return StatusBadInput;
    }
    const SSearchResult& search = report.Search;
    PrintAnswer(search);
    printf("states %ld\nseconds %.3f\n", search.States, report.Seconds);
    return Status(search);
}

// The level played with act as far as ACTIONS ("-" for none), then searched from where it rests
// (SolveFrom): the rest of a shortest solution, as SolveOne prints one.
int SolveAfter(const char* actions, const char* path)
{
    static CWorldPartList level;
    if (!LoadLevel(level, path)) {
        fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path);
        return StatusBadInput;
    }
    SSimulation sim;
    sim.List = &level;
    sim.Player = level.FindOrCreatePlayer();
    bool solved = RunFrame(sim, SPlayInput());
    for (const char* at = strcmp(actions, "-") == 0 ? "" : actions; *at && !solved; ++at) {
        SPlayInput input;
        if (!ActionInput(*at, input))
            return Usage();
        const ActResult result = RunAction(sim, input, TimingOpenGate);
        if (result == ActStuck) {
            fprintf(stderr, "stackwit-solve: %s never comes to rest after its actions\n", path);
            return StatusBadInput;
        }
        solved = result == ActSolved;
    }
    if (!solved && WaitForRest(sim) == ActStuck) {
        fprintf(stderr, "stackwit-solve: %s never comes to rest after its actions\n", path);
        return StatusBadInput;
    }
    const auto begin = std::chrono::steady_clock::now();
    const SSearchResult search = SolveFrom(level, Options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    PrintAnswer(search);
    printf("states %ld\nseconds %.3f\n", search.States, seconds);
    return Status(search);
}

// The options of the depth figures: the game's own timing, actions at the first open gate.
SSearchOptions DepthOptions()
{
    SSearchOptions options = Options;
    options.Timing = TimingOpenGate;
    options.BothTimings = false;
    return options;
}

// A share in percent, or "-" for a share of nothing.
std::string PercentText(long part, long whole)
{
    int percent = Percent(part, whole);
    return percent < 0 ? "-" : std::to_string(percent);
}

// The depth figures' columns: walk %, dead %, traps; "large" where the exploration was too large,
// "-" where there is nothing to count.
void DepthColumns(const SDepth& depth, std::string columns[3])
{
    const long length = static_cast<long>(depth.Search.Actions.size());
    columns[0] = depth.Search.Solved ? PercentText(depth.Walks, length) : depth.TooLarge ? "large" : "-";
    columns[1] = depth.Measured ? PercentText(depth.DeadStates, depth.States) : depth.TooLarge ? "large" : "-";
    columns[2] = depth.Measured && depth.Search.Solved ? std::to_string(depth.Traps) : depth.TooLarge ? "large" : "-";
}

// The single level's answer with its depth: the solution and its length as without --depth, then
// the walk %, dead % and traps, the reachable states and the dead ones.
int DepthOne(const char* path)
{
    SLevelReport report;
    if (!SolveLevel(path, DepthOptions(), report, true)) {
        fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path);
        return StatusBadInput;
    }
    const SDepth& depth = report.Depth;
    const SSearchResult& search = depth.Search;
    PrintAnswer(search);
    std::string columns[3];
    DepthColumns(depth, columns);
    for (std::string& column : columns)
        if (column == "large")
            column = "too large";
    printf("walk %% %s\ndead %% %s\ntraps %s\n", columns[0].c_str(), columns[1].c_str(), columns[2].c_str());
    if (depth.Measured)
        printf("reachable %ld\ndead %ld\n", depth.States, depth.DeadStates);
    else
        printf("reachable %s\ndead %s\n", columns[1].c_str(), columns[1].c_str());
    printf("seconds %.3f\n", report.Seconds);
    if (search.Solved)
        return depth.TooLarge ? StatusTooLarge : StatusSolved;
    return search.TooLarge ? StatusTooLarge : StatusNoSolution;
}

// The length column of a search: the solution's length, "large" or "none".
std::string LengthColumn(const SSearchResult& search)
{
    return search.Solved ? std::to_string(search.Actions.size()) : search.TooLarge ? "large" : "none";
}

// Each level is searched three ways: the length column for a player who acts at the first open
// gate, the settled one for the patient player, the both one for a solution that serves either.
// The pick-ups and states are those of the search the options choose (the act one by default),
// the depth figures those of the act one, the seconds those of all three searches and of the
// depth's exploration.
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
    ways[0] = DepthOptions();
    printf("%-6s %6s %6s %7s %7s %7s %8s %10s %6s %6s %6s %9s\n", "level", "parts", "boxes", "length", "settled",
        "both", "pickups", "states", "walk%", "dead%", "traps", "seconds");
    for (int number = 1;; ++number) {
        std::string path = (fs::path(dir) / ("level" + std::to_string(number) + ".lev")).string();
        if (!fs::exists(path, failure))
            break;
        SLevelReport reports[3];
        for (int way = 0; way < 3; ++way)
            if (!SolveLevel(path, ways[way], reports[way], way == 0)) {
                fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path.c_str());
                return StatusBadInput;
            }
        const SLevelReport& report = reports[chosen];
        std::string pickUps = report.Search.Solved ? std::to_string(report.PickUpsAndDrops) : "-";
        std::string depth[3];
        DepthColumns(reports[0].Depth, depth);
        printf("%-6d %6d %6d %7s %7s %7s %8s %10ld %6s %6s %6s %9.3f\n", number, report.Parts, report.Boxes,
            LengthColumn(reports[0].Search).c_str(), LengthColumn(reports[1].Search).c_str(),
            LengthColumn(reports[2].Search).c_str(), pickUps.c_str(), report.Search.States, depth[0].c_str(),
            depth[1].c_str(), depth[2].c_str(), reports[0].Seconds + reports[1].Seconds + reports[2].Seconds);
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
    if (argc == first + 2 && strcmp(argv[first], "--depth") == 0 && !Options.BothTimings
        && Options.Timing == TimingOpenGate)
        return DepthOne(argv[first + 1]);
    if (argc == first + 2 && strcmp(argv[first], "--pack") == 0)
        return SolvePack(argv[first + 1]);
    if (argc == first + 3 && strcmp(argv[first], "--after") == 0 && Options.Timing == TimingOpenGate
        && !Options.BothTimings)
        return SolveAfter(argv[first + 1], argv[first + 2]);
    return Usage();
}
