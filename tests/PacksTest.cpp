// Level pack storage: the pack list, level counting, creating and deleting packs and levels.
#include "Harness.h"

#include "app/Globals.h"
#include "packs/Packs.h"
#include "packs/Par.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Fixture that starts with an empty levelpacks directory, so each test knows exactly which packs a
// scan can find. Tests change the disk first and then call ScanLevelPacks, as the pack list lives
// in globals that do not follow the disk by themselves.
class PacksTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        fs::remove_all("levelpacks");
        fs::create_directory("levelpacks");
    }
    void TearDown() override
    {
        // These globals outlive the fixture; without the reset a later test in the same process
        // would start with a pack list whose directories are gone.
        PackCount = 0;
        SelectedPack = 0;
        CurrentPackName[0] = '\0';
        CurrentPackDir[0] = '\0';
        LevelCount = 0;
        GameDirTest::TearDown();
    }
    // A pack directory with the given level numbers; each level file holds its own number.
    static void MakePack(const std::string& dir, const std::vector<int>& levels)
    {
        fs::create_directories("levelpacks/" + dir);
        for (int n : levels)
            WriteTextFile("levelpacks/" + dir + "/level" + std::to_string(n) + ".lev", std::to_string(n));
    }
    // Both ends are included. Level numbers start at 1, so the default skip of 0 leaves nothing
    // out; Range(1, 30, 26) gives 29 numbers.
    static std::vector<int> Range(int first, int last, int skip = 0)
    {
        std::vector<int> levels;
        for (int n = first; n <= last; ++n)
            if (n != skip)
                levels.push_back(n);
        return levels;
    }
};
}

// Underscores show as spaces, but the directory keeps its real name for lookups. The level count
// proves it: rebuilding "Two Words" as "Two_Words" would find no levels.
TEST_F(PacksTest, DirectoryNamesBecomeDisplayNamesAndBack)
{
    struct Case {
        const char* Dir;
        const char* Display;
        const char* LookupDir;
        int Levels;
    };
    const Case cases[] = {
        {"My_Pack", "My Pack", "My_Pack", 2},
        // A directory with a space in its name is still read from that directory.
        {"Two Words", "Two Words", "Two Words", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dir);
        fs::remove_all("levelpacks");
        MakePack(c.Dir, {1, 2});
        ScanLevelPacks();
        ASSERT_EQ(PackCount, 1);
        EXPECT_STREQ(PackNames[0], c.Display);
        EXPECT_STREQ(CurrentPackName, c.Display);
        EXPECT_STREQ(CurrentPackDir, c.LookupDir);
        CountLevels();
        EXPECT_EQ(LevelCount, c.Levels);
    }
}

// Pins the length limit from both sides: a name of 20 characters is listed, one of 21 is not.
// Hidden directories and plain files are passed over as well.
TEST_F(PacksTest, ScanKeepsOnlyVisibleDirectoriesWithShortNames)
{
    MakePack("ExactlyTwentyChars20", {});
    MakePack("TwentyOneCharacters21", {});
    MakePack(".hidden", {});
    WriteTextFile("levelpacks/AFile", "not a pack");
    ScanLevelPacks();
    ASSERT_EQ(PackCount, 1);
    EXPECT_STREQ(CurrentPackName, "ExactlyTwentyChars20");

    // Out-of-range selections change nothing.
    SelectPack(-1);
    // With one pack, index 1 is the first one past the end.
    SelectPack(PackCount);
    EXPECT_EQ(SelectedPack, 0);
    EXPECT_STREQ(CurrentPackDir, "ExactlyTwentyChars20");

    fs::remove_all("levelpacks");
    // A missing levelpacks directory counts as an empty list, and the scan also clears the names
    // of the pack selected before.
    ScanLevelPacks();
    EXPECT_EQ(PackCount, 0);
    EXPECT_STREQ(CurrentPackName, "");
    EXPECT_STREQ(CurrentPackDir, "");
}

