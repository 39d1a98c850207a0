// The part kinds and their factory, and the movement and move queue every part shares.
#include "fixtures/WorldMap.h"

#include <memory>

namespace {
// A part that may move anywhere except one blocked cell, counting the calls of its hooks.
class CTestPart : public CWorldPart {
public:
    int BlockedX = -100, BlockedY = -100;
    int Arrivals = 0, Starts = 0, PixelSteps = 0, Animations = 0;

    CTestPart(int x, int y, int look = LookNone) : CWorldPart(x, y, 3, 5, GroupBox, 2, look) {}
    bool CanMoveTo(int x, int y) override { return x != BlockedX || y != BlockedY; }
    void OnArrived() override { ++Arrivals; }
    void OnMoveStarted() override { ++Starts; }
    void OnPixelStep(int, int, int, int) override { ++PixelSteps; }
    void UpdateAnimation() override { ++Animations; }
};
}

TEST(WorldParts, CreatePartMakesEachKindWithItsConstants)
{
    struct SKind {
        int Type, Layer, Group, Speed, Look;
    };
    const SKind kinds[] = {
        {1, 0, GroupNone, 0, LookEmpty},
        {2, 10, GroupPlayer, 2, LookPlayer},
        {3, 5, GroupBox, 2, LookBox},
        {4, 5, GroupSolid, 0, LookFloor},
        {5, 1, GroupExit, 0, LookDoor},
        {6, 5, GroupSolid, 0, LookEarthGrassLeft},
        {7, 5, GroupSolid, 0, LookEarthGrassRight},
        {8, 5, GroupSolid, 0, LookEarthLeft},
        {9, 5, GroupSolid, 0, LookEarthMiddle},
        {10, 5, GroupSolid, 0, LookEarthRight},
        {11, 5, GroupSolid, 0, LookFloatingFloor},
        {12, 5, GroupSolid, 0, LookFloatingFloorLeft},
        {13, 5, GroupSolid, 0, LookFloatingFloorMiddle},
        {14, 5, GroupSolid, 0, LookFloatingFloorRight},
        {15, 5, GroupSolid, 0, LookFloorLeft},
        {16, 5, GroupSolid, 0, LookFloorRight},
        {17, 5, GroupSolid, 0, LookTower},
        {18, 5, GroupSolid, 0, LookStartTower},
        {19, 5, GroupSolid, 0, LookTowerShaft},
        {20, 5, GroupSolid, 0, LookRoof1},
        {21, 5, GroupSolid, 0, LookRoof2},
        {22, 5, GroupSolid, 0, LookRoofCornerLeft},
        {23, 5, GroupSolid, 0, LookRoofCornerRight},
        {24, 5, GroupSolid, 0, LookRoofCornerBoth},
        {25, 5, GroupSolid, 0, LookRoofDownRight},
        {26, 5, GroupSolid, 0, LookRoofDownLeft},
    };
    for (const SKind& kind : kinds) {
        SCOPED_TRACE(kind.Type);
        std::unique_ptr<CWorldPart> part(CreatePart(kind.Type, 7, 3));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Type, kind.Type);
        EXPECT_EQ(part->Layer, kind.Layer);
        EXPECT_EQ(part->Group, kind.Group);
        EXPECT_EQ(part->Speed, kind.Speed);
        EXPECT_EQ(part->Look, kind.Look);
        // The player and the box have rules for when they rest; every other kind never moves.
        EXPECT_EQ(part->RestRule, kind.Type == TypePlayer ? RestPlayer : kind.Type == TypeBox ? RestBox : RestScenery);
        EXPECT_EQ(part->X, 7);
        EXPECT_EQ(part->Y, 3);
        EXPECT_EQ(part->PixelX, 7 * TileWidth);
        EXPECT_EQ(part->PixelY, 3 * TileHeight);
        EXPECT_EQ(part->ParentList, nullptr);
        EXPECT_FALSE(part->IsMoving);
        // Only the player and the box ever move.
        // Outside a list only the player moves (a box needs its list, scenery never moves).
        part->MoveTo(8, 3);
        EXPECT_EQ(part->IsMoving, kind.Type == TypePlayer);
    }
    // Any cell is accepted, also outside the grid.
    std::unique_ptr<CWorldPart> outside(CreatePart(TypeFloor, -1, 60));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->X, -1);
    EXPECT_EQ(outside->PixelY, 60 * TileHeight);
    for (int type : {0, 27, -1, 255})
        EXPECT_EQ(CreatePart(type, 1, 1), nullptr) << type;
}

