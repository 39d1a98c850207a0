// The editor's part selector: placing and erasing, cycling the kinds, moving the cursor with the view.
#include "Harness.h"

#include "app/Globals.h"
#include "editor/PartSelector.h"
#include "ui/LevelView.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {
// A tuple brings its own order and equality, which the sorting and comparing of part lists below
// rely on.
typedef std::tuple<int, int, int> Record;  // type, column, row

// Runs the selector on the game's own WorldParts and Camera. Both are shared by all the tests
// here, so each test starts from an emptied list and sets up the parts or the window it needs.
class PartSelectorTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        StartGame();
        // Comes after the start of the game, so that parts the start may have put into the list
        // are gone as well.
        WorldParts.RemoveAll();
    }
    void TearDown() override
    {
        WorldParts.RemoveAll();
        GameDirTest::TearDown();
    }
    // Replaces the whole list with the given parts. A failed ASSERT leaves only this function, and
    // the calling test goes on.
    static void Put(const std::vector<Record>& parts)
    {
        WorldParts.RemoveAll();
        for (const Record& part : parts)
            ASSERT_TRUE(WorldParts.Add(CreatePart(std::get<0>(part), std::get<1>(part), std::get<2>(part))));
    }
    // Returns the parts sorted, so that a test compares what stands where and not the order in the
    // list, which replacing a part may change.
    static std::vector<Record> Parts()
    {
        std::vector<Record> parts;
        for (int i = 0; i < WorldParts.ItemCount; ++i)
            parts.emplace_back(WorldParts.Items[i]->Type, WorldParts.Items[i]->X, WorldParts.Items[i]->Y);
        std::sort(parts.begin(), parts.end());
        return parts;
    }
    // Steps forward until the kind comes up. The loop ends only for kinds in the cycle; a number
    // outside FirstPartType to LastPartType would keep it running for ever.
    static void SelectKind(CPartSelector& selector, int kind)
    {
        while (selector.Kind != kind)
            selector.NextKind();
    }
    // A 20 x 15 window with its top-left cell at (left, top), inside the whole grid.
    static void SetWindow(int left, int top)
    {
        // The fields are set one by one and have to agree with each other. Right and Bottom name
        // the last cell inside, so 20 columns end at left + 19, and PixelRight is the left edge of
        // that last column.
        CViewPort& view = Camera;
        view.MinColumn = 0;
        view.MaxColumn = GridColumns - 1;
        view.MinRow = 0;
        view.MaxRow = GridRows - 1;
        view.Left = left;
        view.Right = left + 19;
        view.Top = top;
        view.Bottom = top + 14;
        view.PixelLeft = view.Left * TileWidth;
        view.PixelRight = view.Right * TileWidth;
        view.PixelTop = view.Top * TileHeight;
        view.PixelBottom = view.Bottom * TileHeight;
        view.Columns = 20;
        view.Rows = 15;
        // The offsets start from 0, so that after a move they show the distance of that move
        // alone.
        view.BackgroundX = 0;
        view.BackgroundY = 0;
    }
};

constexpr int Player = TypePlayer, Box = TypeBox, Floor = TypeFloor, Exit = TypeExit, Eraser = TypeEmpty;
}

