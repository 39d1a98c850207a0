// The 33 pictures of a look, written as the default ./graphics and as the skins under ./skins.
#include "Assets.h"
#include "Art.h"
#include "Palette.h"
#include "PngFile.h"
#include "Scenes.h"
#include "Tiles.h"

#include <cstdio>

namespace {
// One complete look: every picture the game loads, in the order of its file table.
struct SLook {
    SSceneStyle Style;
    // Applied to the tiles of this look (the player, the eraser and the grid keep their colours).
    std::vector<SColorSwap> TileSwaps;
    // Applied to the tower's window glass before TileSwaps.
    std::vector<SColorSwap> WindowSwaps;
};

enum PictureKind {
    PictureOpaque,    // drawn without key: it must not hold the key colour
    PictureKeyed,     // drawn with ColorKey as transparent, so it holds some
    PictureSolidTile, // drawn with the key but fills its whole cell, so that neighbours join without a gap
};

struct SPicture {
    const char* FileName;
    PictureKind Kind;
};

const SPicture Pictures[] = {
    {"intro1.png", PictureOpaque},
    {"intro2.png", PictureOpaque},
    {"intro3.png", PictureOpaque},
    {"grid.png", PictureKeyed},
    {"layer2.png", PictureKeyed},
    {"roof1.png", PictureSolidTile},
    {"roof2.png", PictureSolidTile},
    {"roofcornerleft.png", PictureKeyed},
    {"roofcornerright.png", PictureKeyed},
    {"roofdownright.png", PictureKeyed},
    {"roofdownleft.png", PictureKeyed},
    {"roofcornerboth.png", PictureKeyed},
    {"door.png", PictureKeyed},
    {"floor.png", PictureKeyed},
    {"box.png", PictureKeyed},
    {"player.png", PictureKeyed},
    {"empty.png", PictureKeyed},
    {"floorleft.png", PictureKeyed},
    {"floorright.png", PictureKeyed},
    {"earthgrassright.png", PictureKeyed},
    {"earthgrassleft.png", PictureKeyed},
    {"earthleft.png", PictureSolidTile},
    {"earthright.png", PictureSolidTile},
    {"earthmiddle.png", PictureSolidTile},
    {"floatingfloor.png", PictureKeyed},
    {"floatingfloorleft.png", PictureKeyed},
    {"floatingfloorright.png", PictureKeyed},
    {"floatingfloormiddle.png", PictureKeyed},
    {"tower.png", PictureSolidTile},
    {"starttower.png", PictureSolidTile},
    {"towershaft.png", PictureSolidTile},
    {"titlescreen.png", PictureOpaque},
    {"background.png", PictureOpaque},
};
constexpr int PictureCount = sizeof Pictures / sizeof Pictures[0];
static_assert(PictureCount == 33, "the game loads 33 pictures");

// The player strip's frame of the figure standing, facing right.
constexpr int FacingRightFrame = 4;

CCanvas Themed(CCanvas tile, const SLook& look)
{
    Recolor(tile, look.TileSwaps.data(), static_cast<int>(look.TileSwaps.size()));
    return tile;
}

CCanvas ThemedTower(CCanvas tile, const SLook& look)
{
    Recolor(tile, look.WindowSwaps.data(), static_cast<int>(look.WindowSwaps.size()));
    return Themed(tile, look);
}

// The picture of one file name in a look; an unknown name gives an empty canvas.
CCanvas MakePicture(const char* name, const SLook& look)
{
    const std::string file = name;
    STitleTiles tiles{Themed(FloorTile(-1), look), Themed(FloorTile(0), look), Themed(FloorTile(1), look),
        Themed(EarthTile(-1), look), Themed(EarthTile(0), look), Themed(EarthTile(1), look),
        ThemedTower(TowerTile(), look), Themed(TowerShaftTile(), look), Themed(StartTowerTile(), look),
        Themed(RoofCornerLeftTile(), look), Themed(RoofCornerRightTile(), look), Themed(BoxTile(), look),
        Themed(DoorTile(), look), PlayerStrip()};
    if (file == "intro1.png")
        return StudioCard();
    if (file == "intro2.png")
        return PresentsCard(tiles);
    if (file == "intro3.png")
        return TitleCard(look.Style, tiles);
    if (file == "grid.png")
        return GridPicture();
    if (file == "layer2.png")
        return ParallaxPicture(look.Style);
    if (file == "titlescreen.png")
        return TitlePicture(look.Style, tiles);
    if (file == "background.png")
        return SkyPicture(look.Style);
    if (file == "player.png")
        return tiles.Player;
    if (file == "empty.png")
        return EmptyTile();
    if (file == "tower.png")
        return tiles.Tower;
    struct STileMaker {
        const char* Name;
        CCanvas (*Make)();
    };
    static const STileMaker Makers[] = {
        {"roof1.png", Roof1Tile}, {"roof2.png", Roof2Tile}, {"roofcornerleft.png", RoofCornerLeftTile},
        {"roofcornerright.png", RoofCornerRightTile}, {"roofdownright.png", RoofDownRightTile},
        {"roofdownleft.png", RoofDownLeftTile}, {"roofcornerboth.png", RoofCornerBothTile},
        {"door.png", DoorTile}, {"box.png", BoxTile},
        {"floor.png", [] { return FloorTile(0); }}, {"floorleft.png", [] { return FloorTile(-1); }},
        {"floorright.png", [] { return FloorTile(1); }},
        {"earthgrassleft.png", [] { return EarthGrassTile(-1); }},
        {"earthgrassright.png", [] { return EarthGrassTile(1); }},
        {"earthleft.png", [] { return EarthTile(-1); }}, {"earthmiddle.png", [] { return EarthTile(0); }},
        {"earthright.png", [] { return EarthTile(1); }},
        {"floatingfloor.png", [] { return FloatingFloorTile(3); }},
        {"floatingfloorleft.png", [] { return FloatingFloorTile(1); }},
        {"floatingfloormiddle.png", [] { return FloatingFloorTile(0); }},
        {"floatingfloorright.png", [] { return FloatingFloorTile(2); }},
        {"starttower.png", StartTowerTile}, {"towershaft.png", TowerShaftTile},
    };
    for (const STileMaker& maker : Makers) {
        if (file == maker.Name)
            return Themed(maker.Make(), look);
    }
    return CCanvas(0, 0, ColorKey);
}

bool WritePicture(const std::string& directory, const SPicture& picture, const SLook& look)
{
    CCanvas canvas = MakePicture(picture.FileName, look);
    if ((picture.Kind == PictureKeyed) != canvas.HasColor(ColorKey)) {
        fprintf(stderr, "stackwit-assets: %s: the key colour is %s\n", picture.FileName,
            picture.Kind == PictureKeyed ? "missing" : "where it does not belong");
        return false;
    }
    std::string path = directory + "/" + picture.FileName;
    return WritePng(path.c_str(), canvas);
}

bool WriteColors(const std::string& directory, const int text[3], const int box[4], const int border[4])
{
    char buffer[256];
    int length = snprintf(buffer, sizeof buffer,
        "[TextColor]\nR=%d\nG=%d\nB=%d\n[MenuBoxColor]\nR=%d\nG=%d\nB=%d\nA=%d\n"
        "[MenuBoxBorderColor]\nR=%d\nG=%d\nB=%d\nA=%d\n",
        text[0], text[1], text[2], box[0], box[1], box[2], box[3], border[0], border[1], border[2], border[3]);
    std::vector<unsigned char> bytes(buffer, buffer + length);
    return WriteBytes((directory + "/colors.txt").c_str(), bytes);
}

SLook DayLook()
{
    return SLook{DayStyle(), {}, {}};
}

// Moonlight: every material one step darker and bluer, the tower windows lit.
SLook NightLook()
{
    SLook look{NightStyle(), {}, {}};
    look.WindowSwaps = {{Pal::Navy, Pal::Yellow}, {Pal::Sea, Pal::White}};
    look.TileSwaps = {
        {Pal::Lime, Pal::Teal}, {Pal::Green, Pal::Moss}, {Pal::Moss, Pal::Slate},
        {Pal::Peach, Pal::Tan}, {Pal::Tan, Pal::Brown}, {Pal::Brown, Pal::Umber}, {Pal::Umber, Pal::Plum},
        {Pal::Ochre, Pal::Umber}, {Pal::Haze, Pal::Silver}, {Pal::Silver, Pal::Stone},
        {Pal::Stone, Pal::Grey}, {Pal::Grey, Pal::Char}, {Pal::Char, Pal::Slate}, {Pal::Rose, Pal::Red},
        {Pal::Red, Pal::Plum}, {Pal::Plum, Pal::Ink},
    };
    return look;
}

// The window and desktop icon, 32 x 32 on a transparent ground: the figure standing on the two
// boxes it has stacked, in the default look.
CCanvas IconPicture()
{
    CCanvas icon(2 * Tile, 2 * Tile, SColor{0, 0, 0, 0});
    const CCanvas box = BoxTile();
    icon.Blit(box, 0, Tile);
    icon.Blit(box, Tile, Tile);
    BlitPart(icon, PlayerStrip(), FacingRightFrame * Tile, 0, Tile, Tile, Tile / 2, 0);
    return icon;
}

// The 48 x 48 icon keeps the tiles' own pixels, as the 32 does: one and a half times the 32 would
// leave some pixels doubled and others not. Three cells wide, it has room for a stack of four
// boxes with the figure on top.
CCanvas IconPicture48()
{
    CCanvas icon(3 * Tile, 3 * Tile, SColor{0, 0, 0, 0});
    const CCanvas box = BoxTile();
    for (int column = 0; column < 3; column++)
        icon.Blit(box, column * Tile, 2 * Tile);
    icon.Blit(box, Tile, Tile);
    BlitPart(icon, PlayerStrip(), FacingRightFrame * Tile, 0, Tile, Tile, Tile, 0);
    return icon;
}
}

