// The map characters of the level text files and their reader.
#include "LevelText.h"

#include <sstream>

namespace {
struct SMapChar {
    char Char;
    int Type;
};

// Every kind but the editor's eraser has a character.
const SMapChar MapChars[] = {
    {'@', 2}, {'B', 3}, {'#', 4}, {'D', 5}, {'{', 6}, {'}', 7}, {'(', 8}, {'E', 9}, {')', 10}, {'o', 11},
    {'q', 12}, {'-', 13}, {'p', 14}, {'[', 15}, {']', 16}, {'T', 17}, {'S', 18}, {'I', 19}, {'r', 20},
    {'R', 21}, {'/', 22}, {'\\', 23}, {'A', 24}, {'v', 25}, {'V', 26},
};

constexpr int MaxSize = 50;
}

int TypeOfMapChar(char c)
{
    if (c == '.' || c == ' ')
        return 0;
    for (const SMapChar& entry : MapChars)
        if (entry.Char == c)
            return entry.Type;
    return -1;
}

bool ParseLevelText(const std::string& text, SLevelText& level, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    bool inMap = false;
    int row = 0;
    level = SLevelText();
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inMap) {
            if (line.rfind("solution:", 0) == 0) {
                std::istringstream words(line.substr(9));
                words >> level.Solution;
            } else if (line == "map:") {
                inMap = true;
            } else if (!line.empty()) {
                error = "unexpected line '" + line + "'";
                return false;
            }
            continue;
        }
        if (row >= MaxSize || static_cast<int>(line.size()) > MaxSize) {
            error = "the map is larger than 50 x 50";
            return false;
        }
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            int type = TypeOfMapChar(line[column]);
            if (type < 0) {
                error = std::string("unknown map character '") + line[column] + "'";
                return false;
            }
            if (type > 0)
                level.Cells.push_back({type, column, row});
        }
        ++row;
    }
    if (!inMap) {
        error = "no map";
        return false;
    }
    return true;
}
