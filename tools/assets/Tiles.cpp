// The level tiles and the player strip, drawn from the palette with one light from the top left.
#include "Tiles.h"

#include "Art.h"
#include "Palette.h"

#include <cstdlib>

namespace {
// ----- Ground -----

// Earth with pebbles lit from the top left; it repeats every 16 pixels both ways.
const char* const EarthMap[Tile] = {
    "BBBBBBBaUBBBBBBB",
    "BBBBBBBBBBBBUBBB",
    "BBTaBBBBBBBBBBBB",
    "BBaUBBBBBBBBBBBB",
    "BBBBBBBBBUBBBBBB",
    "BBBBBBBBUUBBBTaB",
    "BUBBBBBBBBBBBaUB",
    "BBBBBBBBBBBBBBBB",
    "BBBBBTaBBBBBBBBB",
    "BBBBBaUBBBBBBUBB",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBTaBBBB",
    "BBUBBBBBBBaUBBBB",
    "BUUBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBU",
    "BBBBBBBTaBBBBBBB",
};

// Rows of grass on top of a floor tile, per column; the blades hang unevenly into the earth.
const int GrassDepth[Tile] = {5, 6, 5, 4, 5, 6, 7, 5, 4, 5, 6, 5, 4, 6, 5, 5};
// The first row of grass, per column: the outline runs above it, with a few low tufts.
const int GrassTopRow[Tile] = {1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1};

void FillEarth(CCanvas& tile)
{
    DrawMap(tile, 0, 0, EarthMap, Tile);
}

// The outer edge of a ground tile: the lit left side gets a light rim, the right a shadow.
void EarthSide(CCanvas& tile, int side)
{
    if (side < 0) {
        for (int y = 0; y < Tile; y++) {
            tile.SetPixel(0, y, ColorKey);
            tile.SetPixel(1, y, (Hash(1, y, 7) & 3) == 0 ? Pal::Brown : Pal::Tan);
        }
    } else if (side > 0) {
        for (int y = 0; y < Tile; y++) {
            tile.SetPixel(Tile - 1, y, ColorKey);
            tile.SetPixel(Tile - 2, y, Pal::Umber);
        }
    }
}

// Grass over the top rows: a bright rim where the light falls, then the blades.
void GrassTop(CCanvas& tile)
{
    for (int x = 0; x < Tile; x++) {
        int depth = GrassDepth[x];
        const int top = GrassTopRow[x];
        for (int y = 0; y < top; y++)
            tile.SetPixel(x, y, ColorKey);
        for (int y = top; y < depth; y++) {
            SColor color = Pal::Green;
            if (y == top)
                color = Pal::Lime;
            else if (y == top + 1 && (x % 3 != 1))
                color = Pal::Lime;
            else if (y == depth - 1)
                color = Pal::Moss;
            tile.SetPixel(x, y, color);
        }
        tile.SetPixel(x, depth, Pal::Umber); // the grass's shadow on the earth
    }
}

// Grass growing down the side of the ground: columns from the edge inwards, each to its depth,
// the blade tips darker; on the lit left side the outer blades catch the light.
void GrassSide(CCanvas& tile, int side, const int* depths, int count)
{
    for (int i = 0; i < count; i++) {
        int x = side < 0 ? 1 + i : Tile - 2 - i;
        for (int y = 0; y < depths[i] && y < Tile; y++) {
            SColor color = Pal::Green;
            if (y >= depths[i] - 2)
                color = Pal::Moss;
            else if (i == 0 && y < 6)
                color = side < 0 ? Pal::Lime : Pal::Moss;
            else if (side < 0 && i == 1 && y < 4)
                color = Pal::Lime;
            tile.SetPixel(x, y, color);
        }
        if (depths[i] < Tile)
            tile.SetPixel(x, depths[i], Pal::Umber);
    }
}

// The outline of everything drawn, and the key around it.
void Outline(CCanvas& tile)
{
    OutlineShape(tile, Pal::Ink);
}

// ----- Stone -----

// Cut stone blocks of 8 x 4 with dark joints; every other course is shifted by half a block.
void Bricks(CCanvas& tile, int top, int bottom, SColor face, SColor light, SColor shadow, SColor joint, uint32_t seed)
{
    for (int y = top; y < bottom; y++) {
        int course = y / 4;
        int shift = course % 2 == 0 ? 0 : 4;
        for (int x = 0; x < Tile; x++) {
            int bx = (x + shift) % 8;
            int by = y % 4;
            int block = (x + shift) / 8;
            bool darker = (Hash(block, course, seed) % 5) == 0;
            SColor color = darker ? shadow : face;
            if (bx == 7 || by == 3)
                color = joint;
            else if (by == 0 || bx == 0)
                color = darker ? face : light;
            else if (bx == 6 || by == 2)
                color = (bx == 6 && by == 2) ? joint : (darker ? shadow : face);
            tile.SetPixel(x, y, color);
        }
    }
}

void TowerBricks(CCanvas& tile, int top, int bottom)
{
    Bricks(tile, top, bottom, Pal::Stone, Pal::Silver, Pal::Grey, Pal::Char, 11);
}

// ----- Roofs -----

// Shingles of 8 x 4, every other row shifted by half a shingle.
const char* const Shingle[4] = {
    "rwwwwwrP",
    "rwrrrrrP",
    "rrrrrrUP",
    "PUrrrUPP",
};

SColor ShingleColor(int x, int y)
{
    int course = y / 4;
    int shift = course % 2 == 0 ? 0 : 4;
    SColor color = ColorKey;
    MapColor(Shingle[y % 4][(x + shift) % 8], color);
    return color;
}

// A roof piece filled where inside(x, y) holds; where the shape meets the open sky inside the
// tile it gets an outline and, facing the light, a bright rim (or a dark one facing away).
CCanvas RoofShape(bool (*inside)(int, int), SColor rim)
{
    CCanvas tile(Tile, Tile, ColorKey);
    auto in = [inside](int x, int y) { return x < 0 || y < 0 || x >= Tile || y >= Tile || inside(x, y); };
    for (int y = 0; y < Tile; y++) {
        for (int x = 0; x < Tile; x++) {
            if (!inside(x, y))
                continue;
            bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            bool nearEdge = !in(x - 2, y) || !in(x + 2, y) || !in(x, y - 2) || !in(x, y + 2)
                || !in(x - 1, y - 1) || !in(x + 1, y - 1) || !in(x - 1, y + 1) || !in(x + 1, y + 1);
            tile.SetPixel(x, y, edge ? Pal::Ink : (nearEdge ? rim : ShingleColor(x, y)));
        }
    }
    return tile;
}

// ----- Player -----

// Head and cap, facing right; the figures below are drawn without outline, added afterwards.
const char* const PlayerHead[9] = {
    "......rrrr......",
    ".....rwwrrr.....",
    "....rwrrrrrr....",
    "....rrrrrrrrrr..",
    "....UUEEEEEE....",
    "....UEEEEKEE....",
    "....UEEEEKEEE...",
    ".....TEEEEEE....",
    "......TTTT......",
};

struct SPose {
    int Lift;                // the whole figure drawn this many pixels higher
    const char* Body[7];     // rows 9..15 below the head (before the lift)
};

// Walking right: standing (also the first step), stride, feet passing, the other stride.
const SPose WalkPoses[4] = {
    {0, {".....yRRRR......",
         ".....yRNRR......",
         ".....RRERRN.....",
         ".....NNNNN......",
         ".....NN.NN......",
         ".....CC.CCC.....",
         "................"}},
    {0, {".....yRRRR......",
         ".....yRRRNE.....",
         "....RRRRRRN.....",
         ".....NNNNNN.....",
         "....NNs..NN.....",
         "...CCC....CCC...",
         "................"}},
    {1, {".....yRRRR......",
         ".....yRNRR......",
         ".....RRERRN.....",
         ".....NNNNN......",
         "......NNN.......",
         "......NsN.......",
         "......CCCC......"}},
    {0, {".....yRRRR......",
         "....ENRRRR......",
         ".....RRRRRN.....",
         ".....NNNNNN.....",
         "....sNN..NN.....",
         "...CCC....CCC...",
         "................"}},
};

// Jumping right: the front knee up and the front arm reaching for the ledge.
const SPose JumpPoses[2] = {
    {1, {".....yRRRRRE....",
         ".....yRRRR......",
         ".....RRRRRN.....",
         ".....NNNNNNN....",
         ".....Ns...NC....",
         "....CC.....C....",
         "................"}},
    {1, {".....yRRRR.E....",
         ".....yRRRRE.....",
         ".....RRRRRN.....",
         ".....NNNNNNN....",
         ".....Ns...NC....",
         "....CC.....C....",
         "................"}},
};

CCanvas PlayerFrame(const SPose& pose, bool facingLeft)
{
    CCanvas frame(Tile, Tile, ColorKey);
    DrawMap(frame, 0, 1 - pose.Lift, PlayerHead, 9);
    DrawMap(frame, 0, 10 - pose.Lift, pose.Body, 7);
    Outline(frame);
    return facingLeft ? Mirrored(frame) : frame;
}
}

