// Level maps kept as text: one character per cell, plus the level's recorded solution.
#pragma once

#include <string>
#include <vector>

struct SLevelCell {
    int Type;
    int X, Y;
};

struct SLevelText {
    std::string Solution;           // actions L, R, J, P that solve the level
    std::vector<SLevelCell> Cells;  // parts in map order, row by row
};

// The part type of a map character; 0 for an empty cell, -1 for an unknown character.
int TypeOfMapChar(char c);

// Reads "solution: ACTIONS" and "map:" followed by the rows; false with a message on error.
bool ParseLevelText(const std::string& text, SLevelText& level, std::string& error);
