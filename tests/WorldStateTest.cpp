// The world state held against continuous play: captured at any moment of play and restored,
// into the same list after more play or into a fresh copy of the level, the parts play on exactly
// as they did; a state is refused by a list of other parts.
#include "fixtures/RandomLevel.h"
#include "fixtures/WorldMap.h"

#include "world/WorldState.h"

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
SPlayInput RandomInput(CRandom& random)
{
    SPlayInput input = {};
    switch (random.Pick(0, 7)) {
    case 0:
        break;
    case 1:
    case 2:
        input.Left = true;
        break;
    case 3:
        input.Right = true;
        break;
    case 4:
        input.Jump = true;
        break;
    case 5:
    case 6:
        input.PickUp = true;
        break;
    default:
        input.Jump = input.Right = true;
        break;
    }
    return input;
}

// A level in play: the input tick, the players' walk cycle as drawing advances it, every part.
struct SPlay {
    CWorldPartList List;
    CViewPort View;
    CPlayTick Tick;
    CPlayer* Player = nullptr;

    void Frame(const SPlayInput& input)
    {
        Tick.Run(List, View, Player, input);
        for (int i = 0; i < List.ItemCount; ++i)
            if (List.Items[i]->Type == TypePlayer)
                List.Items[i]->UpdateAnimation();
        List.UpdateAll();
    }
};

// What the simulator's trace shows of a frame and more: every field the rules keep, part by part,
// the solved test, and whether each part is found in its cell in list order.
std::string Trace(const CWorldPartList& list, const CPlayer* player)
{
    std::ostringstream text;
    for (int i = 0; i < list.ItemCount; ++i) {
        const CWorldPart* part = list.Items[i];
        text << "part " << i << " " << part->Type << " " << part->X << " " << part->Y << " " << part->PixelX << " "
             << part->PixelY << " " << part->StepX << " " << part->StepY << " " << part->MoveTick << " "
             << part->Started << part->IsMoving << " anim=" << part->AnimFrame << " queue";
        for (int q = 0; q < part->MoveQueueLength; ++q)
            text << " " << part->MoveQueue[q].X << "," << part->MoveQueue[q].Y;
        if (part->Type == TypePlayer) {
            const CPlayer* p = static_cast<const CPlayer*>(part);
            text << " facing=" << p->Facing << " phase=" << p->AnimPhase << " tick=" << p->AnimTick
                 << " frames=" << p->AnimFrames << " climb=" << p->ClimbLeftPending << p->ClimbRightPending;
        } else if (part->Type == TypeBox) {
            const CBox* box = static_cast<const CBox*>(part);
            text << " carried=" << box->Carried << " by=" << (box->Carrier ? box->Carrier->ListIndex : -1);
        }
        const CWorldPart* found = list.FirstAt(part->X, part->Y);
        while (found && found != part)
            found = CWorldPartList::NextAt(found);
        text << (found ? "" : " not in its cell") << "\n";
    }
    text << "solved " << LevelSolved(player) << "\n";
    return text.str();
}

}

