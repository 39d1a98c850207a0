// The map characters of the level text files and their reader.
#include "LevelText.h"

#include "world/PartKinds.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {
// One constant bounds both rows and columns, sizes the margins in MapOverlap and is written out as
// "50 x 50" in the error messages, which must change along with it.
constexpr int MaxSize = 50;
static_assert(MaxSize == GridColumns && MaxSize == GridRows, "a map shows the whole grid");

// The kinds' characters come from the table of kinds; every kind but the editor's eraser has one.
char MapCharOfType(int type)
{
    // 0 stands both for an unknown type and for a kind without a character; WriteLevelText asks
    // KindOf again to word its error for each.
    const SPartKind* kind = KindOf(type);
    return kind ? kind->MapChar : 0;
}

std::string CellName(const SLevelCell& cell)
{
    return "(" + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + ")";
}

// Whether the parts of a kind come in the map's order: row by row, left to right.
bool InMapOrder(const std::vector<SLevelCell>& cells, int type)
{
    // Each part is compared with the last one of its own kind, whatever lies between them: (5, 2)
    // followed by (3, 2) fails, while no part or a single one passes.
    const SLevelCell* previous = nullptr;
    for (const SLevelCell& cell : cells) {
        if (cell.Type != type)
            continue;
        if (previous && (cell.Y < previous->Y || (cell.Y == previous->Y && cell.X < previous->X)))
            return false;
        previous = &cell;
    }
    return true;
}
}

int TypeOfMapChar(char c)
{
    if (c == '.' || c == ' ')
        return 0;
    // Kinds whose MapChar is 0 are skipped, so a NUL byte in a file comes out as unknown and not
    // as such a kind.
    for (const SPartKind& kind : PartKinds)
        if (kind.MapChar != 0 && kind.MapChar == c)
            return kind.Type;
    return -1;
}

