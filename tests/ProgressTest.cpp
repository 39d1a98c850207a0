// The progress file: its table, encoding, and how damaged or foreign files reset progress.
#include "Harness.h"

#include "app/Globals.h"
#include "packs/Packs.h"
#include "packs/Progress.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {
// Checks how the unlocked level is encoded, stored and read back, both on bare records and through
// the global state. The codec tests call EncodeProgress and DecodeProgress directly, while the
// fixture tests go through SaveProgress and LoadProgress, which take the pack and its level count
// from CurrentPackDir and LevelCount and pass the level in UnlockedLevel. A test therefore sets
// the pack before it saves or loads, and compares the file named after the pack's folder. The
// fixture starts with a pack of 50 levels and puts the globals back afterwards.
class ProgressTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        UsePack("My_Pack", 50);
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so values left here would reach whatever test runs
        // next in the same process.
        CurrentPackDir[0] = '\0';
        CurrentPackName[0] = '\0';
        LevelCount = 0;
        UnlockedLevel = 1;
        GameDirTest::TearDown();
    }
    // Sets only the two globals; no pack folder is made on disk. LevelCount is thus whatever the
    // test claims, which lets one file be read as if its pack had grown or shrunk.
    static void UsePack(const char* dir, int levels)
    {
        CopyText(CurrentPackDir, PackNameSize, dir);
        LevelCount = levels;
    }
    static int SaveAndLoad(int level)
    {
        UnlockedLevel = level;
        SaveProgress();
        // No level is -1, so the value returned must have been set by LoadProgress and cannot be
        // the one just saved.
        UnlockedLevel = -1;
        LoadProgress();
        return UnlockedLevel;
    }
};
}

// The runs overlap: a table of 10 bytes would have 7 of them. Equal runs collapse in the set, so a
// repeated run makes the count smaller.
TEST(ProgressTableRuns, EveryFourByteRunIsUnique)
{
    std::set<std::string> runs;
    for (int p = 0; p + 4 <= ProgressTableSize; ++p)
        runs.insert(std::string(reinterpret_cast<const char*>(&ProgressTable[p]), 4));
    EXPECT_EQ(runs.size(), static_cast<size_t>(MaxProgressLevel));
}

TEST(ProgressCodec, RoundTripsEveryLevelForSeveralPacks)
{
    const char* packs[] = {"A", "My_Pack", "ExactlyTwentyChars20"};
    for (const char* pack : packs) {
        for (int level = 1; level <= MaxProgressLevel; ++level) {
            unsigned char record[ProgressFileSize];
            ASSERT_TRUE(EncodeProgress(pack, level, record));
            ASSERT_EQ(DecodeProgress(pack, record), level) << pack;
        }
    }
    unsigned char record[ProgressFileSize];
    // Levels run from 1 to MaxProgressLevel, and the encoder reports failure just outside either
    // end.
    EXPECT_FALSE(EncodeProgress("My_Pack", 0, record));
    EXPECT_FALSE(EncodeProgress("My_Pack", MaxProgressLevel + 1, record));
    EXPECT_FALSE(EncodeProgress("", 1, record));
}

// Flips the lowest bit, the highest bit and then all bits of each byte in turn. A decoder result
// of 0 means the record was rejected, as valid levels start at 1.
TEST(ProgressCodec, AnySingleByteChangeIsRejected)
{
    unsigned char record[ProgressFileSize];
    ASSERT_TRUE(EncodeProgress("My_Pack", 7, record));
    const unsigned char changes[] = {0x01, 0x80, 0xFF};
    for (int i = 0; i < ProgressFileSize; ++i) {
        for (unsigned char change : changes) {
            unsigned char damaged[ProgressFileSize];
            // Starts again from the intact record, so that exactly one byte differs in each trial.
            memcpy(damaged, record, sizeof damaged);
            damaged[i] ^= change;
            EXPECT_EQ(DecodeProgress("My_Pack", damaged), 0) << "byte " << i;
        }
    }
}

TEST_F(ProgressTest, SolvingLevelsRaisesTheStoredLevel)
{
    UsePack("Trio", 3);
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, 1);
    EXPECT_EQ(SaveAndLoad(2), 2);
    EXPECT_EQ(SaveAndLoad(3), 3);
    EXPECT_EQ(fs::file_size("Trio.dat"), static_cast<uintmax_t>(ProgressFileSize));
}

