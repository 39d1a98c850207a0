// The browser's pictures: surfaces held in the program's memory in the PC's 16-bit and 32-bit
// formats, blitted, keyed, blended and filled as SDL 1.2 and SDL_gfx do it on the PC, and the
// display shown on the page's canvas once per frame. The browser's own SDL keeps every surface
// as a canvas of 32 bits, reads a whole canvas back after each blit and ignores colour keys.
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_image.h>
#include <emscripten.h>

#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>

namespace {
// A surface with what SDL 1.2 keeps beside it: the colour key and the surface alpha.
struct SWebSurface {
    // Must stay the first member: Extra turns a pointer to it into a pointer to the whole
    // structure.
    SDL_Surface Surface;
    // Surface.format points here, so the format lives and is freed with its surface.
    SDL_PixelFormat Format;
    Uint32 ColourKey;
    Uint8 Alpha;
};

// Valid only for surfaces that came from MakeSurface, since others have no key or alpha behind
// them.
SWebSurface* Extra(SDL_Surface* surface)
{
    return reinterpret_cast<SWebSurface*>(surface);
}

// The screen, replaced by SDL_SetVideoMode and left alone by SDL_FreeSurface.
SDL_Surface* Display = nullptr;
Uint32 CanvasColours[65536];  // a 16-bit pixel as the canvas's RGBA bytes
// The picture handed to the canvas, four bytes a pixel; null until a video mode is set.
Uint32* CanvasPixels = nullptr;

// Counts the zero bits below the mask: 0x07E0 gives 5. An empty mask gives 0, since the loop tests
// it first.
int Shift(Uint32 mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The bits a component lacks to be eight wide: 0x07E0 has six, so its loss is 2. Masks wider than
// eight bits do not fit this.
int Loss(Uint32 mask)
{
    int bits = 0;
    for (mask >>= Shift(mask); mask & 1; mask >>= 1)
        ++bits;
    return 8 - bits;
}

// Makes a surface of zeroed pixels whose clip rectangle covers all of it. Null for an empty size,
// a depth other than 16 or 32, or when memory runs out.
SDL_Surface* MakeSurface(int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    if (width <= 0 || height <= 0 || (depth != 16 && depth != 32))
        return nullptr;
    SWebSurface* made = static_cast<SWebSurface*>(calloc(1, sizeof(SWebSurface)));
    if (!made)
        return nullptr;
    // A 16-bit surface asked for without masks gets the display's 565 layout; 32-bit masks are
    // taken as given.
    if (depth == 16 && !r) {
        r = 0xF800;
        g = 0x07E0;
        b = 0x001F;
    }
    SDL_PixelFormat& format = made->Format;
    format.BitsPerPixel = static_cast<Uint8>(depth);
    format.BytesPerPixel = static_cast<Uint8>(depth / 8);
    format.Rmask = r;
    format.Gmask = g;
    format.Bmask = b;
    format.Amask = a;
    format.Rshift = static_cast<Uint8>(Shift(r));
    format.Gshift = static_cast<Uint8>(Shift(g));
    format.Bshift = static_cast<Uint8>(Shift(b));
    format.Ashift = static_cast<Uint8>(Shift(a));
    format.Rloss = static_cast<Uint8>(Loss(r));
    format.Gloss = static_cast<Uint8>(Loss(g));
    format.Bloss = static_cast<Uint8>(Loss(b));
    // A loss of 8 shifts an alpha value out entirely, so SDL_MapRGBA adds nothing to a format
    // without alpha.
    format.Aloss = static_cast<Uint8>(a ? Loss(a) : 8);
    format.refcount = 1;
    SDL_Surface& surface = made->Surface;
    surface.format = &format;
    surface.w = width;
    surface.h = height;
    // Rows are rounded up to 4 bytes: five 16-bit pixels take 10 bytes and get 12. Rows must
    // therefore be stepped by pitch, not by width.
    surface.pitch = (width * format.BytesPerPixel + 3) & ~3;
    surface.pixels = calloc(static_cast<size_t>(surface.pitch) * height, 1);
    surface.clip_rect.w = width;
    surface.clip_rect.h = height;
    surface.refcount = 1;
    // As in SDL 1.2, a surface with an alpha channel blends by it from the start.
    if (a)
        surface.flags |= SDL_SRCALPHA;
    made->Alpha = 255;
    if (!surface.pixels) {
        free(made);
        return nullptr;
    }
    return &surface;
}

// Does no bounds check; callers clip their coordinates first. The same holds for WritePixel.
Uint32 ReadPixel(const SDL_Surface* surface, int x, int y)
{
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return surface->format->BytesPerPixel == 2 ? reinterpret_cast<const Uint16*>(row)[x]
                                               : reinterpret_cast<const Uint32*>(row)[x];
}

void WritePixel(SDL_Surface* surface, int x, int y, Uint32 pixel)
{
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BytesPerPixel == 2)
        reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(pixel);
    else
        reinterpret_cast<Uint32*>(row)[x] = pixel;
}

// Splits a pixel into components of eight bits. White in 565 comes out as 248, 252, 248.
void Components(Uint32 pixel, const SDL_PixelFormat* f, Uint8& r, Uint8& g, Uint8& b, Uint8& a)
{
    const Uint32 rv = (pixel & f->Rmask) >> f->Rshift, gv = (pixel & f->Gmask) >> f->Gshift;
    const Uint32 bv = (pixel & f->Bmask) >> f->Bshift;
    // SDL 1.2 widens a component by shifting it up, its low bits left zero.
    r = static_cast<Uint8>(rv << f->Rloss);
    g = static_cast<Uint8>(gv << f->Gloss);
    b = static_cast<Uint8>(bv << f->Bloss);
    // Alpha is only shifted down, not widened; a format without alpha counts as opaque.
    a = f->Amask ? static_cast<Uint8>((pixel & f->Amask) >> f->Ashift) : 255;
}

// The 565 blends of SDL 1.2: all three components at once, green moved to the high half.
Uint16 Blend565(Uint32 s, Uint32 d, unsigned alpha5)
{
    // Blue lies in bits 0 to 4, red in 11 to 15 and green in 21 to 26. The gaps of at least five
    // bits take the product with alpha5, so no component spills into the next.
    s = (s | s << 16) & 0x07e0f81f;
    d = (d | d << 16) & 0x07e0f81f;
    // Works in 32nds: blue 31 over 0 at alpha5 16 gives 496 >> 5 = 15. A negative difference wraps
    // round, and the mask below removes what strays into the gaps.
    d += (s - d) * alpha5 >> 5;
    d &= 0x07e0f81f;
    return static_cast<Uint16>(d | d >> 16);
}

// A 32-bit pixel with alpha over a 16-bit one.
Uint16 BlendArgbOver565(Uint32 s, Uint32 d)
{
    // The top five bits of alpha, so 0 to 7 count as clear and 248 to 255 as opaque.
    const unsigned alpha = s >> 27;
    if (alpha == 0)
        return static_cast<Uint16>(d);
    // Copied outright, because 31 parts of 32 would stop short of the source colour.
    if (alpha == 31)
        return static_cast<Uint16>((s >> 8 & 0xf800) + (s >> 5 & 0x7e0) + (s >> 3 & 0x1f));
    // Puts the source straight into the spread layout, green's top six bits going from 10 to 15 up
    // to 21 to 26.
    s = ((s & 0xfc00) << 11) + (s >> 8 & 0xf800) + (s >> 3 & 0x1f);
    d = (d | d << 16) & 0x07e0f81f;
    d += (s - d) * alpha >> 5;
    d &= 0x07e0f81f;
    return static_cast<Uint16>(d | d >> 16);
}

// Puts the corners in order and cuts them to the clip rectangle, changing the arguments in place.
// Corners are inclusive, so a clip 640 wide from 0 ends at 639; false means nothing is left.
bool ClipRectangle(const SDL_Surface* surface, int& x1, int& y1, int& x2, int& y2)
{
    if (x1 > x2) {
        const int t = x1;
        x1 = x2;
        x2 = t;
    }
    if (y1 > y2) {
        const int t = y1;
        y1 = y2;
        y2 = t;
    }
    const SDL_Rect& clip = surface->clip_rect;
    if (x1 < clip.x)
        x1 = clip.x;
    if (y1 < clip.y)
        y1 = clip.y;
    if (x2 > clip.x + clip.w - 1)
        x2 = clip.x + clip.w - 1;
    if (y2 > clip.y + clip.h - 1)
        y2 = clip.y + clip.h - 1;
    return x1 <= x2 && y1 <= y2;
}

// SDL_gfx's blend of a colour over the pixels of a rectangle, its corners included.
void BlendRectangle(SDL_Surface* surface, int x1, int y1, int x2, int y2, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    if (!ClipRectangle(surface, x1, y1, x2, y2))
        return;
    // An opaque colour is a plain fill. Its width counts both corners: 3 to 5 is 3 pixels.
    if (a == 255) {
        SDL_Rect area = {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
        SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, r, g, b));
        return;
    }
    const SDL_PixelFormat* f = surface->format;
    // The colour is first reduced to the surface's format, so that each component can be blended
    // where it lies in the pixel.
    const Uint32 colour = SDL_MapRGB(f, r, g, b);
    const Sint32 R = static_cast<Sint32>(colour & f->Rmask), G = static_cast<Sint32>(colour & f->Gmask);
    const Sint32 B = static_cast<Sint32>(colour & f->Bmask);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const Uint32 d = ReadPixel(surface, x, y);
            const Sint32 dr = static_cast<Sint32>(d & f->Rmask), dg = static_cast<Sint32>(d & f->Gmask);
            const Sint32 db = static_cast<Sint32>(d & f->Bmask);
            // Signed, since the target may be the brighter. In 565, red 0xF800 over 0 at alpha 128
            // gives 0x7C00, and the mask cuts it to 0x7800.
            const Uint32 nr = static_cast<Uint32>(dr + ((R - dr) * a >> 8)) & f->Rmask;
            const Uint32 ng = static_cast<Uint32>(dg + ((G - dg) * a >> 8)) & f->Gmask;
            const Uint32 nb = static_cast<Uint32>(db + ((B - db) * a >> 8)) & f->Bmask;
            // The target keeps its own alpha bits.
            WritePixel(surface, x, y, nr | ng | nb | (d & f->Amask));
        }
}

