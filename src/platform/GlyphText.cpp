// Glyph files read within their bounds, and lines laid out and drawn from them the way the PC's
// font library does it, so that text keeps its width and every line still fits its box.
#include "platform/GlyphText.h"

#include <cstring>

namespace {
// A cursor over the file's bytes. Failed stays set once a read runs short, so a caller can take
// several numbers and test it once.
struct CReader {
    const unsigned char* Data;
    size_t Size;
    size_t At;
    bool Failed;

    int Next()
    {
        // Both bytes must be there; a single last byte fails too, and At stays where it is.
        if (At + 2 > Size) {
            Failed = true;
            return 0;
        }
        // Low byte first, then the cast to 16 bits brings back the sign: FF FF is 65535 and
        // becomes -1.
        const int value = static_cast<Sint16>(Data[At] | (Data[At + 1] << 8));
        At += 2;
        return value;
    }
};

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Goes through unsigned char so that Latin-1 codes above 127 do not turn negative: 'A' (65) gives
// 33, code 233 gives 201. Control characters give -1 and are not drawn.
int GlyphIndex(char c)
{
    const int code = static_cast<unsigned char>(c);
    return code >= GlyphFirst ? code - GlyphFirst : -1;
}
}

bool ReadGlyphFont(const unsigned char* data, size_t size, CGlyphFont& font)
{
    // sizeof counts the closing zero, which the file does not hold: 9 - 1 = 8 bytes are compared.
    const size_t magic = sizeof GlyphFileMagic - 1;
    if (!data || size < magic || memcmp(data, GlyphFileMagic, magic) != 0)
        return false;
    CReader reader = {data, size, magic, false};
    font.Height = reader.Next();
    font.Ascent = reader.Next();
    font.LineSkip = reader.Next();
    // A short header needs no test of Failed: the missing line skip reads as 0, which is out of
    // range.
    if (!InRange(font.Height, 1, GlyphMaxSide) || !InRange(font.Ascent, 0, GlyphMaxSide)
        || !InRange(font.LineSkip, 1, GlyphMaxSide))
        return false;
    int used = 0;
    for (SGlyph& glyph : font.Glyphs) {
        glyph.MinX = reader.Next();
        glyph.MaxX = reader.Next();
        glyph.MinY = reader.Next();
        glyph.MaxY = reader.Next();
        glyph.Advance = reader.Next();
        glyph.Width = reader.Next();
        glyph.Height = reader.Next();
        if (reader.Failed || !InRange(glyph.Width, 0, GlyphMaxSide) || !InRange(glyph.Height, 0, GlyphMaxSide)
            || !InRange(glyph.Advance, -GlyphMaxSide, GlyphMaxSide) || !InRange(glyph.MinX, -GlyphMaxSide, GlyphMaxSide)
            || !InRange(glyph.MaxX, -GlyphMaxSide, GlyphMaxSide) || !InRange(glyph.MaxY, -GlyphMaxSide, GlyphMaxSide)
            || !InRange(glyph.MinY, -GlyphMaxSide, GlyphMaxSide))
            return false;
        // With both sides at most 128 this is at most 16384, so the range test above has to come
        // first.
        const int bytes = glyph.Width * glyph.Height;
        // Both the room left in Pixels and the bytes left in the file are tested before the copy.
        // An empty picture passes with 0 bytes.
        if (used + bytes > GlyphPixelCapacity || reader.At + static_cast<size_t>(bytes) > size)
            return false;
        glyph.Offset = used;
        memcpy(font.Pixels + used, data + reader.At, static_cast<size_t>(bytes));
        reader.At += static_cast<size_t>(bytes);
        used += bytes;
    }
    // Only pairs named in the file are set below; the others must read as no shift.
    memset(font.Kerning, 0, sizeof font.Kerning);
    const int pairs = reader.Next();
    if (reader.Failed || pairs < 0)
        return false;
    for (int pair = 0; pair < pairs; ++pair) {
        // A character below 32 becomes a negative index here, which the range test refuses before
        // it is used.
        const int left = reader.Next() - GlyphFirst;
        const int right = reader.Next() - GlyphFirst;
        const int shift = reader.Next();
        if (reader.Failed || !InRange(left, 0, GlyphCount - 1) || !InRange(right, 0, GlyphCount - 1)
            || !InRange(shift, -127, 127))
            return false;
        font.Kerning[left][right] = static_cast<signed char>(shift);
    }
    return true;
}

