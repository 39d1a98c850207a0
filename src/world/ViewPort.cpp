// The view window: scrolling inside the level bounds, fitting a level, following the player.
#include "world/ViewPort.h"

#include "world/PartList.h"

namespace {
// Holds the visible window twice, in cells and in level pixels, and keeps both inside the level
// bounds. FitToLevel sets the bounds for a level and ends in CenterOnPlayer, which places the
// window in whole cells and lets FitPixelsToCells derive the pixels. Scroll works the other way
// round: it moves the pixels and derives the cells. ResetBackgroundOffsets reads the same bounds,
// so they must be set before it is called.
constexpr int WindowColumns = ScreenWidth / TileWidth;
constexpr int WindowRows = ScreenHeight / TileHeight;

// The upper limit is tested last, so it wins if low is ever above high.
int Clamp(int value, int low, int high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}
}

CViewPort::CViewPort()
    : Left(0), Top(0), Right(WindowColumns - 1), Bottom(WindowRows - 1), PixelLeft(0), PixelTop(0),
      PixelRight((WindowColumns - 1) * TileWidth), PixelBottom((WindowRows - 1) * TileHeight), Columns(WindowColumns),
      Rows(WindowRows), MinColumn(0), MaxColumn(GridColumns - 1), MinRow(0), MaxRow(GridRows - 1), BackgroundX(0),
      BackgroundY(0)
{
}

void CViewPort::FitPixelsToCells()
{
    // The right and bottom pixels are where the last column and row begin: with Right at 19,
    // PixelRight is 19 tile widths, not 20.
    PixelLeft = Left * TileWidth;
    PixelRight = Right * TileWidth;
    PixelTop = Top * TileHeight;
    PixelBottom = Bottom * TileHeight;
    Columns = Right + 1 - Left;
    Rows = Bottom + 1 - Top;
}

void CViewPort::Scroll(int dx, int dy)
{
    int newLeft = PixelLeft + dx;
    int newRight = PixelRight + dx;
    int newTop = PixelTop + dy;
    int newBottom = PixelBottom + dy;
    int minX = MinColumn * TileWidth;
    int maxX = MaxColumn * TileWidth;
    int minY = MinRow * TileHeight;
    int maxY = MaxRow * TileHeight;
    // Leaving before any field is written keeps pixels, cells and parallax in step. A diagonal
    // move blocked on one axis is therefore dropped on both.
    if (newLeft < minX || newLeft > maxX || newRight < minX || newRight > maxX || newTop < minY || newTop > maxY
        || newBottom < minY || newBottom > maxY)
        return;
    // The background moves half as far as the window, which makes it look further away.
    BackgroundX += dx / 2;
    BackgroundY += dy / 2;
    PixelLeft = newLeft;
    PixelRight = newRight;
    PixelTop = newTop;
    PixelBottom = newBottom;
    Left = PixelLeft / TileWidth;
    Right = PixelRight / TileWidth;
    Top = PixelTop / TileHeight;
    Bottom = PixelBottom / TileHeight;
}

void CViewPort::ResetBackgroundOffsets(const CWorldPart* player)
{
    if (!player)
        return;
    // The last visible column and row of a window centred on the player.
    int right = Clamp(player->X + 10, MinColumn + WindowColumns - 1, MaxColumn);
    int bottom = Clamp(player->Y + 7, MinRow + WindowRows - 1, MaxRow);
    // The offset is zero with the window at the right bound and half a tile lower for each column
    // left of it, the same rate as in Scroll. With bounds 0 to 39 and the player in column 5,
    // right is 15, raised to 19, which gives -20 half tiles.
    BackgroundX = (right - MaxColumn) * (TileWidth / 2);
    BackgroundY = (bottom - MaxRow) * (TileHeight / 2);
}

void CViewPort::FitToLevel(const CWorldPartList& list)
{
    MinColumn = 0;
    MaxColumn = GridColumns - 1;
    MinRow = 0;
    MaxRow = GridRows - 1;
    int minX, maxX, minY, maxY;
    if (list.CellBounds(minX, maxX, minY, maxY)) {
        // Bounds reaching outside the grid are ignored as a whole, and the full grid set above
        // stays in force.
        if (minX >= 0 && maxX < GridColumns && minY >= 0 && maxY < GridRows) {
            MinColumn = minX;
            MaxColumn = maxX;
            MinRow = minY;
            MaxRow = maxY;
        }
    }
    // A level smaller than the window keeps its right and bottom edges where it can.
    if (MaxColumn - MinColumn < Columns - 1) {
        // With 20 columns, parts in columns 15 to 22 give bounds 3 to 22. Parts in columns 3 to 8
        // would give -11, so the bounds become 0 to 19 instead.
        MinColumn = MaxColumn + 1 - Columns;
        if (MinColumn < 0) {
            MinColumn = 0;
            MaxColumn = Columns - 1;
        }
    }
    if (MaxRow - MinRow < Rows - 1) {
        MinRow = MaxRow + 1 - Rows;
        if (MinRow < 0) {
            MinRow = 0;
            MaxRow = Rows - 1;
        }
    }
    CenterOnPlayer(list);
}

void CViewPort::CenterOnPlayer(const CWorldPartList& list)
{
    const CWorldPart* player = list.FirstOfType(TypePlayer);
    if (player) {
        Left = player->X - 9;
        Right = player->X + 10;
        Top = player->Y - 7;
        Bottom = player->Y + 7;
    } else {
        // Without a player the window is placed as if one stood at (-1, -1); the checks below then
        // push it inside the bounds.
        Left = -10;
        Right = 9;
        Top = -8;
        Bottom = 6;
    }
    // Each correction moves both edges, so the window keeps its size: a player in column 5 gives
    // -4 to 15, which becomes 0 to 19.
    if (Left < MinColumn) {
        Left = MinColumn;
        Right = MinColumn + WindowColumns - 1;
    }
    if (Right > MaxColumn) {
        Right = MaxColumn;
        Left = MaxColumn + 1 - WindowColumns;
    }
    if (Top < MinRow) {
        Top = MinRow;
        Bottom = MinRow + WindowRows - 1;
    }
    if (Bottom > MaxRow) {
        Bottom = MaxRow;
        Top = MaxRow + 1 - WindowRows;
    }
    FitPixelsToCells();
}
