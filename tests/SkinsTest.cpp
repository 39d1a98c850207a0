// Skins: listing, stepping between them, image fallback to ./graphics and the colours file.
#include "Harness.h"

#include "app/Globals.h"
#include "ui/Skins.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
class SkinsTest : public GameDirTest {};

struct SColours {
    int Text[3];
    int Box[4];
    int Border[4];
};

SColours CurrentColours()
{
    return {{TextColor.r, TextColor.g, TextColor.b},
        {MenuBoxColor.R, MenuBoxColor.G, MenuBoxColor.B, MenuBoxColor.A},
        {MenuBoxBorderColor.R, MenuBoxBorderColor.G, MenuBoxBorderColor.B, MenuBoxBorderColor.A}};
}

void ExpectColours(const SColours& expected, const char* name)
{
    const SColours actual = CurrentColours();
    EXPECT_TRUE(std::equal(expected.Text, expected.Text + 3, actual.Text)) << name;
    EXPECT_TRUE(std::equal(expected.Box, expected.Box + 4, actual.Box)) << name;
    EXPECT_TRUE(std::equal(expected.Border, expected.Border + 4, actual.Border)) << name;
}

const SColours Defaults = {{104, 124, 107}, {204, 224, 207, 255}, {145, 166, 166, 255}};

TEST_F(SkinsTest, ColoursFile)
{
    const std::string full =
        "[TextColor]\nR=300\nG=2\nB=3\n[MenuBoxColor]\nR=4\nG=5\nB=6\nA=-1\n"
        "[MenuBoxBorderColor]\nR=8\nG=9\nB=10\nA=511\n";
    struct Case {
        const char* Name;
        const char* Text;  // null: no file
        SColours Expected;
    } cases[] = {
        {"full", full.c_str(), {{44, 2, 3}, {4, 5, 6, 255}, {8, 9, 10, 255}}},
        {"no line feeds between fields", "[TextColor]R=1G=2B=3", {{1, 2, 3}, {204, 224, 207, 255}, {145, 166, 166, 255}}},
        {"missing", nullptr, Defaults},
        {"empty", "", Defaults},
        {"text only", "[TextColor]\nR=1\nG=2\nB=3\n", {{1, 2, 3}, {204, 224, 207, 255}, {145, 166, 166, 255}}},
        {"broken box section",
            "[TextColor]\nR=1\nG=2\nB=3\n[MenuBoxColor]\nR=4\nG=x\n[MenuBoxBorderColor]\nR=8\nG=9\nB=10\nA=11\n",
            {{1, 2, 3}, {204, 224, 207, 255}, {145, 166, 166, 255}}},
        {"half text section", "[TextColor]\nR=1\nG=2\n", Defaults},
    };
    for (const Case& c : cases) {
        fs::remove("colors.txt");
        if (c.Text)
            WriteTextFile("colors.txt", c.Text);
        TextColor = {1, 1, 1, 0};
        MenuBoxColor = {1, 1, 1, 1};
        MenuBoxBorderColor = {1, 1, 1, 1};
        LoadSkinColors("./colors.txt");
        ExpectColours(c.Expected, c.Name);
    }
}

TEST_F(SkinsTest, OnlyVisibleDirectoriesAreSkinsAndTheCycleRunsBothWays)
{
    fs::remove_all("skins");
    fs::create_directories("skins/Alpha");
    fs::create_directories("skins/Beta");
    fs::create_directories("skins/.hidden");
    WriteTextFile("skins/plain", "not a skin");
    WriteTextFile("skins/Alpha/colors.txt", "[TextColor]\nR=1\nG=2\nB=3\n");
    StartGame();
    ASSERT_EQ(SkinCount, 2);
    EXPECT_EQ(SkinIndex, -1);
    const std::set<std::string> names = {SkinNames[0], SkinNames[1]};
    EXPECT_EQ(names, (std::set<std::string> {"Alpha", "Beta"}));
    const std::string first = SkinNames[0], second = SkinNames[1];

    const std::vector<std::string> forward = {first, second, "", first};
    for (const std::string& expected : forward) {
        ChangeSkinForward();
        EXPECT_EQ(SkinName, expected);
        EXPECT_EQ(TextColor.r, expected == "Alpha" ? 1 : 104) << expected;
    }
    ChangeSkinBackward();  // back to the default
    const std::vector<std::string> backward = {second, first, ""};
    for (const std::string& expected : backward) {
        ChangeSkinBackward();
        EXPECT_EQ(SkinName, expected);
    }
    EXPECT_EQ(SkinIndex, -1);
}

