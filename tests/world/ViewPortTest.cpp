// The view window: level bounds, centring on the player, scrolling and following the player.
#include "fixtures/WorldMap.h"

#include <memory>
#include <vector>

// Bounds narrower than 20 columns or lower than 15 rows grow towards the left or the top first,
// and towards the other side only when they meet 0. Columns 2..20 are 19 wide and become 1..20;
// columns 0..10 have no room on the left and become 0..19. For rows, 20..25 becomes 11..25 and
// 2..5 becomes 0..14. A single part outside the grid on one axis gives the full grid on both.
TEST(ViewPort, LevelBoundsCoverThePartsAndAtLeastTheWindow)
{
    struct SCase {
        const char* Name;
        std::vector<std::vector<int>> Cells;  // (x, y) of floor tiles
        // All four are inclusive, so the full grid is 0..49.
        int MinColumn, MaxColumn, MinRow, MaxRow;
    };
    const SCase cases[] = {
        {"columns 2..20 widen to the left", {{2, 5}, {20, 30}}, 1, 20, 5, 30},
        {"columns 0..10 cannot widen left of 0", {{0, 5}, {10, 30}}, 0, 19, 5, 30},
        {"rows 20..25 widen upwards", {{3, 20}, {40, 25}}, 3, 40, 11, 25},
        {"rows 2..5 cannot widen above 0", {{3, 2}, {40, 5}}, 3, 40, 0, 14},
        {"a part at column -1 gives the full grid", {{-1, 5}, {10, 8}}, 0, 49, 0, 49},
        {"a part at column 50 gives the full grid", {{5, 5}, {50, 8}}, 0, 49, 0, 49},
        {"a part at row 50 gives the full grid", {{5, 5}, {10, 50}}, 0, 49, 0, 49},
        {"a part at row -1 gives the full grid", {{5, -1}, {10, 8}}, 0, 49, 0, 49},
        {"an empty list gives the full grid", {}, 0, 49, 0, 49},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CWorldPartList list;
        // The cells outside the grid are added like the others; it is FitToLevel() that has to
        // cope with them.
        for (const auto& cell : c.Cells)
            list.Add(CreatePart(TypeFloor, cell[0], cell[1]));
        CViewPort view;
        view.FitToLevel(list);
        EXPECT_EQ(view.MinColumn, c.MinColumn);
        EXPECT_EQ(view.MaxColumn, c.MaxColumn);
        EXPECT_EQ(view.MinRow, c.MinRow);
        EXPECT_EQ(view.MaxRow, c.MaxRow);
        // Without a player the window sits at the top-left corner of the bounds.
        EXPECT_EQ(view.Left, c.MinColumn);
        // Right and Bottom are the last visible column and row: 20 columns end at +19, 15 rows at
        // +14.
        EXPECT_EQ(view.Right, c.MinColumn + 19);
        EXPECT_EQ(view.Top, c.MinRow);
        EXPECT_EQ(view.Bottom, c.MinRow + 14);
    }
}

