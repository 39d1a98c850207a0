// The PC's side of the platform calls: SDL 1.2's own key symbols, decoders and frame clock.
#include "platform/Platform.h"

#include "app/Globals.h"
#include "base/Files.h"

#include <SDL/SDL_framerate.h>
#include <SDL/SDL_image.h>

constexpr bool SameKey(SDLKey symbol, GameKey key)
{
    return static_cast<int>(symbol) == static_cast<int>(key);
}
static_assert(SameKey(SDLK_UP, KeyUp) && SameKey(SDLK_LEFT, KeyLeft) && SameKey(SDLK_F1, KeyF1)
        && SameKey(SDLK_LCTRL, KeyLeftCtrl) && SameKey(SDLK_RALT, KeyRightAlt) && SameKey(SDLK_KP0, KeyPad0)
        && SameKey(SDLK_MENU, KeyMenu) && SameKey(SDLK_LAST, KeyLimit),
    "the game's key numbers are the PC's key symbols");

const char TitleMusicFile[] = "title.mod";
const bool PlayedOnKeyboard = false;

namespace {
FPSmanager FrameRateManager;
}

int GameKeyOf(int symbol)
{
    return symbol >= 0 && symbol < KeyLimit ? symbol : -1;
}

const char* SystemKeyName(int key)
{
    if (key < 0 || key >= KeyLimit)
        return "";
    return SDL_GetKeyName(static_cast<SDLKey>(key));
}

SDL_Surface* DecodePngStream(FILE* stream)
{
    SDL_RWops* source = SDL_RWFromFP(stream, 1);
    if (!source) {
        fclose(stream);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    return loaded;
}

bool IsKeyedPixel(const SDL_Surface* surface, Uint32 pixel)
{
    return (surface->flags & SDL_SRCCOLORKEY) != 0 && pixel == surface->format->colorkey;
}

Mix_Chunk* DecodeEffectStream(FILE* stream)
{
    SDL_RWops* source = SDL_RWFromFP(stream, 1);
    if (!source) {
        fclose(stream);
        return nullptr;
    }
    return Mix_LoadWAV_RW(source, 1);
}

// The font library opens by name, and a FIFO or a device in a font's place would hold start-up
// in its open or its reads for ever: it gets a stream of a regular file instead.
TTF_Font* OpenFontFile(const char* path, int size)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return nullptr;
    SDL_RWops* source = SDL_RWFromFP(file, 1);
    if (!source) {
        fclose(file);
        return nullptr;
    }
    return TTF_OpenFontRW(source, 1, size);
}

void RunFrames(bool (*frame)(), void (*done)())
{
    while (frame()) {
    }
    if (done)
        done();
}

void StartFramePacing()
{
    SDL_initFramerate(&FrameRateManager);
    SDL_setFramerate(&FrameRateManager, FramesPerSecond);
}

void WaitForFrame()
{
    SDL_framerateDelay(&FrameRateManager);
}
