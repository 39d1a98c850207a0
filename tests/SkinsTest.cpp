// Skins: listing, stepping between them, image fallback to ./graphics and the colours file.
#include "FifoGuard.h"
#include "Harness.h"

#include "app/Globals.h"
#include "ui/Skins.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {
// Tests how skins are found, cycled and loaded, with the default graphics and colours standing in
// for whatever a skin lacks or gets wrong. Tests lay out folders under skins, start the game to
// fill Images with the defaults, take snapshots of those, then load a skin and compare slot by
// slot. The snapshots must be taken before the skin is loaded, because loading replaces the same
// global slots. Colours are compared through the globals that LoadSkinColors fills. Hand-made PNGs
// supply pictures of exact sizes, up to one far too large to hold in memory.
class SkinsTest : public GameDirTest {};

// The text colour has three parts because its alpha is not compared; the two box colours include
// theirs.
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

// Compares element by element, since plain arrays have no useful ==. The name tells which case of
// a table failed.
void ExpectColours(const SColours& expected, const char* name)
{
    const SColours actual = CurrentColours();
    EXPECT_TRUE(std::equal(expected.Text, expected.Text + 3, actual.Text)) << name;
    EXPECT_TRUE(std::equal(expected.Box, expected.Box + 4, actual.Box)) << name;
    EXPECT_TRUE(std::equal(expected.Border, expected.Border + 4, actual.Border)) << name;
}

// The colours expected when no usable file exists. They also fill in for single sections, so a
// file with only a good text section still gets the box and border values from here.
const SColours Defaults = {{104, 124, 107}, {204, 224, 207, 255}, {145, 166, 166, 255}};

// Numbers are kept to their low 8 bits: 300 becomes 300 - 256 = 44, while -1 and 511 both become
// 255. A broken section ends the reading, so the border section after a bad box section is not
// used although it is well formed itself.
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
        // Removes the file of the case before, so that a case with null text really runs without
        // one.
        fs::remove("colors.txt");
        if (c.Text)
            WriteTextFile("colors.txt", c.Text);
        // No case expects these values, so a colour the loader fails to set shows up instead of
        // passing as a default left from earlier.
        TextColor = {1, 1, 1, 0};
        MenuBoxColor = {1, 1, 1, 1};
        MenuBoxBorderColor = {1, 1, 1, 1};
        LoadSkinColors("./colors.txt");
        ExpectColours(c.Expected, c.Name);
    }
}