TEST_F(SkinsTest, WithoutSkinsTheDefaultStays)
{
    fs::remove_all("skins");
    StartGame();
    EXPECT_EQ(SkinCount, 0);
    ChangeSkinForward();
    ChangeSkinBackward();
    EXPECT_EQ(SkinIndex, -1);
    EXPECT_STREQ(SkinName, "");
}

// The pixels of a slot, row by row, with its size in front.
std::vector<Uint8> Snapshot(SDL_Surface* image)
{
    if (!image)
        return {};
    std::vector<Uint8> bytes = {static_cast<Uint8>(image->w), static_cast<Uint8>(image->w >> 8),
        static_cast<Uint8>(image->h), static_cast<Uint8>(image->h >> 8)};
    SDL_LockSurface(image);
    const int rowBytes = image->w * image->format->BytesPerPixel;
    for (int y = 0; y < image->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(image);
    return bytes;
}

TEST_F(SkinsTest, MissingFilesOfASkinComeFromTheDefaultGraphics)
{
    ASSERT_TRUE(fs::exists("graphics/box.png"));
    fs::create_directories("skins/Boxy");
    fs::copy_file("graphics/box.png", "skins/Boxy/player.png");
    StartGame();
    std::vector<std::vector<Uint8>> defaults;
    for (SDL_Surface* image : Images) {
        ASSERT_NE(image, nullptr);
        defaults.push_back(Snapshot(image));
    }
    for (int slot = 0; slot < ImageCount; ++slot)
        EXPECT_EQ((Images[slot]->flags & SDL_SRCCOLORKEY) != 0, ImageFiles[slot].Keyed) << ImageFiles[slot].Name;

    ASSERT_NE(defaults[ImagePlayer], defaults[ImageBox]);
    CopyText(SkinName, sizeof SkinName, "Boxy");
    LoadSkin();
    for (int slot = 0; slot < ImageCount; ++slot) {
        const auto& expected = slot == ImagePlayer ? defaults[ImageBox] : defaults[slot];
        EXPECT_TRUE(Snapshot(Images[slot]) == expected) << ImageFiles[slot].Name;
    }
    ExpectColours(Defaults, "skin without colors.txt");
}

TEST_F(SkinsTest, UnloadableImagesLeaveTheirSlotEmpty)
{
    ASSERT_TRUE(fs::exists("graphics/door.png"));
    fs::remove("graphics/door.png");
    fs::create_directories("skins/Broken");
    WriteTextFile("skins/Broken/player.png", "this is no picture");
    StartGame();
    CopyText(SkinName, sizeof SkinName, "Broken");
    LoadSkin();
    for (int slot = 0; slot < ImageCount; ++slot) {
        const bool empty = slot == ImageDoor || slot == ImagePlayer;
        EXPECT_EQ(Images[slot] == nullptr, empty) << ImageFiles[slot].Name;
    }
}

TEST_F(SkinsTest, ScaleImageRepeatsEachPixel)
{
    StartGame();
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    Uint16* pixels = static_cast<Uint16*>(image->pixels);
    pixels[0] = 0x1234;
    pixels[1] = 0xABCD;
    SDL_Surface* scaled = ScaleImage(image, 2);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->w, 4);
    ASSERT_EQ(scaled->h, 2);
    for (int y = 0; y < 2; ++y) {
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch);
        EXPECT_EQ(row[0], 0x1234);
        EXPECT_EQ(row[1], 0x1234);
        EXPECT_EQ(row[2], 0xABCD);
        EXPECT_EQ(row[3], 0xABCD);
    }
    EXPECT_EQ(pixels[1], 0xABCD);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(image);
}
}
