// The levels the frame measurements run: an empty one and full levels of 2500 parts that put
// every cost of a frame at its largest.
#pragma once

class CWorldPartList;

struct SBenchLevel {
    const char* Name;
    const char* What;
    void (*Build)(CWorldPartList& list);
};

enum BenchLevelId {
    BenchEmpty,          // no part at all: the player appears at (0, 0) and falls
    BenchBoxesOnTiles,   // 25 rows of floor, each carrying a row of 50 boxes; the player among them
    BenchWalkAndFall,    // every cell filled: a staircase of walks and falls between stacks of boxes
    BenchTiles,          // 2500 floor tiles
    BenchLevelCount
};

extern const SBenchLevel BenchLevels[BenchLevelCount];

// Writes every bench level as DIR/NAME.lev; false when one could not be written.
bool WriteBenchLevels(const char* dir);
