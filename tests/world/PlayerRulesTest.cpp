// Player rules on small levels: walking, turning, jumping, falling, carrying, look-around and the solved test.
#include "fixtures/WorldMap.h"

#include <memory>
#include <string>
#include <vector>

namespace {
const SPlayInput None = {};
// The arguments of Inputs() are left, right, jump and pick-up, in this order. LookAround is not
// among them, and the tests that need it set it on the struct afterwards.
const SPlayInput Left = Inputs(true, false, false, false);
const SPlayInput Right = Inputs(false, true, false, false);
const SPlayInput Jump = Inputs(false, false, true, false);
const SPlayInput PickUp = Inputs(false, false, false, true);

struct SMoveCase {
    const char* Name;
    std::vector<const char*> Map;
    // The grid row in which the first line of the map is placed.
    int Top;
    int Facing;  // the player's facing before the first frame
    SPlayInput Input;
    int Frames;
    // X and Y are cells, PixelX and PixelY are pixels at 16 to a cell. In the middle of a move
    // they disagree on purpose: the cell is already the target while the pixels are still on their
    // way.
    int X, Y, PixelX, PixelY, FacingAfter;
    bool Moving;
};
}

TEST(PlayerRules, WalkingTurningAndFalling)
{
    const std::vector<const char*> flat = {"......", "..@...", "######"};
    // A step covers 16 pixels in 8 frames, 2 per frame. Starting at column 2, pixel 32, the player
    // is at pixel 24 after 4 frames while X is already 1. The ledge case adds up to 24 frames: 8
    // for the step to column 3 and 16 for two rows down. Right is held all that time, so it also
    // shows that the key does not steer a fall. Facing is 0 for left and 4 for right.
    const SMoveCase cases[] = {
        {"one cell left in 8 frames", flat, 0, 0, Left, 8, 1, 1, 16, 16, 0, false},
        {"half way after 4 frames, already in the target cell", flat, 0, 0, Left, 4, 1, 1, 24, 16, 0, true},
        {"right turns and walks at once", flat, 0, 0, Right, 8, 3, 1, 48, 16, 4, false},
        {"holding walks on without a pause", flat, 0, 0, Right, 16, 4, 1, 64, 16, 4, false},
        {"left while facing right walks left at once", flat, 0, 4, Left, 8, 1, 1, 16, 16, 0, false},
        {"a box at the same height only turns the player", {"......", "..@B..", "######"}, 0, 0, Right, 8, 2, 1,
            32, 16, 4, false},
        {"a tile only turns the player", {"......", ".#@...", "######"}, 0, 4, Left, 8, 2, 1, 32, 16, 0, false},
        {"the grid's edge only turns the player", {"@.....", "######"}, 0, 4, Left, 8, 0, 0, 0, 0, 0, false},
        {"exit doors and erasers do not block", {"..@De.", "######"}, 0, 0, Right, 16, 4, 0, 64, 0, 4, false},
        {"walking off a ledge falls a cell per 8 frames", {"..@...", "###...", "......", "######"}, 0, 0, Right,
            24, 3, 2, 48, 32, 4, false},
        {"a player in the air falls until row 49 and stays", {"@"}, 47, 0, None, 24, 0, 49, 0, 784, 0, false},
    };
    for (const SMoveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = std::make_unique<CPlayWorld>();
        world->Build(c.Map, 0, c.Top);
        // Set after Build(), because the player exists only from then on.
        world->Player->Facing = c.Facing;
        world->Run(c.Frames, c.Input);
        const CPlayer& player = *world->Player;
        EXPECT_EQ(player.X, c.X);
        EXPECT_EQ(player.Y, c.Y);
        EXPECT_EQ(player.PixelX, c.PixelX);
        EXPECT_EQ(player.PixelY, c.PixelY);
        EXPECT_EQ(player.Facing, c.FacingAfter);
        EXPECT_EQ(player.IsMoving, c.Moving);
    }
}

