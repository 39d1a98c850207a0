// Text from glyphs rendered ahead by the PC's font library: the file that holds them, and lines
// drawn and measured from them as the font library draws and measures them.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>

constexpr int GlyphFirst = 32;     // the glyphs of the Latin-1 characters 32..255
constexpr int GlyphCount = 224;
constexpr int GlyphPixelCapacity = 1 << 18;  // bytes of coverage of all glyphs together
constexpr int GlyphMaxSide = 128;

struct SGlyph {
    int MinX, MaxX, MinY, MaxY, Advance;  // the font library's metrics of the glyph
    int Width, Height;                    // its coverage picture
    int Offset;                           // where the picture starts in CGlyphFont::Pixels
};

struct CGlyphFont {
    int Height, Ascent, LineSkip;
    SGlyph Glyphs[GlyphCount];
    signed char Kerning[GlyphCount][GlyphCount];  // pixels added between a left and a right glyph
    unsigned char Pixels[GlyphPixelCapacity];      // coverage, 0..255, row after row
};

// Reads a glyph file's bytes; false (the font left unusable) when they are short, out of range or
// past the capacities.
bool ReadGlyphFont(const unsigned char* data, size_t size, CGlyphFont& font);
// The width and height of a line as the font library's TTF_SizeText gives them.
void SizeGlyphText(const CGlyphFont& font, const char* text, int* width, int* height);
// The line as TTF_RenderText_Blended draws it: a 32-bit surface of the colour, its alpha the
// glyphs' coverage; null for an empty line.
SDL_Surface* RenderGlyphText(const CGlyphFont& font, const char* text, SDL_Color colour);

// The file's layout, written by tools/glyphs: "SWGLYPH1", then little-endian 16-bit numbers:
// height, ascent, line skip; per glyph min x, max x, min y, max y, advance, width, height and its
// coverage bytes; a count of kerning pairs and per pair the left and right character and the shift.
constexpr char GlyphFileMagic[] = "SWGLYPH1";
