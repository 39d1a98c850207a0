// The window's title and icon.
#include "app/WindowIcon.h"

#include "base/Files.h"
#include "ui/Skins.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr char WindowTitle[] = "Stackwit";
constexpr char IconPath[] = "./graphics/icon.png";
// Window managers show icons of 16 to 64 pixels; a far larger picture is refused before its
// pixels are decoded.
constexpr unsigned long IconMaxSide = 256;
}

SDL_Surface* LoadWindowIcon()
{
    FILE* file = OpenRegularFile(IconPath, "rb");
    if (!file)
        return nullptr;
    unsigned long width = 0, height = 0;
    if (!ReadPngSize(file, width, height) || width == 0 || height == 0 || width > IconMaxSide
        || height > IconMaxSide) {
        fclose(file);
        return nullptr;
    }
    rewind(file);
    SDL_RWops* source = SDL_RWFromFP(file, 1);
    if (!source) {
        fclose(file);
        return nullptr;
    }
    SDL_Surface* icon = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    return icon;
}

void SetWindowTitleAndIcon()
{
    SDL_WM_SetCaption(WindowTitle, WindowTitle);
    // The display takes a copy of the picture, its transparent pixels becoming the icon's mask.
    if (SDL_Surface* icon = LoadWindowIcon()) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
}
