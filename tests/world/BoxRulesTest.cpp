// Box rules on small levels: what blocks a box, falling, stacking and coming to rest on the player.
#include "fixtures/WorldMap.h"

#include <memory>
#include <vector>

TEST(BoxRules, OnlyTilesBoxesAndTheGridEdgeBlockABox)
{
    CWorldPartList list;
    // No frame is run on this map, so the parts stay where they are drawn: corner at (0, 0),
    // middle at (2, 2), nextToPlayer at (3, 1).
    BuildMap(list, {"B.....", "..#B@.", "..B...", "..D...", "..e..."});
    CBox* corner = static_cast<CBox*>(list.FirstOfTypeAt(0, 0, TypeBox));
    CBox* middle = static_cast<CBox*>(list.FirstOfTypeAt(2, 2, TypeBox));
    CBox* nextToPlayer = static_cast<CBox*>(list.FirstOfTypeAt(3, 1, TypeBox));
    struct SCase {
        const char* Name;
        CBox* Box;
        int X, Y;
        bool Allowed;
    };
    // CanMoveTo is asked about the target cell alone, so targets needn't be neighbours: middle is
    // asked about (2, 4), two rows down. The grid is 50 by 50 with cells 0 to 49, which makes -1
    // and 50 the first values outside.
    const SCase cases[] = {
        {"a tile", middle, 2, 1, false},
        {"another box", middle, 3, 1, false},
        {"an empty cell", middle, 3, 2, true},
        {"an exit door", middle, 2, 3, true},
        {"an eraser part", middle, 2, 4, true},
        {"the player", nextToPlayer, 4, 1, true},
        {"left of the grid", corner, -1, 0, false},
        {"above the grid", corner, 0, -1, false},
        {"right of the grid", corner, 50, 0, false},
        {"below the grid", corner, 0, 50, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Box->CanMoveTo(c.X, c.Y), c.Allowed);
    }
    // A box outside any list cannot move at all, not even fall.
    CBox loose(2, 3);
    // (2, 4) lies inside the grid and holds nothing, so the refusal comes from the missing list.
    EXPECT_FALSE(loose.CanMoveTo(2, 4));
    // 16 updates would be enough for a fall of two cells, at eight frames each.
    for (int i = 0; i < 16; ++i)
        loose.Update();
    EXPECT_FALSE(loose.IsMoving);
    EXPECT_EQ(loose.Y, 3);
    EXPECT_EQ(loose.PixelY, 3 * TileHeight);
}

TEST(BoxRules, BoxesFallACellPerEightFramesAndStack)
{
    struct SBoxCell {
        int X, Y;
        bool Carried;
    };
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
        int Top;
        // Frames until the last box has landed, eight for each cell fallen. 1 stands for a box
        // that has nowhere to fall.
        int Frames;
        std::vector<SBoxCell> Boxes;  // in list order, at rest after the frames
    };
    const SCase cases[] = {
        {"onto the floor two cells down", {"B", ".", ".", "#"}, 0, 16, {{0, 2, false}}},
        {"through an exit door", {"B", "D", ".", "#"}, 0, 16, {{0, 2, false}}},
        {"through an eraser part", {"B", "e", ".", "#"}, 0, 16, {{0, 2, false}}},
        {"onto a resting box", {"B", ".", "B", "#"}, 0, 8, {{0, 1, false}, {0, 2, false}}},
        // The upper box sees the lower one leave only in the next frame, so it lands one frame later.
        {"a stack in the air falls together", {"B", "B", ".", ".", "#"}, 0, 17, {{0, 2, false}, {0, 3, false}}},
        {"onto the player's head", {"B", ".", "@", "#"}, 0, 8, {{0, 1, true}}},
        {"placed on the player", {"B", "@", "#"}, 0, 1, {{0, 0, true}}},
        {"down to row 49 with nothing below", {"B"}, 47, 16, {{0, 49, false}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto world = std::make_unique<CPlayWorld>();
        world->Build(c.Map, 0, c.Top);
        // Stops one frame short of landing, so a fall that is too fast shows up here and one that
        // is too slow shows up below. With Frames at 1 this runs no frame, and nothing may be
        // moving yet.
        world->Run(c.Frames - 1);
        bool anyMoving = false;
        for (int i = 0; i < world->List.ItemCount; ++i)
            anyMoving = anyMoving || world->List.Items[i]->IsMoving;
        EXPECT_EQ(anyMoving, c.Frames > 1) << "still falling one frame earlier";
        // One frame finishes the fall. The 16 after it would carry a box two cells further if it
        // hadn't come to rest.
        world->Run(1 + 16);  // then nothing moves any more
        std::vector<const CBox*> boxes;
        for (int i = 0; i < world->List.ItemCount; ++i)
            if (world->List.Items[i]->Type == TypeBox)
                boxes.push_back(static_cast<const CBox*>(world->List.Items[i]));
        // Has to stop the test on a mismatch, because the loop below indexes both vectors with the
        // same i.
        ASSERT_EQ(boxes.size(), c.Boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(boxes[i]->X, c.Boxes[i].X);
            EXPECT_EQ(boxes[i]->Y, c.Boxes[i].Y);
            // The pixels must agree with the cell at rest. A box stopped between two cells would
            // have the right Y and still fail here.
            EXPECT_EQ(boxes[i]->PixelY, c.Boxes[i].Y * TileHeight);
            EXPECT_FALSE(boxes[i]->IsMoving);
            EXPECT_EQ(boxes[i]->Carried, c.Boxes[i].Carried);
            // Carried and Carrier have to change together: a box on the head points at the player,
            // any other at null.
            EXPECT_EQ(boxes[i]->Carrier, c.Boxes[i].Carried ? world->Player : nullptr);
        }
    }
}

TEST(BoxRules, AFallingBoxStepsTwoPixelsAFrame)
{
    CPlayWorld world;
    world.Build({"B", ".", ".", "#"});
    CBox* box = world.FirstBox();
    // The eighth frame ends the first cell at pixel 16 and the ninth is already at 18, so a fall
    // over several cells has no idle frame between them.
    const int pixels[] = {2, 4, 6, 8, 10, 12, 14, 16, 18};
    for (int expected : pixels) {
        world.Run(1);
        EXPECT_EQ(box->PixelY, expected);
    }
    // Y changes when a move begins, ahead of the pixels: at pixel 18 the box is drawn barely below
    // the top of row 1, yet it already counts as being in row 2.
    EXPECT_EQ(box->Y, 2);  // the second cell's move began at once
}
