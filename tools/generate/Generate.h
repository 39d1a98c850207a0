// Candidate levels for designers: random built-looking maps, each solved, measured and scored.
#pragma once

#include "LevelText.h"
#include "play/Solver.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGenerateOptions {
    int Width = 16, Height = 10;  // the map in cells, its wall frame included
    int Boxes = 3;
    uint64_t Seed = 1;
    int Tries = 2000;             // random maps made
    int Keep = 10;                // the best of them kept
    uint32_t StateLimit = 20000;  // a map whose search or exploration needs more is passed over
};

// The same numbers from the same seed on every platform and standard library.
class CGenerateRandom {
public:
    explicit CGenerateRandom(uint64_t seed);
    uint64_t Next();
    // A number from low to high, both included.
    int Pick(int low, int high);

private:
    uint64_t State;
};

// A random map in the options' size with their number of boxes, in map order: walls left and
// right as high as the map, ground over the whole bottom row that rises and falls a cell or two
// from column to column, a few floating floors overhead with two free cells under them, and the
// exit door, the player and the boxes each standing on the ground in a column of its own.
std::vector<SLevelCell> RandomMap(CGenerateRandom& random, const SGenerateOptions& options);

struct SCandidate {
    SLevelText Text;            // the map and its shortest solution
    SDepth Depth;               // as MeasureDepth finds it at the game's own timing
    long PickUpsAndDrops = 0;   // in the solution
    long Score = 0;
    int Try = 0;                // the try that made it, from 1
};

// A candidate's worth: 10 for each trap, 5 for each pick-up or drop, the dead % and the length,
// less the walk %.
long ScoreOf(const SDepth& depth, long pickUpsAndDrops);

// Makes the options' tries and keeps the best solved ones, different maps all, best first (the
// earlier try first among equals). solved counts the tries that were solved and measured.
std::vector<SCandidate> Generate(const SGenerateOptions& options, int& solved);

// The figures' table: a heading and one line for each kept level, numbered from 1.
std::string FiguresTable(const std::vector<SCandidate>& kept);
