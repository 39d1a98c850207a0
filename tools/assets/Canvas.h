// An RGBA picture in memory with the drawing primitives the asset makers use.
#pragma once

#include <cstdint>
#include <vector>

struct SColor {
    uint8_t R, G, B, A;
};

// Pixels of this colour are drawn transparent by the game's colour-keyed images.
constexpr SColor ColorKey = {255, 0, 255, 255};

inline SColor Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return SColor{r, g, b, 255};
}

inline bool SameColor(SColor a, SColor b)
{
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// Scales a colour's red, green and blue by percent (100 keeps it), clamped to 255.
SColor Shade(SColor color, int percent);

class CCanvas {
public:
    CCanvas(int width, int height, SColor fill);

    // Every drawing operation clips to the canvas; nothing outside it is touched.
    void SetPixel(int x, int y, SColor color);
    SColor GetPixel(int x, int y) const;
    void Fill(SColor color);
    void FillRect(int x, int y, int width, int height, SColor color);
    // A one-pixel outline just inside the rectangle.
    void DrawRect(int x, int y, int width, int height, SColor color);
    void DrawLine(int x0, int y0, int x1, int y1, SColor color);
    void FillCircle(int centerX, int centerY, int radius, SColor color);
    // Copies another canvas onto this one; pixels of ColorKey in the source are skipped.
    void Blit(const CCanvas& source, int x, int y);
    // Text in the built-in block font, each font pixel drawn as a scale x scale square.
    void DrawBlockText(int x, int y, const char* text, int scale, SColor color);
    bool HasColor(SColor color) const;
    // True when every pixel is fully opaque, so the picture can be stored without alpha.
    bool IsOpaque() const;

    int Width;
    int Height;
    std::vector<SColor> Pixels; // row by row, Width * Height entries
};

// Width in pixels of a text drawn with DrawBlockText at the given scale.
int BlockTextWidth(const char* text, int scale);
