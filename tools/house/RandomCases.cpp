// house-cases: random small levels and stackwit-sim scripts for the house check, the same for a seed
// on every machine (its own generator, no library distributions, nothing of the game's code).
//   house-cases levels SEED COUNT OUTDIR   writes OUTDIR/NNNNN.lev and OUTDIR/NNNNN.script
//   house-cases solver SEED COUNT OUTDIR   writes OUTDIR/NNNNN.lev: narrow levels of few boxes,
//                                          which the solver settles in moments
//   house-cases script SEED                prints one random script
// A level file is 3-byte records: type id, signed column, signed row.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int GridColumns = 50;
constexpr int GridRows = 50;
constexpr int TypePlayer = 2, TypeBox = 3, TypeFloor = 4, TypeExit = 5, TypeEmpty = 1;
constexpr int LastType = 26;
// The kinds that stand in the way: floors, earth, floating floors, towers, roofs.
const int Solids[] = {4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr int SolidCount = sizeof Solids / sizeof Solids[0];

// xorshift64*: fixed by its definition, unlike the standard distributions.
class CRandom {
public:
    explicit CRandom(unsigned long long seed) : State(seed * 2654435761ULL + 0x9E3779B97F4A7C15ULL)
    {
        for (int i = 0; i < 4; ++i)
            Next();
    }
    unsigned long long Next()
    {
        State ^= State >> 12;
        State ^= State << 25;
        State ^= State >> 27;
        return State * 2685821657736338717ULL;
    }
    // low..high inclusive.
    int Pick(int low, int high) { return low + static_cast<int>(Next() % static_cast<unsigned long long>(high - low + 1)); }
    bool Chance(int percent) { return Pick(0, 99) < percent; }

private:
    unsigned long long State;
};

struct SPart {
    int Type, X, Y;
};

// Ground of uneven columns, floating tiles, boxes standing or in the air, exit doors, erasers
// and a player, somewhere in the grid or against its edges.
std::vector<SPart> PuzzleLevel(CRandom& random, int maxBoxes = 8, int maxWidth = 12)
{
    int width = random.Pick(4, maxWidth), height = random.Pick(3, 9);
    int left = random.Pick(0, GridColumns - width), top = random.Pick(0, GridRows - height);
    switch (random.Pick(0, 6)) {
    case 0: left = 0; break;
    case 1: left = GridColumns - width; break;
    case 2: top = 0; break;
    case 3: top = GridRows - height; break;
    default: break;
    }
    std::vector<std::vector<int>> map(height, std::vector<int>(width, 0));
    int ground = random.Pick(1, 2);
    for (int x = 0; x < width; ++x) {
        ground = std::max(1, std::min(height - 1, ground + random.Pick(-1, 1)));
        int column = random.Chance(10) ? 0 : ground;
        for (int y = height - 1; y >= height - column; --y)
            map[y][x] = Solids[random.Pick(0, SolidCount - 1)];
    }
    auto place = [&](int type) {
        for (int tries = 0; tries < 20; ++tries) {
            int x = random.Pick(0, width - 1), y = random.Pick(0, height - 1);
            if (map[y][x] == 0) {
                map[y][x] = type;
                return;
            }
        }
    };
    for (int i = random.Pick(0, 4); i > 0; --i)
        place(Solids[random.Pick(0, SolidCount - 1)]);
    for (int i = random.Pick(0, maxBoxes); i > 0; --i)
        place(TypeBox);
    for (int doors = random.Chance(75) ? random.Pick(1, 2) : 0; doors > 0; --doors)
        place(TypeExit);
    if (random.Chance(20))
        place(TypeEmpty);
    if (random.Chance(95))
        place(TypePlayer);
    std::vector<SPart> parts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (map[y][x] != 0)
                parts.push_back({map[y][x], left + x, top + y});
    // Shuffled now and then: the list keeps its own order by layer, the file need not.
    if (random.Chance(30))
        for (size_t i = parts.size(); i > 1; --i)
            std::swap(parts[i - 1], parts[random.Pick(0, static_cast<int>(i) - 1)]);
    return parts;
}

// Parts of any kind scattered in a small box, one or two players, parts sharing a cell.
std::vector<SPart> ScatteredLevel(CRandom& random)
{
    std::vector<SPart> parts;
    int width = random.Pick(3, 10), height = random.Pick(3, 8);
    int left = random.Pick(0, GridColumns - width), top = random.Pick(0, GridRows - height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int roll = random.Pick(0, 99);
            int type = y == height - 1 && roll < 70 ? Solids[random.Pick(0, SolidCount - 1)]
                : roll < 20                         ? TypeBox
                : roll < 32                         ? random.Pick(1, LastType)
                : roll < 36                         ? TypeEmpty
                : roll < 38                         ? TypeExit
                                                    : 0;
            if (type)
                parts.push_back({type, left + x, top + y});
        }
    for (int players = random.Chance(20) ? 2 : 1; players > 0; --players)
        parts.insert(parts.begin() + random.Pick(0, static_cast<int>(parts.size())),
            {TypePlayer, left + random.Pick(0, width - 1), top + random.Pick(0, height - 1)});
    return parts;
}

// A tower of boxes beside a wall or a staircase: long falls, carried boxes and climbs.
std::vector<SPart> StackLevel(CRandom& random)
{
    std::vector<SPart> parts;
    int left = random.Pick(0, GridColumns - 10), floorRow = random.Pick(8, GridRows - 1);
    for (int x = left; x < left + 10; ++x)
        parts.push_back({TypeFloor, x, floorRow});
    int column = left + random.Pick(2, 7);
    for (int y = floorRow - 1, n = random.Pick(1, 7); n > 0; --y, --n)
        parts.push_back({TypeBox, column, y});
    for (int x = left, step = 1; x < left + 10; ++x)
        if (random.Chance(25)) {
            for (int y = floorRow - step; y < floorRow; ++y)
                parts.push_back({Solids[random.Pick(0, SolidCount - 1)], x, y});
            step = std::min(step + 1, 6);
        }
    parts.push_back({TypePlayer, left + random.Pick(0, 9), floorRow - random.Pick(1, 8)});
    parts.push_back({TypeExit, left + random.Pick(0, 9), floorRow - random.Pick(1, 4)});
    return parts;
}

// What a level file may hold that the editor never writes.
void AddOddities(CRandom& random, std::vector<SPart>& parts)
{
    for (int i = random.Chance(30) ? random.Pick(1, 3) : 0; i > 0; --i) {
        static const int Types[] = {TypeBox, TypeFloor, TypeEmpty, TypeExit, TypePlayer};
        int x = random.Pick(0, GridColumns - 1), y = random.Pick(0, GridRows - 1);
        switch (random.Pick(0, 4)) {
        case 0: x = random.Chance(50) ? -1 : GridColumns; break;
        case 1: y = random.Chance(50) ? -1 : GridRows; break;
        case 2: x = GridColumns; y = GridRows; break;
        case 3: x = random.Pick(-128, 127); y = random.Pick(-128, 127); break;
        default: x = random.Pick(-3, GridColumns + 2); y = random.Pick(-3, GridRows + 2); break;
        }
        parts.push_back({Types[random.Pick(0, 4)], x, y});
    }
    if (!parts.empty())
        for (int i = random.Chance(20) ? random.Pick(1, 3) : 0; i > 0; --i) {
            const SPart other = parts[random.Pick(0, static_cast<int>(parts.size()) - 1)];
            static const int Types[] = {TypeBox, TypeFloor, TypePlayer, TypeExit};
            parts.push_back({Types[random.Pick(0, 3)], other.X, other.Y});
        }
    // Kinds the reader does not know are dropped as it reads.
    if (random.Chance(3))
        parts.push_back({random.Chance(50) ? 0 : random.Pick(LastType + 1, 255), random.Pick(0, 49), random.Pick(0, 49)});
}

std::string Bytes(const std::vector<SPart>& parts)
{
    std::string bytes;
    for (const SPart& part : parts) {
        bytes += static_cast<char>(part.Type & 0xFF);
        bytes += static_cast<char>(part.X & 0xFF);
        bytes += static_cast<char>(part.Y & 0xFF);
    }
    return bytes;
}

std::string LevelBytes(CRandom& random)
{
    std::vector<SPart> parts;
    int kind = random.Pick(0, 99);
    if (kind < 55)
        parts = PuzzleLevel(random);
    else if (kind < 80)
        parts = ScatteredLevel(random);
    else if (kind < 95)
        parts = StackLevel(random);
    else if (kind < 97) {
        // Nothing at all, or one lone part: the simulator makes the player it needs.
        if (random.Chance(50))
            parts.push_back({random.Pick(1, LastType), random.Pick(0, 49), random.Pick(0, 49)});
    } else {
        // Every kind in a row above a floor.
        int left = random.Pick(0, GridColumns - LastType), row = random.Pick(2, GridRows - 1);
        for (int type = 1; type <= LastType; ++type) {
            parts.push_back({TypeFloor, left + type - 1, row});
            parts.push_back({type, left + type - 1, row - 1});
        }
    }
    AddOddities(random, parts);
    std::string bytes = Bytes(parts);
    // A file cut within its last record.
    if (random.Chance(3))
        bytes.append(static_cast<size_t>(random.Pick(1, 2)), static_cast<char>(TypeBox));
    return bytes;
}

std::string Inputs(CRandom& random)
{
    static const char* const Names[] = {"left", "right", "up", "down", "jump", "pickup", "look"};
    static const char* const Common[] = {"-", "left", "right", "right", "left", "jump", "pickup", "right,jump",
        "left,jump", "pickup,right", "up", "look,up,right", "look,down,left"};
    if (random.Chance(75))
        return Common[random.Pick(0, sizeof Common / sizeof Common[0] - 1)];
    std::string list;
    for (int i = 0; i < 7; ++i)
        if (random.Chance(30))
            list += (list.empty() ? "" : ",") + std::string(Names[i]);
    return list.empty() ? "-" : list;
}

std::string Script(CRandom& random)
{
    static const char Letters[] = "LLLRRRRJJPPP";
    std::string script;
    // Most recordings start as the solver's do: one idle frame.
    if (random.Chance(60))
        script += "hold - 1\n";
    for (int commands = random.Pick(1, 10); commands > 0; --commands) {
        int roll = random.Pick(0, 99);
        if (roll < 40) {
            script += "hold " + Inputs(random) + " " + std::to_string(random.Pick(1, random.Chance(20) ? 120 : 30)) + "\n";
        } else if (roll < 80) {
            std::string actions;
            for (int n = random.Pick(1, 10); n > 0; --n)
                actions += Letters[random.Pick(0, sizeof Letters - 2)];
            script += "act " + actions + "\n";
        } else if (roll < 85) {
            script += random.Chance(50) ? "act\n" : "act -\n";
        } else if (roll < 95) {
            script += "dump\n";
        } else {
            script += random.Chance(50) ? "# a note\n" : "\n";
        }
    }
    if (random.Chance(50))
        script += "dump\n";
    // Now and then a line the simulator refuses, after play has gone on for a while.
    if (random.Chance(2)) {
        static const char* const Refused[] = {"hold fly 3\n", "hold - 0\n", "act RX\n", "dump now\n", "walk\n",
            "hold - 1 2\n"};
        script += Refused[random.Pick(0, 5)];
    }
    return script;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

int Usage()
{
    fprintf(stderr, "usage: house-cases (levels | solver) SEED COUNT OUTDIR | house-cases script SEED\n");
    return 2;
}
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "script") {
        CRandom random(strtoull(argv[2], nullptr, 10));
        fputs(Script(random).c_str(), stdout);
        return 0;
    }
    const std::string mode = argc == 5 ? argv[1] : "";
    if (mode != "levels" && mode != "solver")
        return Usage();
    const unsigned long long seed = strtoull(argv[2], nullptr, 10);
    const int count = atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        // One generator per case, so that a case reads the same whatever the count.
        CRandom random(seed * 1000003ULL + static_cast<unsigned long long>(i));
        char name[32];
        snprintf(name, sizeof name, "/%05d", i);
        const std::string base = std::string(argv[4]) + name;
        bool written = mode == "levels"
            ? WriteFile(base + ".lev", LevelBytes(random)) && WriteFile(base + ".script", Script(random))
            : WriteFile(base + ".lev", Bytes(PuzzleLevel(random, 3, 8)));
        if (!written) {
            fprintf(stderr, "house-cases: cannot write %s\n", base.c_str());
            return 1;
        }
    }
    return 0;
}