bool ParseLevelText(const std::string& text, SLevelText& level, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    bool inMap = false;
    int row = 0;
    // The level is cleared first, so after a failure it holds only what was read before the bad
    // line.
    level = SLevelText();
    while (std::getline(lines, line)) {
        // getline leaves the '\r' of a CRLF line end, which would otherwise count as an unknown
        // map character.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inMap) {
            if (line.rfind("solution:", 0) == 0) {
                std::istringstream words(line.substr(9));
                words >> level.Solution;
            } else if (line.rfind("idea:", 0) == 0) {
                const size_t start = line.find_first_not_of(' ', 5);
                level.Idea = start == std::string::npos ? "" : line.substr(start);
            } else if (line == "map:") {
                inMap = true;
            } else if (!line.empty()) {
                error = "unexpected line '" + line + "'";
                return false;
            }
            continue;
        }
        // Nothing ends the map but the end of the text, so a blank line here is an empty row and
        // counts towards the 50.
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
            // Cells are added row by row, left to right, so a level read here passes the
            // InMapOrder checks of WriteLevelText.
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

bool WriteLevelText(const SLevelText& level, std::string& text, std::string& error, std::string& warning)
{
    std::vector<std::string> rows;
    warning.clear();
    for (const SLevelCell& cell : level.Cells) {
        if (cell.X < 0 || cell.X >= MaxSize || cell.Y < 0 || cell.Y >= MaxSize) {
            error = "the part at " + CellName(cell) + " lies off the 50 x 50 grid";
            return false;
        }
        char c = MapCharOfType(cell.Type);
        if (c == 0) {
            const SPartKind* kind = KindOf(cell.Type);
            error = (kind ? "the " + std::string(kind->Name) + " part"
                          : "the part of the unknown kind " + std::to_string(cell.Type))
                + " at " + CellName(cell) + " has no map character";
            return false;
        }
        // Rows and columns grow only as far as the parts need: a first part at (4, 2) makes three
        // rows, the last one five characters long.
        if (static_cast<int>(rows.size()) <= cell.Y)
            rows.resize(cell.Y + 1);
        std::string& row = rows[cell.Y];
        if (static_cast<int>(row.size()) <= cell.X)
            row.resize(cell.X + 1, '.');
        if (row[cell.X] != '.') {
            error = "two parts share the cell " + CellName(cell);
            return false;
        }
        row[cell.X] = c;
    }
    // The text keeps positions but not list order, so reading it back would make another player or
    // door the first.
    if (!InMapOrder(level.Cells, TypePlayer) || !InMapOrder(level.Cells, TypeExit)) {
        error = "the players or the exit doors are listed in another order than the map's";
        return false;
    }
    if (!InMapOrder(level.Cells, TypeBox))
        warning = "the boxes are listed in another order than the map's: they will move in the map's order";
    size_t width = 0;
    for (const std::string& row : rows)
        width = row.size() > width ? row.size() : width;
    text = "solution:" + (level.Solution.empty() ? std::string() : " " + level.Solution) + "\nmap:\n";
    for (std::string& row : rows) {
        // Short and skipped rows are filled up to the widest one; the added dots read back as
        // empty cells.
        row.resize(width, '.');
        text += row + "\n";
    }
    return true;
}

double MapOverlap(const SLevelText& a, const SLevelText& b)
{
    const SLevelText& larger = a.Cells.size() >= b.Cells.size() ? a : b;
    const SLevelText& smaller = &larger == &a ? b : a;
    // When the larger map is empty both are, and the share below would divide by zero.
    if (larger.Cells.empty())
        return 0.0;
    // The larger map's cells on a grid with room for the smaller one at any offset around it.
    constexpr int Side = 3 * MaxSize;
    // The grid has a margin of 50 cells on every side, so cell (0, 0) lands at index 50 * 150 + 50
    // = 7550.
    std::vector<int> grid(static_cast<size_t>(Side * Side), 0);
    for (const SLevelCell& cell : larger.Cells)
        if (cell.X >= 0 && cell.X < MaxSize && cell.Y >= 0 && cell.Y < MaxSize)
            grid[static_cast<size_t>((cell.Y + MaxSize) * Side + cell.X + MaxSize)] = cell.Type;
    // Only offsets where the two maps' bounds meet can match a cell.
    int lx0 = MaxSize, lx1 = -1, ly0 = MaxSize, ly1 = -1, sx0 = MaxSize, sx1 = -1, sy0 = MaxSize, sy1 = -1;
    for (const SLevelCell& cell : larger.Cells) {
        lx0 = std::min(lx0, cell.X), lx1 = std::max(lx1, cell.X), ly0 = std::min(ly0, cell.Y), ly1 = std::max(ly1, cell.Y);
    }
    for (const SLevelCell& cell : smaller.Cells) {
        sx0 = std::min(sx0, cell.X), sx1 = std::max(sx1, cell.X), sy0 = std::min(sy0, cell.Y), sy1 = std::max(sy1, cell.Y);
    }
    size_t best = 0;
    // With the larger map in rows 10 to 12 and the smaller in rows 0 to 1, dy runs from 9 to 12,
    // from first to last touch. An empty smaller map leaves the range empty and the result 0.
    for (int dy = ly0 - sy1; dy <= ly1 - sy0; ++dy)
        for (int dx = lx0 - sx1; dx <= lx1 - sx0; ++dx) {
            size_t same = 0;
            for (const SLevelCell& cell : smaller.Cells) {
                const int x = cell.X + dx + MaxSize, y = cell.Y + dy + MaxSize;
                if (x >= 0 && x < Side && y >= 0 && y < Side && grid[static_cast<size_t>(y * Side + x)] == cell.Type)
                    ++same;
            }
            best = same > best ? same : best;
        }
    // Dividing by the larger count keeps a small map found whole inside a big one from scoring 1:
    // 4 matches against 10 cells give 0.4.
    return static_cast<double>(best) / static_cast<double>(larger.Cells.size());
}