TEST(WorldState, RestoredStatesPlayOnAsContinuousPlay)
{
    CRandom random(424242);
    auto state = std::make_unique<SWorldState>();
    int midMove = 0, liftsOrDrops = 0, carried = 0;
    for (int round = 0; round < 300; ++round) {
        const std::vector<SPlacement> level = RandomLevel(random);
        SCOPED_TRACE("round " + std::to_string(round) + ":" + DescribeLevel(level));
        auto continuous = std::make_unique<SPlay>();
        Build(continuous->List, level);
        continuous->Player = continuous->List.FindOrCreatePlayer();
        // Inputs held a few frames each, as a player's presses are, a pick-up likelier with a box at
        // hand. The state is taken at any frame: while parts move, boxes hang between their queued
        // moves or ride on a head; every other round waits for a lift or drop, if one comes in time.
        std::vector<SPlayInput> inputs;
        auto nextInput = [&](const SPlay& play) {
            const CPlayer* player = play.Player;
            const int front = player->Facing == 0 ? player->X - 1 : player->X + 1;
            const bool boxAtHand = play.List.FirstOfTypeAt(front, player->Y, TypeBox)
                || play.List.FirstOfTypeAt(player->X, player->Y - 1, TypeBox);
            if (!inputs.empty() && random.Pick(0, 3) != 0)
                return inputs.back();
            if (boxAtHand && random.Pick(0, 1))
                return Inputs(false, false, false, true);
            return RandomInput(random);
        };
        const bool waitForLift = round % 2 == 0;
        const int latest = random.Pick(0, waitForLift ? 200 : 100);
        int capturedAt = 0;
        for (; capturedAt < latest; ++capturedAt) {
            if (waitForLift && continuous->List.AnyCarriedBoxQueued())
                break;
            inputs.push_back(nextInput(*continuous));
            continuous->Frame(inputs.back());
        }
        continuous->List.CaptureState(*state);
        for (int i = 0; i < continuous->List.ItemCount; ++i) {
            const CWorldPart* part = continuous->List.Items[i];
            midMove += part->IsMoving;
            liftsOrDrops += part->MoveQueueLength > 0;
            carried += part->Type == TypeBox && static_cast<const CBox*>(part)->Carried;
        }
        const CPlayTick tickAtCapture = continuous->Tick;
        std::vector<std::string> expected;
        for (int frame = capturedAt; frame < capturedAt + 100; ++frame) {
            inputs.push_back(nextInput(*continuous));
            continuous->Frame(inputs.back());
            expected.push_back(Trace(continuous->List, continuous->Player));
        }

        // Back into the list that played on, and into a fresh copy of the level played otherwise.
        auto fresh = std::make_unique<SPlay>();
        Build(fresh->List, level);
        fresh->Player = fresh->List.FindOrCreatePlayer();
        for (int frame = random.Pick(0, 40); frame > 0; --frame)
            fresh->Frame(RandomInput(random));
        for (SPlay* play : {continuous.get(), fresh.get()}) {
            SCOPED_TRACE(play == fresh.get() ? "into a fresh copy" : "into the same list");
            ASSERT_TRUE(play->List.RestoreState(*state));
            play->Tick = tickAtCapture;
            for (int frame = capturedAt; frame < capturedAt + 100; ++frame) {
                play->Frame(inputs[frame]);
                ASSERT_EQ(Trace(play->List, play->Player), expected[frame - capturedAt])
                    << "frame " << frame << ", captured at " << capturedAt;
            }
        }
    }
    // The moments taken reach what matters: moving parts, boxes being lifted or dropped, carried.
    EXPECT_GT(midMove, 200);
    EXPECT_GT(liftsOrDrops, 15);
    EXPECT_GT(carried, 40);
}

TEST(WorldState, AListOfOtherPartsRefusesTheStateAndKeepsItsOwn)
{
    CWorldPartList source;
    BuildMap(source, {"..B...", ".@B.D.", "######"});
    auto state = std::make_unique<SWorldState>();
    source.CaptureState(*state);
    struct SCase {
        const char* Name;
        std::vector<const char*> Map;
    };
    const SCase cases[] = {
        {"a part fewer", {"..B...", ".@..D.", "######"}},
        {"a part more", {"..B...", ".@BBD.", "######"}},
        {"as many parts, one of another kind", {"..B...", ".@#.D.", "######"}},
        {"as many parts of these kinds in another order", {"......", "B@..D.", "#####B"}},
        {"no parts", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CPlayWorld other;
        other.Build(c.Map);
        other.Run(5, Inputs(false, true, false, false));
        const std::string before = Trace(other.List, other.Player);
        EXPECT_FALSE(other.List.RestoreState(*state));
        EXPECT_EQ(Trace(other.List, other.Player), before);
    }
}