// Copies the picture from program memory to the canvas, and does nothing on a page without one.
// The view of the memory is made anew at each call, as the heap's buffer can be replaced when
// memory grows.
EM_JS(void, ShowCanvasPixels, (const void* pixels, int width, int height), {
    var canvas = Module['canvas'];
    if (!canvas)
        return;
    if (canvas.width != width || canvas.height != height) {
        // Setting a canvas's size clears it, so this is done only on a change.
        canvas.width = width;
        canvas.height = height;
    }
    if (!Module.stackwitContext)
        Module.stackwitContext = canvas.getContext('2d', {alpha : false});
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.stackwitContext.putImageData(new ImageData(bytes, width, height), 0, 0);
    if (Module.onFrameShown)
        Module.onFrameShown();
});
}

// Reads the key where SDL_SetColorKey here stores it, beside the surface and not in its format.
bool IsKeyedPixel(const SDL_Surface* surface, Uint32 pixel)
{
    return (surface->flags & SDL_SRCCOLORKEY) != 0
        && pixel == reinterpret_cast<const SWebSurface*>(surface)->ColourKey;
}

extern "C" {

// The flags are ignored: whether the surface blends from the start depends on its alpha mask.
SDL_Surface* SDL_CreateRGBSurface(Uint32, int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    return MakeSurface(width, height, depth, r, g, b, a);
}

// Frees at once without looking at refcount, and the format goes with the surface. The display is
// skipped because SDL_SetVideoMode frees it.
void SDL_FreeSurface(SDL_Surface* surface)
{
    if (!surface || surface == Display)
        return;
    free(surface->pixels);
    free(surface);
}

// Pixels stay in program memory at a fixed place, so there is nothing to lock; 0 reports success.
int SDL_LockSurface(SDL_Surface*)
{
    return 0;
}

void SDL_UnlockSurface(SDL_Surface*) {}

// Drops the low bits each component has no room for: 255, 128, 0 is 0xFC00 in 565. A format with
// alpha gets it in full.
Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b)
{
    return ((static_cast<Uint32>(r) >> f->Rloss) << f->Rshift) | ((static_cast<Uint32>(g) >> f->Gloss) << f->Gshift)
        | ((static_cast<Uint32>(b) >> f->Bloss) << f->Bshift) | f->Amask;
}