TEST(ViewPort, TheWindowIsCentredOnThePlayerInsideTheBounds)
{
    struct SCase {
        int PlayerX, PlayerY;
        int Left, Top, Right, Bottom;
        int BackgroundX, BackgroundY;
    };
    // The window starts 9 columns left of the player and 7 rows above, then is pushed back inside
    // the bounds. For (25,25) that gives 16 and 18. The background has moved half the window's
    // distance from the top left: -240 + 16 * 16 / 2 = -112 and -280 + 18 * 16 / 2 = -136. For
    // (5,45) the left side would be -4 and becomes 0, the top would be 38 and becomes 35.
    const SCase cases[] = {
        {0, 0, 0, 0, 19, 14, -240, -280},
        {49, 49, 30, 35, 49, 49, 0, 0},
        {25, 25, 16, 18, 35, 32, -112, -136},
        {5, 45, 0, 35, 19, 49, -240, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.PlayerX << "," << c.PlayerY);
        CWorldPartList list;
        // The level spans the whole grid.
        list.Add(CreatePart(TypeFloor, 0, 0));
        // Two tiles in opposite corners are enough to span the level. No frame is run, so the
        // player may share a cell with one of them or hang in the air.
        list.Add(CreatePart(TypeFloor, 49, 49));
        auto* player = new CPlayer(c.PlayerX, c.PlayerY);
        list.Add(player);
        CViewPort view;
        view.FitToLevel(list);
        view.ResetBackgroundOffsets(player);
        EXPECT_EQ(view.Left, c.Left);
        EXPECT_EQ(view.Top, c.Top);
        EXPECT_EQ(view.Right, c.Right);
        EXPECT_EQ(view.Bottom, c.Bottom);
        EXPECT_EQ(view.PixelLeft, c.Left * TileWidth);
        EXPECT_EQ(view.PixelTop, c.Top * TileHeight);
        // PixelRight is the left edge of the last column, not the end of the window: 19 * 16 = 304
        // for a window that starts at 0.
        EXPECT_EQ(view.PixelRight, c.Right * TileWidth);
        EXPECT_EQ(view.PixelBottom, c.Bottom * TileHeight);
        EXPECT_EQ(view.Columns, 20);
        EXPECT_EQ(view.Rows, 15);
        EXPECT_EQ(view.BackgroundX, c.BackgroundX);
        EXPECT_EQ(view.BackgroundY, c.BackgroundY);
    }
}

