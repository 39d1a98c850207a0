// stackwit-solve [--breadth-first] (LEVELFILE | --pack DIR): finds a shortest solution of a level,
// or of every level of a pack, by a breadth-first search over resting states on the game's rules.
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

SSearchOptions Options;

int Usage()
{
    fprintf(stderr, "usage: stackwit-solve [--breadth-first] (LEVELFILE | --pack DIR)\n");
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

// Searches the level and checks the answer by playing it on a fresh copy of the level.
bool SolveLevel(const std::string& path, SLevelReport& report)
{
    static CWorldPartList level;
    if (!LoadLevel(level, path))
        return false;
    report.Parts = level.ItemCount;
    report.Boxes = 0;
    for (int i = 0; i < level.ItemCount; ++i)
        report.Boxes += level.Items[i]->Type == TypeBox ? 1 : 0;
    auto begin = std::chrono::steady_clock::now();
    report.Search = Solve(level, Options);
    report.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (report.Search.Solved) {
        LoadLevel(level, path);
        if (!Replay(level, report.Search.Actions, report.PickUpsAndDrops)) {
            fprintf(stderr, "stackwit-solve: %s: the solution found does not replay\n", path.c_str());
            exit(StatusBadInput);
        }
    }
    return true;
}

int SolveOne(const char* path)
{
    SLevelReport report;
    if (!SolveLevel(path, report)) {
        fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path);
        return StatusBadInput;
    }
    const SSearchResult& search = report.Search;
    // A level solved at its start needs no action: "-", which act takes as none, as hold does.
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
    int status = StatusSolved;
    printf("%-6s %6s %6s %7s %8s %10s %9s\n", "level", "parts", "boxes", "length", "pickups", "states", "seconds");
    for (int number = 1;; ++number) {
        std::string path = (fs::path(dir) / ("level" + std::to_string(number) + ".lev")).string();
        if (!fs::exists(path, failure))
            break;
        SLevelReport report;
        if (!SolveLevel(path, report)) {
            fprintf(stderr, "stackwit-solve: cannot read level file %s\n", path.c_str());
            return StatusBadInput;
        }
        const SSearchResult& search = report.Search;
        std::string length = search.Solved ? std::to_string(search.Actions.size()) : search.TooLarge ? "large" : "none";
        std::string pickUps = search.Solved ? std::to_string(report.PickUpsAndDrops) : "-";
        printf("%-6d %6d %6d %7s %8s %10ld %9.3f\n", number, report.Parts, report.Boxes, length.c_str(),
            pickUps.c_str(), search.States, report.Seconds);
        fflush(stdout);
        if (!search.Solved && status == StatusSolved)
            status = search.TooLarge ? StatusTooLarge : StatusNoSolution;
    }
    return status;
}
}

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > 1 && strcmp(argv[1], "--breadth-first") == 0) {
        Options.Guided = false;
        first = 2;
    }
    if (argc == first + 1 && argv[first][0] != '-')
        return SolveOne(argv[first]);
    if (argc == first + 2 && strcmp(argv[first], "--pack") == 0)
        return SolvePack(argv[first + 1]);
    return Usage();
}
