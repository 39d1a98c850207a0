// Skins: listing them, loading their 33 images and colours, stepping between them.
#include "ui/Skins.h"

#include "app/Files.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "ui/Text.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

constexpr SImageFile ImageFiles[ImageCount] = {
    {"intro1.png", false},
    {"intro2.png", false},
    {"intro3.png", false},
    {"grid.png", true},
    {"layer2.png", true},
    {"roof1.png", true},
    {"roof2.png", true},
    {"roofcornerleft.png", true},
    {"roofcornerright.png", true},
    {"roofdownright.png", true},
    {"roofdownleft.png", true},
    {"roofcornerboth.png", true},
    {"door.png", true},
    {"floor.png", true},
    {"box.png", true},
    {"player.png", true},
    {"empty.png", true},
    {"floorleft.png", true},
    {"floorright.png", true},
    {"earthgrassright.png", true},
    {"earthgrassleft.png", true},
    {"earthleft.png", true},
    {"earthright.png", true},
    {"earthmiddle.png", true},
    {"floatingfloor.png", true},
    {"floatingfloorleft.png", true},
    {"floatingfloorright.png", true},
    {"floatingfloormiddle.png", true},
    {"tower.png", true},
    {"starttower.png", true},
    {"towershaft.png", true},
    {"titlescreen.png", false},
    {"background.png", false},
};
static_assert(ImageFiles[ImageCount - 1].Name != nullptr, "every image slot needs its file");

SDL_Surface* Images[ImageCount] = {};
char SkinNames[MaxSkins][SkinNamesSize];
int SkinCount = 0;

namespace {
// "./skins/" + a skin name + "/" + the longest file name, with room to spare.
constexpr int SkinPathSize = SkinNameSize + 64;

void SetDefaultColors()
{
    TextColor.r = 104;
    TextColor.g = 124;
    TextColor.b = 107;
    MenuBoxColor = {204, 224, 207, 255};
    MenuBoxBorderColor = {145, 166, 166, 255};
}

Uint8 LowByte(int value)
{
    return static_cast<Uint8>(static_cast<unsigned>(value) & 0xFFu);
}

// The file from the current skin when it has one, else the default graphics; null when neither loads.
SDL_Surface* LoadSkinImage(const SImageFile& file)
{
    char path[SkinPathSize];
    snprintf(path, sizeof path, "./skins/%s/%s", SkinName, file.Name);
    if (!FileExists(path))
        snprintf(path, sizeof path, "./graphics/%s", file.Name);
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded)
        return nullptr;
    SDL_Surface* image = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!image)
        return nullptr;
    if (ScaleFactor >= 2) {
        SDL_Surface* scaled = ScaleImage(image, ScaleFactor);
        SDL_FreeSurface(image);
        image = scaled;
        if (!image)
            return nullptr;
    }
    if (file.Keyed)
        SDL_SetColorKey(image, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(image->format, 255, 0, 255));
    return image;
}

void ShowLoadingNotice(const char* notice)
{
    if (!BackBuffer)
        return;
    const int s = ScaleFactor;
    boxRGBA(BackBuffer, 0, 0, static_cast<Sint16>(319 * s), static_cast<Sint16>(48 * s), 255, 255, 255, 200);
    boxRGBA(BackBuffer, static_cast<Sint16>(s), static_cast<Sint16>(s), static_cast<Sint16>(318 * s),
        static_cast<Sint16>(47 * s), 0, 0, 0, 200);
    const SDL_Color white = {255, 255, 255, 0};
    DrawText(BackBuffer, LoadingFont, notice, 5 * s, 0, 0, white);
    if (VideoSurface)
        PresentBackBuffer();
}

// Makes the skin at SkinIndex current, tells the player and loads it.
void SwitchToSkinIndex()
{
    char notice[SkinNameSize + 64];
    if (SkinIndex == -1) {
        SkinName[0] = 0;
        snprintf(notice, sizeof notice, "Please Wait Loading Skin:\nDefault Skin");
    } else {
        CopyText(SkinName, sizeof SkinName, SkinNames[SkinIndex]);
        snprintf(notice, sizeof notice, "Please Wait Loading Skin:\n%s", SkinName);
    }
    ShowLoadingNotice(notice);
    LoadSkin();
}
}

