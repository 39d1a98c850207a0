// The level generator's maps, their figures and their ranking.
#include "Generate.h"

#include "world/PartKinds.h"
#include "world/PartList.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

CGenerateRandom::CGenerateRandom(uint64_t seed) : State(seed) {}

uint64_t CGenerateRandom::Next()
{
    // splitmix64: every seed, 0 too, gives a full-period sequence.
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int CGenerateRandom::Pick(int low, int high)
{
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
}

std::vector<SLevelCell> RandomMap(CGenerateRandom& random, const SGenerateOptions& options)
{
    const int width = options.Width, height = options.Height;
    std::vector<std::string> map(height, std::string(width, '.'));
    // The ground's height in each column, the bottom row included; the walls are higher than any.
    // The highest ground leaves four free rows, room for a player with a box on the head to
    // climb a step.
    const int highest = height - 4;
    std::vector<int> ground(width, height);
    int level = random.Pick(1, std::max(1, highest / 2));
    for (int x = 1; x < width - 1; ++x) {
        static const int Rises[] = {0, 0, 0, 0, 0, 1, 1, -1, -1, 2, -2};
        if (x > 1)
            level = std::max(1, std::min(highest, level + Rises[random.Pick(0, 10)]));
        ground[x] = level;
    }
    for (int y = 0; y < height; ++y) {
        map[y][0] = ')';
        map[y][width - 1] = '(';
    }
    map[height - 1][0] = map[height - 1][width - 1] = 'E';
    for (int x = 1; x < width - 1; ++x) {
        const int top = height - ground[x];
        // Grass on top, with its edge where the ground falls away to either side.
        const bool leftLower = ground[x - 1] < ground[x], rightLower = ground[x + 1] < ground[x];
        map[top][x] = leftLower && !rightLower ? '{' : rightLower && !leftLower ? '}' : '#';
        for (int y = top + 1; y < height; ++y)
            map[y][x] = 'E';
    }
    // Floating floors, each with two free cells under every one of its cells.
    for (int floors = random.Pick(0, std::max(1, width / 6)); floors > 0; --floors) {
        const int length = random.Pick(1, std::min(4, width - 2));
        const int left = random.Pick(1, width - 1 - length);
        int lowest = height;
        for (int x = left; x < left + length; ++x)
            lowest = std::min(lowest, height - ground[x] - 3);
        if (lowest < 1)
            continue;
        const int row = random.Pick(1, lowest);
        // Apart from every other floor by a free cell all round.
        bool free = true;
        for (int y = std::max(0, row - 2); y <= row + 2; ++y)
            for (int x = left - 1; x <= left + length; ++x)
                free = free && std::string("oq-p").find(map[y][x]) == std::string::npos;
        if (!free)
            continue;
        for (int x = left; x < left + length; ++x)
            map[row][x] = length == 1 ? 'o' : x == left ? 'q' : x == left + length - 1 ? 'p' : '-';
    }
    // The door, the player and the boxes on the ground, a column each.
    std::vector<int> columns;
    for (int x = 1; x < width - 1; ++x)
        columns.push_back(x);
    for (size_t i = columns.size(); i > 1; --i)
        std::swap(columns[i - 1], columns[random.Pick(0, static_cast<int>(i) - 1)]);
    const size_t standing = std::min(columns.size(), size_t(options.Boxes) + 2);
    for (size_t i = 0; i < standing; ++i) {
        const int x = columns[i];
        map[height - ground[x] - 1][x] = i == 0 ? 'D' : i == 1 ? '@' : 'B';
    }
    std::vector<SLevelCell> cells;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (int type = TypeOfMapChar(map[y][x]); type > 0)
                cells.push_back({type, x, y});
    return cells;
}

long ScoreOf(const SDepth& depth, long pickUpsAndDrops)
{
    const long length = static_cast<long>(depth.Search.Actions.size());
    return 10L * depth.Traps + 5 * pickUpsAndDrops + Percent(depth.DeadStates, depth.States) + length
        - Percent(depth.Walks, length);
}

namespace {
std::unique_ptr<CWorldPartList> LevelOf(const std::vector<SLevelCell>& cells)
{
    auto level = std::make_unique<CWorldPartList>();
    for (const SLevelCell& cell : cells)
        if (CWorldPart* part = CreatePart(cell.Type, cell.X, cell.Y); part && !level->Add(part))
            delete part;
    level->FindOrCreatePlayer();
    return level;
}
}

std::vector<SCandidate> Generate(const SGenerateOptions& options, int& solved)
{
    CGenerateRandom random(options.Seed);
    std::vector<SCandidate> candidates;
    std::set<std::string> seen;  // the maps made so far, a part in three bytes
    SSearchOptions search;
    search.StateLimit = options.StateLimit;
    solved = 0;
    for (int attempt = 1; attempt <= options.Tries; ++attempt) {
        std::vector<SLevelCell> cells = RandomMap(random, options);
        std::string key;
        for (const SLevelCell& cell : cells)
            key += {static_cast<char>(cell.Type), static_cast<char>(cell.X), static_cast<char>(cell.Y)};
        if (!seen.insert(key).second)
            continue;
        SCandidate candidate;
        candidate.Depth = MeasureDepth(*LevelOf(cells), search);
        const SSearchResult& found = candidate.Depth.Search;
        // A level solved before any action is no puzzle.
        if (!found.Solved || found.Actions.empty() || !candidate.Depth.Measured)
            continue;
        if (!Replay(*LevelOf(cells), found.Actions, candidate.PickUpsAndDrops))
            continue;
        ++solved;
        candidate.Text.Solution = found.Actions;
        candidate.Text.Cells = cells;
        candidate.Score = ScoreOf(candidate.Depth, candidate.PickUpsAndDrops);
        candidate.Try = attempt;
        candidates.push_back(candidate);
        // Only the best are kept: the others go as they fall behind, to keep memory small.
        if (candidates.size() >= size_t(options.Keep) * 2 + 16) {
            std::stable_sort(candidates.begin(), candidates.end(),
                [](const SCandidate& a, const SCandidate& b) { return a.Score > b.Score; });
            candidates.resize(options.Keep);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const SCandidate& a, const SCandidate& b) { return a.Score > b.Score || (a.Score == b.Score && a.Try < b.Try); });
    if (candidates.size() > size_t(options.Keep))
        candidates.resize(options.Keep);
    return candidates;
}

std::string FiguresTable(const std::vector<SCandidate>& kept)
{
    std::string table;
    char line[160];
    snprintf(line, sizeof line, "%-6s %6s %7s %8s %6s %6s %6s %10s %8s %6s\n", "level", "score", "length", "pickups",
        "walk%", "dead%", "traps", "reachable", "dead", "try");
    table += line;
    for (size_t i = 0; i < kept.size(); ++i) {
        const SCandidate& c = kept[i];
        const SDepth& depth = c.Depth;
        snprintf(line, sizeof line, "%-6zu %6ld %7zu %8ld %6d %6d %6d %10ld %8ld %6d\n", i + 1, c.Score,
            depth.Search.Actions.size(), c.PickUpsAndDrops, Percent(depth.Walks, long(depth.Search.Actions.size())),
            Percent(depth.DeadStates, depth.States), depth.Traps, depth.States, depth.DeadStates, c.Try);
        table += line;
    }
    return table;
}
