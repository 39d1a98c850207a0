// The par each shipped pack carries, and the best counts the game keeps beside the progress file.
#include "Harness.h"
#include "LevelText.h"

#include "app/Globals.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "screens/PackScreens.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// Selects a pack for the code under test by writing one string into both globals, cut to
// PackNameSize and always terminated. The levels are counted last, once the names are set; tests
// that read LevelCount call this first.
void UsePack(const char* dir)
{
    snprintf(CurrentPackDir, PackNameSize, "%s", dir);
    snprintf(CurrentPackName, PackNameSize, "%s", dir);
    CountLevels();
}

// Feeds a text to the reader through a memory stream. The stream reads the string's own buffer, so
// the text has to outlive it. Mode "r" never writes there, which is what makes the const_cast
// acceptable.
int ParOfText(const std::string& text, int level, unsigned digest)
{
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    int par = ReadParFrom(file, level, digest);
    fclose(file);
    return par;
}
}

TEST_F(GameDirTest, EveryShippedLevelHasItsRecordingsLengthAsPar)
{
    int checked = 0;
    for (const fs::path map : ShippedLevelMaps()) {
        SLevelText level;
        std::string error;
        // A map that does not parse ends the test here, since its Solution would say nothing about
        // the par.
        ASSERT_TRUE(ParseLevelText(ReadTextFile(map.string()), level, error)) << map << ": " << error;
        UsePack(map.parent_path().filename().c_str());
        // The stem's first five characters are dropped: "level12.lev" has the stem "level12",
        // which leaves "12" and gives 12. A name without digits there makes stoi throw.
        const int number = std::stoi(map.stem().string().substr(5));
        // The par is the number of actions in the recording stored with the level, so a new
        // recording of another length needs a new par entry.
        EXPECT_EQ(LevelPar(number), static_cast<int>(level.Solution.size())) << map;
        ++checked;
    }
    // Without this the test would also pass if the search found no maps and the loop never ran.
    EXPECT_GT(checked, 40);
}

TEST_F(GameDirTest, AChangedOrUnlistedLevelAndAPackWithoutParShowNone)
{
    UsePack("Green_Hills");
    // Both pars are read before anything is changed and must be above 0, so that a later 0 shows a
    // lost par and par2 can serve as the reference for the untouched level.
    const int par1 = LevelPar(1), par2 = LevelPar(2);
    ASSERT_GT(par1, 0);
    ASSERT_GT(par2, 0);
    // A level edited in the editor: one byte more, and its par is gone while the others stay.
    std::string bytes = ReadTextFile("levelpacks/Green_Hills/level1.lev");
    WriteTextFile("levelpacks/Green_Hills/level1.lev", bytes + std::string("\x01\x02\x03", 3));
    EXPECT_EQ(LevelPar(1), 0);
    EXPECT_EQ(LevelPar(2), par2);
    // Level 2 under level 3's number (a deletion renumbered it) shows level 2's par no more.
    fs::copy_file("levelpacks/Green_Hills/level2.lev", "levelpacks/Green_Hills/level3.lev",
        fs::copy_options::overwrite_existing);
    EXPECT_EQ(LevelPar(3), 0);
    EXPECT_EQ(LevelPar(0), 0);
    // Level numbers run from 1 to LevelCount; 0 and LevelCount + 1 are the nearest numbers outside
    // and have no par.
    EXPECT_EQ(LevelPar(LevelCount + 1), 0);
    fs::remove("levelpacks/Green_Hills/par.dat");
    EXPECT_EQ(LevelPar(2), 0);
    // A directory takes the file's name. On Linux a stream can be opened on a directory for
    // reading and only the reads fail, so this is a different failure from the missing file above.
    fs::create_directory("levelpacks/Green_Hills/par.dat");
    EXPECT_EQ(LevelPar(2), 0);
}

