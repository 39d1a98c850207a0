// The browser's fonts: the font library's calls the game makes, answered from glyph files that
// the PC's font library rendered (tools/glyphs), since the browser's own draws in its page fonts.
#include "platform/GlyphText.h"

#include <SDL/SDL_ttf.h>

struct _TTF_Font {
    CGlyphFont Glyphs;
};

extern "C" {

int TTF_Init()
{
    return 0;
}

void TTF_Quit() {}

void TTF_CloseFont(TTF_Font* font)
{
    delete font;
}

void TTF_SetFontStyle(TTF_Font*, int) {}

int TTF_FontLineSkip(const TTF_Font* font)
{
    return font ? font->Glyphs.LineSkip : 0;
}

int TTF_FontHeight(const TTF_Font* font)
{
    return font ? font->Glyphs.Height : 0;
}

int TTF_SizeText(TTF_Font* font, const char* text, int* width, int* height)
{
    if (!font || !text)
        return -1;
    SizeGlyphText(font->Glyphs, text, width, height);
    return 0;
}

SDL_Surface* TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color colour)
{
    return font && text ? RenderGlyphText(font->Glyphs, text, colour) : nullptr;
}
}

// Opened by the platform layer from a glyph file's bytes; null when they are not one.
TTF_Font* MakeGlyphFont(const unsigned char* data, size_t size)
{
    TTF_Font* font = new TTF_Font;
    if (!ReadGlyphFont(data, size, font->Glyphs)) {
        delete font;
        return nullptr;
    }
    return font;
}
