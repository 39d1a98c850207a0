// Undo held against play: on random levels every undo lands on the state, view and count captured
// before the action it takes back, down to the start; the history keeps its newest actions when full.
#include "fixtures/RandomLevel.h"
#include "fixtures/WorldMap.h"

#include "play/UndoHistory.h"
#include "world/WorldState.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// What a player saw before an action: the parts, the view and the count.
struct SSeen {
    std::vector<SPartState> Parts;
    CViewPort View;
    int Moves;
};

// The play screen's frame over a list: the kept tick, the walk cycle of drawing, the parts, the view.
struct SUndoPlay {
    CWorldPartList List;
    CViewPort View;
    CPlayTick Tick;
    CPlayer* Player = nullptr;
    int Moves = 0;
    std::unique_ptr<CUndoHistory> History = std::make_unique<CUndoHistory>();
    std::unique_ptr<SWorldState> Scratch = std::make_unique<SWorldState>();

    TickOutcome Frame(const SPlayInput& input)
    {
        const TickOutcome outcome = History->RunTick(Tick, List, View, Player, input, Moves);
        List.AnimateInView(View);
        List.UpdateAll();
        View.FollowPlayers(List);
        return outcome;
    }
    bool WaitForRest()
    {
        for (int frame = 0; frame < MaxWaitFrames; ++frame) {
            if (ActionGateOpen(List, Player))
                return true;
            Frame(SPlayInput());
        }
        return false;
    }
    // Idle frames until one changes nothing: the level as a patient player first sees it.
    bool Settle()
    {
        for (int frame = 0; frame < MaxWaitFrames; ++frame) {
            const SSeen before = Seen();
            Frame(SPlayInput());
            if (Shows(before))
                return true;
        }
        return false;
    }
    SSeen Seen()
    {
        List.CaptureState(*Scratch);
        return {std::vector<SPartState>(Scratch->Parts, Scratch->Parts + Scratch->PartCount), View, Moves};
    }
    // Whether the list, view and count are as seen.
    ::testing::AssertionResult Shows(const SSeen& seen)
    {
        List.CaptureState(*Scratch);
        if (static_cast<size_t>(Scratch->PartCount) != seen.Parts.size())
            return ::testing::AssertionFailure() << "part count " << Scratch->PartCount;
        for (int i = 0; i < Scratch->PartCount; ++i)
            if (!SamePartState(Scratch->Parts[i], seen.Parts[i]))
                return ::testing::AssertionFailure() << "part " << i << " differs";
        const CViewPort& v = seen.View;
        if (View.PixelLeft != v.PixelLeft || View.PixelTop != v.PixelTop || View.Left != v.Left || View.Top != v.Top
            || View.BackgroundX != v.BackgroundX || View.BackgroundY != v.BackgroundY)
            return ::testing::AssertionFailure() << "view differs";
        if (Moves != seen.Moves)
            return ::testing::AssertionFailure() << "count " << Moves << " for " << seen.Moves;
        return ::testing::AssertionSuccess();
    }
    bool Undo() { return History->Undo(List, View, Moves); }
};

bool SSeenSame(const SSeen& a, const SSeen& b)
{
    if (a.Parts.size() != b.Parts.size() || a.Moves != b.Moves)
        return false;
    for (size_t i = 0; i < a.Parts.size(); ++i)
        if (!SamePartState(a.Parts[i], b.Parts[i]))
            return false;
    return true;
}

SPlayInput RandomAction(CRandom& random)
{
    switch (random.Pick(0, 5)) {
    case 0:
    case 1:
        return Inputs(true, false, false, false);
    case 2:
    case 3:
        return Inputs(false, true, false, false);
    case 4:
        return Inputs(false, false, true, random.Pick(0, 3) == 0);
    default:
        return Inputs(false, false, false, true);
    }
}