Uint32 SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return ((static_cast<Uint32>(r) >> f->Rloss) << f->Rshift) | ((static_cast<Uint32>(g) >> f->Gloss) << f->Gshift)
        | ((static_cast<Uint32>(b) >> f->Bloss) << f->Bshift) | ((static_cast<Uint32>(a) >> f->Aloss) << f->Ashift);
}

void SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    Uint8 rv, gv, bv, av;
    Components(pixel, f, rv, gv, bv, av);
    *r = rv;
    *g = gv;
    *b = bv;
    *a = av;
}

void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b)
{
    Uint8 a;
    SDL_GetRGBA(pixel, f, r, g, b, &a);
}

// The key is a pixel in the surface's own format. It is stored even when the flag is cleared, so
// readers must test the flag first.
int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key)
{
    if (flag & SDL_SRCCOLORKEY)
        surface->flags |= SDL_SRCCOLORKEY;
    else
        surface->flags &= ~static_cast<Uint32>(SDL_SRCCOLORKEY);
    Extra(surface)->ColourKey = key;
    return 0;
}

// The value counts in a blit only while the flag is set.
int SDL_SetAlpha(SDL_Surface* surface, Uint32 flag, Uint8 alpha)
{
    if (flag & SDL_SRCALPHA)
        surface->flags |= SDL_SRCALPHA;
    else
        surface->flags &= ~static_cast<Uint32>(SDL_SRCALPHA);
    Extra(surface)->Alpha = alpha;
    return 0;
}

