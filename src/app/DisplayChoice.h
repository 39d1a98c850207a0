// The desktop window's choice that outlives a run: full screen or not and a scale the player
// picked, kept in ./display.txt beside the game's other files and never in settings.dat.
#pragma once

#include <cstddef>

constexpr char DisplayChoicePath[] = "./display.txt";
constexpr int DisplayChoiceLimit = 64;  // bytes of the file read at most
constexpr int LargestScale = 16;        // no desktop holds a wider factor of a 320 x 240 picture

struct SDisplayChoice {
    bool FullScreen;
    int Scale;  // the factor the player picked, 1..LargestScale; 0 lets the desktop's size decide
};

// Full screen off, the scale left to the desktop.
SDisplayChoice DefaultDisplayChoice();
// The choice held by bytes of the file: "FullScreen=0|1\nScale=N\n" exactly (the last line
// feed may be missing); anything else gives the default choice.
SDisplayChoice DisplayChoiceIn(const char* bytes, size_t size);
// The choice in ./display.txt; a missing, hostile or garbled file gives the default choice.
SDisplayChoice LoadDisplayChoice();
// Replaces ./display.txt with the choice; false when it could not be written.
bool SaveDisplayChoice(const SDisplayChoice& choice);

// The largest whole factor at which a picture fits the area, at least 1.
int FittingFactor(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);
// The window's factor on a desktop of that size when the player picked none: the largest whose
// window fits in nine tenths of the desktop's width and height, leaving room for a title bar
// and panels. A desktop that tells no size gets 1.
int DefaultFactor(int desktopWidth, int desktopHeight, int pictureWidth, int pictureHeight);