TEST_F(PacksTest, OnlyTheFirst200DirectoriesListedAreKeptInNameOrder)
{
    // One directory more than the list holds, so exactly one has to be dropped.
    for (int i = 0; i < 201; ++i)
        MakePack("P" + std::to_string(i), {});
    std::vector<std::string> listed;
    // The order of readdir is up to the file system, so the test reads the directory itself to
    // learn which names come first, relying on the unchanged directory being listed in the same
    // order again.
    DIR* directory = opendir("levelpacks");
    ASSERT_NE(directory, nullptr);
    while (dirent* entry = readdir(directory))
        if (entry->d_name[0] != '.')
            listed.push_back(entry->d_name);
    closedir(directory);
    ASSERT_EQ(listed.size(), 201u);

    // Cut first, then sort: sorting before the cut would drop the last name in order instead of
    // the last one listed. The sort is by text, so "P10" comes before "P2".
    listed.resize(MaxPacks);
    std::sort(listed.begin(), listed.end());

    ScanLevelPacks();
    ASSERT_EQ(PackCount, MaxPacks);
    for (int i = 0; i < MaxPacks; ++i)
        EXPECT_EQ(PackNames[i], listed[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(CurrentPackDir, listed[0]);
}

// The expected counts fit probes at levels 1, 26, 51 and 76 that stop at the first missing one and
// then step down to a level that exists. For 1..60 without 40, 76 is missing and the way down ends
// at 60, so the gap goes unseen; for 1..30 without 26 the probe at 26 fails and the count is 25.
TEST_F(PacksTest, CountLevelsProbesInStepsOf25ThenStepsDown)
{
    struct Case {
        const char* Name;
        std::vector<int> Levels;
        int Expected;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"no level 1", {2, 3}, 0},
        {"1..3 and 5", {1, 2, 3, 5}, 5},
        {"1..25", Range(1, 25), 25},
        {"1..26", Range(1, 26), 26},
        {"1..30", Range(1, 30), 30},
        {"1..30 without 26", Range(1, 30, 26), 25},
        {"1..60 without 40", Range(1, 60, 40), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all("levelpacks");
        MakePack("Pack", c.Levels);
        ScanLevelPacks();
        CountLevels();
        EXPECT_EQ(LevelCount, c.Expected);
    }
    EXPECT_STREQ(LevelFilePath(12), "./levelpacks/Pack/level12.lev");
}

// Since each file holds its original number, its contents tell which level moved where: after
// level 2 goes, level2.lev holds "3" and level3.lev holds "4".
TEST_F(PacksTest, DeletingLevel2Of4RenumbersTheRest)
{
    MakePack("Pack", {1, 2, 3, 4});
    ScanLevelPacks();
    CountLevels();
    WriteTextFile("Pack.best", "1 10\n2 20\n4 40\n");
    // Numbers outside 1 to 4 must change neither the levels nor the best counts.
    DeleteLevel(0);
    DeleteLevel(5);
    EXPECT_EQ(LevelCount, 4);
    EXPECT_EQ(ReadTextFile("Pack.best"), "1 10\n2 20\n4 40\n");

    DeleteLevel(2);
    EXPECT_EQ(LevelCount, 3);
    EXPECT_EQ(ReadTextFile("levelpacks/Pack/level1.lev"), "1");
    EXPECT_EQ(ReadTextFile("levelpacks/Pack/level2.lev"), "3");
    EXPECT_EQ(ReadTextFile("levelpacks/Pack/level3.lev"), "4");
    EXPECT_FALSE(fs::exists("levelpacks/Pack/level4.lev"));
    // The best counts go with their levels: the old level 4 is level 3 now.
    EXPECT_EQ(ReadTextFile("Pack.best"), "1 10\n3 40\n");
    // The old level 3 had no best count, so its new number 2 must read 0 and not inherit the 20 of
    // the deleted level.
    EXPECT_EQ(BestCount(2), 0);
    EXPECT_EQ(BestCount(3), 40);
}

TEST_F(PacksTest, DeletingAPackRemovesItsLevelsAndCredits)
{
    MakePack("Whole", {1, 2});
    WriteTextFile("levelpacks/Whole/credits.dat", "[Credits]\nCreator='A'\n");
    WriteTextFile("Whole.dat", "progress");
    ScanLevelPacks();
    DeleteLevelPack();
    EXPECT_FALSE(fs::exists("levelpacks/Whole"));
    // The progress file lies outside the pack directory and stays when the pack is deleted.
    EXPECT_TRUE(fs::exists("Whole.dat"));
    EXPECT_EQ(PackCount, 0);
    EXPECT_STREQ(CurrentPackDir, "");

    // Every level goes whatever its numbering: above a gap, without a level 1 (a deletion cut
    // short, a partial copy), with leading zeros; only files the game did not make keep the
    // directory, which is then listed again.
    struct Case {
        const char* Name;
        std::vector<int> Levels;
        std::vector<const char*> Others;
        bool Stays;
    };
    const Case cases[] = {
        {"gap", {1, 2, 3, 5, 40}, {}, false},
        {"no level 1", {2, 3, 7}, {}, false},
        {"only credits", {}, {}, false},
        {"odd numbers", {1}, {"level007.lev", "level99999999999999999999.lev", ".renumbering"}, false},
        {"a file of the player's", {1, 2}, {"readme.txt"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all("levelpacks");
        MakePack("Gappy", c.Levels);
        WriteTextFile("levelpacks/Gappy/credits.dat", "[Credits]\nCreator='B'\n");
        for (const char* other : c.Others)
            WriteTextFile(std::string("levelpacks/Gappy/") + other, "x");
        ScanLevelPacks();
        DeleteLevelPack();
        if (c.Stays) {
            ASSERT_EQ(PackCount, 1);
            // Counts the directory's entries: of the levels, the credits and readme.txt, one file
            // is left.
            EXPECT_EQ(std::distance(fs::directory_iterator("levelpacks/Gappy"), fs::directory_iterator()), 1);
        } else {
            EXPECT_FALSE(fs::exists("levelpacks/Gappy"));
            EXPECT_EQ(PackCount, 0);
        }
    }
}

// The two directories differ in level count, 3 against 1, which shows which of them a selection
// really reads.
TEST_F(PacksTest, EachListedPackActsOnItsOwnDirectory)
{
    // Both show as "My Pack"; deleting one leaves the other, and each keeps its own progress name.
    MakePack("My Pack", {1, 2, 3});
    MakePack("My_Pack", {1});
    ScanLevelPacks();
    ASSERT_EQ(PackCount, 2);
    EXPECT_STREQ(PackNames[0], "My Pack");
    EXPECT_STREQ(PackNames[1], "My Pack");
    for (int i = 0; i < PackCount; ++i) {
        SelectPack(i);
        CountLevels();
        // Equal display names leave the order of the two open, so the expected count is chosen by
        // the directory at this index.
        EXPECT_EQ(LevelCount, std::string(PackDirs[i]) == "My Pack" ? 3 : 1);
        EXPECT_STREQ(CurrentPackDir, PackDirs[i]);
    }
    SelectPack(0);
    // A copy, because deleting the pack puts the remaining pack's directory into CurrentPackDir.
    const std::string deleted = CurrentPackDir;
    DeleteLevelPack();
    EXPECT_FALSE(fs::exists("levelpacks/" + deleted));
    ASSERT_EQ(PackCount, 1);
    EXPECT_NE(std::string(CurrentPackDir), deleted);
    EXPECT_TRUE(fs::exists("levelpacks/" + std::string(CurrentPackDir) + "/level1.lev"));
}

TEST_F(PacksTest, DeletingAPackThatIsALinkRemovesOnlyTheLink)
{
    fs::create_directories("elsewhere");
    WriteTextFile("elsewhere/level1.lev", "1");
    WriteTextFile("elsewhere/credits.dat", "[Credits]\nCreator='C'\n");
    // A relative link target is resolved from the link's own directory, hence the leading "..".
    fs::create_directory_symlink("../elsewhere", "levelpacks/Linked");
    ScanLevelPacks();
    ASSERT_EQ(PackCount, 1);
    DeleteLevelPack();
    // symlink_status looks at the link itself; a plain exists would follow it and report on the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status("levelpacks/Linked")));
    EXPECT_EQ(PackCount, 0);
    EXPECT_EQ(ReadTextFile("elsewhere/level1.lev"), "1");
    EXPECT_TRUE(fs::exists("elsewhere/credits.dat"));
}

TEST_F(PacksTest, TemporaryFilesOfInterruptedSavesNeitherCountNorKeepADeletedPack)
{
    MakePack("Crashed", {1, 2});
    // What a save killed between writing and renaming leaves: today's hidden names and the
    // names of earlier versions.
    const char* leftovers[] = {".level3.lev.tmp-a1B2c3", ".credits.dat.tmp-XyZ789", "level3.lev.tmp",
        "credits.dat.tmp"};
    for (const char* name : leftovers)
        WriteTextFile(std::string("levelpacks/Crashed/") + name, "partial");
    ScanLevelPacks();
    CountLevels();
    // The leftovers named after level 3 must not raise the count above the two real levels.
    EXPECT_EQ(LevelCount, 2);
    DeleteLevelPack();
    // Unlike a player's own file, these leftovers are deleted with the pack and do not keep its
    // directory.
    EXPECT_FALSE(fs::exists("levelpacks/Crashed"));
    EXPECT_EQ(PackCount, 0);
}

// "Old Pack" maps to the existing directory Old_Pack: its credits are rewritten, its levels stay
// and it is not listed twice. With Another and the new Fresh_Start that makes three packs.
TEST_F(PacksTest, CreatingAPackSelectsItAndWritesItsCredits)
{
    MakePack("Another", {1});
    MakePack("Old_Pack", {1, 2});
    WriteTextFile("levelpacks/Old_Pack/credits.dat", "[Credits]\nCreator='Someone'\n");

    const char* names[] = {"Old Pack", "Fresh Start"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CreateLevelPack(name, "Newcomer");
        EXPECT_STREQ(CurrentPackName, name);
        EXPECT_STREQ(PackNames[SelectedPack], name);
        std::string dir = CurrentPackDir;
        EXPECT_EQ(dir.find(' '), std::string::npos);
        EXPECT_EQ(ReadTextFile("levelpacks/" + dir + "/credits.dat"), "[Credits]\nCreator='Newcomer'\n");
    }
    EXPECT_EQ(PackCount, 3);
    EXPECT_TRUE(fs::exists("levelpacks/Old_Pack/level2.lev"));

    // Over-long names and creators are cut to 20 characters.
    CreateLevelPack("A Name Much Longer Than Twenty", "Creator Longer Than Twenty");
    EXPECT_STREQ(CurrentPackName, "A Name Much Longer T");
    EXPECT_EQ(ReadTextFile("levelpacks/A_Name_Much_Longer_T/credits.dat"),
              "[Credits]\nCreator='Creator Longer Than '\n");
}

// A name counts only below the [Credits] heading. Windows line ends, indentation and a missing
// final newline are accepted; 26 letters are cut to the first 20, ending at T; an empty name
// counts as none.
TEST_F(PacksTest, ReadPackCreatorIsBoundedAndTolerant)
{
    struct Case {
        const char* Contents;  // null: no credits.dat
        bool Named;            // false: the credits speak of an unknown person
        const char* Creator;
    };
    const Case cases[] = {
        {nullptr, false, ""},
        {"[Credits]\nCreator='Alice'\n", true, "Alice"},
        {"[Credits]\r\n  Creator='Bob Smith'", true, "Bob Smith"},
        {"[Credits]\nCreator='ABCDEFGHIJKLMNOPQRSTUVWXYZ'\n", true, "ABCDEFGHIJKLMNOPQRST"},
        {"[Credits]\nCreator=''\n", false, ""},
        {"Creator='Nobody'\n", false, ""},
        {"", false, ""},
    };
    MakePack("Pack", {1});
    ScanLevelPacks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Contents ? c.Contents : "(missing)");
        // Removes the file of the case before, so that a null Contents really tests a missing one.
        fs::remove("levelpacks/Pack/credits.dat");
        if (c.Contents)
            WriteTextFile("levelpacks/Pack/credits.dat", c.Contents);
        char creator[CreatorSize];
        // Filled with non-zero bytes, so a result that was not written or not terminated cannot
        // pass for an empty string.
        memset(creator, 'x', sizeof creator);
        EXPECT_EQ(ReadPackCreator(creator), c.Named);
        EXPECT_STREQ(creator, c.Creator);
    }
}

TEST_F(PacksTest, ACreatorNameStartingWithANulByteNamesNobody)
{
    // The reading pattern takes the NUL byte as a name of its own; shown, it would be empty.
    const char contents[] = "[Credits]\nCreator='\0Eve'\n";
    MakePack("Pack", {1});
    ScanLevelPacks();
    // The length is given because a string built from the bare pointer would end at the NUL byte
    // inside the name; the 1 taken off is the literal's own terminator.
    WriteTextFile("levelpacks/Pack/credits.dat", std::string(contents, sizeof contents - 1));
    char creator[CreatorSize];
    memset(creator, 'x', sizeof creator);
    EXPECT_FALSE(ReadPackCreator(creator));
    EXPECT_STREQ(creator, "");
}
