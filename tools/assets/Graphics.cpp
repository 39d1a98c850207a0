// The default pictures of ./graphics: tiles, the player strip, overlays and full-screen images.
#include "Assets.h"
#include "Canvas.h"
#include "PngFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int Tile = 16;
constexpr int ScreenW = 320;
constexpr int ScreenH = 240;

const SColor Black = Rgb(0, 0, 0);
const SColor White = Rgb(255, 255, 255);
const SColor RoofRed = Rgb(178, 52, 44);
const SColor FloorStone = Rgb(150, 118, 84);
const SColor Earth = Rgb(122, 82, 46);
const SColor Grass = Rgb(70, 170, 60);
const SColor Slab = Rgb(110, 130, 160);
const SColor TowerStone = Rgb(140, 140, 152);
const SColor Wood = Rgb(204, 152, 82);

// ----- Tiles -----

CCanvas NewTile()
{
    return CCanvas(Tile, Tile, ColorKey);
}

// The corner pixels stay transparent, so that joined tiles read as separate blocks.
void CutCorners(CCanvas& canvas, int x, int y, int width, int height)
{
    canvas.SetPixel(x, y, ColorKey);
    canvas.SetPixel(x + width - 1, y, ColorKey);
    canvas.SetPixel(x, y + height - 1, ColorKey);
    canvas.SetPixel(x + width - 1, y + height - 1, ColorKey);
}

// A flat block with a one-pixel outline and a lighter top edge.
void Block(CCanvas& canvas, int x, int y, int width, int height, SColor color)
{
    canvas.FillRect(x, y, width, height, color);
    canvas.DrawLine(x + 1, y + 1, x + width - 2, y + 1, Shade(color, 130));
    canvas.DrawRect(x, y, width, height, Shade(color, 55));
    CutCorners(canvas, x, y, width, height);
}

CCanvas Roof1()
{
    CCanvas tile = NewTile();
    Block(tile, 0, 0, Tile, Tile, RoofRed);
    tile.DrawLine(1, 5, 14, 5, Shade(RoofRed, 75));
    tile.DrawLine(1, 10, 14, 10, Shade(RoofRed, 75));
    return tile;
}

CCanvas Roof2()
{
    CCanvas tile = Roof1();
    for (int y = 1; y < 15; y += 5) {
        int x = (y / 5) % 2 == 0 ? 5 : 10;
        tile.DrawLine(x, y, x, y + 3, Shade(RoofRed, 75));
    }
    return tile;
}

// A roof piece filled where inside(x, y) holds, outlined where the fill meets the key.
CCanvas RoofShape(bool (*inside)(int, int))
{
    CCanvas tile = NewTile();
    for (int y = 0; y < Tile; y++) {
        for (int x = 0; x < Tile; x++) {
            if (inside(x, y))
                tile.SetPixel(x, y, RoofRed);
        }
    }
    for (int y = 0; y < Tile; y++) {
        for (int x = 0; x < Tile; x++) {
            if (!inside(x, y))
                continue;
            bool edge = x == 0 || y == 0 || x == Tile - 1 || y == Tile - 1 || !inside(x - 1, y)
                || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge)
                tile.SetPixel(x, y, Shade(RoofRed, 55));
        }
    }
    return tile;
}

CCanvas RoofCornerLeft()
{
    return RoofShape([](int x, int y) { return x + y >= Tile - 1; });
}

CCanvas RoofCornerRight()
{
    return RoofShape([](int x, int y) { return x <= y; });
}

CCanvas RoofDownRight()
{
    return RoofShape([](int x, int y) { return x >= y; });
}

CCanvas RoofDownLeft()
{
    return RoofShape([](int x, int y) { return x + y <= Tile - 1; });
}

CCanvas RoofCornerBoth()
{
    return RoofShape([](int x, int y) { return 2 * y >= abs(2 * x - (Tile - 1)) - 1; });
}