TEST(ViewPort, AScrollOutsideTheBoundsIsRefusedOnBothAxes)
{
    struct SCase {
        const char* Name;
        int Dx, Dy;
        bool Done;
        int BackgroundDx, BackgroundDy;
    };
    // The window starts at columns 30..49, rows 10..24 of a full-grid level.
    const SCase cases[] = {
        {"left and down", -2, 2, true, -1, 1},
        {"odd steps halve towards zero", -3, 3, true, -1, 1},
        {"past the right bound, with a valid vertical part", 2, 2, false, 0, 0},
        {"exactly to the left bound's far side", -30 * TileWidth, 0, true, -240, 0},
        {"one pixel past the left bound", -30 * TileWidth - 1, 0, false, 0, 0},
        {"past the top bound", 0, -10 * TileHeight - 2, false, 0, 0},
        {"exactly to the bottom bound", 0, 25 * TileHeight, true, 0, 200},
        {"past the bottom bound, with a valid horizontal part", -2, 25 * TileHeight + 2, false, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CViewPort view;
        // The window is set by hand without FitToLevel(), so the cases depend on a new view having
        // the whole grid as its bounds. Cell and pixel fields must be set to agree with each
        // other.
        view.Left = 30;
        view.Right = 49;
        view.Top = 10;
        view.Bottom = 24;
        view.PixelLeft = 30 * TileWidth;
        view.PixelRight = 49 * TileWidth;
        view.PixelTop = 10 * TileHeight;
        view.PixelBottom = 24 * TileHeight;
        // An offset that is not 0, so a refused scroll that resets the background would be
        // noticed.
        view.BackgroundX = 7;
        view.BackgroundY = 7;
        view.Scroll(c.Dx, c.Dy);
        int dx = c.Done ? c.Dx : 0;
        int dy = c.Done ? c.Dy : 0;
        EXPECT_EQ(view.PixelLeft, 30 * TileWidth + dx);
        EXPECT_EQ(view.PixelRight, 49 * TileWidth + dx);
        EXPECT_EQ(view.PixelTop, 10 * TileHeight + dy);
        EXPECT_EQ(view.PixelBottom, 24 * TileHeight + dy);
        // The cells follow from the pixels by rounding down. After -2 the left side is at pixel
        // 478 and so in column 29, and the right side at 782 is in column 48. Both move together,
        // which keeps the width at 20.
        EXPECT_EQ(view.Left, view.PixelLeft / TileWidth);
        EXPECT_EQ(view.Right, view.PixelRight / TileWidth);
        EXPECT_EQ(view.Top, view.PixelTop / TileHeight);
        EXPECT_EQ(view.Bottom, view.PixelBottom / TileHeight);
        EXPECT_EQ(view.BackgroundX, 7 + c.BackgroundDx);
        EXPECT_EQ(view.BackgroundY, 7 + c.BackgroundDy);
        EXPECT_EQ(view.Columns, 20);
    }
}

TEST(ViewPort, TheViewFollowsThePlayerPastHalfTheScreen)
{
    CPlayWorld world;
    world.Build({"@"}, 5, 0);
    std::vector<char> floorRow(51, '#');
    // Map rows are C strings, so the 50 tiles need a terminator behind them.
    floorRow[50] = '\0';
    BuildMap(world.List, {floorRow.data()}, 0, 14);
    world.View.FitToLevel(world.List);
    world.View.ResetBackgroundOffsets(world.Player);
    const CViewPort& view = world.View;
    CPlayer& player = *world.Player;
    const SPlayInput right = Inputs(false, true, false, false);
    const SPlayInput left = Inputs(true, false, false, false);
    ASSERT_EQ(view.PixelLeft, 0);
    // The player falls onto the floor in row 14; the level is one screen high, so no vertical scroll.
    world.Run(13 * 8 + 1);
    ASSERT_EQ(player.Y, 13);
    ASSERT_FALSE(player.IsMoving);
    EXPECT_EQ(view.PixelTop, 0);
    // Walking right to column 9 (screen x 144) does not scroll.
    world.Run(4 * 8, right);
    EXPECT_EQ(player.PixelX, 144);
    EXPECT_EQ(view.PixelLeft, 0);
    // Beyond it the view goes step for step with the player.
    world.Run(3, right);
    EXPECT_EQ(view.PixelLeft, 6);
    EXPECT_EQ(player.PixelX - view.PixelLeft, 144);
    EXPECT_EQ(view.BackgroundX, -240 + 3);
    // Five frames finish the step to column 10, then come 29 more cells. At column 39 the player
    // is at pixel 624, and 624 - 144 = 480 is the furthest left side the bounds allow.
    world.Run(5 + 8 * 29, right);  // to column 39: the window meets the right bound
    EXPECT_EQ(player.X, 39);
    EXPECT_EQ(view.PixelLeft, 30 * TileWidth);
    EXPECT_EQ(view.BackgroundX, 0);
    // With the view stopped, the player alone moves on across the screen.
    world.Run(8 * 5, right);
    EXPECT_EQ(player.X, 44);
    EXPECT_EQ(view.PixelLeft, 30 * TileWidth);
    EXPECT_EQ(view.Left, 30);
    EXPECT_EQ(view.Right, 49);
    // Walking back left scrolls only once the player is left of screen x 144 again.
    world.Run(8 * 5, left);
    EXPECT_EQ(view.PixelLeft, 30 * TileWidth);
    world.Run(8, left);
    EXPECT_EQ(player.X, 38);
    EXPECT_EQ(view.PixelLeft, 29 * TileWidth);
}

TEST(ViewPort, TheViewFollowsAFallingPlayerDown)
{
    CPlayWorld world;
    world.Build({"@"}, 5, 0);
    // The tile in row 49 stretches the level to its full height, while a single column gives
    // bounds just one window wide. Only vertical scrolling is possible here.
    BuildMap(world.List, {"#"}, 5, 49);
    world.View.FitToLevel(world.List);
    const CViewPort& view = world.View;
    ASSERT_EQ(view.PixelTop, 0);
    world.Run(6 * 8 + 4);  // down to pixel y 104 (row 6.5): not yet beyond it
    EXPECT_EQ(world.Player->PixelY, 104);
    EXPECT_EQ(view.PixelTop, 0);
    // Pixel y 106 is 2 beyond the limit of 104, and the view follows by 2.
    world.Run(1);
    EXPECT_EQ(view.PixelTop, 2);
    // More than the rest of the fall needs, so the player has surely landed. Without the bound the
    // view would have gone on to 768 - 104 = 664 instead of stopping at 560.
    world.Run(48 * 8);
    EXPECT_EQ(world.Player->Y, 48);
    EXPECT_FALSE(world.Player->IsMoving);
    EXPECT_EQ(view.PixelTop, 35 * TileHeight);  // stopped by the bottom bound
    EXPECT_EQ(view.Bottom, 49);
}
