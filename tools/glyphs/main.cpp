// Renders a TrueType font at a point size with the PC's font library into a glyph file for the
// browser's build: every Latin-1 glyph's metrics and coverage, and the font's kerning pairs.
#include "platform/GlyphText.h"

#include <SDL/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Appends the low 16 bits of value, low byte first whatever the machine's byte order. Negative
// values go in as two's complement: -3 becomes FD FF.
void Put(std::vector<unsigned char>& out, int value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// The character's glyph as the font library renders it, or an empty one.
void PutGlyph(std::vector<unsigned char>& out, TTF_Font* font, int code)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // The zeros set above are what is written if the font gives no metrics for this code.
    TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minX, &maxX, &minY, &maxY, &advance);
    const SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* picture = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(code), white);
    const int width = picture ? picture->w : 0;
    const int height = picture ? picture->h : 0;
    // These seven values take 14 bytes and go in even without a picture. Width and height come
    // last, telling how many coverage bytes follow: width * height, none for an empty glyph.
    for (int value : {minX, maxX, minY, maxY, advance, width, height})
        Put(out, value);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so rows are stepped in bytes before the
        // cast. A blended pixel holds its coverage as alpha in the top byte: 0x80FFFFFF gives
        // 0x80.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < width; ++x)
            out.push_back(static_cast<unsigned char>(row[x] >> 24));
    }
    if (picture)
        SDL_FreeSurface(picture);
}
}

int main(int argc, char** argv)
{
    // atoi gives 0 for text that starts with no number, so such a size ends here too.
    if (argc != 4 || atoi(argv[2]) <= 0) {
        fprintf(stderr, "usage: stackwit-glyphs FONT.ttf POINTS OUT\n");
        return 2;
    }
    const int size = atoi(argv[2]);
    if (TTF_Init() < 0)
        return 1;
    TTF_Font* font = TTF_OpenFont(argv[1], size);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The font is opened a second time with FreeType itself, whose face serves the kerning queries
    // below.
    if (!font || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        fprintf(stderr, "stackwit-glyphs: %s does not open\n", argv[1]);
        return 1;
    }
    // The size the font library sets on its face, for the same kerning in whole pixels.
    FT_Set_Char_Size(face, 0, size * 64, 0, 0);
    std::vector<unsigned char> out(GlyphFileMagic, GlyphFileMagic + sizeof GlyphFileMagic - 1);
    Put(out, TTF_FontHeight(font));
    Put(out, TTF_FontAscent(font));
    Put(out, TTF_FontLineSkip(font));
    // Glyphs carry no code of their own: their order gives it, so each code must put exactly one
    // record.
    for (int code = GlyphFirst; code < GlyphFirst + GlyphCount; ++code)
        PutGlyph(out, font, code);
    std::vector<int> pairs;
    if (FT_HAS_KERNING(face)) {
        for (int left = GlyphFirst; left < GlyphFirst + GlyphCount; ++left) {
            const FT_UInt leftIndex = FT_Get_Char_Index(face, static_cast<FT_ULong>(left));
            // Index 0 means the font lacks the character, so a missing left one ends this loop at
            // once.
            for (int right = GlyphFirst; right < GlyphFirst + GlyphCount && leftIndex; ++right) {
                const FT_UInt rightIndex = FT_Get_Char_Index(face, static_cast<FT_ULong>(right));
                FT_Vector delta;
                if (!rightIndex || FT_Get_Kerning(face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0)
                    continue;
                // FreeType gives the shift in 64ths of a pixel: -128 becomes -2.
                const int shift = static_cast<int>(delta.x >> 6);
                if (shift != 0)
                    pairs.insert(pairs.end(), {left, right, shift});
            }
        }
    }
    // pairs is flat, three numbers to a pair, so 6 numbers count as 2 pairs.
    Put(out, static_cast<int>(pairs.size() / 3));
    for (int value : pairs)
        Put(out, value);
    FILE* file = fopen(argv[3], "wb");
    // fclose is checked as well because it flushes the buffered bytes, and a full disk may show
    // only then.
    if (!file || fwrite(out.data(), 1, out.size(), file) != out.size() || fclose(file) != 0) {
        fprintf(stderr, "stackwit-glyphs: %s was not written\n", argv[3]);
        return 1;
    }
    // The face goes before the library that owns it, since closing the library frees its remaining
    // faces.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    TTF_CloseFont(font);
    TTF_Quit();
    return 0;
}