// Grass on top of earth; at a side the grass runs over the rounded corner and down the edge.
CCanvas GrassyGround(int side, const int* depths, int count)
{
    CCanvas tile(Tile, Tile, ColorKey);
    FillEarth(tile);
    EarthSide(tile, side);
    GrassTop(tile);
    if (side != 0) {
        GrassSide(tile, side, depths, count);
        int x = side < 0 ? 0 : Tile - 1;
        int inner = side < 0 ? 1 : Tile - 2;
        for (int y = 0; y < Tile; y++)
            tile.SetPixel(x, y, ColorKey);
        for (int column = 0; column < Tile; column++)
            tile.SetPixel(column, 0, ColorKey);
        tile.SetPixel(inner, 1, ColorKey); // a rounded corner
    }
    return tile;
}

CCanvas FloorTile(int side)
{
    static const int Depths[3] = {11, 7, 4};
    CCanvas tile = GrassyGround(side, Depths, 3);
    if (side != 0) {
        // The end of a ledge: the earth rounds off under the grass.
        const int cx = side < 0 ? 7 : Tile - 8;
        for (int y = 8; y < Tile; y++) {
            for (int x = 0; x < Tile; x++) {
                bool outer = side < 0 ? x < cx : x > cx;
                int dx = x - cx;
                int dy = y - 8;
                if (outer && dx * dx + dy * dy > 49)
                    tile.SetPixel(x, y, ColorKey);
                else if (outer && dx * dx + dy * dy > 30 && side < 0 && !SameColor(tile.GetPixel(x, y), ColorKey))
                    tile.SetPixel(x, y, Pal::Tan); // the lit rim of the rounding
                else if (outer && dx * dx + dy * dy > 30 && side > 0)
                    tile.SetPixel(x, y, Pal::Umber);
            }
        }
    }
    Outline(tile);
    return tile;
}

