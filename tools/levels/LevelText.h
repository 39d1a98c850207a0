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
    std::string Idea;               // the one idea the level is built on, in a few words; may be empty
    std::vector<SLevelCell> Cells;  // parts in map order, row by row
};

// The part type of a map character; 0 for an empty cell, -1 for an unknown character.
int TypeOfMapChar(char c);

// Reads "solution: ACTIONS", an optional "idea: WORDS" and "map:" followed by the rows; false with
// a message on error.
bool ParseLevelText(const std::string& text, SLevelText& level, std::string& error);

// Writes a level's parts, given in the order of its level file, as a level text whose map starts
// at the grid's top-left cell. False with a message for a level the map cannot hold: a part off
// the grid, two parts in one cell, an eraser part, a part of a kind with no map character (a
// type id outside 1..26, which the game's reader would drop), or several players or exit doors in another
// order than the map's (the first one in the list is the one that counts). Boxes in another order
// are only noted in the warning: the map's order, row by row, is the order they then move in.
bool WriteLevelText(const SLevelText& level, std::string& text, std::string& error, std::string& warning);

// How much of two maps is the same: the most cells of one that hold the same kind of part as the
// other's cell they fall on, over every offset of the one against the other, as a share of the
// non-empty cells of the map that has more of them. 1 for two copies, whatever their place.
double MapOverlap(const SLevelText& a, const SLevelText& b);