SDL_Surface* ScaleImage(SDL_Surface* image, int factor)
{
    if (!image || factor < 1)
        return nullptr;
    const SDL_PixelFormat* format = image->format;
    SDL_Surface* scaled = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w * factor, image->h * factor,
        format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (!scaled)
        return nullptr;
    if (factor == 1) {
        SDL_BlitSurface(image, nullptr, scaled, nullptr);
        return scaled;
    }
    // The game's surfaces are 16 bits per pixel; other depths are left blank rather than misread.
    if (format->BytesPerPixel != 2)
        return scaled;
    SDL_LockSurface(image);
    SDL_LockSurface(scaled);
    for (int y = 0; y < image->h; ++y) {
        const Uint16* source = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        Uint8* firstRow = static_cast<Uint8*>(scaled->pixels) + y * factor * scaled->pitch;
        Uint16* target = reinterpret_cast<Uint16*>(firstRow);
        for (int x = 0; x < image->w; ++x)
            for (int copy = 0; copy < factor; ++copy)
                *target++ = source[x];
        for (int row = 1; row < factor; ++row)
            memcpy(firstRow + row * scaled->pitch, firstRow, static_cast<size_t>(scaled->w) * 2);
    }
    SDL_UnlockSurface(scaled);
    SDL_UnlockSurface(image);
    return scaled;
}

void ScanSkins()
{
    SkinCount = 0;
    DIR* directory = opendir("./skins");
    if (directory) {
        while (const dirent* entry = readdir(directory)) {
            char path[SkinPathSize];
            snprintf(path, sizeof path, "./skins/%s", entry->d_name);
            struct stat status;
            if (stat(path, &status) != 0 || !S_ISDIR(status.st_mode))
                continue;
            if (entry->d_name[0] == '.' || SkinCount >= MaxSkins)
                continue;
            if (strlen(entry->d_name) >= SkinNamesSize - 1)
                continue;
            CopyText(SkinNames[SkinCount], sizeof SkinNames[SkinCount], entry->d_name);
            ++SkinCount;
        }
        closedir(directory);
    }
    SkinIndex = -1;
}

void LoadSkinColors(const char* path)
{
    SetDefaultColors();
    FILE* file = fopen(path, "rt");
    if (!file)
        return;
    // Sections are read in order; a section that does not read completely keeps its
    // defaults, and so do the sections after it, since the file no longer lines up.
    int r = 0, g = 0, b = 0, a = 0;
    if (fscanf(file, "[TextColor]\nR=%d\nG=%d\nB=%d\n", &r, &g, &b) == 3) {
        TextColor.r = LowByte(r);
        TextColor.g = LowByte(g);
        TextColor.b = LowByte(b);
        if (fscanf(file, "[MenuBoxColor]\nR=%d\nG=%d\nB=%d\nA=%d\n", &r, &g, &b, &a) == 4) {
            MenuBoxColor = {LowByte(r), LowByte(g), LowByte(b), LowByte(a)};
            if (fscanf(file, "[MenuBoxBorderColor]\nR=%d\nG=%d\nB=%d\nA=%d\n", &r, &g, &b, &a) == 4)
                MenuBoxBorderColor = {LowByte(r), LowByte(g), LowByte(b), LowByte(a)};
        }
    }
    fclose(file);
}

void LoadSkin()
{
    FreeSkinImages();
    for (int slot = 0; slot < ImageCount; ++slot)
        Images[slot] = LoadSkinImage(ImageFiles[slot]);
    char path[SkinPathSize];
    snprintf(path, sizeof path, "./skins/%s/colors.txt", SkinName);
    LoadSkinColors(path);
}

void ChangeSkinBackward()
{
    if (SkinCount == 0)
        return;
    --SkinIndex;
    if (SkinIndex < -1 || SkinIndex >= SkinCount)
        SkinIndex = SkinCount - 1;
    SwitchToSkinIndex();
}

void ChangeSkinForward()
{
    if (SkinCount == 0)
        return;
    ++SkinIndex;
    if (SkinIndex >= SkinCount || SkinIndex < -1)
        SkinIndex = -1;
    SwitchToSkinIndex();
}

void FreeSkinImages()
{
    for (SDL_Surface*& image : Images) {
        if (image)
            SDL_FreeSurface(image);
        image = nullptr;
    }
}
