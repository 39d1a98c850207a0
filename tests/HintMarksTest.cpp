// The pack's recorded solutions that answer the hint at a level's start (solutions.dat), and the
// marks of levels solved after a hint kept beside the best counts.
#include "Harness.h"
#include "LevelText.h"

#include "app/Globals.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "packs/Solutions.h"
#include "screens/PackScreens.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// Checks the reading of recorded solutions and the upkeep of hint marks, partly on the copied game
// directory and partly on text held in memory. UsePack points the global pack names at a pack,
// then recounts its levels and drops the marks held for the previous one, so it must come before
// calls that work on the current pack. The in-memory tests hand their text to the readers as a
// FILE through fmemopen, which lets them try malformed lines without touching the disk.
void UsePack(const char* dir)
{
    snprintf(CurrentPackDir, PackNameSize, "%s", dir);
    snprintf(CurrentPackName, PackNameSize, "%s", dir);
    CountLevels();
    ForgetHintMarks();
}

// Returns "-" when nothing is found, which no recording can equal because it is not an action
// letter. The stream gets the text's full size, so zero bytes inside it reach the reader too.
std::string SolutionOfText(const std::string& text, int level, unsigned digest)
{
    char actions[MaxSolutionLength + 1];
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    const bool found = ReadSolutionFrom(file, level, digest, actions, sizeof actions);
    fclose(file);
    return found ? actions : "-";
}
}

TEST_F(GameDirTest, EveryShippedLevelHasItsRecordingInSolutionsDat)
{
    int checked = 0;
    char actions[MaxSolutionLength + 1];
    for (const fs::path map : ShippedLevelMaps()) {
        SLevelText level;
        std::string error;
        ASSERT_TRUE(ParseLevelText(ReadTextFile(map.string()), level, error)) << map << ": " << error;
        UsePack(map.parent_path().filename().c_str());
        // The level number is what follows the five letters of "level" in the file name: "level12"
        // gives 12.
        ASSERT_TRUE(LevelRecording(std::stoi(map.stem().string().substr(5)), actions, sizeof actions)) << map;
        EXPECT_EQ(actions, level.Solution) << map;
        ++checked;
    }
    // Guards against an empty or short listing, with which the loop would pass without checking
    // much.
    EXPECT_GT(checked, 40);
    // A level changed since (edited, or another moved into its number) has none.
    UsePack("Green_Hills");
    WriteTextFile("levelpacks/Green_Hills/level1.lev", ReadTextFile("levelpacks/Green_Hills/level2.lev"));
    EXPECT_FALSE(LevelRecording(1, actions, sizeof actions));
    // The buffer still held the last recording from the loop, so this shows that a failed lookup
    // empties it.
    EXPECT_STREQ(actions, "");
    EXPECT_TRUE(LevelRecording(2, actions, sizeof actions));
}

