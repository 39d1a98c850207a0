// The 16 x 16 level tiles and the player strip of the default look.
#pragma once

#include "Canvas.h"

// Ground: grass on earth. The floor is the grassy top between the two grassy corners of a
// mass of earth, whose sides go on down in the earth tiles; the floor's own ends round off a
// ledge. Sides: -1 left, 0 middle, 1 right.
CCanvas FloorTile(int side);
CCanvas EarthTile(int side);
CCanvas EarthGrassTile(int side); // -1 or 1

// Stone slabs floating in the air; ends: bit 1 left end, bit 2 right end.
CCanvas FloatingFloorTile(int ends);
// Stone towers: the wall with a window, the plain shaft and the foot that stands on the ground.
CCanvas TowerTile();
CCanvas TowerShaftTile();
CCanvas StartTowerTile();
// Red tiled roofs: the plain roof, its lower edge, the slopes and the peak.
CCanvas Roof1Tile();
CCanvas Roof2Tile();
CCanvas RoofCornerLeftTile();
CCanvas RoofCornerRightTile();
CCanvas RoofCornerBothTile();
CCanvas RoofDownRightTile();
CCanvas RoofDownLeftTile();
CCanvas DoorTile();
CCanvas BoxTile();
CCanvas EmptyTile();
// 16 frames: 0-3 walking left, 4-7 walking right, 8-11 jumping left, 12-15 jumping right.
CCanvas PlayerStrip();