// Plays up to count random actions, each held a few frames as a player's press is, and adds what
// was seen before each accepted one. The last may be left under way.
void PlayRandomly(SUndoPlay& play, CRandom& random, int count, bool leaveUnderWay, std::vector<SSeen>& seen)
{
    for (int action = 0; action < count; ++action) {
        if (!play.WaitForRest())
            return;
        const SPlayInput input = RandomAction(random);
        for (int held = random.Pick(1, 12); held > 0; --held) {
            SSeen before = play.Seen();
            if (play.Frame(input) == TickAccepted)
                seen.push_back(before);
        }
    }
    if (!leaveUnderWay)
        play.WaitForRest();
}
}

TEST(UndoHistory, UndoingEveryActionOfRandomPlayRetracesItToTheStart)
{
    CRandom random(2027);
    int underWay = 0, total = 0, turnedOrIdle = 0;
    for (int round = 0; round < 150; ++round) {
        const std::vector<SPlacement> level = RandomLevel(random);
        SCOPED_TRACE("round " + std::to_string(round));
        auto play = std::make_unique<SUndoPlay>();
        Build(play->List, level);
        play->Player = play->List.FindOrCreatePlayer();
        play->View.FitToLevel(play->List);
        if (!play->Settle())
            continue;
        const SSeen start = play->Seen();
        std::vector<SSeen> seen;
        // Every third round takes some actions back, plays on, and only then undoes the rest.
        PlayRandomly(*play, random, random.Pick(1, 40), round % 2 == 1, seen);
        if (round % 3 == 0) {
            for (int back = random.Pick(0, static_cast<int>(seen.size())); back > 0; --back) {
                ASSERT_TRUE(play->Undo());
                ASSERT_TRUE(play->Shows(seen.back()));
                seen.pop_back();
            }
            PlayRandomly(*play, random, random.Pick(1, 20), round % 2 == 1, seen);
        }
        underWay += !ActionGateOpen(play->List, play->Player);
        total += static_cast<int>(seen.size());
        ASSERT_EQ(play->History->StepCount(), static_cast<int>(seen.size()));
        for (size_t i = seen.size(); i-- > 0;) {
            ASSERT_TRUE(play->Undo()) << "undo " << i;
            ASSERT_TRUE(play->Shows(seen[i])) << "undo " << i;
        }
        // Back at the level as first seen, unless a press before the first action turned the player
        // without a step (no action, so no step of its own: the first action's step keeps the turn).
        const bool turnedFirst = !seen.empty() && !SSeenSame(seen.front(), start);
        turnedOrIdle += turnedFirst;
        if (!seen.empty() && !turnedFirst) {
            EXPECT_TRUE(play->Shows(start));
        }
        EXPECT_FALSE(play->Undo());
        if (seen.empty())
            continue;
        // The parts play on from there as a fresh copy of the level put into that state does: the
        // cell index and the awake set are right.
        SUndoPlay fresh;
        Build(fresh.List, level);
        fresh.Player = fresh.List.FindOrCreatePlayer();
        fresh.Scratch->PartCount = static_cast<int>(seen.front().Parts.size());
        std::copy(seen.front().Parts.begin(), seen.front().Parts.end(), fresh.Scratch->Parts);
        ASSERT_TRUE(fresh.List.RestoreState(*fresh.Scratch));
        fresh.View = play->View;
        for (int frame = 0; frame < 60; ++frame) {
            const SPlayInput input = Inputs(frame < 20, frame >= 30, frame == 25, frame == 40);
            play->Frame(input);
            fresh.Frame(input);
        }
        fresh.List.CaptureState(*fresh.Scratch);
        play->List.CaptureState(*play->Scratch);
        EXPECT_TRUE(SameWorldState(*fresh.Scratch, *play->Scratch));
    }
    // The random play took many actions, and undid some while the last was under way.
    EXPECT_GT(total, 1500);
    EXPECT_GT(underWay, 20);
    EXPECT_LT(turnedOrIdle, 50);
}

