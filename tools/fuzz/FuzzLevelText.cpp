// Fuzz target of the level compiler's text map reader: the input is a level text. A map read
// must give parts of known kinds on the 50 x 50 grid, one per cell, in map order, and must
// survive being written as a text map and read back.
#include "FuzzSupport.h"
#include "LevelText.h"
#include "world/PartList.h"

#include <string>

namespace {
bool SameLevel(const SLevelText& a, const SLevelText& b)
{
    if (a.Solution != b.Solution || a.Cells.size() != b.Cells.size())
        return false;
    for (size_t i = 0; i < a.Cells.size(); ++i)
        if (a.Cells[i].Type != b.Cells[i].Type || a.Cells[i].X != b.Cells[i].X || a.Cells[i].Y != b.Cells[i].Y)
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SLevelText level;
    std::string error;
    if (!ParseLevelText(std::string(reinterpret_cast<const char*>(data), size), level, error)) {
        Require(!error.empty(), "a refused map says why");
        return 0;
    }
    Require(level.Cells.size() <= static_cast<size_t>(MaxParts), "a map holds at most one part per cell");
    Require(level.Solution.find_first_of(" \t\n\v\f\r") == std::string::npos, "the solution is one word");
    const SLevelCell* previous = nullptr;
    for (const SLevelCell& cell : level.Cells) {
        Require(cell.Type > TypeEmpty && cell.Type <= LastPartType, "a map part is of a kind the map can show");
        Require(cell.X >= 0 && cell.X < GridColumns && cell.Y >= 0 && cell.Y < GridRows, "a map part lies on the grid");
        Require(!previous || cell.Y > previous->Y || (cell.Y == previous->Y && cell.X > previous->X),
            "map parts come row by row, left to right, one per cell");
        previous = &cell;
    }

    std::string text, warning;
    Require(WriteLevelText(level, text, error, warning), "a map read can be written");
    Require(warning.empty(), "a map read lists its boxes in map order");
    SLevelText again;
    Require(ParseLevelText(text, again, error) && SameLevel(again, level), "a map written and read back is the same");
    return 0;
}
