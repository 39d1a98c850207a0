// Skins: the 33 image slots, the interface colours and switching between skins.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>

struct SEntrySource;

enum ImageSlot {
    ImageIntro1,
    ImageIntro2,
    ImageIntro3,
    ImageGrid,
    ImageLayer2,
    ImageRoof1,
    ImageRoof2,
    ImageRoofCornerLeft,
    ImageRoofCornerRight,
    ImageRoofDownRight,
    ImageRoofDownLeft,
    ImageRoofCornerBoth,
    ImageDoor,
    ImageFloor,
    ImageBox,
    ImagePlayer,
    ImageEmpty,
    ImageFloorLeft,
    ImageFloorRight,
    ImageEarthGrassRight,
    ImageEarthGrassLeft,
    ImageEarthLeft,
    ImageEarthRight,
    ImageEarthMiddle,
    ImageFloatingFloor,
    ImageFloatingFloorLeft,
    ImageFloatingFloorRight,
    ImageFloatingFloorMiddle,
    ImageTower,
    ImageStartTower,
    ImageTowerShaft,
    ImageTitleScreen,
    ImageBackground,
    ImageCount
};

struct SImageFile {
    const char* Name;  // file name inside a skin or ./graphics
    bool Keyed;        // magenta is transparent
    // The size the game draws the picture at, in pixels before scaling. A picture more than twice
    // as large either way is refused like a broken one: the game has no use for so much, and held
    // in memory it could exhaust a small device.
    int Width;
    int Height;
};

extern const SImageFile ImageFiles[ImageCount];
extern SDL_Surface* Images[ImageCount];

constexpr int MaxSkins = 100;
constexpr int SkinNamesSize = 4095;  // 4094 characters and the terminator
extern char SkinNames[MaxSkins][SkinNamesSize];
extern int SkinCount;

void ScanSkins();
// ScanSkins' listing of a skins directory given by its path.
void ScanSkinsIn(const char* skinsDir);
// The same over the entries of a skins directory, in their order.
void ScanSkinsFrom(SEntrySource entries);
void LoadSkin();
void ChangeSkinBackward();
void ChangeSkinForward();
void FreeSkinImages();
// Sets the default colours, then reads the three colour sections of a colors.txt over them in order;
// a section that does not read completely keeps its defaults, and so do the sections after it.
void LoadSkinColors(const char* path);
// LoadSkinColors' reader: the sections of an open stream over the colours as they are.
void ReadSkinColors(FILE* file);
// The width and height a PNG file's header announces, read from the file's current position;
// false when the file does not begin like a PNG.
bool ReadPngSize(FILE* file, unsigned long& width, unsigned long& height);
// A new software surface factor times as wide and high, each 16-bit pixel repeated; null on failure.
SDL_Surface* ScaleImage(SDL_Surface* image, int factor);
