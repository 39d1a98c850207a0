// The asset tool's tiny block font: 5 x 7 glyphs for letters, digits and a few signs.
#pragma once

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = GlyphWidth + 1;

// Seven rows of five characters, '#' for a set pixel; null for a character without a glyph.
// Lower-case letters use the capitals.
const char* const* FindGlyph(char character);