CCanvas EarthTile(int side)
{
    CCanvas tile(Tile, Tile, ColorKey);
    FillEarth(tile);
    EarthSide(tile, side);
    Outline(tile);
    return tile;
}

CCanvas EarthGrassTile(int side)
{
    static const int Depths[3] = {7, 4, 2};
    CCanvas tile = GrassyGround(side, Depths, 3);
    Outline(tile);
    return tile;
}

CCanvas FloatingFloorTile(int ends)
{
    CCanvas tile(Tile, Tile, ColorKey);
    // The slab: a lit top, the stone face, a shadowed lower edge.
    for (int x = 0; x < Tile; x++) {
        tile.SetPixel(x, 1, (Hash(x, 1, 3) % 4) == 0 ? Pal::Haze : Pal::Silver);
        for (int y = 2; y <= 6; y++)
            tile.SetPixel(x, y, Pal::Stone);
        tile.SetPixel(x, 7, Pal::Grey);
        tile.SetPixel(x, 8, Pal::Char);
    }
    static const char* const Cracks[5] = {
        "..g.........g...",
        "...g...i.....g..",
        "..........gi....",
        ".i..gg....g.....",
        "....g...........",
    };
    DrawMap(tile, 0, 2, Cracks, 5);
    // Rock hanging below the slab, thicker in the middle of a lone slab.
    static const int Hang[Tile] = {0, 1, 2, 2, 1, 0, 0, 1, 2, 3, 2, 1, 0, 0, 1, 1};
    static const int Lone[Tile] = {0, 0, 1, 2, 3, 4, 5, 5, 5, 5, 4, 3, 2, 1, 0, 0};
    const int* hang = ends == 3 ? Lone : Hang;
    for (int x = 0; x < Tile; x++) {
        for (int y = 9; y < 9 + hang[x]; y++)
            tile.SetPixel(x, y, y == 9 ? Pal::Grey : Pal::Char);
    }
    if (ends & 1) {
        for (int y = 0; y < Tile; y++) {
            tile.SetPixel(0, y, ColorKey);
            tile.SetPixel(1, y, y > 7 ? ColorKey : tile.GetPixel(1, y));
            tile.SetPixel(2, y, y > 8 ? ColorKey : tile.GetPixel(2, y));
        }
        tile.SetPixel(1, 1, ColorKey);
        tile.SetPixel(1, 2, Pal::Silver);
        for (int y = 3; y <= 6; y++)
            tile.SetPixel(1, y, Pal::Silver);
        tile.SetPixel(1, 7, Pal::Char);
    }
    if (ends & 2) {
        for (int y = 0; y < Tile; y++) {
            tile.SetPixel(Tile - 1, y, ColorKey);
            tile.SetPixel(Tile - 2, y, y > 7 ? ColorKey : tile.GetPixel(Tile - 2, y));
            tile.SetPixel(Tile - 3, y, y > 8 ? ColorKey : tile.GetPixel(Tile - 3, y));
        }
        tile.SetPixel(Tile - 2, 1, ColorKey);
        for (int y = 2; y <= 7; y++)
            tile.SetPixel(Tile - 2, y, Pal::Grey);
    }
    Outline(tile);
    return tile;
}