TEST_F(ProgressTest, ASaveNeverLowersTheLevelTheFileHolds)
{
    struct Case {
        const char* Name;
        int Stored;   // the level written first, 0 for junk in the file
        int Levels;   // the pack's levels when saving
        int Saving;
        int Expected;  // the level the file holds afterwards, and UnlockedLevel
    };
    const Case cases[] = {
        // A second game in the folder, started before the first one got to level 7.
        {"the file is further", 7, 50, 3, 7},
        {"the file is behind", 3, 50, 7, 7},
        {"the same level", 4, 50, 4, 4},
        // LoadProgress reads such a file as level 1, so it must not hold the pack back.
        {"the file is beyond the pack's levels", 9, 6, 4, 4},
        {"junk in the file", 0, 50, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UsePack("My_Pack", 50);
        // A save keeps a higher stored level, so the 7 left by the first case would stop the
        // second from storing its 3.
        fs::remove("My_Pack.dat");
        if (c.Stored) {
            UnlockedLevel = c.Stored;
            SaveProgress();
        } else {
            // The junk has the right length, so it has to be rejected for its contents and not for
            // its size.
            WriteTextFile("My_Pack.dat", std::string(ProgressFileSize, 'x'));
        }
        const std::string before = ReadTextFile("My_Pack.dat");
        UsePack("My_Pack", c.Levels);
        UnlockedLevel = c.Saving;
        SaveProgress();
        EXPECT_EQ(UnlockedLevel, c.Expected);
        if (c.Expected > c.Saving) {
            // Comparing bytes is stricter than comparing levels: a second save of the same level
            // writes different bytes, so even a rewrite with level 7 would show up here.
            EXPECT_EQ(ReadTextFile("My_Pack.dat"), before) << "the file is left alone";
        }
        // Reads back with 50 levels again. With only 6, a leftover level 9 would load as 1; with
        // 50 it would load as 9 and show that the 4 was not written.
        UsePack("My_Pack", 50);
        LoadProgress();
        EXPECT_EQ(UnlockedLevel, c.Expected);
    }
}

// Pack and level fix the four key bytes, so the difference between the two files has to come from
// the bytes around them.
TEST_F(ProgressTest, TwoSavesDifferButDecodeAlike)
{
    UnlockedLevel = 12;
    SaveProgress();
    std::string first = ReadTextFile("My_Pack.dat");
    SaveProgress();
    std::string second = ReadTextFile("My_Pack.dat");
    EXPECT_NE(first, second);
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, 12);
}

TEST_F(ProgressTest, DamagedForeignOrOutgrownFilesResetToLevel1)
{
    UnlockedLevel = 9;
    SaveProgress();
    std::string good = ReadTextFile("My_Pack.dat");
    // The cases below index byte 40 and cut off the last byte, so a file of another size must end
    // the test here.
    ASSERT_EQ(good.size(), static_cast<size_t>(ProgressFileSize));

    struct Case {
        const char* Name;
        std::string Contents;
        const char* PackDir;
        int Levels;
        int Expected;
    };
    std::string flipped = good;
    // Byte 40 is neither a key byte nor part of the stored check, so only the sum over the first
    // 64 bytes can reveal the change.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    const Case cases[] = {
        {"intact", good, "My_Pack", 50, 9},
        {"exactly enough levels", good, "My_Pack", 9, 9},
        {"pack lost levels", good, "My_Pack", 8, 1},
        {"short", good.substr(0, ProgressFileSize - 1), "My_Pack", 50, 1},
        {"empty", "", "My_Pack", 50, 1},
        {"one byte changed", flipped, "My_Pack", 50, 1},
        {"renamed for another pack", good, "Other_Pack", 50, 1},
        {"renamed for a similar pack", good, "My_Pach", 50, 1},
        {"trailing bytes ignored", good + "junk", "My_Pack", 50, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UsePack(c.PackDir, c.Levels);
        // The same bytes are stored under the name of the pack being tested, which is how a file
        // renamed for another pack would look.
        WriteTextFile(std::string(c.PackDir) + ".dat", c.Contents);
        UnlockedLevel = -1;
        LoadProgress();
        EXPECT_EQ(UnlockedLevel, c.Expected);
    }
}