TEST(PlayerRules, JumpsEndOneCellUpAndOneForwardOrAreRefused)
{
    struct SJumpCase {
        const char* Name;
        std::vector<const char*> Map;
        int Facing;
        int X, Y;  // where the player stands after 16 frames of holding jump
    };
    // A jump needs a step in front at the player's own height, a free cell overhead and a free
    // cell above the step. A box counts as a step only when something supports it. An eraser
    // blocks the end of a jump although it does not block walking; an exit door blocks neither.
    // The cases with facing 8 and 12 have tiles on both sides, so only the facing can be the
    // reason for the refusal.
    const SJumpCase cases[] = {
        {"onto a tile on the left", {"....", ".#@.", "####"}, 0, 1, 0},
        {"onto a tile on the right", {"....", ".@#.", "####"}, 4, 2, 0},
        {"onto a box resting on the floor", {"....", ".B@.", "####"}, 0, 1, 0},
        {"onto a box resting on a box", {"....", ".B@.", ".B##", "####"}, 0, 1, 0},
        {"into an exit door", {".D..", ".#@.", "####"}, 0, 1, 0},
        {"refused under a solid tile", {"..#.", ".#@.", "####"}, 0, 2, 1},
        {"refused when a box stands where the jump ends", {".B..", ".#@.", "####"}, 0, 2, 1},
        {"refused when a tile stands where the jump ends", {".#..", ".#@.", "####"}, 0, 2, 1},
        {"refused when an eraser stands where the jump ends", {".e..", ".#@.", "####"}, 0, 2, 1},
        {"refused in front of a box standing on nothing", {"....", ".B@.", "..##", "####"}, 0, 2, 1},
        {"refused with nothing in front", {"....", "..@.", "####"}, 0, 2, 1},
        {"refused while facing 8", {"....", "#@#.", "####"}, 8, 1, 1},
        {"refused while facing 12", {"....", "#@#.", "####"}, 12, 1, 1},
    };
    for (const SJumpCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = std::make_unique<CPlayWorld>();
        world->Build(c.Map);
        CPlayer& player = *world->Player;
        player.Facing = c.Facing;
        world->Run(1);  // a jump in a part's very first frame loses its step forward to the first settling
        // Exactly one jump: 8 frames up and 8 forward. In the refused cases the key is tried again
        // in each of the 16 frames and must fail every time.
        world->Run(16, Jump);
        EXPECT_EQ(player.X, c.X);
        EXPECT_EQ(player.Y, c.Y);
        EXPECT_FALSE(player.IsMoving);
        // The pixels must sit exactly on the cell again, so a refused jump leaves no partial
        // offset either.
        EXPECT_EQ(player.PixelX, c.X * TileWidth);
        EXPECT_EQ(player.PixelY, c.Y * TileHeight);
        EXPECT_EQ(player.Facing, c.Facing);  // back from 8 or 12 after a jump; a refused jump does not turn
    }
}

TEST(PlayerRules, AJumpRisesForEightFramesThenStepsForwardForEight)
{
    CPlayWorld world;
    world.Build({"....", ".#@.", "####"});
    CPlayer& player = *world.Player;
    world.Run(1);
    // From the first frame of the jump on, Y names the target row 0 and Facing is 8 instead of 0.
    world.Run(1, Jump);
    EXPECT_TRUE(player.IsMoving);
    EXPECT_EQ(player.Facing, 8);
    EXPECT_EQ(player.Y, 0);
    // The first jump frame and these 7 make up the rise. The key is not passed again, so a jump
    // once begun runs on by itself.
    world.Run(7);
    // Risen: the step forward has begun in the same frame.
    EXPECT_EQ(player.PixelY, 0);
    // Still the old column in pixels, 2 * 16, although X is already 1: the step forward has been
    // started but has not moved the player yet.
    EXPECT_EQ(player.PixelX, 32);
    EXPECT_EQ(player.X, 1);
    EXPECT_EQ(player.Facing, 0);
    EXPECT_TRUE(player.IsMoving);
    // Seven frames at 2 pixels bring the player from pixel 32 to 18, so one frame of the step is
    // left.
    world.Run(7);
    EXPECT_TRUE(player.IsMoving);
    world.Run(1);
    EXPECT_FALSE(player.IsMoving);
    EXPECT_EQ(player.PixelX, 16);
}