CCanvas TowerShaftTile()
{
    CCanvas tile(Tile, Tile, ColorKey);
    TowerBricks(tile, 0, Tile);
    return tile;
}

CCanvas TowerTile()
{
    CCanvas tile = TowerShaftTile();
    static const char* const Window[12] = {
        "...CCCC...",
        "..CNNNNC..",
        ".CNeNNNNC.",
        ".CNeNNNNC.",
        ".CNNNNNNC.",
        ".CNNNNNNC.",
        ".CNNNNNNC.",
        ".CNNNNNNC.",
        ".CNNNNNNC.",
        "Ciiiiiiiig",
        ".gggggggg.",
        "..........",
    };
    DrawMap(tile, 3, 2, Window, 12);
    return tile;
}

CCanvas StartTowerTile()
{
    CCanvas tile(Tile, Tile, ColorKey);
    TowerBricks(tile, 0, 8);
    // A plinth of large, darker blocks on which the tower stands.
    for (int x = 0; x < Tile; x++) {
        tile.SetPixel(x, 8, Pal::Char);
        tile.SetPixel(x, 9, Pal::Silver);
        tile.SetPixel(x, 10, Pal::Stone);
        tile.SetPixel(x, 11, Pal::Char);
    }
    Bricks(tile, 12, 16, Pal::Grey, Pal::Stone, Pal::Char, Pal::Slate, 23);
    return tile;
}

CCanvas Roof1Tile()
{
    CCanvas tile(Tile, Tile, ColorKey);
    for (int y = 0; y < Tile; y++) {
        for (int x = 0; x < Tile; x++)
            tile.SetPixel(x, y, ShingleColor(x, y));
    }
    return tile;
}

CCanvas Roof2Tile()
{
    CCanvas tile = Roof1Tile();
    // The eave: a wooden board along the roof's lower edge.
    for (int x = 0; x < Tile; x++) {
        tile.SetPixel(x, 11, Pal::Ink);
        tile.SetPixel(x, 12, Pal::Tan);
        tile.SetPixel(x, 13, x % 8 == 7 ? Pal::Umber : Pal::Brown);
        tile.SetPixel(x, 14, Pal::Umber);
        tile.SetPixel(x, 15, Pal::Ink);
    }
    return tile;
}

CCanvas RoofCornerLeftTile()
{
    return RoofShape([](int x, int y) { return x + y >= Tile - 1; }, Pal::Rose);
}

CCanvas RoofCornerRightTile()
{
    return RoofShape([](int x, int y) { return x <= y; }, Pal::Red);
}