TEST_F(PartSelectorTest, PlacePartReplacesErasesAndKeepsOnePlayer)
{
    struct Case {
        const char* Name;
        std::vector<Record> Before;
        int Kind;
        int Column, Row;
        // The result of PlacePart, which is not the same as whether the list was altered. With a
        // box and a floor on one cell, placing a floor removes the box and still returns false,
        // because the kind was there already.
        bool Changed;
        std::vector<Record> After;
    };
    const Case cases[] = {
        {"a box on an empty cell", {{Floor, 3, 4}}, Box, 3, 3, true, {{Box, 3, 3}, {Floor, 3, 4}}},
        {"a floor over a box replaces it", {{Box, 3, 3}}, Floor, 3, 3, true, {{Floor, 3, 3}}},
        {"the same kind again is no change", {{Box, 3, 3}}, Box, 3, 3, false, {{Box, 3, 3}}},
        // Two parts from a level file on one cell: the cell ends with the one placed part.
        {"a stacked cell holding the kind", {{Box, 7, 7}, {Floor, 7, 7}}, Floor, 7, 7, false, {{Floor, 7, 7}}},
        {"a stacked cell without the kind", {{Box, 7, 7}, {Floor, 7, 7}}, Exit, 7, 7, true, {{Exit, 7, 7}}},
        {"erasing a cell", {{Box, 7, 7}, {Floor, 7, 7}, {Floor, 8, 7}}, Eraser, 7, 7, true, {{Floor, 8, 7}}},
        {"erasing an empty cell", {{Floor, 8, 7}}, Eraser, 7, 7, false, {{Floor, 8, 7}}},
        {"a player where another stands elsewhere", {{Player, 1, 1}, {Floor, 1, 2}}, Player, 9, 9, true,
            {{Player, 9, 9}, {Floor, 1, 2}}},
        {"a player over two players from a file", {{Player, 1, 1}, {Player, 2, 1}}, Player, 9, 9, true,
            {{Player, 9, 9}}},
        {"a player on the player", {{Player, 9, 9}, {Player, 0, 0}}, Player, 9, 9, false, {{Player, 9, 9}}},
        {"a box on the player", {{Player, 9, 9}}, Box, 9, 9, true, {{Box, 9, 9}}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        Put(item.Before);
        CPartSelector selector(WorldParts, Camera);
        SelectKind(selector, item.Kind);
        selector.SetCursor(item.Column, item.Row);
        EXPECT_EQ(selector.PlacePart(), item.Changed);
        std::vector<Record> after = item.After;
        // Sorted like the result of Parts(), so the table can list its records in any order.
        std::sort(after.begin(), after.end());
        EXPECT_EQ(Parts(), after);
        // The cursor part never joins the list.
        for (int i = 0; i < WorldParts.ItemCount; ++i)
            EXPECT_NE(WorldParts.Items[i], selector.Cursor);
    }
}

TEST_F(PartSelectorTest, HeldPlacingReplacesEveryTimeButChangesOnce)
{
    Put({});
    CPartSelector selector(WorldParts, Camera);
    SelectKind(selector, Box);
    selector.SetCursor(10, 10);
    // The values in braces are evaluated from left to right, so results[0] surely belongs to the
    // first call.
    const bool results[] = {selector.PlacePart(), selector.PlacePart(), selector.PlacePart()};
    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(results[1]);
    EXPECT_FALSE(results[2]);
    EXPECT_EQ(Parts(), std::vector<Record>({{Box, 10, 10}}));
    // Fetched after the last placing, since an earlier pointer could belong to a part that has
    // been replaced.
    CWorldPart* placed = WorldParts.Items[0];
    EXPECT_EQ(placed->PixelX, 10 * TileWidth);
    EXPECT_EQ(placed->PixelY, 10 * TileHeight);
    // The cursor part is marked as selected, and the part placed from it must not take over that
    // mark.
    EXPECT_FALSE(placed->Selected);
}

TEST_F(PartSelectorTest, AFullListRefusesThePartAndTheCellStaysEmpty)
{
    // 2500 parts, two of them stacked on (1, 0), so that (0, 0) is free.
    WorldParts.RemoveAll();
    for (int cell = 0; cell < MaxParts; ++cell) {
        // Cells 0 and 1 both give column 1 of row 0; from there on each cell gets its own part,
        // for example 51 goes to column 1 of row 1.
        int column = cell == 0 ? 1 : cell % GridColumns;
        ASSERT_TRUE(WorldParts.Add(CreatePart(Floor, column, cell / GridColumns)));
    }
    CPartSelector selector(WorldParts, Camera);
    SelectKind(selector, Box);
    // The cursor is not set here: the test relies on a new selector standing at (0, 0), the free
    // cell. On an occupied cell the old part would make room for the box.
    selector.PlacePart();
    EXPECT_EQ(WorldParts.ItemCount, MaxParts);
    EXPECT_EQ(WorldParts.FirstOfType(Box), nullptr);
}

TEST_F(PartSelectorTest, KindsCycleThroughAll26AndWrapBothWays)
{
    Put({});
    CPartSelector selector(WorldParts, Camera);
    EXPECT_EQ(selector.Kind, Eraser);
    EXPECT_EQ(selector.Cursor->Type, Eraser);
    selector.SetCursor(4, 6);
    // One step back from the first kind must land on the last, which also puts the loop below at
    // its starting point.
    selector.PreviousKind();
    EXPECT_EQ(selector.Kind, LastPartType);
    // From the last kind Next wraps to the eraser and then runs through all 26 in order.
    for (int kind = FirstPartType; kind <= LastPartType; ++kind) {
        selector.NextKind();
        EXPECT_EQ(selector.Kind, kind);
        // Taken anew for each kind, so the checks read the part that is the cursor now. It must
        // keep the cell set before the loop.
        const CWorldPart& cursor = *selector.Cursor;
        EXPECT_EQ(cursor.Type, kind);
        EXPECT_EQ(cursor.X, 4);
        EXPECT_EQ(cursor.Y, 6);
        EXPECT_EQ(cursor.PixelX, 4 * TileWidth);
        EXPECT_TRUE(cursor.Selected);
        EXPECT_EQ(&selector.View, &Camera);  // drawn and scrolled through the level's view
        EXPECT_EQ(cursor.ParentList, nullptr);  // never one of the level's parts
    }
    EXPECT_EQ(WorldParts.ItemCount, 0);
}

TEST_F(PartSelectorTest, CursorMovesStopAtTheGridAndTheViewScrollsNearItsEdge)
{
    struct Case {
        const char* Name;
        int Left, Top;          // window before
        int Column, Row;        // cursor before
        // A pointer to the move under test, so one loop body serves all four directions.
        void (CPartSelector::*Move)();
        int NewColumn, NewRow;  // cursor after
        int NewLeft, NewTop;    // window after
    };
    // The view scrolls by one cell when fewer than three cells are left between the cursor and the
    // edge. From 19 to 18 with the window at 16 leaves 2, so the window goes to 15; from 20 to 19
    // leaves 3 and it stays. On the right the last column is 35, so 33 scrolls and 32 does not.
    const Case cases[] = {
        {"left to three cells from the edge scrolls", 16, 18, 19, 25, &CPartSelector::MoveLeft, 18, 25, 15, 18},
        {"left further inside does not", 16, 18, 20, 25, &CPartSelector::MoveLeft, 19, 25, 16, 18},
        {"right near the edge scrolls", 16, 18, 32, 25, &CPartSelector::MoveRight, 33, 25, 17, 18},
        {"right further inside does not", 16, 18, 31, 25, &CPartSelector::MoveRight, 32, 25, 16, 18},
        {"up near the edge scrolls", 16, 18, 25, 21, &CPartSelector::MoveUp, 25, 20, 16, 17},
        {"down near the edge scrolls", 16, 18, 25, 29, &CPartSelector::MoveDown, 25, 30, 16, 19},
        {"column 0 does not move left", 0, 18, 0, 25, &CPartSelector::MoveLeft, 0, 25, 0, 18},
        {"the window stops at column 0", 0, 18, 1, 25, &CPartSelector::MoveLeft, 0, 25, 0, 18},
        {"column 49 does not move right", 30, 18, 49, 25, &CPartSelector::MoveRight, 49, 25, 30, 18},
        {"row 0 does not move up", 16, 0, 25, 0, &CPartSelector::MoveUp, 25, 0, 16, 0},
        {"row 49 does not move down", 16, 35, 25, 49, &CPartSelector::MoveDown, 25, 49, 16, 35},
        // A cursor off the window (the editor never leaves it there) still pulls the view.
        {"off the window a move still scrolls", 16, 18, 5, 25, &CPartSelector::MoveLeft, 4, 25, 15, 18},
    };
    Put({});
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        CPartSelector selector(WorldParts, Camera);
        // Set for each case, because the camera is shared and the case before may have scrolled
        // it.
        SetWindow(item.Left, item.Top);
        selector.SetCursor(item.Column, item.Row);
        (selector.*item.Move)();
        EXPECT_EQ(selector.Column(), item.NewColumn);
        EXPECT_EQ(selector.Row(), item.NewRow);
        // The pixel position must move along with the cell, as the cursor jumps by whole cells.
        EXPECT_EQ(selector.Cursor->PixelX, item.NewColumn * TileWidth);
        EXPECT_EQ(selector.Cursor->PixelY, item.NewRow * TileHeight);
        const CViewPort& view = Camera;
        EXPECT_EQ(view.Left, item.NewLeft);
        EXPECT_EQ(view.Right, item.NewLeft + 19);
        EXPECT_EQ(view.Top, item.NewTop);
        EXPECT_EQ(view.Bottom, item.NewTop + 14);
        // The backdrop follows at half the distance.
        EXPECT_EQ(view.BackgroundX, (item.NewLeft - item.Left) * TileWidth / 2);
        // Moving up from 18 to 17 gives minus half a tile, and a case that does not scroll leaves
        // 0.
        EXPECT_EQ(view.BackgroundY, (item.NewTop - item.Top) * TileHeight / 2);
    }
}

TEST_F(PartSelectorTest, SetCursorIgnoresCellsOffTheGrid)
{
    Put({});
    CPartSelector selector(WorldParts, Camera);
    selector.SetCursor(49, 49);
    // Each pair has one coordinate off the grid and one on it. The good one must not be taken
    // alone: after (50, 3) the row is still 49.
    const int offGrid[][2] = {{-1, 0}, {0, -1}, {50, 3}, {3, 50}};
    for (const auto& cell : offGrid) {
        selector.SetCursor(cell[0], cell[1]);
        EXPECT_EQ(selector.Column(), 49);
        EXPECT_EQ(selector.Row(), 49);
    }
}