TEST(PlayerRules, FallingThroughAnExitDoorDoesNotSolveTheLevel)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        int SolvedFrame;  // 0: never
        int Y;
    };
    // The doors are one row below the player. In the first map the fall goes on to row 2 and ends
    // after 16 frames; in the second the floor under the door ends it after 8.
    const SCase cases[] = {
        {"nothing under the door: on through it", {"..@.", "..D.", "....", "####"}, 0, 2},
        {"the door stands on the floor: solved on landing", {"..@.", "..D.", "####"}, 8, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CPlayWorld world;
        world.Build(c.Map);
        int solvedFrame = 0;
        // Runs frame by frame and stops at the first solved one. A player counted as solved while
        // still sinking into the door's cell would show up here as a frame below 8. The limit of
        // 24 leaves 8 frames of rest after the longer fall.
        for (int frame = 1; frame <= 24 && solvedFrame == 0; ++frame) {
            world.Run(1);
            if (LevelSolved(world.Player))
                solvedFrame = frame;
        }
        EXPECT_EQ(solvedFrame, c.SolvedFrame);
        EXPECT_EQ(world.Player->Y, c.Y);
        EXPECT_FALSE(world.Player->IsMoving);
    }
}

TEST(PlayerRules, OnlyTheFirstExitDoorSolvesTheLevel)
{
    struct SCase {
        const char* Name;
        int PlayerX;
        bool Solved;
    };
    // The doors are in columns 1 and 3. Standing in the second one counts as little as standing
    // beside them.
    const SCase cases[] = {{"in the first door", 1, true}, {"in the second door", 3, false},
        {"beside the doors", 2, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CWorldPartList list;
        BuildMap(list, {".D.D.", "#####"});
        auto* player = new CPlayer(c.PlayerX, 0);
        list.Add(player);
        // The player stands on the tile row below, so this frame leaves it in its cell.
        list.UpdateAll();
        EXPECT_EQ(IsOnExit(player), c.Solved);
        EXPECT_EQ(LevelSolved(player), c.Solved);
    }
    // With no door in the level the answer has to be a plain no.
    CWorldPartList noExit;
    BuildMap(noExit, {"@", "#"});
    EXPECT_FALSE(IsOnExit(static_cast<CPlayer*>(noExit.FirstOfType(TypePlayer))));
}

TEST(PlayerRules, PickingUpNeedsSupportAndTwoFreeCells)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        int Facing;
        bool PickedUp;
    };
    // The box goes up one cell and then sideways onto the head, so the cell above it and the cell
    // above the player must both be free: (0,0) and (1,0) for a box on the left. Like a step for a
    // jump, the box must rest on something. An exit door in the way is no obstacle.
    const SCase cases[] = {
        {"a box on the left resting on the floor", {"....", "B@..", "####"}, 0, true},
        {"a box on the right", {"....", ".@B.", "####"}, 4, true},
        {"a box resting on a box", {"....", "B@..", "B###", "####"}, 0, true},
        {"an exit door above the box does not block", {"D...", "B@..", "####"}, 0, true},
        {"facing away from the box", {"....", "B@..", "####"}, 4, false},
        {"a box standing on nothing", {"....", "B@..", ".###", "####"}, 0, false},
        {"a tile above the box", {"#...", "B@..", "####"}, 0, false},
        {"a box above the box", {"B...", "B@..", "####"}, 0, false},
        {"a tile above the player", {".#..", "B@..", "####"}, 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = std::make_unique<CPlayWorld>();
        world->Build(c.Map);
        CPlayer& player = *world->Player;
        player.Facing = c.Facing;
        // The maps put the box to lift either left or right of the player in row 1. Asking by cell
        // also picks the lower box in the map with two of them.
        CBox* box = world->BoxAt(0, 1) ? world->BoxAt(0, 1) : world->BoxAt(2, 1);
        ASSERT_NE(box, nullptr);
        world->Run(1, PickUp);
        // With the pick-up frame this makes 17, one short of the 18 that the whole lift needs.
        world->Run(16);
        EXPECT_EQ(box->IsMoving, c.PickedUp);  // the slide onto the head ends in the next frame
        world->Run(1);
        EXPECT_FALSE(box->IsMoving);
        EXPECT_EQ(box->MoveQueueLength, 0);
        EXPECT_EQ(box->Carried, c.PickedUp);
        EXPECT_EQ(box->Carrier, c.PickedUp ? &player : nullptr);
        // Compares two truths: the box is above the player exactly when the pick-up was expected.
        // A refused box may have fallen meanwhile, so its own cell is not checked.
        EXPECT_EQ(box->X == 1 && box->Y == 0, c.PickedUp);
        EXPECT_EQ(player.X, 1);
        EXPECT_EQ(player.Y, 1);
    }
}

