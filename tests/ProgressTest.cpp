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
class ProgressTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        UsePack("My_Pack", 50);
    }
    void TearDown() override
    {
        CurrentPackDir[0] = '\0';
        CurrentPackName[0] = '\0';
        LevelCount = 0;
        UnlockedLevel = 1;
        GameDirTest::TearDown();
    }
    static void UsePack(const char* dir, int levels)
    {
        CopyText(CurrentPackDir, PackNameSize, dir);
        LevelCount = levels;
    }
    static int SaveAndLoad(int level)
    {
        UnlockedLevel = level;
        SaveProgress();
        UnlockedLevel = -1;
        LoadProgress();
        return UnlockedLevel;
    }
};
}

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
    EXPECT_FALSE(EncodeProgress("My_Pack", 0, record));
    EXPECT_FALSE(EncodeProgress("My_Pack", MaxProgressLevel + 1, record));
    EXPECT_FALSE(EncodeProgress("", 1, record));
}

TEST(ProgressCodec, AnySingleByteChangeIsRejected)
{
    unsigned char record[ProgressFileSize];
    ASSERT_TRUE(EncodeProgress("My_Pack", 7, record));
    const unsigned char changes[] = {0x01, 0x80, 0xFF};
    for (int i = 0; i < ProgressFileSize; ++i) {
        for (unsigned char change : changes) {
            unsigned char damaged[ProgressFileSize];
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
    ASSERT_EQ(good.size(), static_cast<size_t>(ProgressFileSize));

    struct Case {
        const char* Name;
        std::string Contents;
        const char* PackDir;
        int Levels;
        int Expected;
    };
    std::string flipped = good;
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
    UsePack("My_Pack", 2000);
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, MaxProgressLevel);

    std::string before = ReadTextFile("My_Pack.dat");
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
