// Screen layers, the eight-frame fade-in and presenting BackBuffer on the display.
#include "app/Present.h"

#include "app/Globals.h"

SDL_Surface* CreateScreenLayer()
{
    const SDL_PixelFormat* format = VideoSurface->format;
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, 16,
        format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (!raw)
        return nullptr;
    SDL_Surface* layer = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
    return layer;
}

void FreeScreenLayer(SDL_Surface*& layer)
{
    if (layer)
        SDL_FreeSurface(layer);
    layer = nullptr;
}

void AdvanceFade(SDL_Surface* layer, int& fadeAlpha)
{
    if (fadeAlpha >= 255)
        return;
    if (fadeAlpha < 131) {
        fadeAlpha += 20;
    } else {
        fadeAlpha = 255;
    }
    SDL_SetAlpha(layer, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(fadeAlpha));
}

void PresentBackBuffer()
{
    SDL_FillRect(VideoSurface, nullptr, SDL_MapRGB(VideoSurface->format, 0, 0, 0));
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(StartScreenX);
    destination.y = static_cast<Sint16>(StartScreenY);
    destination.w = 0;
    destination.h = 0;
    SDL_BlitSurface(BackBuffer, nullptr, VideoSurface, &destination);
    SDL_Flip(VideoSurface);
}

void PresentFrame(SDL_Surface* layer, int& fadeAlpha)
{
    AdvanceFade(layer, fadeAlpha);
    SDL_BlitSurface(layer, nullptr, BackBuffer, nullptr);
    PresentBackBuffer();
}