CCanvas RoofCornerBothTile()
{
    CCanvas tile = RoofShape([](int x, int y) { return 2 * y >= abs(2 * x - (Tile - 1)) - 1; }, Pal::Red);
    // The left slope faces the light.
    for (int y = 0; y < Tile; y++) {
        for (int x = 0; x < Tile / 2; x++) {
            if (SameColor(tile.GetPixel(x, y), Pal::Red) && !SameColor(tile.GetPixel(x - 1, y), Pal::Red)
                && SameColor(tile.GetPixel(x - 1, y), Pal::Ink))
                tile.SetPixel(x, y, Pal::Rose);
        }
    }
    return tile;
}

CCanvas RoofDownRightTile()
{
    return RoofShape([](int x, int y) { return x >= y; }, Pal::Umber);
}

CCanvas RoofDownLeftTile()
{
    return RoofShape([](int x, int y) { return x + y <= Tile - 1; }, Pal::Umber);
}

CCanvas DoorTile()
{
    // A wooden door with iron bands under a stone arch.
    static const char* const Door[Tile] = {
        ".....KKKKKK.....",
        "...KKiiiiSSKK...",
        "..KiiSKKKKKSgK..",
        ".KiSKKUBBUUKKgK.",
        ".KiKUBTBBTBUKSgK",
        "KiSKBTBBTBBUKSgK",
        "KiSKCiCCiCCCKSgK",
        "KiSKBTBBTBBUKSgK",
        "KiSKBTBBTBBUKSgK",
        "KiSKBTBBTBYaKSgK",
        "KiSKBTBBTBaUKSgK",
        "KiSKBTBBTBBUKSgK",
        "KiSKCiCCiCCCKSgK",
        "KiSKBTBBTBBUKSgK",
        "KSSKUUUUUUUUKSgK",
        "KKKKKKKKKKKKKKKK",
    };
    CCanvas tile(Tile, Tile, ColorKey);
    DrawMap(tile, 0, 0, Door, Tile);
    return tile;
}

CCanvas BoxTile()
{
    // A wooden crate: a nailed frame round planks, braced corner to corner.
    static const char* const Crate[Tile] = {
        ".KKKKKKKKKKKKKK.",
        "KEEEEEEEEEEEEETK",
        "KEiTTTTTTTTTTCBK",
        "KETUUUUUUUUUUUBK",
        "KETUBBBBBBBETUBK",
        "KETUBBBBBBETTUBK",
        "KETUUUUUUETTUUBK",
        "KETUBBBBETTBBUBK",
        "KETUBBBETTBBBUBK",
        "KETUUUETTUUUUUBK",
        "KETUBETTBBBBBUBK",
        "KETUETTBBBBBBUBK",
        "KETUUUUUUUUUUUBK",
        "KEiTTTTTTTTTTCBK",
        "KTBBBBBBBBBBBBUK",
        ".KKKKKKKKKKKKKK.",
    };
    CCanvas tile(Tile, Tile, ColorKey);
    DrawMap(tile, 0, 0, Crate, Tile);
    return tile;
}

CCanvas EmptyTile()
{
    // A red cross in a red frame: this cell is to be cleared.
    static const char* const Mark[Tile] = {
        "KKKKKKKKKKKKKKKK",
        "KwwwwwwwwwwwwwrK",
        "KwKKKKKKKKKKKKrK",
        "KwKwK......KwKrK",
        "KwKKwK....KwKKrK",
        "KwK.KwK..KwK.KrK",
        "KwK..KwKKwK..KrK",
        "KwK...KwwK...KrK",
        "KwK...KwrK...KrK",
        "KwK..KwKKrK..KrK",
        "KwK.KwK..KrK.KrK",
        "KwKKwK....KrKKrK",
        "KwKwK......KrKrK",
        "KwKKKKKKKKKKKKrK",
        "KwrrrrrrrrrrrrrK",
        "KKKKKKKKKKKKKKKK",
    };
    CCanvas tile(Tile, Tile, ColorKey);
    DrawMap(tile, 0, 0, Mark, Tile);
    return tile;
}

CCanvas PlayerStrip()
{
    CCanvas strip(16 * Tile, Tile, ColorKey);
    for (int frame = 0; frame < 16; frame++) {
        bool facingLeft = (frame / 4) % 2 == 0;
        const SPose& pose = frame < 8 ? WalkPoses[frame % 4] : JumpPoses[frame % 2];
        strip.Blit(PlayerFrame(pose, facingLeft), frame * Tile, 0);
    }
    return strip;
}