// Moves a pen along the line and keeps the leftmost and rightmost reach. Null text measures 0 wide
// at the full font height, and either result pointer may be null.
void SizeGlyphText(const CGlyphFont& font, const char* text, int* width, int* height)
{
    int x = 0;
    int left = 0;
    int right = 0;
    int previous = -1;
    for (const char* c = text; c && *c; ++c) {
        const int index = GlyphIndex(*c);
        if (index < 0) {
            // An undrawn character also parts its neighbours, so no kerning is applied across it.
            previous = -1;
            continue;
        }
        const SGlyph& glyph = font.Glyphs[index];
        if (previous >= 0)
            x += font.Kerning[previous][index];
        if (x + glyph.MinX < left)
            left = x + glyph.MinX;
        // The larger of the two: a space counts by its advance, while a glyph with advance 10 and
        // MaxX 12 keeps its 2 overhanging pixels.
        const int end = x + (glyph.Advance > glyph.MaxX ? glyph.Advance : glyph.MaxX);
        if (end > right)
            right = end;
        x += glyph.Advance;
        previous = index;
    }
    if (width)
        *width = right - left;
    if (height)
        *height = font.Height;
}

// Measures first, then draws into a surface of that size, which the caller has to free. Null text
// measures 0 and returns before the loop reads it.
SDL_Surface* RenderGlyphText(const CGlyphFont& font, const char* text, SDL_Color colour)
{
    int width = 0;
    int height = 0;
    SizeGlyphText(font, text, &width, &height);
    if (width <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
        0x000000FF, 0xFF000000);
    if (!surface)
        return nullptr;
    const Uint32 pixel = (static_cast<Uint32>(colour.r) << 16) | (static_cast<Uint32>(colour.g) << 8) | colour.b;
    // The colour goes everywhere with alpha 0, so glyphs only have to add alpha and uncovered
    // pixels stay transparent.
    SDL_FillRect(surface, nullptr, pixel);
    SDL_LockSurface(surface);
    Uint32* pixels = static_cast<Uint32*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    const Uint32* end = pixels + pitch * height;
    int x = 0;
    int previous = -1;
    for (const char* c = text; *c; ++c) {
        const int index = GlyphIndex(*c);
        if (index < 0) {
            previous = -1;
            continue;
        }
        const SGlyph& glyph = font.Glyphs[index];
        // The picture may be wider than its metrics: Width 9 with MinX 1 and MaxX 8 draws 7
        // columns.
        int columns = glyph.Width;
        if (columns > glyph.MaxX - glyph.MinX)
            columns = glyph.MaxX - glyph.MinX;
        if (previous >= 0)
            x += font.Kerning[previous][index];
        // A first glyph that reaches left of its origin is moved right into the line.
        if (c == text && glyph.MinX < 0)
            x -= glyph.MinX;
        // MaxY counts up from the baseline, rows count down from the top: ascent 12 and MaxY 9
        // start at row 3.
        const int top = font.Ascent - glyph.MaxY;
        for (int row = 0; row < glyph.Height; ++row) {
            if (row + top < 0 || row + top >= height)
                continue;
            Uint32* out = pixels + (row + top) * pitch + x + glyph.MinX;
            const unsigned char* coverage = font.Pixels + glyph.Offset + row * glyph.Width;
            for (int column = 0; column < columns && out < end; ++column, ++out) {
                // OR keeps what an overlapping neighbour drew: coverage 0x40 and 0x80 give alpha
                // 0xC0.
                if (out >= pixels)
                    *out |= pixel | (static_cast<Uint32>(coverage[column]) << 24);
            }
        }
        x += glyph.Advance;
        previous = index;
    }
    SDL_UnlockSurface(surface);
    return surface;
}
