// Skins: the 33 image slots, the interface colours and switching between skins.
#pragma once

#include "world/PartKinds.h"

#include <SDL/SDL.h>

#include <cstdio>

struct SEntrySource;

// The part kinds' pictures take their places from the kinds' looks, so that the two cannot part.
enum ImageSlot {
    ImageIntro1,
    ImageIntro2,
    ImageIntro3,
    ImageGrid,
    ImageLayer2,
    ImageFirstLook,
    ImageRoof1 = ImageFirstLook + LookRoof1,
    ImageRoof2 = ImageFirstLook + LookRoof2,
    ImageRoofCornerLeft = ImageFirstLook + LookRoofCornerLeft,
    ImageRoofCornerRight = ImageFirstLook + LookRoofCornerRight,
    ImageRoofDownRight = ImageFirstLook + LookRoofDownRight,
    ImageRoofDownLeft = ImageFirstLook + LookRoofDownLeft,
    ImageRoofCornerBoth = ImageFirstLook + LookRoofCornerBoth,
    ImageDoor = ImageFirstLook + LookDoor,
    ImageFloor = ImageFirstLook + LookFloor,
    ImageBox = ImageFirstLook + LookBox,
    ImagePlayer = ImageFirstLook + LookPlayer,
    ImageEmpty = ImageFirstLook + LookEmpty,
    ImageFloorLeft = ImageFirstLook + LookFloorLeft,
    ImageFloorRight = ImageFirstLook + LookFloorRight,
    ImageEarthGrassRight = ImageFirstLook + LookEarthGrassRight,
    ImageEarthGrassLeft = ImageFirstLook + LookEarthGrassLeft,
    ImageEarthLeft = ImageFirstLook + LookEarthLeft,
    ImageEarthRight = ImageFirstLook + LookEarthRight,
    ImageEarthMiddle = ImageFirstLook + LookEarthMiddle,
    ImageFloatingFloor = ImageFirstLook + LookFloatingFloor,
    ImageFloatingFloorLeft = ImageFirstLook + LookFloatingFloorLeft,
    ImageFloatingFloorRight = ImageFirstLook + LookFloatingFloorRight,
    ImageFloatingFloorMiddle = ImageFirstLook + LookFloatingFloorMiddle,
    ImageTower = ImageFirstLook + LookTower,
    ImageStartTower = ImageFirstLook + LookStartTower,
    ImageTowerShaft = ImageFirstLook + LookTowerShaft,
    ImageTitleScreen = ImageFirstLook + LookCount,
    ImageBackground,
    ImageCount
};

// The slot of a part's look; meaningful for looks 0..LookCount - 1. Unsigned: drawing indexes
// Images with it for every part in view, and needs no sign extension so.
constexpr unsigned ImageOfLook(unsigned look)
{
    return ImageFirstLook + look;
}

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
