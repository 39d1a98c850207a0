// Level files written out as text maps by stackwit-levels --to-text: the shipped maps come back
// unchanged from their level files, and what a map cannot hold is refused by name.
#include "FifoGuard.h"
#include "Harness.h"
#include "LevelText.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// The arguments go onto the command line exactly as given, with no quoting added, so a caller that
// needs quotes brings its own, as the '' case below does.
SToolRun ToText(const std::string& arguments)
{
    return RunTool(std::string(STACKWIT_LEVELS) + " --to-text " + arguments);
}

// A refusal: status 2, nothing on standard output and one line on standard error that says why.
void ExpectRefused(const SToolRun& run, const char* says)
{
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
    // The first line break must also be the last character, which means one line and no more. An
    // empty text would pass here, since both sides become npos; the search for the reason above is
    // what rules out silence.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

// A level file with the records in the given order.
void WriteRecords(const std::string& path, const std::vector<SLevelCell>& records)
{
    // Three bytes per record, type, x and y, without a range check, so that the tests can write
    // what the part list might not. Only the low byte of a number is kept: -1 goes out as 0xFF.
    std::string bytes;
    for (const SLevelCell& record : records)
        bytes += {static_cast<char>(record.Type), static_cast<char>(record.X), static_cast<char>(record.Y)};
    WriteTextFile(path, bytes);
}
}

// The trip is map text, parsed cells, a part list, the list's own Save and then the tool, so a
// slip in any of these steps shows up as a changed map.
TEST_F(GameDirTest, EveryShippedMapComesBackFromItsLevelFile)
{
    const std::vector<std::string> maps = ShippedLevelMaps();
    for (const std::string& map : maps) {
        SCOPED_TRACE(map);
        std::string text = ReadTextFile(map);
        SLevelText level;
        std::string error;
        ASSERT_TRUE(ParseLevelText(text, level, error)) << error;
        CWorldPartList list;
        for (const SLevelCell& cell : level.Cells)
            ASSERT_TRUE(list.Add(CreatePart(cell.Type, cell.X, cell.Y)));
        ASSERT_TRUE(list.Save("level.lev"));
        SToolRun run = ToText("level.lev");
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        // The expected text starts with an empty solution line and then takes the shipped file
        // from its map line on. Whatever stood before that line is left out of the comparison.
        EXPECT_EQ(run.Out, "solution:\n" + text.substr(text.find("map:\n")));
    }
    // With no maps found the loop would pass without checking anything.
    EXPECT_GT(maps.size(), 0u);
}

