// The part list: stable layer order, capacity, removals and the player lookup.
#include "fixtures/WorldMap.h"

#include <memory>
#include <vector>

namespace {
// Copies the pointers, so one comparison checks both the length and the order. Parts compare by
// address: two floors with equal fields still count as different.
std::vector<const CWorldPart*> Order(const CWorldPartList& list)
{
    return std::vector<const CWorldPart*>(list.Items, list.Items + list.ItemCount);
}
}

TEST(PartList, AddKeepsAStableLayerOrder)
{
    CWorldPartList list;
    CWorldPart* floor1 = CreatePart(TypeFloor, 1, 1);  // layer 5
    CWorldPart* player = CreatePart(TypePlayer, 2, 1); // layer 10
    CWorldPart* exit = CreatePart(TypeExit, 3, 1);     // layer 1
    CWorldPart* box = CreatePart(TypeBox, 4, 1);       // layer 5
    CWorldPart* eraser = CreatePart(TypeEmpty, 5, 1);  // layer 0
    for (CWorldPart* part : {floor1, player, exit, box, eraser})
        ASSERT_TRUE(list.Add(part));
    // Sorted by layer: 0, 1, 5, 5, 10. The floor and the box share layer 5, so the floor comes
    // first only because it was added first.
    const std::vector<const CWorldPart*> expected = {eraser, exit, floor1, box, player};
    EXPECT_EQ(Order(list), expected);
    EXPECT_EQ(player->ParentList, &list);
}

TEST(PartList, TheListHoldsAtMost2500Parts)
{
    auto list = std::make_unique<CWorldPartList>();
    // One floor for each cell of the 50 by 50 grid, row by row: i = 0 goes to (0,0), i = 2499 to
    // (49,49). The last check of this test depends on this order.
    for (int i = 0; i < MaxParts; ++i)
        ASSERT_TRUE(list->Add(CreatePart(TypeFloor, i % 50, i / 50)));
    EXPECT_EQ(MaxParts, 2500);
    CWorldPart* extra = CreatePart(TypeBox, 0, 0);
    EXPECT_FALSE(list->Add(extra));
    EXPECT_EQ(list->ItemCount, 2500);
    EXPECT_EQ(extra->ParentList, nullptr);
    // A refused part must not have slipped in anywhere, so the whole list is searched and not just
    // its end.
    for (int i = 0; i < list->ItemCount; ++i)
        ASSERT_NE(list->Items[i], extra);
    delete extra;  // refused, so still ours
    // A level without a player on a full list: the last part makes room for one.
    CPlayer* player = list->FindOrCreatePlayer();
    EXPECT_EQ(list->ItemCount, 2500);
    EXPECT_EQ(player->ParentList, list.get());
    // The player's layer 10 sorts behind the floors' layer 5, hence the last index. The floor that
    // had to go is the one added last, at (49,49).
    EXPECT_EQ(list->Items[2499], player);
    EXPECT_EQ(list->FirstOfTypeAt(49, 49, TypeFloor), nullptr);
}

TEST(PartList, RemovalsDeleteEveryMatchingPartAndKeepTheOrder)
{
    struct SCase {
        const char* Name;
        int X, Y, Type;  // Type 0: RemoveAt
        std::vector<int> Left;  // indices (in the order of adding) of the parts that stay
    };
    // Parts in the order of adding: 0 floor (1,1), 1 floor (2,2), 2 box (2,2), 3 floor (3,3), 4 exit (2,2), 5 player (2,2)
    const SCase cases[] = {
        {"an empty cell", 4, 4, 0, {0, 1, 2, 3, 4, 5}},
        {"a cell with four parts", 2, 2, 0, {0, 3}},
        {"the player in a crowded cell", 2, 2, TypePlayer, {0, 1, 2, 3, 4}},
        {"only the kind asked for", 1, 1, TypeBox, {0, 1, 2, 3, 4, 5}},
        {"a single floor", 1, 1, 0, {1, 2, 3, 4, 5}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CWorldPartList list;
        const int kinds[][3] = {{TypeFloor, 1, 1}, {TypeFloor, 2, 2}, {TypeBox, 2, 2}, {TypeFloor, 3, 3},
            {TypeExit, 2, 2}, {TypePlayer, 2, 2}};
        std::vector<CWorldPart*> parts;
        for (const auto& kind : kinds) {
            parts.push_back(CreatePart(kind[0], kind[1], kind[2]));
            list.Add(parts.back());
        }
        // The first case with removals empties (2,2), which takes out the parts 1, 2, 4 and 5 and
        // leaves 0 and 3.
        if (c.Type == 0)
            list.RemoveAt(c.X, c.Y);
        else
            list.RemoveTypeAt(c.X, c.Y, c.Type);
        std::vector<const CWorldPart*> expected;
        // A kind on a layer other than 1, 5 or 10 would be missing from the expectation, so extend
        // this list with the table. Only indices from Left are dereferenced, because the other
        // pointers may refer to deleted parts.
        for (int layer : {1, 5, 10})  // the list's order: by layer, then by adding
            for (int index : c.Left)
                if (parts[index]->Layer == layer)
                    expected.push_back(parts[index]);
        EXPECT_EQ(Order(list), expected);
    }
}

TEST(PartList, RemovingTheCarrierLeavesNoBoxPointingAtIt)
{
    struct SCase {
        const char* Name;
        bool ByType;
    };
    for (const SCase& c : {SCase{"RemoveAt", false}, SCase{"RemoveTypeAt", true}}) {
        SCOPED_TRACE(c.Name);
        CPlayWorld world;
        world.Build({"....", ".B..", ".@..", "####"});
        CBox* box = world.FirstBox();
        // A second box that nobody carries. It is added after FirstBox() was asked, so box is
        // still the one above the player.
        CBox* other = new CBox(3, 0);
        world.List.Add(other);
        // One frame is enough for the box resting on the player's head to be linked to its
        // carrier.
        world.Run(1);
        ASSERT_TRUE(box->Carried);
        ASSERT_EQ(box->Carrier, world.Player);
        if (c.ByType)
            world.List.RemoveTypeAt(1, 2, TypePlayer);
        else
            world.List.RemoveAt(1, 2);
        EXPECT_FALSE(box->Carried);
        EXPECT_EQ(box->Carrier, nullptr);
        // The box now falls; under the sanitizers a stale carrier would show here.
        world.Player = nullptr;
        // Falling from row 1 to row 2 takes 8 frames; the other 8 show that the box stays there.
        // The world's player pointer had to be cleared before any further frame, since its part is
        // gone from the list.
        world.Run(16);
        EXPECT_EQ(box->Y, 2);
        EXPECT_FALSE(box->Carried);
    }
}

TEST(PartList, FindOrCreatePlayerReturnsTheFirstPlayerOrAddsOne)
{
    CWorldPartList empty;
    CPlayer* created = empty.FindOrCreatePlayer();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(empty.ItemCount, 1);
    EXPECT_EQ(empty.Items[0], created);
    EXPECT_EQ(created->X, 0);
    EXPECT_EQ(created->Y, 0);
    EXPECT_EQ(created->ParentList, &empty);

    CWorldPartList twoPlayers;
    // The players stand at (1,0) and (0,1) and share a layer, so the order of adding decides which
    // is first. The count stays at 4: two tiles and two players, with none created.
    BuildMap(twoPlayers, {"#@", "@#"});
    CPlayer* first = twoPlayers.FindOrCreatePlayer();
    EXPECT_EQ(twoPlayers.ItemCount, 4);
    EXPECT_EQ(first->X, 1);
    EXPECT_EQ(first->Y, 0);
}
