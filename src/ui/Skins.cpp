// Skins: listing them, loading their 33 images and colours, stepping between them.
#include "ui/Skins.h"

#include "base/Files.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "platform/Platform.h"
#include "ui/Text.h"
#include "world/WorldPart.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {
// The sizes the pictures are drawn at, in the pixels of the files (the scale comes after loading).
constexpr int TilePixels = TileWidth / ScaleFactor;
constexpr int ScreenPixelsX = ScreenWidth / ScaleFactor;
constexpr int ScreenPixelsY = ScreenHeight / ScaleFactor;
// The player's strip: walking left, walking right, jumping left, jumping right, four frames each.
constexpr int PlayerFrames = 16;
// The parallax band wraps at its own width; as wide as a whole level it never needs to.
constexpr int BandPixelsX = GridColumns * TilePixels;
}

constexpr SImageFile ImageFiles[ImageCount] = {
    {"intro1.png", false, ScreenPixelsX, ScreenPixelsY},
    {"intro2.png", false, ScreenPixelsX, ScreenPixelsY},
    {"intro3.png", false, ScreenPixelsX, ScreenPixelsY},
    {"grid.png", true, ScreenPixelsX, ScreenPixelsY},
    {"layer2.png", true, BandPixelsX, ScreenPixelsY},
    {"roof1.png", true, TilePixels, TilePixels},
    {"roof2.png", true, TilePixels, TilePixels},
    {"roofcornerleft.png", true, TilePixels, TilePixels},
    {"roofcornerright.png", true, TilePixels, TilePixels},
    {"roofdownright.png", true, TilePixels, TilePixels},
    {"roofdownleft.png", true, TilePixels, TilePixels},
    {"roofcornerboth.png", true, TilePixels, TilePixels},
    {"door.png", true, TilePixels, TilePixels},
    {"floor.png", true, TilePixels, TilePixels},
    {"box.png", true, TilePixels, TilePixels},
    {"player.png", true, PlayerFrames * TilePixels, TilePixels},
    {"empty.png", true, TilePixels, TilePixels},
    {"floorleft.png", true, TilePixels, TilePixels},
    {"floorright.png", true, TilePixels, TilePixels},
    {"earthgrassright.png", true, TilePixels, TilePixels},
    {"earthgrassleft.png", true, TilePixels, TilePixels},
    {"earthleft.png", true, TilePixels, TilePixels},
    {"earthright.png", true, TilePixels, TilePixels},
    {"earthmiddle.png", true, TilePixels, TilePixels},
    {"floatingfloor.png", true, TilePixels, TilePixels},
    {"floatingfloorleft.png", true, TilePixels, TilePixels},
    {"floatingfloorright.png", true, TilePixels, TilePixels},
    {"floatingfloormiddle.png", true, TilePixels, TilePixels},
    {"tower.png", true, TilePixels, TilePixels},
    {"starttower.png", true, TilePixels, TilePixels},
    {"towershaft.png", true, TilePixels, TilePixels},
    {"titlescreen.png", false, ScreenPixelsX, ScreenPixelsY},
    {"background.png", false, ScreenPixelsX, ScreenPixelsY},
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

bool ImageSizeFits(const SImageFile& file, unsigned long width, unsigned long height)
{
    return width <= 2ul * static_cast<unsigned long>(file.Width) && height <= 2ul * static_cast<unsigned long>(file.Height);
}


// The picture at path as decoded, or null when it is no regular file (a FIFO would never end),
// is no PNG, does not decode or is far larger than the slot needs. Skins come from anywhere, so
// only the PNG decoder ever sees their bytes: the image library's other decoders, picked by
// guessing the format, are not exposed to them.
SDL_Surface* DecodePicture(const char* path, const SImageFile& file)
{
    FILE* stream = OpenRegularFile(path, "rb");
    if (!stream)
        return nullptr;
    // A PNG says its size up front, so an oversized one is refused before its pixels are held.
    unsigned long width = 0, height = 0;
    if (!ReadPngSize(stream, width, height) || !ImageSizeFits(file, width, height)) {
        fclose(stream);
        return nullptr;
    }
    rewind(stream);
    return DecodePngStream(stream);
}

// The picture at path in the display format, scaled and keyed as its slot wants; null on failure.
SDL_Surface* LoadPicture(const char* path, const SImageFile& file)
{
    SDL_Surface* loaded = DecodePicture(path, file);
    if (!loaded)
        return nullptr;
    SDL_Surface* image = ToPictureFormat(loaded);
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

// The file from the current skin when it loads, else the default graphics' one; null when neither
// does. A skin's broken picture thus shows the default one rather than nothing at all.
SDL_Surface* LoadSkinImage(const SImageFile& file)
{
    char path[SkinPathSize];
    snprintf(path, sizeof path, "./skins/%s/%s", SkinName, file.Name);
    if (SDL_Surface* image = LoadPicture(path, file))
        return image;
    snprintf(path, sizeof path, "./graphics/%s", file.Name);
    return LoadPicture(path, file);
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
    ScanSkinsIn("./skins");
}

void ScanSkinsIn(const char* skinsDir)
{
    CDirectoryReader directory(skinsDir);
    ScanSkinsFrom(directory.Entries());
}

void ScanSkinsFrom(SEntrySource entries)
{
    SkinCount = 0;
    const char* name;
    mode_t type;
    while (entries.Next(entries.Context, &name, &type)) {
        if (type != S_IFDIR || name[0] == '.' || SkinCount >= MaxSkins || strlen(name) >= SkinNamesSize - 1)
            continue;
        CopyText(SkinNames[SkinCount], sizeof SkinNames[SkinCount], name);
        ++SkinCount;
    }
    SkinIndex = -1;
}

void LoadSkinColors(const char* path)
{
    SetDefaultColors();
    FILE* file = OpenRegularFile(path, "rt");
    if (!file)
        return;
    ReadSkinColors(file);
    fclose(file);
}

void ReadSkinColors(FILE* file)
{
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

bool ReadPngSize(FILE* file, unsigned long& width, unsigned long& height)
{
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[24];
    if (fread(header, 1, sizeof header, file) != sizeof header)
        return false;
    if (memcmp(header, Signature, sizeof Signature) != 0 || memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    auto bigEndian = [](const unsigned char* bytes) {
        return (static_cast<unsigned long>(bytes[0]) << 24) | (static_cast<unsigned long>(bytes[1]) << 16)
            | (static_cast<unsigned long>(bytes[2]) << 8) | bytes[3];
    };
    width = bigEndian(header + 16);
    height = bigEndian(header + 20);
    return true;
}
