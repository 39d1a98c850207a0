// The view window: scrolling inside the level bounds and the half-speed parallax layer.
#include "world/ViewPort.h"

#include "app/Globals.h"
#include "world/WorldPart.h"

namespace {
constexpr int WindowColumns = ScreenWidth / TileWidth;
constexpr int WindowRows = ScreenHeight / TileHeight;

int Clamp(int value, int low, int high)
{
    // The upper limit is applied last and wins when low exceeds high, as happens when the level is
    // smaller than the window.
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

void BlitColumns(SDL_Surface* layer, int fromColumn, int width, SDL_Surface* surface, int x, int y)
{
    // The blit takes its size from the source rectangle; only the position of the destination
    // counts.
    SDL_Rect source = {static_cast<Sint16>(fromColumn), 0, static_cast<Uint16>(width), static_cast<Uint16>(layer->h)};
    SDL_Rect destination = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(layer, &source, surface, &destination);
}
}

// Right and Bottom are the last visible cells, inclusive, and PixelRight and PixelBottom are the
// near edges of those cells, not the window's outer edge.
CViewPort::CViewPort()
    : Left(0), Top(0), Right(WindowColumns - 1), Bottom(WindowRows - 1), PixelLeft(0), PixelTop(0),
      PixelRight((WindowColumns - 1) * TileWidth), PixelBottom((WindowRows - 1) * TileHeight), Columns(WindowColumns),
      Rows(WindowRows), MinColumn(0), MaxColumn(GridColumns - 1), MinRow(0), MaxRow(GridRows - 1), BackgroundX(0),
      BackgroundY(0)
{
}

void CViewPort::FitPixelsToCells()
{
    PixelLeft = Left * TileWidth;
    PixelRight = Right * TileWidth;
    PixelTop = Top * TileHeight;
    PixelBottom = Bottom * TileHeight;
    // Both ends count: Left 3 and Right 7 make 5 columns.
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
    // All or nothing: if one edge would leave the bounds, neither axis moves and the background
    // offsets stay in step with the window.
    if (newLeft < minX || newLeft > maxX || newRight < minX || newRight > maxX || newTop < minY || newTop > maxY
        || newBottom < minY || newBottom > maxY)
        return;
    BackgroundX += dx / 2;
    BackgroundY += dy / 2;
    PixelLeft = newLeft;
    PixelRight = newRight;
    PixelTop = newTop;
    PixelBottom = newBottom;
    // Division rounds down, so a column that is partly scrolled out still counts as Left.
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
    // Half a tile per column, matching Scroll's half speed. The offset is 0 at the far right and
    // negative before it: 4 columns short gives -4 * (TileWidth / 2).
    BackgroundX = (right - MaxColumn) * (TileWidth / 2);
    BackgroundY = (bottom - MaxRow) * (TileHeight / 2);
}

void CViewPort::DrawParallaxLayer(SDL_Surface* surface, SDL_Surface* layer)
{
    if (!surface || !layer)
        return;
    const int width = layer->w;
    // Wraps by one layer width per call, which suffices while the offset is less than one width
    // out of range.
    if (BackgroundX > width)
        BackgroundX -= width;
    if (BackgroundX < 0)
        BackgroundX += width;
    // At offset 0 the layer's bottom edge meets the screen's.
    const int y = ScreenHeight - layer->h - BackgroundY;
    // Past the layer's right end the picture continues from its start. With a layer 800 wide, a
    // screen 640 wide and offset 300, 500 columns go to x 0 and the remaining 140 to x 500.
    if (BackgroundX + ScreenWidth > width) {
        BlitColumns(layer, BackgroundX, width - BackgroundX, surface, 0, y);
        BlitColumns(layer, 0, BackgroundX + ScreenWidth - width, surface, width - BackgroundX, y);
    } else {
        BlitColumns(layer, BackgroundX, ScreenWidth, surface, 0, y);
    }
}