TEST(Solutions, OnlyAWholeLineOfTheLevelAndDigestGivesARecording)
{
    const std::string longest(MaxSolutionLength, 'R');
    struct Case {
        std::string Text;
        std::string Expected;  // "-" for none
    };
    // All cases ask for level 3 and digest 0xabcd. A line that fails is passed over and the search
    // goes on, as the LL and L cases show. 1000000abcd would equal the digest if cut to 32 bits,
    // so it must be refused. The explicit length 15 keeps the zero byte in the string; without it
    // the text would end at the first R and be a valid recording.
    const Case cases[] = {
        {"3 0000abcd RRJP\n", "RRJP"},
        {"3 0000abcd RRJP", "RRJP"},
        {"3 0000abcd RRJP \r\n", "RRJP"},
        {"3 0000abce RRJP\n3 0000abcd LL\n", "LL"},
        {"4 0000abcd RRJP\n", "-"},
        {"3 0000abcd\n", "-"},
        {"3 0000abcd RRxP\n", "-"},
        {"3 0000abcd rrjp\n", "-"},
        {"-3 0000abcd RR\n", "-"},
        {"3 -abcd RR\n", "-"},
        {"3 1000000abcd RR\n", "-"},
        {"3 0000abcd " + longest + "\n", longest},
        {"3 0000abcd " + longest + "R\n3 0000abcd L\n", "L"},
        {std::string("3 0000abcd R\0R\n", 15), "-"},
        {"", "-"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(SolutionOfText(item.Text, 3, 0xabcd), item.Expected) << item.Text.substr(0, 40);
}

TEST_F(StartedGameTest, ALevelSolvedAfterAHintIsMarkedBesideItsBestCount)
{
    UsePack("Green_Hills");
    LoadBestCounts();
    EditorMode = false;
    // Each solve in turn: a new best takes its play's mark, an equal best without a hint clears it.
    struct Step {
        bool Hinted;
        int Count;
        bool Marked;
    };
    // For level 2: 30 with a hint marks it, a worse 31 changes nothing, an equal 30 without a hint
    // clears it, an equal 30 with one does not mark it again, a better 29 with one does, and 28
    // without one clears it.
    const Step steps[] = {{true, 30, true}, {false, 31, true}, {false, 30, false}, {true, 30, false},
        {true, 29, true}, {false, 28, false}};
    for (const Step& step : steps) {
        // Read before RecordBestCount overwrites it, since RecordHintedSolve needs the count that
        // stood before this solve.
        const int best = BestCount(2);
        RecordBestCount(2, step.Count);
        RecordHintedSolve(2, step.Hinted, best, step.Count);
        EXPECT_EQ(LevelHinted(2), step.Marked) << step.Count;
        // Dropping the marks in memory makes the second check depend on what was written to the
        // file.
        ForgetHintMarks();
        EXPECT_EQ(LevelHinted(2), step.Marked) << "read back, " << step.Count;
    }
    RecordBestCount(3, 40);
    // A previous best of 0 stands for a level not solved before. Level 2 ended unmarked, so the
    // file lists just 3 and 5.
    RecordHintedSolve(3, true, 0, 40);
    RecordHintedSolve(5, true, 0, 44);
    EXPECT_EQ(ReadTextFile("Green_Hills.hints"), "3\n5\n");
    char text[512];
    SelectedLevel = 3;
    UnlockedLevel = 3;
    FormatStageStatus(text, sizeof text);
    const std::string end = " - Best 40 (hint) Par " + std::to_string(LevelPar(3)) + " - (A) Play Level";
    EXPECT_EQ(std::string(text).substr(strlen(text) - end.size()), end) << text;

    // A level deleted: the marks above move down with their levels; the pack deleted: the file goes.
    DeleteLevel(4);
    // Level 5 became 4 while 3, below the deleted level, kept its number. Deleting 3 next removes
    // its own mark and moves 4 down to 3.
    EXPECT_EQ(ReadTextFile("Green_Hills.hints"), "3\n4\n");
    DeleteLevel(3);
    EXPECT_EQ(ReadTextFile("Green_Hills.hints"), "3\n");
    DeleteLevelPack();
    EXPECT_FALSE(fs::exists("Green_Hills.hints"));
    EXPECT_FALSE(fs::exists("levelpacks/Green_Hills"));
}

TEST(Solutions, HintMarksReadOnlyLevelNumbersWithinBounds)
{
    static bool marks[MaxCountedLevel + 1];
    // The text relies on MaxCountedLevel being 1001: that line counts even with its carriage
    // return, while 1002 is out of range. The hundred nines would overflow an integer.
    const std::string text = "1\n 7 \n0\n1002\n-3\n4x\n12 13\n" + std::string(100, '9') + "\n1001\r\n";
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ReadHintMarksFrom(file, marks);
    fclose(file);
    // Walks every slot, including the unused 0, so a mark set at a wrong index fails as surely as
    // a missing one.
    for (int n = 0; n <= MaxCountedLevel; ++n)
        EXPECT_EQ(marks[n], n == 1 || n == 7 || n == MaxCountedLevel) << n;
}