// The colour must already be in the surface's format. A null area means the whole surface, still
// cut to the clip rectangle.
int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* area, Uint32 colour)
{
    int x1 = 0, y1 = 0, x2 = surface->w - 1, y2 = surface->h - 1;
    if (area) {
        x1 = area->x;
        y1 = area->y;
        x2 = area->x + area->w - 1;
        y2 = area->y + area->h - 1;
        // Has to come before ClipRectangle, which would swap the corners: width 0 at x 5 gives 5
        // to 4, and two columns would be filled.
        if (area->w <= 0 || area->h <= 0)
            return 0;
    }
    if (!ClipRectangle(surface, x1, y1, x2, y2))
        return 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            WritePixel(surface, x, y, colour);
    return 0;
}

// Only the position in to is read; its size is an output. Returns -1 for a missing surface, and 0
// also when nothing is left to draw.
int SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* from, SDL_Surface* target, SDL_Rect* to)
{
    if (!source || !target)
        return -1;
    int sx = from ? from->x : 0, sy = from ? from->y : 0;
    int w = from ? from->w : source->w, h = from ? from->h : source->h;
    int dx = to ? to->x : 0, dy = to ? to->y : 0;
    // Clipped to the source, then to the target's clip rectangle, as SDL_UpperBlit does.
    if (sx < 0) {
        // What is cut off the source moves the target along: sx -3 makes w 3 smaller and dx 3
        // larger.
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (sx + w > source->w)
        w = source->w - sx;
    if (sy + h > source->h)
        h = source->h - sy;
    const SDL_Rect& clip = target->clip_rect;
    // The other way round here: the columns left of the clip are skipped in the source as well.
    if (dx < clip.x) {
        w -= clip.x - dx;
        sx += clip.x - dx;
        dx = clip.x;
    }
    if (dy < clip.y) {
        h -= clip.y - dy;
        sy += clip.y - dy;
        dy = clip.y;
    }
    if (dx + w > clip.x + clip.w)
        w = clip.x + clip.w - dx;
    if (dy + h > clip.y + clip.h)
        h = clip.y + clip.h - dy;
    // Written before the early return, so the caller sees a size of 0 when all was clipped; w and
    // h can be negative by now.
    if (to) {
        to->x = dx;
        to->y = dy;
        to->w = w > 0 ? w : 0;
        to->h = h > 0 ? h : 0;
    }
    if (w <= 0 || h <= 0)
        return 0;
    const SDL_PixelFormat* sf = source->format;
    const SDL_PixelFormat* df = target->format;
    const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
    const Uint32 key = Extra(source)->ColourKey;
    // A flagged surface with full alpha and no alpha mask is copied like an opaque one.
    const bool blended = (source->flags & SDL_SRCALPHA) != 0 && (Extra(source)->Alpha != 255 || sf->Amask);
    // Blend565 takes five bits: 128 becomes 16, and 255 becomes 31.
    const unsigned alpha5 = Extra(source)->Alpha >> 3;
    const bool same565 = sf->BytesPerPixel == 2 && df->BytesPerPixel == 2;
    const bool argbTo565 = sf->BytesPerPixel == 4 && sf->Amask == 0xFF000000 && df->BytesPerPixel == 2;
    // The frame's own blits, 16 to 16 bits and text onto 16 bits, row by row.
    if (same565 || (argbTo565 && blended)) {
        for (int row = 0; row < h; ++row) {
            Uint16* out = reinterpret_cast<Uint16*>(static_cast<Uint8*>(target->pixels) + (dy + row) * target->pitch) + dx;
            const Uint8* in = static_cast<const Uint8*>(source->pixels) + (sy + row) * source->pitch;
            // The pixels' own alpha decides here; colour key and surface alpha are not looked at.
            if (argbTo565) {
                const Uint32* from = reinterpret_cast<const Uint32*>(in) + sx;
                for (int column = 0; column < w; ++column)
                    out[column] = BlendArgbOver565(from[column], out[column]);
                continue;
            }
            const Uint16* from = reinterpret_cast<const Uint16*>(in) + sx;
            // No pixel needs a test, so the row is copied whole.
            if (!keyed && !blended) {
                memcpy(out, from, static_cast<size_t>(w) * 2);
                continue;
            }
            for (int column = 0; column < w; ++column) {
                const Uint16 pixel = from[column];
                if (keyed && pixel == key)
                    continue;
                out[column] = blended ? Blend565(pixel, out[column], alpha5) : pixel;
            }
        }
        return 0;
    }
    // The other pairs of formats, such as 32 to 32 bits, are converted pixel by pixel.
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const Uint32 s = ReadPixel(source, sx + column, sy + row);
            // The key counts only for a source without an alpha channel, as in the row loops
            // above.
            if (keyed && !sf->Amask && s == key)
                continue;
            const int x = dx + column, y = dy + row;
            if (same565) {
                WritePixel(target, x, y, blended ? Blend565(s, ReadPixel(target, x, y), alpha5) : s);
            } else if (argbTo565 && blended) {
                WritePixel(target, x, y, BlendArgbOver565(s, ReadPixel(target, x, y)));
            } else {
                Uint8 r, g, b, a;
                Components(s, sf, r, g, b, a);
                // Mixes only onto a 32-bit target without alpha. Otherwise the pixel replaces the
                // target's, along with its alpha where the target has a place for it.
                if (blended && sf->Amask && df->BytesPerPixel == 4 && !df->Amask) {
                    Uint8 tr, tg, tb, ta;
                    Components(ReadPixel(target, x, y), df, tr, tg, tb, ta);
                    // 200 over 100 at alpha 128 gives 100 + (12800 >> 8) = 150.
                    r = static_cast<Uint8>(tr + ((r - tr) * a >> 8));
                    g = static_cast<Uint8>(tg + ((g - tg) * a >> 8));
                    b = static_cast<Uint8>(tb + ((b - tb) * a >> 8));
                    a = 255;
                }
                WritePixel(target, x, y, SDL_MapRGBA(df, r, g, b, a));
            }
        }
    }
    return 0;
}