CCanvas Door()
{
    CCanvas tile = NewTile();
    const SColor frame = Rgb(96, 60, 30);
    tile.FillRect(2, 1, 12, 15, frame);
    tile.FillRect(4, 3, 8, 13, Rgb(150, 96, 48));
    tile.DrawRect(5, 4, 6, 5, Shade(frame, 120));
    tile.DrawRect(5, 10, 6, 5, Shade(frame, 120));
    tile.SetPixel(10, 9, Rgb(250, 220, 60));
    tile.SetPixel(2, 1, ColorKey);
    tile.SetPixel(13, 1, ColorKey);
    return tile;
}

CCanvas Floor()
{
    CCanvas tile = NewTile();
    Block(tile, 0, 0, Tile, Tile, FloorStone);
    return tile;
}

CCanvas Box()
{
    CCanvas tile = NewTile();
    Block(tile, 0, 0, Tile, Tile, Wood);
    const SColor dark = Shade(Wood, 60);
    tile.DrawRect(2, 2, 12, 12, dark);
    tile.DrawLine(2, 2, 13, 13, dark);
    tile.DrawLine(13, 2, 2, 13, dark);
    return tile;
}

// One player frame: frames 0-3 walk left, 4-7 walk right, 8-11 jump left, 12-15 jump right.
void PlayerFrame(CCanvas& strip, int frame)
{
    const int left = frame * Tile;
    const bool facingRight = (frame / 4) % 2 == 1;
    const bool jumping = frame >= 8;
    const int phase = frame % 4;
    const SColor skin = Rgb(250, 200, 160);
    const SColor shirt = jumping ? Rgb(60, 150, 220) : Rgb(40, 90, 200);
    const SColor trousers = Rgb(50, 50, 70);

    strip.FillCircle(left + 8, 3, 2, skin);
    strip.SetPixel(left + (facingRight ? 9 : 7), 3, Black);
    strip.SetPixel(left + (facingRight ? 11 : 5), 4, skin); // the nose shows the facing
    strip.FillRect(left + 6, 6, 5, 5, shirt);
    if (jumping) {
        strip.DrawLine(left + 6, 6, left + 4 - phase % 2, 2, skin);
        strip.DrawLine(left + 10, 6, left + 12 + phase % 2, 2, skin);
    } else {
        int swing = phase == 1 ? 1 : (phase == 3 ? -1 : 0);
        strip.DrawLine(left + 6, 7, left + 5 - swing, 10, skin);
        strip.DrawLine(left + 10, 7, left + 11 + swing, 10, skin);
    }
    // Legs: apart, together, apart the other way and together, or tucked up in a jump.
    static const int Stride[4] = {2, 0, -2, 0};
    int stride = Stride[phase];
    if (jumping) {
        strip.FillRect(left + 6, 11, 2, 3 - phase % 2, trousers);
        strip.FillRect(left + 9, 11, 2, 2 + phase % 2, trousers);
    } else {
        strip.DrawLine(left + 7, 11, left + 7 - stride, 15, trousers);
        strip.DrawLine(left + 8, 11, left + 8 - stride, 15, trousers);
        strip.DrawLine(left + 9, 11, left + 9 + stride, 15, trousers);
        strip.DrawLine(left + 10, 11, left + 10 + stride, 15, trousers);
    }
}

CCanvas Player()
{
    CCanvas strip(16 * Tile, Tile, ColorKey);
    for (int frame = 0; frame < 16; frame++)
        PlayerFrame(strip, frame);
    return strip;
}

CCanvas Empty()
{
    CCanvas tile = NewTile();
    const SColor mark = Rgb(230, 40, 40);
    tile.DrawRect(0, 0, Tile, Tile, mark);
    tile.DrawLine(3, 3, 12, 12, mark);
    tile.DrawLine(12, 3, 3, 12, mark);
    return tile;
}

CCanvas FloorEnd(bool leftEnd)
{
    CCanvas tile = Floor();
    int x = leftEnd ? 1 : Tile - 2;
    tile.DrawLine(x, 1, x, Tile - 2, Shade(FloorStone, 75));
    tile.SetPixel(leftEnd ? 1 : Tile - 2, 1, ColorKey);
    return tile;
}

