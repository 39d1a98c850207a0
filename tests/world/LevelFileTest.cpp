// Level files: 3-byte records read and written byte for byte, and hostile files read safely.
#include "fixtures/WorldMap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Works inside a new temporary folder.
class LevelFileTest : public ::testing::Test {
protected:
    // Held by pointer so that a test can swap in a new list halfway through, as the save and load
    // test does.
    std::unique_ptr<CWorldPartList> List = std::make_unique<CWorldPartList>();
    std::string Dir, PreviousDir;

    // Moves the process into a folder of its own, so tests can use short relative names without
    // meeting each other's files.
    void SetUp() override
    {
        // Must be read before chdir, since TearDown has no other record of where to return.
        PreviousDir = fs::current_path().string();
        // A writable array, not a pointer to a literal, because mkdtemp puts the real name over
        // the X's in place.
        char pattern[] = "/tmp/stackwit-world-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
        ASSERT_EQ(chdir(Dir.c_str()), 0);
    }
    void TearDown() override
    {
        // Leaves the folder before it is deleted, so the next test doesn't start in a directory
        // that is gone. A failure here is reported without ending the function, so the removal
        // below still runs.
        if (chdir(PreviousDir.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << PreviousDir;
        // Selects the form of remove_all that reports errors through a code instead of throwing. A
        // leftover folder doesn't fail the test.
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }
    // Replaces what the file held, so cases can reuse one name. The stream closes on return, so
    // the bytes are written out before a Load that follows.
    static void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that can't be opened gives an empty vector, just as an empty file does, so callers
    // check that Save succeeded first.
    static std::vector<unsigned char> ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // (type, x, y) of every part in list order.
    std::vector<std::vector<int>> Parts() const
    {
        std::vector<std::vector<int>> parts;
        for (int i = 0; i < List->ItemCount; ++i)
            parts.push_back({List->Items[i]->Type, List->Items[i]->X, List->Items[i]->Y});
        return parts;
    }
};
}

TEST_F(LevelFileTest, TheExampleLevelIsNineBytes)
{
    List->Add(CreatePart(TypeFloor, 3, 10));
    List->Add(CreatePart(TypeBox, 4, 9));
    List->Add(CreatePart(TypePlayer, 2, 9));
    ASSERT_TRUE(List->Save("example.lev"));
    // Three bytes a part, in the order type, x, y, with no header: the floor at (3, 10) is 04 03
    // 0A.
    const std::vector<unsigned char> expected = {0x04, 0x03, 0x0A, 0x03, 0x04, 0x09, 0x02, 0x02, 0x09};
    EXPECT_EQ(ReadBytes("example.lev"), expected);
    // Nothing else is left in the directory by the write.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    CWorldPartList loaded;
    ASSERT_TRUE(loaded.Load("example.lev"));
    ASSERT_EQ(loaded.ItemCount, 3);
    EXPECT_EQ(loaded.Items[0]->Type, TypeFloor);
    EXPECT_EQ(loaded.Items[1]->Type, TypeBox);
    EXPECT_EQ(loaded.Items[2]->Type, TypePlayer);
    EXPECT_EQ(loaded.Items[2]->X, 2);
    EXPECT_EQ(loaded.Items[2]->Y, 9);
}

TEST_F(LevelFileTest, RecordsAreReadWithSignedCellsSkippingUnknownKinds)
{
    using Bytes = std::vector<unsigned char>;
    using Cells = std::vector<std::vector<int>>;
    struct SCase {
        const char* Name;
        Bytes File;
        Cells Expected;  // (type, x, y) in list order
    };
    // Bytes left over after the last whole record are dropped, and the load still succeeds. Cells
    // are signed bytes: 0xFF is -1, 0x80 is -128, 0x7F is 127. The layer case shows that list
    // order isn't type order: the file's 2, 4, 5, 1, 3 becomes 1, 5, 4, 3, 2.
    const SCase cases[] = {
        {"an empty file", {}, {}},
        {"one record and one trailing byte", {4, 1, 2, 9}, {{4, 1, 2}}},
        {"one record and two trailing bytes", {4, 1, 2, 9, 9}, {{4, 1, 2}}},
        {"too short for a record", {4, 1}, {}},
        {"0xFF is -1", {4, 0xFF, 5, 4, 5, 0xFF}, {{4, -1, 5}, {4, 5, -1}}},
        {"the signed extremes", {3, 0x80, 0x7F}, {{3, -128, 127}}},
        {"type ids 0 and 27..255 are skipped", {0, 1, 1, 27, 2, 2, 5, 3, 3, 255, 4, 4, 200, 5, 5, 2, 6, 6},
            {{5, 3, 3}, {2, 6, 6}}},
        {"an eraser record", {1, 7, 7}, {{1, 7, 7}}},
        {"sorted by layer as read", {2, 0, 0, 4, 1, 0, 5, 2, 0, 1, 3, 0, 3, 4, 0},
            {{1, 3, 0}, {5, 2, 0}, {4, 1, 0}, {3, 4, 0}, {2, 0, 0}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives the list two parts beforehand, so a load that added to the list instead of
        // replacing it would fail even for the empty file.
        BuildMap(*List, {"@#"});  // replaced by every load
        WriteBytes("level.lev", c.File);
        ASSERT_TRUE(List->Load("level.lev"));
        EXPECT_EQ(Parts(), c.Expected);
        // Loaded parts must point back at their list, because a box without one can't move.
        for (int i = 0; i < List->ItemCount; ++i)
            EXPECT_EQ(List->Items[i]->ParentList, List.get());
    }
}

TEST_F(LevelFileTest, TheViewFitsALoadedLevel)
{
    struct SCase {
        const char* Name;
        std::vector<unsigned char> File;
        int MinColumn, MaxColumn, MinRow, MaxRow, Left, Top;
    };
    // In the first case the floor at column -1 forces the bounds to 0 to 49, and the player at
    // (40, 40) gives Left 40 - 10 = 30 and Top 40 - 7 = 33. In the second the player at (4, 2)
    // would give negative values, which stop at 0.
    const SCase cases[] = {
        {"a cell outside the grid gives the full grid", {4, 0xFF, 5, 2, 40, 40}, 0, 49, 0, 49, 30, 33},
        {"a small level near the corner", {4, 3, 3, 2, 4, 2}, 0, 19, 0, 14, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes("level.lev", c.File);
        ASSERT_TRUE(List->Load("level.lev"));
        CViewPort view;
        view.FitToLevel(*List);
        EXPECT_EQ(view.MinColumn, c.MinColumn);
        EXPECT_EQ(view.MaxColumn, c.MaxColumn);
        EXPECT_EQ(view.MinRow, c.MinRow);
        EXPECT_EQ(view.MaxRow, c.MaxRow);
        EXPECT_EQ(view.Left, c.Left);
        EXPECT_EQ(view.Top, c.Top);
        EXPECT_EQ(view.PixelLeft, c.Left * TileWidth);
    }
}

TEST_F(LevelFileTest, SaveAndLoadReproduceTheParts)
{
    BuildMap(*List, {"e.D..", ".@B#(", "#####"}, 10, 20);
    // -2 is written as the byte 0xFE and must come back as -2, not 254.
    List->Add(CreatePart(19, -2, 49));  // a tower shaft left of the grid
    const auto before = Parts();
    ASSERT_TRUE(List->Save("round.lev"));
    EXPECT_EQ(ReadBytes("round.lev").size(), static_cast<size_t>(3 * List->ItemCount));
    // A new list, so the parts compared below can't be left over from the one that was saved.
    List.reset(new CWorldPartList());
    ASSERT_TRUE(List->Load("round.lev"));
    EXPECT_EQ(Parts(), before);
    // An empty list writes an empty file.
    CWorldPartList empty;
    // round.lev still holds the parts saved above, so this also shows that a save cuts off the
    // older, longer content.
    ASSERT_TRUE(empty.Save("round.lev"));
    EXPECT_TRUE(ReadBytes("round.lev").empty());
}

TEST_F(LevelFileTest, FailuresLeaveTheListAndTheFileSystemAlone)
{
    BuildMap(*List, {"@#"}, 4, 4);
    fs::create_directory("adir");
    // A path that doesn't exist and a path that exists but is a folder. On Linux a folder can be
    // opened for reading and fail at the first read, so a check of the open alone isn't enough.
    for (const char* path : {"missing.lev", "adir"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(List->Load(path));
        EXPECT_EQ(List->ItemCount, 2);
        // The map names the player first, but the list puts it after the tile by layer, so index 1
        // is where it was before the failed load.
        EXPECT_EQ(List->Items[1]->Type, TypePlayer);
    }
    // Save doesn't create missing parent folders; it reports failure.
    EXPECT_FALSE(List->Save("nodir/level.lev"));
    EXPECT_FALSE(fs::exists("nodir"));
    EXPECT_FALSE(List->Save("adir"));
    EXPECT_TRUE(fs::is_directory("adir"));
}

TEST_F(LevelFileTest, AHugeFileKeepsTheFirst2500Parts)
{
    std::vector<unsigned char> bytes;
    // 40 times what the list holds: 2500 parts, one for each cell of a 50 by 50 grid.
    const int records = 100000;
    for (int i = 0; i < records; ++i) {
        // Record i goes to column i % 50 and row i / 50 % 50, so the first 2500 records fill each
        // cell once and later ones start again at (0, 0). Every third record is a box.
        bytes.push_back(static_cast<unsigned char>(i % 3 == 0 ? TypeBox : TypeFloor));
        bytes.push_back(static_cast<unsigned char>(i % 50));
        bytes.push_back(static_cast<unsigned char>(i / 50 % 50));
    }
    bytes.push_back(7);  // and a trailing byte
    WriteBytes("huge.lev", bytes);
    ASSERT_TRUE(List->Load("huge.lev"));
    ASSERT_EQ(List->ItemCount, 2500);
    // Both ends of the list are boxes, so boxes and floors share a layer and keep their file
    // order. That is why index 2499 can be checked against record 2499: cell (49, 49), and a box
    // because 2499 divides by 3.
    EXPECT_EQ(List->Items[0]->Type, TypeBox);
    EXPECT_EQ(List->Items[2499]->X, 2499 % 50);
    EXPECT_EQ(List->Items[2499]->Y, 2499 / 50);
    EXPECT_EQ(List->Items[2499]->Type, TypeBox);  // record 2499 is a box
}