// Makes a new surface and leaves the given one as it is; the caller frees both. Pixels are
// converted without blending or keying, so keyed ones are carried over too.
SDL_Surface* SDL_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat* format, Uint32 flags)
{
    SDL_Surface* converted = MakeSurface(surface->w, surface->h, format->BitsPerPixel, format->Rmask, format->Gmask,
        format->Bmask, format->Amask);
    if (!converted)
        return nullptr;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            Components(ReadPixel(surface, x, y), surface->format, r, g, b, a);
            WritePixel(converted, x, y, SDL_MapRGBA(converted->format, r, g, b, a));
        }
    if (surface->flags & SDL_SRCCOLORKEY) {
        Uint8 r, g, b, a;
        // The key goes through the same reduction as the pixels, so they still match: 0xFF00FF
        // becomes 0xF81F. A colour that differed only in the lost bits, such as 0xF800F8, becomes
        // keyed as well.
        Components(Extra(surface)->ColourKey, surface->format, r, g, b, a);
        SDL_SetColorKey(converted, SDL_SRCCOLORKEY, SDL_MapRGB(converted->format, r, g, b));
    }
    if (flags & SDL_SRCALPHA)
        SDL_SetAlpha(converted, SDL_SRCALPHA, Extra(surface)->Alpha);
    return converted;
}