// Walking back and forth keeps UndoStepCapacity actions, the oldest dropped, and so does walking
// with a box on the head (two parts a step).
TEST(UndoHistory, AFullHistoryKeepsTheNewestActions)
{
    struct Case {
        const char* Name;
        bool Carry;
        int Actions;
        int MinKept, MaxKept;
    };
    const Case cases[] = {
        {"walking, just full", false, UndoStepCapacity, UndoStepCapacity, UndoStepCapacity},
        {"walking, one over", false, UndoStepCapacity + 1, UndoStepCapacity, UndoStepCapacity},
        {"carrying a box, one over", true, UndoStepCapacity + 1, UndoStepCapacity, UndoStepCapacity},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.Name);
        auto play = std::make_unique<SUndoPlay>();
        BuildMap(play->List, {
                                 ".......",
                                 item.Carry ? ".B@...." : "..@....",
                                 "#######",
                             });
        play->Player = static_cast<CPlayer*>(play->List.FirstOfType(TypePlayer));
        std::vector<SSeen> seen;
        if (item.Carry) {
            seen.push_back(play->Seen());
            ASSERT_EQ(play->Frame(Inputs(false, false, false, true)), TickAccepted);
        }
        // Two steps right, two left, round and round; a step that only turns the player is no action.
        for (int frame = 0; static_cast<int>(seen.size()) < item.Actions; ++frame) {
            ASSERT_TRUE(play->WaitForRest());
            const bool right = (seen.size() / 2) % 2 == 0;
            SSeen before = play->Seen();
            if (play->Frame(Inputs(!right, right, false, false)) == TickAccepted)
                seen.push_back(before);
            ASSERT_LT(frame, 4 * item.Actions);
        }
        ASSERT_TRUE(play->WaitForRest());
        const int kept = play->History->StepCount();
        EXPECT_GE(kept, item.MinKept);
        EXPECT_LE(kept, item.MaxKept);
        for (int i = 1; i <= kept; ++i) {
            ASSERT_TRUE(play->Undo());
            ASSERT_TRUE(play->Shows(seen[seen.size() - i])) << "undo " << i;
        }
        EXPECT_FALSE(play->Undo());
    }
}

// Steps that change every part of a large level (restarts) fill the parts' store before the steps
// run out: the oldest drop for room, and the newest still undo exactly.
TEST(UndoHistory, StepsOfManyPartsDropTheOldestForRoom)
{
    auto play = std::make_unique<SUndoPlay>();
    std::vector<const char*> rows;
    std::vector<std::string> text(40, std::string(GridColumns, 'B'));
    text.back() = std::string(GridColumns, '#');
    for (const std::string& row : text)
        rows.push_back(row.c_str());
    BuildMap(play->List, rows);
    ASSERT_EQ(play->List.ItemCount, 40 * GridColumns);
    // Two states that differ in every part: all at rest, or all a pixel to the right with every
    // other part's moves queued (a slot more each).
    const SSeen rest = play->Seen();
    SSeen shifted = rest;
    for (size_t i = 0; i < shifted.Parts.size(); ++i) {
        SPartState& part = shifted.Parts[i];
        ++part.PixelX;
        if (i % 2 == 0) {
            part.MoveQueueLength = 2;
            part.MoveQueue[0] = {part.X + 1, part.Y};
            part.MoveQueue[1] = {part.X + 1, part.Y - 1};
        }
    }
    std::vector<const SSeen*> seen;
    for (int step = 0; step < 40; ++step) {
        const SSeen& now = step % 2 ? shifted : rest;
        play->Scratch->PartCount = static_cast<int>(now.Parts.size());
        std::copy(now.Parts.begin(), now.Parts.end(), play->Scratch->Parts);
        ASSERT_TRUE(play->List.RestoreState(*play->Scratch));
        play->History->CaptureBefore(play->List, play->View);
        play->History->Record(step);
        seen.push_back(&now);
    }
    // 2000 and 3000 slots a step in turn in a store of 30000: 12 older steps and the newest.
    const int kept = play->History->StepCount();
    EXPECT_EQ(kept, 13);
    for (int i = 1; i <= kept; ++i) {
        int moves = -1;
        ASSERT_TRUE(play->History->Undo(play->List, play->View, moves));
        EXPECT_EQ(moves, 40 - i);
        play->Moves = rest.Moves;  // the count is checked above; Shows holds the parts and view
        ASSERT_TRUE(play->Shows(*seen[seen.size() - i])) << "undo " << i;
    }
    EXPECT_FALSE(play->Undo());
}