TEST(PlayerRules, NoActionWhileABoxIsBeingLifted)
{
    CPlayWorld world;
    world.Build({"....", "B@..", "####"});
    CPlayer& player = *world.Player;
    CBox* box = world.FirstBox();
    world.Run(1);
    // Left and pick-up are pressed in the same frame. The pick-up wins: the box is carried at once
    // and the player stays in column 1.
    world.Run(1, Inputs(true, false, false, true));
    EXPECT_TRUE(box->Carried);
    EXPECT_FALSE(ActionGateOpen(world.List, &player));
    // Left is held through the 17 remaining frames of the lift and must have no effect. The gate
    // opens as the last of them ends, so the next frame is the first that can start a walk.
    world.Run(17, Left);
    EXPECT_EQ(player.X, 1);
    EXPECT_EQ(player.Y, 1);
    EXPECT_TRUE(ActionGateOpen(world.List, &player));
    // Walking with the box on the head takes it along.
    world.Run(8, Left);
    EXPECT_EQ(player.X, 0);
    EXPECT_EQ(box->X, 0);
    EXPECT_EQ(box->Y, 0);
    EXPECT_EQ(box->PixelX, 0);
    EXPECT_TRUE(box->Carried);
}

TEST(PlayerRules, DroppingPutsTheBoxDownInFront)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        int Facing;
        int BoxX, BoxY;
        bool Carried;
    };
    // The box starts at (1,1) on the head of the player at (1,2). It moves sideways first and then
    // down, so to the left it needs (0,1), and (0,2) as well to reach the ground. With (0,2) taken
    // it stays at (0,1); with (0,1) taken nothing happens and it remains carried.
    const SCase cases[] = {
        {"to the left", {"....", ".B..", ".@..", "####"}, 0, 0, 2, false},
        {"to the right", {"....", ".B..", ".@..", "####"}, 4, 2, 2, false},
        {"beside the head when the cell below is taken", {"....", ".B..", "#@..", "####"}, 0, 0, 1, false},
        {"not at all when the cell beside the head is taken", {"....", "#B..", ".@..", "####"}, 0, 1, 1, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = std::make_unique<CPlayWorld>();
        world->Build(c.Map);
        CPlayer& player = *world->Player;
        player.Facing = c.Facing;
        CBox* box = world->FirstBox();
        world->Run(1);
        ASSERT_TRUE(box->Carried);
        world->Run(1, PickUp);
        // The link is cut in the frame of the key press, not when the box arrives.
        EXPECT_EQ(box->Carried, c.Carried);
        // Enough for both parts of the way, one cell sideways and one down.
        world->Run(17);
        EXPECT_EQ(box->X, c.BoxX);
        EXPECT_EQ(box->Y, c.BoxY);
        EXPECT_EQ(box->PixelY, c.BoxY * TileHeight);
        EXPECT_FALSE(box->IsMoving);
        EXPECT_EQ(box->MoveQueueLength, 0);
        EXPECT_EQ(box->Carried, c.Carried);
        EXPECT_EQ(player.X, 1);
    }
}

TEST(PlayerRules, CarryingUnderALowCeilingLeavesTheBoxBehind)
{
    CPlayWorld world;
    // The tile at (1,1) is beside the box but above the cell the player walks into. The player has
    // a free way; the box has not.
    world.Build({"....", ".#B.", "..@.", "####"});
    CBox* box = world.FirstBox();
    world.Run(1);
    ASSERT_TRUE(box->Carried);
    world.Run(1, Left);
    // The player walks on; the box cannot follow and falls into the cell the player left.
    EXPECT_EQ(world.Player->X, 1);
    EXPECT_EQ(box->X, 2);
    EXPECT_EQ(box->Y, 2);
    // The box is already on its way to row 2 but still counts as carried after this first frame.
    // The link is gone when the fall is over, as the checks after 7 more frames show.
    EXPECT_TRUE(box->Carried);
    world.Run(7);
    EXPECT_FALSE(world.Player->IsMoving);
    EXPECT_FALSE(box->IsMoving);
    EXPECT_EQ(box->PixelY, 32);
    EXPECT_FALSE(box->Carried);
    EXPECT_EQ(box->Carrier, nullptr);
}