TEST_F(ProgressTest, LevelsWithoutAKeyAndMissingPacksWriteNothing)
{
    const int levels[] = {0, -3, MaxProgressLevel + 1, 5000};
    for (int level : levels) {
        UnlockedLevel = level;
        SaveProgress();
        EXPECT_FALSE(fs::exists("My_Pack.dat")) << level;
    }
    EXPECT_EQ(SaveAndLoad(MaxProgressLevel), 1);  // saved, but the pack has only 50 levels
    // With 2000 levels in the pack the stored level is no longer out of reach, which proves that
    // the save above did write it.
    UsePack("My_Pack", 2000);
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, MaxProgressLevel);

    std::string before = ReadTextFile("My_Pack.dat");
    // A level out of range must not disturb a file that already exists, just as it creates none
    // above.
    UnlockedLevel = MaxProgressLevel + 1;
    SaveProgress();
    EXPECT_EQ(ReadTextFile("My_Pack.dat"), before);

    UsePack("", 10);
    UnlockedLevel = 4;
    SaveProgress();
    EXPECT_FALSE(fs::exists(".dat"));
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, 1);
}

// Worked out by hand for the pack "Ab" and level 2: the table bytes 239 219 23 2, each XORed with
// 'b' (0x62), then 'A' into the first and 'b' into the second, give (CC DB 75 60); mixed, the key
// is K0 = CC^75 = B9, K1 = CC^DB^75 = 62, K2 = 75^60 = 15, K3 = 75. With zero filler the sum is
// 0x1A5, and 0x1A5 ^ 0xA7 = 0x102 is stored low byte first.
TEST(ProgressCodec, AKnownRecordWorkedOutByHand)
{
    // Zero filler leaves only the key bytes in the sum: B9 + 62 + 15 + 75 = 1A5 in hex.
    unsigned char known[ProgressFileSize] = {};
    known[15] = 0xB9;
    known[31] = 0x62;
    known[47] = 0x15;
    known[63] = 0x75;
    known[64] = 0x02;
    known[65] = 0x01;
    EXPECT_EQ(DecodeProgress("Ab", known), 2);

    unsigned char encoded[ProgressFileSize];
    ASSERT_TRUE(EncodeProgress("Ab", 2, encoded));
    // Only the key bytes are compared with the hand-made record, since the encoder's filler need
    // not be zero. The sum is then recomputed from the actual bytes.
    const int keyPlaces[] = {15, 31, 47, 63};
    for (int place : keyPlaces)
        EXPECT_EQ(encoded[place], known[place]) << "key byte at " << place;
    unsigned sum = 0;
    for (int i = 0; i < 64; ++i)
        sum += encoded[i];
    // Builds the number low byte first whatever the host's byte order; 02 01 00 00 gives 0x102.
    // The cast keeps a top byte of 0x80 or more from overflowing a signed int.
    const unsigned check = encoded[64] | encoded[65] << 8 | encoded[66] << 16 | static_cast<unsigned>(encoded[67]) << 24;
    EXPECT_EQ(check, sum ^ 0xA7u);
}

// Progress for such a pack would land in settings.dat, so saving must leave that file alone and
// loading must give level 1.
TEST_F(ProgressTest, APackNamedLikeTheSettingsKeepsNoProgress)
{
    const std::string settings = "Volume=64\nStartScreenX=0\nStartScreenY=0\nSkin=\n";
    const char* dirs[] = {"settings", "Settings"};
    for (const char* dir : dirs) {
        SCOPED_TRACE(dir);
        WriteTextFile("settings.dat", settings);
        UsePack(dir, 10);
        EXPECT_EQ(SaveAndLoad(4), 1);
        EXPECT_EQ(ReadTextFile("settings.dat"), settings);
    }
    // Where file names are case-sensitive, Settings.dat would be a separate file that the
    // comparison above cannot notice.
    EXPECT_FALSE(fs::exists("Settings.dat"));
    // Every other name keeps its progress file as before.
    UsePack("settings_2", 10);
    EXPECT_EQ(SaveAndLoad(4), 4);
    EXPECT_TRUE(fs::exists("settings_2.dat"));
}