// Needs a video mode first, and gives null without one. The display has no alpha mask, so alpha
// held in the pixels is lost.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface)
{
    return Display ? SDL_ConvertSurface(surface, Display->format, surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA))
                   : nullptr;
}

// The depth and flags asked for are ignored; the display is 565. A second call frees the earlier
// display, so pointers to it must not be used afterwards.
SDL_Surface* SDL_SetVideoMode(int width, int height, int, Uint32)
{
    if (Display) {
        free(Display->pixels);
        free(Display);
        Display = nullptr;
    }
    Display = MakeSurface(width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    free(CanvasPixels);
    // Null when the display could not be made, which SDL_Flip tests for.
    CanvasPixels = Display ? static_cast<Uint32*>(malloc(static_cast<size_t>(width) * height * 4)) : nullptr;
    // Each 16-bit pixel as SDL widens it for a 24-bit window, as RGBA bytes.
    for (Uint32 pixel = 0; pixel < 65536; ++pixel) {
        // Red is the lowest byte, which comes first in memory as the canvas wants it: 0xFFFF
        // becomes 0xFFF8FCF8.
        const Uint32 r = ((pixel >> 11) & 31) << 3, g = ((pixel >> 5) & 63) << 2, b = (pixel & 31) << 3;
        CanvasColours[pixel] = r | (g << 8) | (b << 16) | 0xFF000000u;
    }
    return Display;
}

// Turns the display into canvas colours through the table and shows it; other surfaces are
// ignored.
int SDL_Flip(SDL_Surface* surface)
{
    if (surface != Display || !CanvasPixels)
        return 0;
    Uint32* out = CanvasPixels;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are read by pitch but written without gaps, as the canvas picture has no padding.
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            *out++ = CanvasColours[row[x]];
    }
    ShowCanvasPixels(CanvasPixels, surface->w, surface->h);
    return 0;
}

// Shows the whole display whatever rectangle is given.
void SDL_UpdateRect(SDL_Surface* surface, Sint32, Sint32, Uint32, Uint32)
{
    SDL_Flip(surface);
}

void SDL_WM_SetIcon(SDL_Surface*, Uint8*) {}

int boxRGBA(SDL_Surface* surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    BlendRectangle(surface, x1, y1, x2, y2, r, g, b, a);
    return 0;
}

// Draws the outline as separate lines that share no pixel, since a corner blended twice would come
// out stronger. Corners at rows 2 and 5 give lines on both rows and sides from 3 to 4.
int rectangleRGBA(SDL_Surface* surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    int left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    BlendRectangle(surface, left, top, right, top, r, g, b, a);
    if (bottom != top)
        BlendRectangle(surface, left, bottom, right, bottom, r, g, b, a);
    // With only two rows there is nothing between them: rows 2 and 3 would give sides from 3 to 2,
    // which ClipRectangle would swap and blend a second time.
    if (bottom - top >= 2) {
        BlendRectangle(surface, left, top + 1, left, bottom - 1, r, g, b, a);
        if (right != left)
            BlendRectangle(surface, right, top + 1, right, bottom - 1, r, g, b, a);
    }
    return 0;
}
}