TEST_F(SkinsTest, OnlyVisibleDirectoriesAreSkinsAndTheCycleRunsBothWays)
{
    // Clears the skins already in the game folder, so that the count below depends only on what is
    // made here.
    fs::remove_all("skins");
    fs::create_directories("skins/Alpha");
    fs::create_directories("skins/Beta");
    fs::create_directories("skins/.hidden");
    WriteTextFile("skins/plain", "not a skin");
    WriteTextFile("skins/Alpha/colors.txt", "[TextColor]\nR=1\nG=2\nB=3\n");
    StartGame();
    ASSERT_EQ(SkinCount, 2);
    EXPECT_EQ(SkinIndex, -1);
    // Compared as a set because the order of a directory listing is not fixed. The cycle below
    // then uses whatever order the scan found.
    const std::set<std::string> names = {SkinNames[0], SkinNames[1]};
    EXPECT_EQ(names, (std::set<std::string> {"Alpha", "Beta"}));
    const std::string first = SkinNames[0], second = SkinNames[1];

    // The default look, with an empty name and index -1, is one stop in the cycle between the last
    // skin and the first.
    const std::vector<std::string> forward = {first, second, "", first};
    for (const std::string& expected : forward) {
        ChangeSkinForward();
        EXPECT_EQ(SkinName, expected);
        // Only Alpha has a colours file. Red must return to 104 on the other stops, so colours of
        // the skin before may not linger.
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

TEST_F(SkinsTest, OnlyTheFirst100SkinDirectoriesInListingOrderAreKept)
{
    fs::remove_all("skins");
    for (int i = 0; i < MaxSkins + 1; ++i)
        fs::create_directories("skins/S" + std::to_string(i));
    // Takes the order from the file system itself, as the folder left out is the last one listed
    // and not the last by name. The folder must not change between this listing and the scan.
    std::vector<std::string> listed;
    for (const fs::directory_entry& entry : fs::directory_iterator("skins"))
        listed.push_back(entry.path().filename().string());
    ScanSkins();
    ASSERT_EQ(SkinCount, MaxSkins);
    for (int i = 0; i < MaxSkins; ++i)
        EXPECT_EQ(SkinNames[i], listed[static_cast<size_t>(i)]) << i;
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
    // An empty vector stands for an empty slot and cannot equal a real picture, which has at least
    // the four size bytes.
    if (!image)
        return {};
    // The size goes in low byte first, so a width of 320 is stored as 64, 1. Without it, pictures
    // of different shapes but equal pixel bytes would compare equal.
    std::vector<Uint8> bytes = {static_cast<Uint8>(image->w), static_cast<Uint8>(image->w >> 8),
        static_cast<Uint8>(image->h), static_cast<Uint8>(image->h >> 8)};
    SDL_LockSurface(image);
    // Copies only the bytes that hold pixels. The pitch may be larger, and the padding at the end
    // of a row could differ between two equal pictures.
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
    // A valid picture that is plainly not the player, so the test can tell the skin's file from
    // the default.
    fs::copy_file("graphics/box.png", "skins/Boxy/player.png");
    StartGame();
    std::vector<std::vector<Uint8>> defaults;
    for (SDL_Surface* image : Images) {
        ASSERT_NE(image, nullptr);
        defaults.push_back(Snapshot(image));
    }
    for (int slot = 0; slot < ImageCount; ++slot)
        EXPECT_EQ((Images[slot]->flags & SDL_SRCCOLORKEY) != 0, ImageFiles[slot].Keyed) << ImageFiles[slot].Name;

    // If the two defaults looked the same, the comparison below could not show which file filled
    // the player slot.
    ASSERT_NE(defaults[ImagePlayer], defaults[ImageBox]);
    CopyText(SkinName, sizeof SkinName, "Boxy");
    LoadSkin();
    for (int slot = 0; slot < ImageCount; ++slot) {
        const auto& expected = slot == ImagePlayer ? defaults[ImageBox] : defaults[slot];
        EXPECT_TRUE(Snapshot(Images[slot]) == expected) << ImageFiles[slot].Name;
    }
    ExpectColours(Defaults, "skin without colors.txt");
}

// Results are in slot order, so an entry can be looked up with an ImageSlot.
std::vector<std::vector<Uint8>> SnapshotAll()
{
    std::vector<std::vector<Uint8>> slots;
    for (SDL_Surface* image : Images)
        slots.push_back(Snapshot(image));
    return slots;
}

// Loads a skin by folder name without stepping through the scanned list. SkinIndex is not set
// here, so tests of the cycle use the Change functions instead.
void LoadSkinNamed(const char* name)
{
    CopyText(SkinName, sizeof SkinName, name);
    LoadSkin();
}

TEST_F(SkinsTest, PicturesThatDoNotDecodeComeFromTheDefaultGraphics)
{
    ASSERT_TRUE(fs::exists("graphics/door.png"));
    fs::create_directories("skins/Broken");
    WriteTextFile("skins/Broken/player.png", "this is no picture");
    const std::string box = ReadTextFile("graphics/box.png");
    // Keeps the first three fifths of a good PNG, so it begins correctly and fails only when the
    // data runs out.
    WriteTextFile("skins/Broken/box.png", box.substr(0, box.size() * 3 / 5));
    fs::create_directories("skins/Broken/floor.png"); // a directory where a picture belongs
    // Pictures of other formats under a PNG's name: skins are decoded as PNG only, so that no
    // other decoder of the image library ever sees a skin's bytes.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
        ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    WriteTextFile("skins/Broken/background.png", std::string(reinterpret_cast<const char*>(gif), sizeof gif));
    WriteTextFile("skins/Broken/empty.png",
        "/* XPM */\nstatic char* e[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n");
    StartGame();
    // Taken while the door picture still exists. It is removed next, so the door slot has no
    // source left and has to end up null, while the other slots fall back.
    const auto defaults = SnapshotAll();
    fs::remove("graphics/door.png"); // neither in the skin nor in the default graphics
    LoadSkinNamed("Broken");
    for (int slot = 0; slot < ImageCount; ++slot) {
        if (slot == ImageDoor)
            EXPECT_EQ(Images[slot], nullptr);
        else
            EXPECT_TRUE(Snapshot(Images[slot]) == defaults[slot]) << ImageFiles[slot].Name;
    }
}

TEST_F(SkinsTest, FifosInASkinLoadAsMissingFilesWithoutWaiting)
{
    fs::create_directories("skins/Piped");
    StartGame();
    const auto defaults = SnapshotAll();
    // Opening a FIFO for reading normally waits for a writer. The guard frees a reader that gets
    // stuck, so a loader that waits shows up as a failed check and does not hang the test run.
    CFifoGuard fifos({"skins/Piped/player.png", "skins/Piped/colors.txt"});
    LoadSkinNamed("Piped");
    EXPECT_FALSE(fifos.Rescued()) << "the skin loader waited on a FIFO";
    EXPECT_TRUE(SnapshotAll() == defaults);
    ExpectColours(Defaults, "FIFO as colors.txt");
}

// A PNG of one black colour, made by hand so that even a huge one is small on disk: 1-bit grey
// rows of zero bytes, compressed as runs of the longest back-reference (8000 x 8000 take 50 KB).
class CBlankPng {
public:
    // A row takes one filter byte and its pixels at 8 to a byte, rounded up: width 33 needs 1 + 5
    // = 6 bytes, width 8000 needs 1001. The explicit length of 5 keeps the zero bytes at the end
    // of the header.
    static void Write(const std::string& path, unsigned long width, unsigned long height)
    {
        std::string ihdr = BigEndian(width) + BigEndian(height) + std::string("\x01\x00\x00\x00\x00", 5);
        std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", ihdr)
            + Chunk("IDAT", DeflateZeros(height * (1 + (width + 7) / 8))) + Chunk("IEND", "");
        std::ofstream(path, std::ios::binary) << png;
    }

private:
    // PNG and zlib store numbers highest byte first, so 258 becomes 00 00 01 02. Only the low 32
    // bits are used.
    static std::string BigEndian(unsigned long value)
    {
        return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
    }

    // The length counts the data alone, while the CRC covers the type as well. Mixing these up
    // would make the decoder reject the chunk.
    static std::string Chunk(const std::string& type, const std::string& data)
    {
        unsigned long crc = 0xFFFFFFFFul;
        for (unsigned char byte : type + data) {
            crc ^= byte;
            // The subtraction gives a mask of all ones when the low bit is set and zero otherwise,
            // so the polynomial is applied only for set bits.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320ul & (0ul - (crc & 1ul)));
        }
        return BigEndian(data.size()) + type + data + BigEndian(crc ^ 0xFFFFFFFFul);
    }

    // A zlib stream of count zero bytes in one block of the fixed codes: a literal zero, then
    // copies of 258 bytes from one back, then literals for the rest.
    static std::string DeflateZeros(unsigned long count)
    {
        std::string out = "\x78\x01";
        unsigned pending = 0;
        int used = 0;
        // Packs bits into bytes from the lowest bit up, as deflate requires for plain fields. An
        // unfinished byte stays in pending between calls.
        auto bits = [&](unsigned value, int n) {
            for (int i = 0; i < n; ++i) {
                pending |= ((value >> i) & 1u) << used;
                if (++used == 8) {
                    out += static_cast<char>(pending);
                    pending = 0;
                    used = 0;
                }
            }
        };
        // Huffman codes go in highest bit first, opposite to plain fields, so they are sent one
        // bit at a time from the top.
        auto code = [&](unsigned value, int n) {
            for (int i = n - 1; i >= 0; --i)
                bits(value >> i, 1);
        };
        bits(1, 1); // the last block
        bits(1, 2); // fixed codes
        // The first zero is written as a literal because a copy needs an earlier byte to copy
        // from. Count must be at least 1, or this would wrap around.
        unsigned long left = count - 1;
        code(0x30, 8); // literal 0
        // A copy costs 13 bits for 258 bytes. For 8000 x 8000 there are 8008000 bytes, so 31038
        // copies take about 50 KB and 195 literals follow.
        for (; left >= 258; left -= 258) {
            code(0xC5, 8); // length 258
            code(0, 5);    // distance 1
        }
        for (; left > 0; --left)
            code(0x30, 8);
        code(0, 7); // end of block
        // The last byte is padded with zero bits, because the checksum after it starts on a byte
        // boundary.
        if (used)
            out += static_cast<char>(pending);
        // The Adler-32 checksum of zeros needs no loop: its low half stays 1 and its high half
        // grows by 1 per byte, modulo 65521. For 70000 bytes the high half is 4479.
        return out + BigEndian(((count % 65521) << 16) | 1);
    }
};

// For each slot one picture sits exactly on the limit and another is one pixel over it in a single
// direction. For the box, 32 x 32 is taken and 33 x 16 refused, although the second has fewer
// pixels.
TEST_F(SkinsTest, PicturesFarLargerThanTheirSlotComeFromTheDefaultGraphics)
{
    struct Case {
        ImageSlot Slot;
        int FitWidth, FitHeight;       // twice the drawn size at most: taken
        int LargeWidth, LargeHeight;   // beyond that one way: refused
    } cases[] = {
        {ImageBox, 32, 32, 33, 16},
        {ImageDoor, 8, 32, 16, 33},
        {ImagePlayer, 512, 32, 513, 16},
        {ImageLayer2, 1600, 480, 1601, 240},
        {ImageBackground, 640, 480, 320, 481},
        {ImageIntro1, 640, 240, 641, 240},
    };
    fs::create_directories("skins/Fits");
    fs::create_directories("skins/Large");
    for (const Case& c : cases) {
        const std::string name = ImageFiles[c.Slot].Name;
        CBlankPng::Write("skins/Fits/" + name, c.FitWidth, c.FitHeight);
        CBlankPng::Write("skins/Large/" + name, c.LargeWidth, c.LargeHeight);
    }
    StartGame();
    const auto defaults = SnapshotAll();
    LoadSkinNamed("Fits");
    for (const Case& c : cases) {
        ASSERT_NE(Images[c.Slot], nullptr) << ImageFiles[c.Slot].Name;
        // The slot keeps the size of the file, so an accepted picture is not scaled down while
        // loading.
        EXPECT_EQ(Images[c.Slot]->w, c.FitWidth) << ImageFiles[c.Slot].Name;
        EXPECT_EQ(Images[c.Slot]->h, c.FitHeight) << ImageFiles[c.Slot].Name;
    }
    // The slots still hold the pictures from Fits, so matching the defaults also proves that a
    // refused picture does not leave the old skin's one in place.
    LoadSkinNamed("Large");
    for (const Case& c : cases)
        EXPECT_TRUE(Snapshot(Images[c.Slot]) == defaults[c.Slot]) << ImageFiles[c.Slot].Name;
}

// This is the highest memory use of the process so far, in kilobytes on Linux. It does not fall
// when memory is freed, so even a buffer held briefly can raise it.
long PeakKilobytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(SkinsTest, AHugePictureIsRefusedBeforeItsPixelsAreHeld)
{
    fs::create_directories("skins/Huge");
    CBlankPng::Write("skins/Huge/player.png", 8000, 8000);
    // The file itself must be small, so that reading it cannot account for the growth measured
    // below.
    ASSERT_LT(fs::file_size("skins/Huge/player.png"), 100000u);
    StartGame();
    const auto defaults = SnapshotAll();
    // Measured after the start and the snapshots, so their memory does not count towards the limit
    // of 16 MB.
    const long before = PeakKilobytes();
    LoadSkinNamed("Huge");
    // Decoded, the picture alone would take 64 MB.
    EXPECT_LT(PeakKilobytes() - before, 16 * 1024);
    EXPECT_TRUE(Snapshot(Images[ImagePlayer]) == defaults[ImagePlayer]);
}

TEST_F(SkinsTest, ScaleImageRepeatsEachPixel)
{
    StartGame();
    // A 16-bit surface with 5, 6 and 5 bits for red, green and blue, so a pixel is one Uint16 and
    // can be compared as a number.
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    Uint16* pixels = static_cast<Uint16*>(image->pixels);
    pixels[0] = 0x1234;
    pixels[1] = 0xABCD;
    SDL_Surface* scaled = ScaleImage(image, 2);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->w, 4);
    ASSERT_EQ(scaled->h, 2);
    for (int y = 0; y < 2; ++y) {
        // The pitch counts bytes, so the row is found through a byte pointer before the cast to
        // 16-bit pixels.
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch);
        EXPECT_EQ(row[0], 0x1234);
        EXPECT_EQ(row[1], 0x1234);
        EXPECT_EQ(row[2], 0xABCD);
        EXPECT_EQ(row[3], 0xABCD);
    }
    // Scaling must leave the source as it was. The result is a separate surface, and both are
    // freed here.
    EXPECT_EQ(pixels[1], 0xABCD);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(image);
}
}