CCanvas EarthGrass(bool leftEnd)
{
    CCanvas tile = NewTile();
    Block(tile, 0, 0, Tile, Tile, Earth);
    tile.FillRect(0, 0, Tile, 4, Grass);
    tile.DrawLine(0, 0, Tile - 1, 0, Shade(Grass, 130));
    // The grass hangs over the open side.
    int x = leftEnd ? 0 : Tile - 3;
    tile.FillRect(x, 4, 3, 3, Grass);
    tile.SetPixel(leftEnd ? 0 : Tile - 1, 0, ColorKey);
    tile.SetPixel(leftEnd ? Tile - 1 : 0, Tile - 1, ColorKey);
    return tile;
}

CCanvas EarthSide(int side) // -1 left edge, 0 middle, 1 right edge
{
    CCanvas tile = NewTile();
    Block(tile, 0, 0, Tile, Tile, Earth);
    tile.SetPixel(4, 5, Shade(Earth, 70));
    tile.SetPixel(10, 9, Shade(Earth, 70));
    tile.SetPixel(6, 12, Shade(Earth, 130));
    if (side != 0) {
        int x = side < 0 ? 1 : Tile - 2;
        tile.DrawLine(x, 1, x, Tile - 2, Shade(Earth, 70));
    }
    return tile;
}

CCanvas FloatingFloor(int ends) // bit 1: rounded left end, bit 2: rounded right end
{
    CCanvas tile = NewTile();
    Block(tile, 0, 0, Tile, 8, Slab);
    if (ends & 1) {
        tile.SetPixel(0, 1, ColorKey);
        tile.SetPixel(0, 6, ColorKey);
    }
    if (ends & 2) {
        tile.SetPixel(Tile - 1, 1, ColorKey);
        tile.SetPixel(Tile - 1, 6, ColorKey);
    }
    tile.DrawLine(2, 8, Tile - 3, 8, Shade(Slab, 45));
    return tile;
}

void Bricks(CCanvas& tile, int x, int y, int width, int height, SColor color)
{
    Block(tile, x, y, width, height, color);
    for (int row = y + 4; row < y + height - 1; row += 4)
        tile.DrawLine(x + 1, row, x + width - 2, row, Shade(color, 75));
    for (int row = y; row < y + height - 1; row += 4) {
        int joint = x + ((row - y) / 4 % 2 == 0 ? width / 3 : 2 * width / 3);
        tile.DrawLine(joint, row + 1, joint, row + 3, Shade(color, 75));
    }
}

CCanvas Tower()
{
    CCanvas tile = NewTile();
    Bricks(tile, 0, 0, Tile, Tile, TowerStone);
    return tile;
}

CCanvas StartTower()
{
    CCanvas tile = NewTile();
    Bricks(tile, 0, 4, Tile, Tile - 4, TowerStone);
    for (int x = 0; x < Tile; x += 6)
        tile.FillRect(x, 0, 4, 5, TowerStone);
    for (int x = 0; x < Tile; x += 6)
        tile.DrawRect(x, 0, 4, 5, Shade(TowerStone, 55));
    return tile;
}

CCanvas TowerShaft()
{
    CCanvas tile = NewTile();
    Bricks(tile, 3, 0, 10, Tile, Shade(TowerStone, 90));
    return tile;
}

// ----- Screen-sized pictures -----

void VerticalGradient(CCanvas& canvas, SColor top, SColor bottom)
{
    for (int y = 0; y < canvas.Height; y++) {
        int t = canvas.Height > 1 ? y * 256 / (canvas.Height - 1) : 0;
        auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t / 256); };
        canvas.FillRect(0, y, canvas.Width, 1, Rgb(mix(top.R, bottom.R), mix(top.G, bottom.G), mix(top.B, bottom.B)));
    }
}

void CenteredText(CCanvas& canvas, int y, const char* text, int scale, SColor color)
{
    int x = (canvas.Width - BlockTextWidth(text, scale)) / 2;
    canvas.DrawBlockText(x + scale / 2 + 1, y + scale / 2 + 1, text, scale, Shade(color, 25));
    canvas.DrawBlockText(x, y, text, scale, color);
}