TEST_F(GameDirTest, PartsAMapCannotHoldAreRefusedByName)
{
    // A player and a floor that fit on a map go into each case, so the refusal must come from the
    // one thing the case adds or reorders.
    const SLevelCell player = {TypePlayer, 1, 1}, floor = {TypeFloor, 1, 2};
    struct SCase {
        const char* Name;
        std::vector<SLevelCell> Records;
        const char* Says;
    };
    // Cells count from 0 to 49, so y = 50 is the first row off the grid. Map order runs row by row
    // and from left to right: the exit at (5, 1) listed before the one at (3, 1) breaks it within
    // a row, the player at (1, 3) before the one at (1, 1) breaks it across rows.
    const SCase cases[] = {
        {"two parts in one cell", {player, floor, {TypeBox, 1, 2}}, "two parts share the cell (1, 2)"},
        {"a part left of the grid", {player, floor, {TypeFloor, -1, 2}}, "(-1, 2) lies off the 50 x 50 grid"},
        {"a part below the grid", {player, floor, {TypeFloor, 3, 50}}, "(3, 50) lies off the 50 x 50 grid"},
        {"an eraser part", {player, floor, {TypeEmpty, 2, 1}}, "the eraser part at (2, 1) has no map character"},
        // The game's reader drops these unseen, so a map made from its part list would lose them.
        {"a part of an unknown kind", {player, floor, {99, 2, 1}}, "the unknown kind 99 at (2, 1) has no map character"},
        {"a part of kind 0", {player, {0, 3, 1}, floor}, "the unknown kind 0 at (3, 1)"},
        {"the first exit door of the list last on the map", {player, floor, {TypeExit, 5, 1}, {TypeExit, 3, 1}},
            "another order than the map's"},
        {"the driven player below another one", {{TypePlayer, 1, 3}, player, floor}, "another order than the map's"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteRecords("level.lev", c.Records);
        ExpectRefused(ToText("level.lev"), c.Says);
    }
}

TEST_F(GameDirTest, WhatIsNoLevelFileIsRefusedWithoutAWait)
{
    std::filesystem::create_directory("adir");
    // Five bytes are one whole record, 2, 1, 1, and two bytes of a second one.
    WriteTextFile("torn.lev", std::string("\x02\x01\x01\x05\x03", 5));
    // One part more than the 50 x 50 cells of a map.
    WriteTextFile("crowded.lev", std::string(3 * 2501, '\x04'));
    // Opening a FIFO for reading normally blocks until a writer comes, so the tool has to turn it
    // down by its file type. The guard must exist before the loop runs, and its answer is read
    // after it.
    CFifoGuard fifos({"fifo.lev"});
    const struct {
        const char* Arguments;
        const char* Says;
    } cases[] = {
        {"missing.lev", "cannot read missing.lev"},
        {"adir", "adir is not a regular file"},
        {"fifo.lev", "fifo.lev is not a regular file"},
        {"torn.lev", "ends within a part's 3-byte record"},
        {"crowded.lev", "larger than 7500 bytes"},
        {"''", "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        ExpectRefused(ToText(c.Arguments), c.Says);
    }
    EXPECT_FALSE(fifos.Rescued());
}

// Box order is treated more mildly than that of exits and players: the map is still written with
// status 0, and one line on standard error tells of the change. Here (2, 1) is listed before (0,
// 1), though the map reads them the other way. The box at x = 4 makes the rows five wide.
TEST_F(GameDirTest, BoxesOutOfMapOrderAreWrittenWithANote)
{
    WriteRecords(
        "level.lev", {{TypeBox, 4, 0}, {TypeBox, 2, 1}, {TypeBox, 0, 1}, {TypePlayer, 1, 1}, {TypeFloor, 0, 2}});
    SToolRun run = ToText("level.lev");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "solution:\nmap:\n....B\nB@B..\n#....\n");
    EXPECT_NE(run.Err.find("the boxes are listed in another order"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

TEST(MapOverlap, CountsTheSameCellsAtTheBestOffsetOverTheFullerMap)
{
    // The idea line is written only when one is given. The checks inside are EXPECT, because a
    // failing ASSERT returns without a value and this lambda has to return the level.
    const auto map = [](const std::string& rows, const std::string& idea = "") {
        SLevelText level;
        std::string error;
        EXPECT_TRUE(ParseLevelText((idea.empty() ? "" : "idea: " + idea + "\n") + "map:\n" + rows, level, error))
            << error;
        return level;
    };
    // Ten cells: a floor of eight, the player and a box.
    const SLevelText base = map("@.B.....\n########\n", "a box");
    EXPECT_EQ(base.Idea, "a box");
    // Empty cells do not count, so a shift or wider rows leave the share at 1. A moved box leaves
    // 9 of 10 cells the same; earth for floor leaves the player and the box, 2 of 10. The copies
    // carry no idea and still score 1, so that line has no part in the share.
    const struct {
        const char* Name;
        std::string Rows;
        double Share;
    } cases[] = {
        {"a copy", "@.B.....\n########\n", 1.0},
        {"the copy moved down and right", "..........\n...@.B.....\n...########\n", 1.0},
        {"the box moved", "@...B...\n########\n", 0.9},
        {"a longer floor: over its twelve cells", "@.B.......\n##########\n", 10.0 / 12.0},
        {"earth for floor", "@.B.....\nEEEEEEEE\n", 0.2},
        {"nothing alike", "D\n", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(MapOverlap(base, map(c.Rows)), c.Share) << c.Name;
        EXPECT_DOUBLE_EQ(MapOverlap(map(c.Rows), base), c.Share) << c.Name << ", the other way round";
    }
    // Two maps without cells give 0, not the result of dividing 0 by 0.
    EXPECT_EQ(MapOverlap(SLevelText(), SLevelText()), 0.0);
}
