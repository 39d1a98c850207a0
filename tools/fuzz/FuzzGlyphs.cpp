// Fuzz target of the browser build's glyph files: the input is a glyph file as the page's data
// would hold it. A file read gives glyphs whose pictures lie inside the font's pixels, and lines
// measured and drawn from it stay inside their surfaces.
#include "FuzzSupport.h"
#include "platform/GlyphText.h"

#include <initializer_list>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<CGlyphFont> font(new CGlyphFont);
    if (!ReadGlyphFont(data, size, *font))
        return 0;
    for (const SGlyph& glyph : font->Glyphs) {
        Require(glyph.Width >= 0 && glyph.Height >= 0 && glyph.Width <= GlyphMaxSide && glyph.Height <= GlyphMaxSide,
            "a glyph's picture is within the largest side");
        Require(glyph.Offset >= 0 && glyph.Offset + glyph.Width * glyph.Height <= GlyphPixelCapacity,
            "a glyph's picture lies inside the font's pixels");
    }
    // Every character once, kerned pairs among them, and a line of the widest glyphs.
    char line[GlyphCount + 1];
    for (int i = 0; i < GlyphCount; ++i)
        line[i] = static_cast<char>(GlyphFirst + i);
    line[GlyphCount] = '\0';
    for (const char* text : {static_cast<const char*>(line), "WWWWWWWWWW", "Aj, fi"}) {
        int width = -1, height = -1;
        SizeGlyphText(*font, text, &width, &height);
        Require(width >= 0 && height >= 0, "a line measures no less than nothing");
        if (SDL_Surface* surface = RenderGlyphText(*font, text, SDL_Color{255, 255, 255, 0}))
            SDL_FreeSurface(surface);
    }
    return 0;
}