bool MakeIcons(const std::string& directory)
{
    const CCanvas icon = IconPicture();
    return WritePng((directory + "/icon.png").c_str(), icon)
        && WritePng((directory + "/icon48.png").c_str(), IconPicture48())
        && WritePng((directory + "/icon64.png").c_str(), Scaled(icon, 2))
        && WritePng((directory + "/icon128.png").c_str(), Scaled(icon, 4));
}

bool MakeGraphics(const std::string& directory)
{
    const SLook look = DayLook();
    for (const SPicture& picture : Pictures) {
        if (!WritePicture(directory, picture, look))
            return false;
    }
    return true;
}

// A complete skin: all 33 pictures by moonlight, with pale text on dark boxes.
bool MakeNightSkin(const std::string& directory)
{
    const SLook look = NightLook();
    for (const SPicture& picture : Pictures) {
        if (!WritePicture(directory, picture, look))
            return false;
    }
    const int text[3] = {203, 219, 252};
    const int box[4] = {34, 32, 52, 230};
    const int border[4] = {99, 155, 255, 255};
    return WriteColors(directory, text, box, border);
}

// A partial skin: the title, the sky and the hills at sunset and warm interface colours; every
// other picture comes from the default graphics.
bool MakeDuskSkin(const std::string& directory)
{
    const SLook look{DuskStyle(), {}, {}};
    for (const SPicture& picture : Pictures) {
        const std::string name = picture.FileName;
        if (name == "titlescreen.png" || name == "background.png" || name == "layer2.png") {
            if (!WritePicture(directory, picture, look))
                return false;
        }
    }
    const int text[3] = {251, 242, 214};
    const int box[4] = {69, 40, 60, 220};
    const int border[4] = {223, 113, 38, 255};
    return WriteColors(directory, text, box, border);
}