TEST(PlayerRules, CarryingOffALedgeFallsInStep)
{
    CPlayWorld world;
    // The player leaves the single tile at (1,3) to the left and falls from row 2 to row 4: 8
    // frames of walking and 16 of falling.
    world.Build({"....", ".B..", ".@..", ".#..", "....", "####"});
    CPlayer& player = *world.Player;
    CBox* box = world.FirstBox();
    world.Run(1);
    ASSERT_TRUE(box->Carried);
    world.Run(1, Left);
    // The first frame has been run above, so the 23 rounds check the frames 1 to 23 and the last
    // round runs frame 24. In each of them the box must be exactly one tile height above the
    // player; a lag of a single frame would be an offset of 2 pixels.
    for (int frame = 1; frame < 24; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(box->PixelX, player.PixelX);
        EXPECT_EQ(box->PixelY, player.PixelY - TileHeight);
        EXPECT_TRUE(box->Carried);
        world.Run(1);
    }
    EXPECT_FALSE(player.IsMoving);
    EXPECT_EQ(player.X, 0);
    EXPECT_EQ(player.Y, 4);
    EXPECT_FALSE(box->IsMoving);
    EXPECT_EQ(box->X, 0);
    EXPECT_EQ(box->Y, 3);
    EXPECT_TRUE(box->Carried);
    EXPECT_EQ(box->Carrier, &player);
}

TEST(PlayerRules, AJumpTakesTheCarriedBoxAlongWhenItCan)
{
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        int BoxX, BoxY;
        bool Carried;
    };
    // In the first map the box rises from (2,1) to (2,0) and moves on to (1,0), above the player's
    // new cell. In the second the tile at (2,0) holds it back, and it drops to (2,2), the cell the
    // player has left.
    const SCase cases[] = {
        {"free above: the box rides along", {"....", "..B.", ".#@.", "####"}, 1, 0, true},
        {"a tile above the box: it stays and falls", {"..#.", "..B.", ".#@.", "####"}, 2, 2, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CPlayWorld world;
        world.Build(c.Map);
        CBox* box = world.FirstBox();
        world.Run(1);
        ASSERT_TRUE(box->Carried);
        world.Run(16, Jump);
        // The player arrives at (1,1) in both cases: a carried box that cannot follow does not
        // refuse the jump.
        EXPECT_EQ(world.Player->X, 1);
        EXPECT_EQ(world.Player->Y, 1);
        EXPECT_FALSE(world.Player->IsMoving);
        EXPECT_EQ(box->X, c.BoxX);
        EXPECT_EQ(box->Y, c.BoxY);
        EXPECT_FALSE(box->IsMoving);
        EXPECT_EQ(box->Carried, c.Carried);
    }
}

