// The screen-sized pictures (sky, parallax band, title, intro cards, grid), drawn for a time of day.
#pragma once

#include "Canvas.h"

#include <vector>

// How the sky and the far land look at one time of day.
struct SSceneStyle {
    std::vector<SColor> SkyBands;  // top to bottom
    bool Stars;
    SColor Disc;                   // the sun or the moon
    SColor DiscRim;
    int DiscX, DiscY, DiscRadius;
    SColor Mountains, MountainLight; // the far range on the background
    SColor FarHills, FarHillLight;
    SColor NearHills, NearHillLight, Trees;
    SColor Cloud, CloudShade;
    SColor Title, TitleShade;      // small lettering
};

SSceneStyle DayStyle();
SSceneStyle NightStyle();
SSceneStyle DuskStyle();

// The tiles a title picture is built from, in the look of its skin.
struct STitleTiles {
    CCanvas FloorLeft, Floor, FloorRight, EarthLeft, Earth, EarthRight;
    CCanvas Tower, Shaft, StartTower, RoofLeft, RoofRight, Box, Door, Player;
};

CCanvas SkyPicture(const SSceneStyle& style);
// Clouds and two ranges of hills on the key colour, twice the screen's width, joining at its ends.
CCanvas ParallaxPicture(const SSceneStyle& style);
CCanvas TitlePicture(const SSceneStyle& style, const STitleTiles& tiles);
CCanvas StudioCard();
CCanvas PresentsCard(const STitleTiles& tiles);
CCanvas TitleCard(const SSceneStyle& style, const STitleTiles& tiles);
CCanvas GridPicture();