CCanvas IntroCard(const char* first, const char* second)
{
    CCanvas card(ScreenW, ScreenH, Rgb(14, 16, 36));
    card.DrawRect(8, 8, ScreenW - 16, ScreenH - 16, Rgb(70, 80, 140));
    CenteredText(card, 90, first, 3, White);
    CenteredText(card, 124, second, 3, Rgb(250, 210, 90));
    return card;
}

CCanvas Intro1()
{
    return IntroCard("A STACKWIT", "TEAM GAME");
}

CCanvas Intro2()
{
    return IntroCard("CARRY BOXES", "CLIMB TO DOORS");
}

CCanvas Intro3()
{
    return IntroCard("STACK AND", "THINK AHEAD");
}

CCanvas Grid()
{
    CCanvas grid(ScreenW, ScreenH, ColorKey);
    const SColor line = Rgb(200, 200, 210);
    for (int x = 0; x < ScreenW; x += Tile)
        grid.DrawLine(x, 0, x, ScreenH - 1, line);
    for (int y = 0; y < ScreenH; y += Tile)
        grid.DrawLine(0, y, ScreenW - 1, y, line);
    return grid;
}

// Far hills and clouds; twice the screen's width so that it can scroll behind the level.
CCanvas Layer2()
{
    CCanvas layer(2 * ScreenW, ScreenH, ColorKey);
    const SColor hills = Rgb(60, 110, 90);
    for (int x = 0; x < layer.Width; x++) {
        double angle = x * 6.283185307179586 / layer.Width;
        int top = ScreenH - 70 + static_cast<int>(22.0 * std::sin(3.0 * angle) + 10.0 * std::sin(7.0 * angle));
        layer.DrawLine(x, top, x, ScreenH - 1, hills);
        layer.SetPixel(x, top, Shade(hills, 130));
    }
    const int clouds[][3] = {{60, 40, 12}, {200, 70, 9}, {330, 30, 14}, {470, 60, 10}, {580, 35, 8}};
    for (const auto& cloud : clouds) {
        layer.FillCircle(cloud[0], cloud[1], cloud[2], Rgb(236, 240, 250));
        layer.FillCircle(cloud[0] + cloud[2], cloud[1] + 3, cloud[2] * 2 / 3, Rgb(236, 240, 250));
        layer.FillCircle(cloud[0] - cloud[2], cloud[1] + 4, cloud[2] / 2, Rgb(236, 240, 250));
    }
    return layer;
}

CCanvas TitleScreenWithSky(SColor top, SColor bottom)
{
    CCanvas title(ScreenW, ScreenH, Black);
    VerticalGradient(title, top, bottom);
    title.FillRect(0, ScreenH - 24, ScreenW, 24, Shade(Grass, 80));
    title.FillRect(0, ScreenH - 24, ScreenW, 3, Grass);
    // A small stack of boxes on either side of the menu.
    CCanvas box = Box();
    const int stacks[][2] = {{16, 3}, {32, 2}, {272, 2}, {288, 4}};
    for (const auto& stack : stacks) {
        for (int level = 0; level < stack[1]; level++)
            title.Blit(box, stack[0], ScreenH - 24 - Tile * (level + 1));
    }
    CenteredText(title, 22, "STACKWIT", 5, Rgb(255, 230, 120));
    return title;
}

CCanvas TitleScreen()
{
    return TitleScreenWithSky(Rgb(60, 100, 190), Rgb(170, 210, 240));
}

CCanvas Background()
{
    CCanvas background(ScreenW, ScreenH, Black);
    VerticalGradient(background, Rgb(40, 70, 130), Rgb(120, 170, 210));
    for (int y = 12; y < ScreenH; y += 24) {
        for (int x = (y / 24 % 2) * 20; x < ScreenW; x += 40)
            background.SetPixel(x, y, Rgb(200, 220, 240));
    }
    return background;
}