TEST(PlayerRules, LookingAroundScrollsTheViewAndBlocksActions)
{
    CPlayWorld world;
    world.Build({"@"}, 5, 9);
    BuildMap(world.List, {"##################################################"}, 0, 10);
    // Only after both parts of the level are in the list, since the bounds are taken from the
    // parts. The background offsets come next because they depend on the fitted window.
    world.View.FitToLevel(world.List);
    world.View.ResetBackgroundOffsets(world.Player);
    const CViewPort& view = world.View;
    ASSERT_EQ(view.PixelLeft, 0);
    // The window can travel 30 columns, 480 pixels, and the background moves half as far. It runs
    // from -240 at the left bound to 0 at the right one.
    ASSERT_EQ(view.BackgroundX, -240);
    // Right and jump are held together with LookAround, so both keys would be actions if looking
    // around did not take them over.
    SPlayInput look = Inputs(false, true, true, false);
    look.LookAround = true;
    // Ten frames at 2 pixels for the view and 1 for the background.
    world.Run(10, look);
    EXPECT_EQ(view.PixelLeft, 20);
    EXPECT_EQ(view.BackgroundX, -230);
    EXPECT_FALSE(world.Player->IsMoving);
    // Far more than needed: 300 frames would be 600 pixels, but only 460 are left to the bound.
    world.Run(300, look);
    EXPECT_EQ(view.PixelLeft, 30 * TileWidth);  // stopped by the level's right bound
    EXPECT_EQ(view.BackgroundX, 0);
    // Jump alone must neither scroll sideways nor lift the player.
    SPlayInput lookOnly = Inputs(false, false, true, false);
    lookOnly.LookAround = true;
    world.Run(5, lookOnly);
    EXPECT_EQ(view.PixelLeft, 30 * TileWidth);
    EXPECT_EQ(world.Player->X, 5);
    EXPECT_FALSE(world.Player->IsMoving);
    // Released: the same tick re-centres the view and lets the player act.
    world.Run(1, Left);
    EXPECT_EQ(view.PixelLeft, 0);
    EXPECT_EQ(view.BackgroundX, -240);
    EXPECT_EQ(world.Player->X, 4);
    EXPECT_TRUE(world.Player->IsMoving);
}

TEST(PlayerRules, TheTickSaysWhatBecameOfTheActions)
{
    SPlayInput lookLeft = Left;
    lookLeft.LookAround = true;
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        int Facing;
        // Puts the world into the middle of a walk or a lift, so that the tested input meets a
        // closed gate.
        SPlayInput Before;  // held in the frame before, when it is not None
        SPlayInput Input;
        TickOutcome Outcome;
    };
    // One accepted action is enough for TickAccepted, even if another one in the same frame was
    // refused. Turning on the spot does not count: the walk into the tile is refused although the
    // player now faces it. A missing player closes the gate too. Keys used for looking around are
    // no actions at all.
    const SCase cases[] = {
        {"nothing held", {"....", ".@..", "####"}, 0, None, None, TickNoAction},
        {"a walk while looking around scrolls instead", {"....", ".@..", "####"}, 0, None, lookLeft, TickNoAction},
        {"a walk", {"....", ".@..", "####"}, 0, None, Left, TickAccepted},
        {"a walk into a tile only turns the player", {"....", "#@..", "####"}, 4, None, Left, TickRefused},
        {"a jump onto a step", {"....", "#@..", "####"}, 0, None, Jump, TickAccepted},
        {"a jump with no step in front", {"....", ".@..", "####"}, 0, None, Jump, TickRefused},
        {"a jump under a tile", {"##..", "#@..", "####"}, 0, None, Jump, TickRefused},
        {"refused jump, accepted walk", {"....", ".@..", "####"}, 0, None, Inputs(false, true, true, false),
            TickAccepted},
        {"a pick-up", {"....", "B@..", "####"}, 0, None, PickUp, TickAccepted},
        {"a pick-up with no box in front", {"....", ".@B.", "####"}, 0, None, PickUp, TickRefused},
        {"a pick-up with a blocked head", {".#..", "B@..", "####"}, 0, None, PickUp, TickRefused},
        {"a walk while the player still walks", {"....", "..@.", "####"}, 0, Left, Left, TickGateClosed},
        {"a walk while a box is lifted", {"....", "B@..", "####"}, 0, PickUp, Right, TickGateClosed},
        {"a walk with no player", {"....", "....", "####"}, 0, None, Left, TickGateClosed},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = std::make_unique<CPlayWorld>();
        world->Build(c.Map);
        // One of the maps has no player.
        if (world->Player)
            world->Player->Facing = c.Facing;
        world->Run(1);
        // Looks only at the two keys the table uses. A case that holds another key in the frame
        // before needs it added here, or that frame is skipped without a word.
        if (c.Before.Left || c.Before.PickUp)
            world->Run(1, c.Before);
        // Calls the tick directly, because its return value is what is tested.
        EXPECT_EQ(world->Tick.Run(world->List, world->View, world->Player, c.Input), c.Outcome);
    }
}