TEST(ParReader, TakesOnlyWellFormedLinesOfTheLevelWithItsDigest)
{
    struct Case {
        const char* Name;
        const char* Text;
        int Par;
    };
    // A line is a level, a length and a hexadecimal digest, and all the cases ask for level 2 with
    // digest abcd. A line with the wrong digest does not end the search: after "2 30 00000001" the
    // next line still gives 21. 10000abcd must be refused, not cut to 32 bits, because the cut
    // value would match.
    const Case cases[] = {
        {"the level's line", "1 10 0000abcd\n2 21 0000abcd\n", 21},
        {"no line for the level", "1 10 0000abcd\n3 21 0000abcd\n", 0},
        {"another digest", "2 21 0000abce\n", 0},
        {"a later line with the digest", "2 30 00000001\n2 21 abcd\n", 21},
        {"no end of line at the end", "2 21 abcd", 21},
        {"carriage returns", "2 21 abcd\r\n", 21},
        {"a negative length", "2 -21 abcd\n", 0},
        {"a length past the count's bound", "2 100000 abcd\n", 0},
        {"a zero length", "2 0 abcd\n", 0},
        {"a digest past 32 bits", "2 21 10000abcd\n", 0},
        {"something after the digest", "2 21 abcd x\n", 0},
        {"a huge level number", "99999999999999999999 21 abcd\n", 0},
        {"a line cut short", "2 21\n", 0},
        {"binary noise", "\x02\xff 2 21 abcd\n", 0},
        {"empty", "", 0},
    };
    for (const Case& item : cases)
        EXPECT_EQ(ParOfText(item.Text, 2, 0xabcd), item.Par) << item.Name;
}

TEST_F(GameDirTest, BestCountsAreKeptPerPackAndNeverRaised)
{
    UsePack("Green_Hills");
    // Loading a pack that has no file yet gives 0 for a level and must not create the file; the
    // first recorded count does that.
    LoadBestCounts();
    EXPECT_EQ(BestCount(3), 0);
    EXPECT_FALSE(fs::exists("Green_Hills.best"));
    RecordBestCount(3, 40);
    RecordBestCount(5, 12);
    // The file is written as soon as a count is recorded, one "level count" line each in order of
    // level.
    EXPECT_EQ(ReadTextFile("Green_Hills.best"), "3 40\n5 12\n");
    RecordBestCount(3, 50);  // a worse game keeps the best
    RecordBestCount(3, 31);
    EXPECT_EQ(ReadTextFile("Green_Hills.best"), "3 31\n5 12\n");
    // A second game in the folder has since done better on level 5 and solved level 7.
    WriteTextFile("Green_Hills.best", "3 31\n5 9\n7 20\n");
    // The game still remembers 12 for level 5 and nothing for level 7. Recording 35 is no gain on
    // level 3, yet the call takes in the file's lower 9 and its new 20, and BestCount answers with
    // them afterwards.
    RecordBestCount(3, 35);
    EXPECT_EQ(ReadTextFile("Green_Hills.best"), "3 31\n5 9\n7 20\n");
    EXPECT_EQ(BestCount(5), 9);
    EXPECT_EQ(BestCount(7), 20);
    // Counts outside the bounds are kept nowhere; nor in a pack the file path cannot name.
    RecordBestCount(MaxCountedLevel + 1, 5);
    // A count must lie in 1 to MaxActionCount; these two are the nearest values outside.
    RecordBestCount(4, 0);
    RecordBestCount(4, MaxActionCount + 1);
    EXPECT_EQ(ReadTextFile("Green_Hills.best"), "3 31\n5 9\n7 20\n");
    // Another pack has counts of its own.
    UsePack("Stone_Towers");
    // Loading after the switch replaces the counts in memory. If the 31 of the other pack stayed,
    // the 60 recorded below would be dropped as worse.
    LoadBestCounts();
    EXPECT_EQ(BestCount(3), 0);
    RecordBestCount(3, 60);
    EXPECT_EQ(ReadTextFile("Stone_Towers.best"), "3 60\n");
    EXPECT_EQ(ReadTextFile("Green_Hills.best"), "3 31\n5 9\n7 20\n");
    UsePack("Green_Hills");
    LoadBestCounts();
    EXPECT_EQ(BestCount(3), 31);
    // Deleting the pack deletes its best counts, and only its own.
    DeleteLevelPack();
    EXPECT_FALSE(fs::exists("Green_Hills.best"));
    EXPECT_TRUE(fs::exists("Stone_Towers.best"));
    EXPECT_FALSE(fs::exists("levelpacks/Green_Hills"));
}