TEST(WorldParts, AMoveStepsTwoPixelsAFrameAndArrivesAfterEight)
{
    struct SCase {
        const char* Name;
        int ToX, ToY, Delay;
        int Frames;  // Update calls until arrival
    };
    const SCase cases[] = {
        {"right", 6, 5, 0, 8},
        {"up and left at once", 4, 4, 0, 8},
        {"with one frame of delay between steps", 5, 6, 1, 16},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestPart part(5, 5);
        part.MoveDelay = c.Delay;
        part.Update();  // settles once before moving
        EXPECT_EQ(part.Arrivals, 1);
        part.MoveTo(c.ToX, c.ToY);
        EXPECT_EQ(part.X, c.ToX);  // in the target cell from the start
        EXPECT_EQ(part.Y, c.ToY);
        EXPECT_EQ(part.Starts, 1);
        part.MoveTo(5, 4);  // ignored while moving
        for (int i = 1; i < c.Frames; ++i)
            part.Update();
        EXPECT_TRUE(part.IsMoving);
        EXPECT_EQ(part.Arrivals, 1);
        part.Update();
        EXPECT_FALSE(part.IsMoving);
        EXPECT_EQ(part.Arrivals, 2);
        EXPECT_EQ(part.PixelSteps, 8);
        EXPECT_EQ(part.PixelX, c.ToX * TileWidth);
        EXPECT_EQ(part.PixelY, c.ToY * TileHeight);
        EXPECT_EQ(part.StepX, 0);
        EXPECT_EQ(part.StepY, 0);
        EXPECT_EQ(part.Starts, 1);
    }
    CTestPart still(5, 5);
    still.MoveTo(5, 5);
    EXPECT_FALSE(still.IsMoving);
    EXPECT_EQ(still.Starts, 0);
}

TEST(WorldParts, QueuedMovesRunInOrderAndARefusedOneDropsTheRest)
{
    CTestPart part(5, 5);
    part.Update();
    ASSERT_TRUE(part.QueueMove(6, 5));
    ASSERT_TRUE(part.QueueMove(6, 4));
    part.Update();  // the first queued move starts
    EXPECT_TRUE(part.IsMoving);
    EXPECT_EQ(part.X, 6);
    EXPECT_EQ(part.Y, 5);
    EXPECT_EQ(part.MoveQueueLength, 1);
    for (int i = 0; i < 8; ++i)
        part.Update();
    EXPECT_FALSE(part.IsMoving);
    part.Update();  // the next one starts on the frame after the arrival
    EXPECT_EQ(part.Y, 4);
    EXPECT_EQ(part.MoveQueueLength, 0);
    for (int i = 0; i < 8; ++i)
        part.Update();
    EXPECT_EQ(part.PixelY, 4 * TileHeight);

    CTestPart blocked(5, 5);
    blocked.BlockedX = 6;
    blocked.BlockedY = 5;
    blocked.QueueMove(6, 5);
    blocked.QueueMove(5, 6);
    blocked.Update();
    EXPECT_FALSE(blocked.IsMoving);
    EXPECT_EQ(blocked.MoveQueueLength, 0);  // the move behind the refused one is never tried
    blocked.Update();
    EXPECT_EQ(blocked.Y, 5);

    // Scenery never moves: a queued move is dropped on its first frame.
    std::unique_ptr<CWorldPart> tile(CreatePart(TypeFloor, 5, 5));
    tile->QueueMove(5, 6);
    tile->Update();
    EXPECT_EQ(tile->MoveQueueLength, 0);
    EXPECT_FALSE(tile->IsMoving);
}
