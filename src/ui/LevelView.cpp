// Drawing the level through the view: the parallax layer, each part's picture-strip frame and the
// editor's highlight, and the play frame that draws, then advances the world.
#include "ui/LevelView.h"

#include "app/Globals.h"
#include "ui/Skins.h"
#include "world/PartList.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cstdint>

CViewPort Camera;

namespace {
void BlitColumns(SDL_Surface* layer, int fromColumn, int width, SDL_Surface* surface, int x, int y)
{
    SDL_Rect source = {static_cast<Sint16>(fromColumn), 0, static_cast<Uint16>(width), static_cast<Uint16>(layer->h)};
    SDL_Rect destination = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(layer, &source, surface, &destination);
}

// The loaded picture of a look; null for none. One unsigned comparison turns LookNone and any
// look past the table away.
SDL_Surface* PictureOf(int look)
{
    const unsigned index = static_cast<unsigned>(look);
    return index < LookCount ? Images[ImageOfLook(index)] : nullptr;
}

// The editor's highlight box over the cell at screen pixel (x, y).
void DrawHighlight(SDL_Surface* surface, Sint16 x, Sint16 y)
{
    Sint16 x2 = static_cast<Sint16>(x + TileWidth - 1);
    Sint16 y2 = static_cast<Sint16>(y + TileHeight - 1);
    boxRGBA(surface, x, y, x2, y2, 0, 0, 200, 15);
    rectangleRGBA(surface, x, y, x2, y2, 0, 0, 255, 50);
}

// The part's frame of its picture at screen pixel (x, y), and the editor's highlight when it is
// selected. Inline: the level picture draws every part in view through it, each frame.
inline void DrawPictureAt(SDL_Surface* surface, const CWorldPart& part, Sint16 x, Sint16 y)
{
    if (SDL_Surface* picture = PictureOf(part.Look)) {
        SDL_Rect source = {static_cast<Sint16>(TileWidth * part.AnimFrame), 0, static_cast<Uint16>(TileWidth),
            static_cast<Uint16>(TileHeight)};
        SDL_Rect destination = {x, y, 0, 0};
        SDL_BlitSurface(picture, &source, surface, &destination);
    }
    if (part.Selected)
        DrawHighlight(surface, x, y);
}
}

void DrawParallax(SDL_Surface* surface, SDL_Surface* layer, CViewPort& view)
{
    if (!surface || !layer)
        return;
    const int width = layer->w;
    view.WrapBackground(width);
    const int x = view.BackgroundX;
    const int y = ScreenHeight - layer->h - view.BackgroundY;
    if (x + ScreenWidth > width) {
        BlitColumns(layer, x, width - x, surface, 0, y);
        BlitColumns(layer, 0, x + ScreenWidth - width, surface, width - x, y);
    } else {
        BlitColumns(layer, x, ScreenWidth, surface, 0, y);
    }
}

void DrawPartPicture(SDL_Surface* surface, const CWorldPart& part, const CViewPort* view)
{
    Sint16 x = static_cast<Sint16>(part.PixelX);
    Sint16 y = static_cast<Sint16>(part.PixelY);
    if (view) {
        x = static_cast<Sint16>(part.PixelX - view->PixelLeft);
        y = static_cast<Sint16>(part.PixelY - view->PixelTop);
    }
    DrawPictureAt(surface, part, x, y);
}

void DrawPart(SDL_Surface* surface, CWorldPart& part, const CViewPort* view)
{
    if (PictureOf(part.Look))
        part.UpdateAnimation();
    DrawPartPicture(surface, part, view);
}

void AnimateParts(CWorldPartList& list, const CViewPort& view)
{
    // Only the players animate, and a player without its picture keeps its frame.
    if (PictureOf(LookPlayer))
        list.AnimateInView(view);
}

void BlitParts(SDL_Surface* surface, CWorldPartList& list, const CViewPort& view)
{
    // Only the words of the parts there are: most levels need one or two.
    const int words = (list.ItemCount + 63) / 64;
    uint64_t shown[PartWords];
    for (int word = 0; word < words; ++word)
        shown[word] = 0;
    list.MarkInView(view, shown);
    for (int word = 0; word < words; ++word) {
        for (uint64_t bits = shown[word]; bits; bits &= bits - 1) {
            CWorldPart* part = list.Items[word * 64 + __builtin_ctzll(bits)];
            // A kind the list does not know is drawn whole, animation and all.
            if (part->RestRule == RestNever)
                DrawPart(surface, *part, &view);
            else
                DrawPictureAt(surface, *part, static_cast<Sint16>(part->PixelX - view.PixelLeft),
                    static_cast<Sint16>(part->PixelY - view.PixelTop));
        }
    }
}

void DrawParts(SDL_Surface* surface, CWorldPartList& list, const CViewPort& view)
{
    AnimateParts(list, view);
    BlitParts(surface, list, view);
}

void DrawAndUpdateLevel(CWorldPartList& list, CViewPort& view, SDL_Surface* surface, SDL_Surface* background,
    SDL_Surface* parallax)
{
    if (background)
        SDL_BlitSurface(background, nullptr, surface, nullptr);
    DrawParallax(surface, parallax, view);
    DrawParts(surface, list, view);
    list.UpdateAll();
    view.FollowPlayers(list);
}