struct SPicture {
    const char* FileName;
    CCanvas (*Make)();
    bool Keyed; // drawn with ColorKey as transparent, so it must hold some
};

CCanvas FloorLeft() { return FloorEnd(true); }
CCanvas FloorRight() { return FloorEnd(false); }
CCanvas EarthGrassRight() { return EarthGrass(false); }
CCanvas EarthGrassLeft() { return EarthGrass(true); }
CCanvas EarthLeft() { return EarthSide(-1); }
CCanvas EarthRight() { return EarthSide(1); }
CCanvas EarthMiddle() { return EarthSide(0); }
CCanvas FloatingFloorAlone() { return FloatingFloor(3); }
CCanvas FloatingFloorLeft() { return FloatingFloor(1); }
CCanvas FloatingFloorRight() { return FloatingFloor(2); }
CCanvas FloatingFloorMiddle() { return FloatingFloor(0); }

const SPicture Pictures[] = {
    {"intro1.png", Intro1, false},
    {"intro2.png", Intro2, false},
    {"intro3.png", Intro3, false},
    {"grid.png", Grid, true},
    {"layer2.png", Layer2, true},
    {"roof1.png", Roof1, true},
    {"roof2.png", Roof2, true},
    {"roofcornerleft.png", RoofCornerLeft, true},
    {"roofcornerright.png", RoofCornerRight, true},
    {"roofdownright.png", RoofDownRight, true},
    {"roofdownleft.png", RoofDownLeft, true},
    {"roofcornerboth.png", RoofCornerBoth, true},
    {"door.png", Door, true},
    {"floor.png", Floor, true},
    {"box.png", Box, true},
    {"player.png", Player, true},
    {"empty.png", Empty, true},
    {"floorleft.png", FloorLeft, true},
    {"floorright.png", FloorRight, true},
    {"earthgrassright.png", EarthGrassRight, true},
    {"earthgrassleft.png", EarthGrassLeft, true},
    {"earthleft.png", EarthLeft, true},
    {"earthright.png", EarthRight, true},
    {"earthmiddle.png", EarthMiddle, true},
    {"floatingfloor.png", FloatingFloorAlone, true},
    {"floatingfloorleft.png", FloatingFloorLeft, true},
    {"floatingfloorright.png", FloatingFloorRight, true},
    {"floatingfloormiddle.png", FloatingFloorMiddle, true},
    {"tower.png", Tower, true},
    {"starttower.png", StartTower, true},
    {"towershaft.png", TowerShaft, true},
    {"titlescreen.png", TitleScreen, false},
    {"background.png", Background, false},
};
static_assert(sizeof Pictures / sizeof Pictures[0] == 33, "the game loads 33 pictures");
}

// A partial skin: only the title picture and the interface colours; every other picture
// comes from the default graphics.
bool MakeDuskSkin(const std::string& directory)
{
    CCanvas title = TitleScreenWithSky(Rgb(30, 24, 70), Rgb(200, 110, 90));
    std::string path = directory + "/titlescreen.png";
    if (!WritePng(path.c_str(), title))
        return false;
    const char* colors = "[TextColor]\nR=250\nG=228\nB=190\n"
                         "[MenuBoxColor]\nR=40\nG=30\nB=70\nA=220\n"
                         "[MenuBoxBorderColor]\nR=220\nG=140\nB=100\nA=255\n";
    std::string text(colors);
    std::vector<unsigned char> bytes(text.begin(), text.end());
    return WriteBytes((directory + "/colors.txt").c_str(), bytes);
}

bool MakeGraphics(const std::string& directory)
{
    for (const SPicture& picture : Pictures) {
        CCanvas canvas = picture.Make();
        if (picture.Keyed && !canvas.HasColor(ColorKey)) {
            fprintf(stderr, "stackwit-assets: %s has no transparent pixel\n", picture.FileName);
            return false;
        }
        std::string path = directory + "/" + picture.FileName;
        if (!WritePng(path.c_str(), canvas))
            return false;
    }
    return true;
}
