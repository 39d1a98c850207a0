// Drawing primitives of the asset tool's RGBA canvas.
#include "Canvas.h"

#include "PixelFont.h"

#include <cstdlib>
#include <cstring>

// Changes and queries a picture held as one row-by-row vector of colours. Shapes, lines, text and
// copies all end in SetPixel, which drops positions outside the canvas, so callers may pass
// coordinates that hang over an edge. Fill and the two whole-picture queries walk the vector
// directly. Drawing overwrites the old pixel, alpha included, and never blends.
SColor Shade(SColor color, int percent)
{
    auto scale = [percent](uint8_t value) {
        // Clamping comes before the cast because a uint8_t would wrap: 200 at 150 percent is 300,
        // which must become 255, not 44.
        int scaled = value * percent / 100;
        return static_cast<uint8_t>(scaled > 255 ? 255 : (scaled < 0 ? 0 : scaled));
    };
    return SColor{scale(color.R), scale(color.G), scale(color.B), color.A};
}

CCanvas::CCanvas(int width, int height, SColor fill)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill)
{
}

void CCanvas::SetPixel(int x, int y, SColor color)
{
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return;
    Pixels[static_cast<size_t>(y) * Width + x] = color;
}

SColor CCanvas::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return SColor{0, 0, 0, 0};
    return Pixels[static_cast<size_t>(y) * Width + x];
}

void CCanvas::Fill(SColor color)
{
    for (SColor& pixel : Pixels)
        pixel = color;
}

void CCanvas::FillRect(int x, int y, int width, int height, SColor color)
{
    for (int row = y; row < y + height; row++) {
        for (int column = x; column < x + width; column++)
            SetPixel(column, row, color);
    }
}

void CCanvas::DrawRect(int x, int y, int width, int height, SColor color)
{
    // Without this check a width of 0 would put the right edge at x - 1 and still draw lines.
    if (width <= 0 || height <= 0)
        return;
    DrawLine(x, y, x + width - 1, y, color);
    DrawLine(x, y + height - 1, x + width - 1, y + height - 1, color);
    DrawLine(x, y, x, y + height - 1, color);
    DrawLine(x + width - 1, y, x + width - 1, y + height - 1, color);
}

void CCanvas::DrawLine(int x0, int y0, int x1, int y1, SColor color)
{
    int dx = abs(x1 - x0);
    int dy = -abs(y1 - y0);
    int stepX = x0 < x1 ? 1 : -1;
    int stepY = y0 < y1 ? 1 : -1;
    // Bresenham's method: dy is held negative, and error tells which axis is due a step. From (0,
    // 0) to (3, 1) it starts at 2 and plots (0, 0), (1, 0), (2, 1), (3, 1).
    int error = dx + dy;
    for (;;) {
        SetPixel(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests use this one value, taken before error changes, so a single pass can step
        // diagonally.
        int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void CCanvas::FillCircle(int centerX, int centerY, int radius, SColor color)
{
    for (int y = -radius; y <= radius; y++) {
        for (int x = -radius; x <= radius; x++) {
            // The added radius rounds the outline: radius 2 has the limit 6, so (2, 1) is in and
            // (2, 2) is out.
            if (x * x + y * y <= radius * radius + radius)
                SetPixel(centerX + x, centerY + y, color);
        }
    }
}

void CCanvas::Blit(const CCanvas& source, int x, int y)
{
    for (int row = 0; row < source.Height; row++) {
        for (int column = 0; column < source.Width; column++) {
            SColor pixel = source.GetPixel(column, row);
            if (!SameColor(pixel, ColorKey))
                SetPixel(x + column, y + row, pixel);
        }
    }
}

void CCanvas::DrawBlockText(int x, int y, const char* text, int scale, SColor color)
{
    for (const char* character = text; *character; character++) {
        const char* const* rows = FindGlyph(*character);
        if (rows) {
            for (int row = 0; row < GlyphHeight; row++) {
                for (int column = 0; column < GlyphWidth; column++) {
                    if (rows[row][column] == '#')
                        FillRect(x + column * scale, y + row * scale, scale, scale, color);
                }
            }
        }
        // A character without a glyph still advances, leaving a gap.
        x += GlyphAdvance * scale;
    }
}

bool CCanvas::HasColor(SColor color) const
{
    for (const SColor& pixel : Pixels) {
        if (SameColor(pixel, color))
            return true;
    }
    return false;
}

bool CCanvas::IsOpaque() const
{
    for (const SColor& pixel : Pixels) {
        if (pixel.A != 255)
            return false;
    }
    return true;
}

int BlockTextWidth(const char* text, int scale)
{
    int length = static_cast<int>(strlen(text));
    // The last character's trailing column is not counted; empty text is handled apart, as the
    // formula would give -scale.
    return length == 0 ? 0 : (length * GlyphAdvance - 1) * scale;
}