TEST(BestCountsReader, PassesOverLinesOutOfBoundsAndKeepsTheLowerOfTwo)
{
    // Level 7 comes as 12, 10 and 11 and ends at 10, so neither the first nor the last line wins.
    // "5 8 9" has a field too many and "6" one too few. The last line has no line end and still
    // counts.
    const std::string text = "1 5\n2 -4\n3 0\n4 100000\n1002 7\n0 7\n5 8 9\n6\nx 3\n7 12\n7 10\n7 11\n"
                             "99999999999999999999 1\n8 99999\n1001 4";
    static int counts[MaxCountedLevel + 1];
    // The only line for level 2 is "2 -4", which is refused, so the 0 expected below can come only
    // from the reader clearing the array first.
    counts[2] = 77;  // whatever the array held before goes
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ReadBestCountsFrom(file, counts);
    fclose(file);
    EXPECT_EQ(counts[1], 5);
    for (int level : {2, 3, 4, 5, 6})
        EXPECT_EQ(counts[level], 0) << level;
    EXPECT_EQ(counts[7], 10);
    // The bounds themselves are allowed: 99999 is the highest count and 1001 the highest level
    // kept, while 100000 and 1002 are passed over.
    EXPECT_EQ(counts[8], MaxActionCount);
    EXPECT_EQ(counts[MaxCountedLevel], 4);
}

TEST_F(StartedGameTest, TheStageSelectShowsBestAndParOfTheSelectedLevel)
{
    UsePack("Green_Hills");
    LoadBestCounts();
    EditorMode = false;
    const int par = LevelPar(2);
    ASSERT_GT(par, 0);
    // Two above the par, so that the two numbers differ and a status that swapped them would fail.
    RecordBestCount(2, par + 2);
    const std::string of = "/" + std::to_string(LevelCount);
    struct Case {
        int Selected, Unlocked;
        std::string End;
    };
    // Level 2 has a best count, level 3 has none and leaves "Best" out, and level 4 lies above the
    // unlocked 3, so it is shown as locked but still with its par.
    const Case cases[] = {
        {2, 3, " Level:2" + of + " - Best " + std::to_string(par + 2) + " Par " + std::to_string(par) + " - (A) Play Level"},
        {3, 3, " Level:3" + of + " - Par " + std::to_string(LevelPar(3)) + " - (A) Play Level"},
        {4, 3, " Level:4" + of + " - Par " + std::to_string(LevelPar(4)) + " - Level is locked!"},
    };
    char text[512];
    for (const Case& item : cases) {
        SelectedLevel = item.Selected;
        UnlockedLevel = item.Unlocked;
        FormatStageStatus(text, sizeof text);
        const std::string status = text;
        // Checked before the subtraction below: with a status shorter than the expected end the
        // unsigned difference would wrap and substr would throw.
        ASSERT_GE(status.size(), item.End.size()) << status;
        EXPECT_EQ(status.substr(status.size() - item.End.size()), item.End);
    }
    // A level with neither shows the status as it always was.
    fs::remove("levelpacks/Green_Hills/par.dat");
    // Level 1 has no recorded count and the par file is gone, so both parts drop out; here the
    // whole text is compared, not just its end.
    SelectedLevel = 1;
    UnlockedLevel = 3;
    FormatStageStatus(text, sizeof text);
    EXPECT_EQ(std::string(text), "Level Pack: Green_Hills Level:1" + of + " - (A) Play Level");
}
