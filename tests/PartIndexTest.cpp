// The part list's cell index and its rest bookkeeping held against the plain scans of the list:
// on random levels, through random edits and random play, every lookup answers as a scan of
// Items from the front, and updating only the parts not at rest plays and draws exactly as
// updating and drawing every part in list order.
#include "app/Globals.h"
#include "fixtures/RandomLevel.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "world/Box.h"
#include "world/PartKinds.h"
#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/Player.h"
#include "world/ViewPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {
// A small level somewhere in the grid, often against its edges: ground, floating tiles, boxes,
// erasers, exit doors, one or two players, now and then parts off the grid and parts sharing a cell.
std::vector<SPlacement> RandomIndexLevel(CRandom& random)
{
    // The picks below use the indices 0 to 9, so the array has to keep ten entries or the picks
    // have to change with it.
    static const int Solids[] = {4, 6, 9, 11, 15, 17, 19, 21, 24, 26};
    std::vector<SPlacement> parts;
    int width = random.Pick(4, 12), height = random.Pick(4, 9);
    // In three of ten levels the left side is 0 or GridColumns - width, which puts the level flush
    // against one side of the grid; otherwise it lies anywhere that fits. The rows are chosen the
    // same way below.
    int left = random.Chance(0.3) ? random.Pick(0, 1) * (GridColumns - width) : random.Pick(0, GridColumns - width);
    int top = random.Chance(0.3) ? random.Pick(0, 1) * (GridRows - height) : random.Pick(0, GridRows - height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // One roll decides the cell, and the limits add up. In the bottom row 0 to 69 gives a
            // solid part and the rest nothing, as the later limits all lie below 70. Elsewhere 20
            // in 100 cells get a box, 12 a solid part, 4 a TypeEmpty, 2 an exit and 62 stay free.
            int roll = random.Pick(0, 99);
            int type = y == height - 1 && roll < 70 ? Solids[random.Pick(0, 9)]
                : roll < 20                         ? TypeBox
                : roll < 32                         ? Solids[random.Pick(0, 9)]
                : roll < 36                         ? TypeEmpty
                : roll < 38                         ? TypeExit
                                                    : 0;
            if (type)
                parts.push_back({type, left + x, top + y});
        }
    // The player goes in at a random place of the list, the end included, so that it is updated
    // before some parts and after others. Its cell is not checked for being free, so it may share
    // one with a box or a solid part.
    for (int players = random.Chance(0.2) ? 2 : 1; players > 0; --players)
        parts.insert(parts.begin() + random.Pick(0, static_cast<int>(parts.size())),
            {TypePlayer, left + random.Pick(0, width - 1), top + random.Pick(0, height - 1)});
    // Off the grid: just past an edge beside the level, where the view may show them, or anywhere.
    for (int i = random.Chance(0.4) ? random.Pick(1, 3) : 0; i > 0; --i) {
        static const int Types[] = {TypeBox, TypeFloor, TypeEmpty, TypeExit, TypePlayer};
        // Starts from a cell inside the level; the first two cases replace just one coordinate,
        // which leaves the part directly beside the grid in one of the level's own rows or
        // columns.
        int x = left + random.Pick(0, width - 1), y = top + random.Pick(0, height - 1);
        switch (random.Pick(0, 4)) {
        case 0:
            x = random.Chance(0.5) ? -1 : GridColumns;
            break;
        case 1:
            y = random.Chance(0.5) ? -1 : GridRows;
            break;
        case 2:
            x = GridColumns;
            y = GridRows;
            break;
        default:
            // Two of the five picks end up here. The range reaches three cells past each side but
            // covers the grid as well, so such a part may also land inside.
            x = random.Pick(-3, GridColumns + 2);
            y = random.Pick(-3, GridRows + 2);
            break;
        }
        parts.push_back({Types[random.Pick(0, 4)], x, y});
    }
    for (int i = random.Chance(0.3) ? random.Pick(1, 3) : 0; i > 0; --i) {
        // The list cannot be empty, as at least one player was inserted. A part added by an
        // earlier turn can be picked again, so three or more parts may share a cell. The new
        // placement is built from the reference before push_back can move the elements.
        const SPlacement& other = parts[random.Pick(0, static_cast<int>(parts.size()) - 1)];
        parts.push_back({random.Chance(0.5) ? TypeBox : TypeFloor, other.X, other.Y});
    }
    return parts;
}

// The answers of the plain scans of Items.
std::vector<const CWorldPart*> ScanCell(const CWorldPartList& list, int x, int y)
{
    // The parts are gathered in list order, and that order is part of the answer: the index has to
    // chain the parts of a cell the same way.
    std::vector<const CWorldPart*> found;
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->X == x && list.Items[i]->Y == y)
            found.push_back(list.Items[i]);
    return found;
}

const CWorldPart* ScanFirstOfType(const CWorldPartList& list, int type)
{
    for (int i = 0; i < list.ItemCount; ++i)
        if (list.Items[i]->Type == type)
            return list.Items[i];
    return nullptr;
}

// Every cell that holds a part or lies next to one, and every lookup there, against the scans.
::testing::AssertionResult LookupsMatchTheScans(const CWorldPartList& list)
{
    static const unsigned Masks[] = {GroupBit(GroupSolid) | GroupBit(GroupBox),
        GroupBit(GroupSolid) | GroupBit(GroupPlayer) | GroupBit(GroupBox), GroupBit(GroupBox), GroupBit(GroupNone),
        GroupBit(GroupExit) | GroupBit(GroupPlayer)};
    // Takes the three by three cells around each part, with repeats dropped by the set. This
    // brings in free cells, where the lookups must find nothing, and cells off the grid.
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < list.ItemCount; ++i) {
        // The stored position is checked before any lookup. It must follow each removal or
        // insertion that shifts the parts behind it.
        if (list.Items[i]->ListIndex != i)
            return ::testing::AssertionFailure() << "part " << i << " thinks it is at " << list.Items[i]->ListIndex;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                cells.insert({list.Items[i]->X + dx, list.Items[i]->Y + dy});
    }
    for (const auto& [x, y] : cells) {
        const std::vector<const CWorldPart*> scanned = ScanCell(list, x, y);
        std::vector<const CWorldPart*> indexed;
        // Walks the cell's chain from its first part until null. The comparison below is by
        // pointer and by order, so a part that is missing, doubled or in the wrong place fails.
        for (const CWorldPart* part = list.FirstAt(x, y); part; part = CWorldPartList::NextAt(part))
            indexed.push_back(part);
        if (indexed != scanned)
            return ::testing::AssertionFailure() << "the parts of cell " << x << "," << y << " differ";
        for (unsigned groups : Masks) {
            // Only the first match in list order is kept; when parts of several wanted groups
            // share the cell, the lookup must return that one and not go by group.
            const CWorldPart* first = nullptr;
            for (const CWorldPart* part : scanned)
                if (!first && (groups & GroupBit(part->Group)))
                    first = part;
            if (list.FirstInGroupsAt(x, y, groups) != first || list.AnyInGroupsAt(x, y, groups) != (first != nullptr))
                return ::testing::AssertionFailure() << "group lookup at " << x << "," << y;
        }
        for (int type = FirstPartType; type <= LastPartType; ++type) {
            const CWorldPart* first = nullptr;
            for (const CWorldPart* part : scanned)
                if (!first && part->Type == type)
                    first = part;
            if (list.FirstOfTypeAt(x, y, type) != first)
                return ::testing::AssertionFailure() << "type " << type << " lookup at " << x << "," << y;
        }
    }
    // The range goes one past the last type and starts at 0, which the level builder uses for no
    // part. The lookup must answer null for these as the scan does.
    for (int type = 0; type <= LastPartType + 1; ++type)
        if (list.FirstOfType(type) != ScanFirstOfType(list, type))
            return ::testing::AssertionFailure() << "first of type " << type;
    return ::testing::AssertionSuccess();
}

SPlayInput RandomInput(CRandom& random)
{
    // Starts with no key held. Of ten picks two go left and two right; the others give one turn
    // each to idling, jumping, picking up, looking around and the pairs jump with right and pick
    // up with left.
    SPlayInput input = {};
    switch (random.Pick(0, 9)) {
    case 0:
        break;
    case 1:
    case 2:
        input.Left = true;
        break;
    case 3:
    case 4:
        input.Right = true;
        break;
    case 5:
        input.Jump = true;
        break;
    case 6:
        input.PickUp = true;
        break;
    case 7:
        input.Jump = input.Right = true;
        break;
    case 8:
        input.LookAround = true;
        input.Up = random.Chance(0.5);
        input.Right = random.Chance(0.5);
        break;
    default:
        input.PickUp = input.Left = true;
        break;
    }
    return input;
}

// Drawing and advancing every part in list order, as the list does it without any bookkeeping.
void DrawEveryPart(CWorldPartList& list, const CViewPort& view, SDL_Surface* surface)
{
    for (int i = 0; i < list.ItemCount; ++i) {
        CWorldPart* part = list.Items[i];
        // The test takes one column past Right and one row past Bottom. A window of 20 by 15 cells
        // therefore draws the parts of 21 by 16 cells, and the list's own drawing has to choose
        // the same parts.
        if (part->X >= view.Left && part->X <= view.Right + 1 && part->Y >= view.Top && part->Y <= view.Bottom + 1)
            DrawPart(surface, *part, &view);
    }
}

// The view follows the steps the players took while every part was updated.
void UpdateEveryPart(CWorldPartList& list, CViewPort& view)
{
    // The step count starts at zero in each frame, so that the view, moved after all updates,
    // follows just the steps of this frame.
    list.PlayerStepCount = 0;
    for (int i = 0; i < list.ItemCount; ++i)
        list.Items[i]->Update();
    view.FollowPlayers(list);
}

// Everything the rules and drawing keep, part by part, and the view.
std::vector<long> State(const CWorldPartList& list, const CViewPort& view)
{
    // Flattens everything into one row of numbers, so that two lists can be compared with a single
    // ==. A field added to the parts or the view is compared only once it is added here too.
    std::vector<long> state;
    for (int i = 0; i < list.ItemCount; ++i) {
        const CWorldPart* part = list.Items[i];
        state.insert(state.end(), {part->Type, part->X, part->Y, part->PixelX, part->PixelY, part->StepX, part->StepY,
                                      part->MoveTick, part->Started, part->IsMoving, part->AnimFrame,
                                      part->MoveQueueLength});
        // Only the queued moves in use are read; their number is already in the row, so queues of
        // different length cannot pass as equal.
        for (int q = 0; q < part->MoveQueueLength; ++q)
            state.insert(state.end(), {part->MoveQueue[q].X, part->MoveQueue[q].Y});
        if (part->Type == TypePlayer) {
            // The cast is unchecked and relies on each part of TypePlayer being a CPlayer, as the
            // one below relies on TypeBox meaning CBox.
            const CPlayer* player = static_cast<const CPlayer*>(part);
            state.insert(state.end(), {player->Facing, player->AnimPhase, player->AnimTick, player->AnimFrames,
                                          player->ClimbLeftPending, player->ClimbRightPending});
        } else if (part->Type == TypeBox) {
            const CBox* box = static_cast<const CBox*>(part);
            // The carriers of two lists are different objects, so their addresses would never
            // agree; the position in the list is compared instead, with -1 for a box nobody
            // carries.
            state.insert(state.end(), {box->Carried, box->Carrier ? box->Carrier->ListIndex : -1});
        }
    }
    state.insert(state.end(), {view.Left, view.Top, view.Right, view.Bottom, view.PixelLeft, view.PixelTop,
                                  view.BackgroundX, view.BackgroundY});
    return state;
}

// Makes a surface of 16 bits a pixel with five, six and five bits for red, green and blue. The
// comparisons here count two bytes a pixel and read Uint16, so they depend on this depth. The
// caller frees it.
SDL_Surface* MakeSurface(int width, int height)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// Pictures in every image slot, a colour each, the player's frames all different, so that the
// draw order and the animation show in the pixels; the slots are given back afterwards.
class CColouredSlots {
public:
    // Swaps a strip of 16 coloured frames into each slot and keeps the old pointer. The object
    // must live until the last drawing of a test, because the destructor frees these strips.
    CColouredSlots()
    {
        for (int slot = 0; slot < ImageCount; ++slot) {
            Saved[slot] = Images[slot];
            Images[slot] = MakeSurface(16 * TileWidth, TileHeight);
            for (int frame = 0; frame < 16; ++frame) {
                SDL_Rect rect = {static_cast<Sint16>(frame * TileWidth), 0, static_cast<Uint16>(TileWidth),
                    static_cast<Uint16>(TileHeight)};
                // Adding 1 to the slot keeps the first frame of slot 0 off colour 0, which the
                // cleared surfaces have. Frames of a slot lie 0x1000 apart, and 16 of them just
                // fill the 16 bits without repeating: slot 1, frame 2 gives 0x1082 + 0x2000 =
                // 0x3082.
                SDL_FillRect(Images[slot], &rect, static_cast<Uint32>(0x0841 * (slot + 1) + 0x1000 * frame));
            }
        }
    }
    ~CColouredSlots()
    {
        // Each strip is freed before its pointer is overwritten with the saved one, since the slot
        // holds the only pointer to it.
        for (int slot = 0; slot < ImageCount; ++slot) {
            SDL_FreeSurface(Images[slot]);
            Images[slot] = Saved[slot];
        }
    }

private:
    SDL_Surface* Saved[ImageCount];
};

// Compares row by row, each surface with its own pitch, and only the w * 2 bytes that hold pixels,
// because the bytes that pad a row may differ. The size is taken from the first surface, so both
// must be equally large.
bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                a->w * 2) != 0)
            return false;
    return true;
}

}

TEST(PartIndex, LookupsAnswerAsTheScansThroughEditsAndPlay)
{
    // The seed is fixed, so a failing round comes back on the next run, and the trace below names
    // it with its level.
    CRandom random(20250101);
    auto list = std::make_unique<CWorldPartList>();
    const std::string levelFile = ::testing::TempDir() + "stackwit-part-index.lev";
    for (int round = 0; round < 100; ++round) {
        std::vector<SPlacement> level = RandomIndexLevel(random);
        SCOPED_TRACE("round " + std::to_string(round) + ":" + DescribeLevel(level));
        // The same list is built again in each round, so anything the last round left in the index
        // would show up in the check that follows.
        Build(*list, level);
        ASSERT_TRUE(LookupsMatchTheScans(*list));
        CViewPort view;
        view.FitToLevel(*list);
        CPlayTick tick;
        for (int step = 0; step < 40; ++step) {
            // Fetched anew in each step, because the step before may have removed or reloaded the
            // parts and left the old pointer dangling. If no player is left, one is made.
            CPlayer* player = list->FindOrCreatePlayer();
            const int x = random.Pick(-2, GridColumns + 1), y = random.Pick(-2, GridRows + 1);
            CWorldPart* some = list->ItemCount > 0 ? list->Items[random.Pick(0, list->ItemCount - 1)] : nullptr;
            // Picks 0 to 5 edit the list and 6 to 12 play it, so a little over half of the steps
            // are play and the edits meet parts in mid-move.
            switch (random.Pick(0, 12)) {
            case 0: {
                // Seven times in ten the new part goes onto the cell of an existing one, to build
                // up shared cells; random cells alone would seldom do so.
                const bool near = some && random.Chance(0.7);
                CWorldPart* part = CreatePart(random.Pick(FirstPartType, LastPartType), near ? some->X : x, near ? some->Y : y);
                // Add takes over the part when it returns true. When it refuses, the part still
                // belongs to this code and has to be deleted.
                if (!list->Add(part))
                    delete part;
                break;
            }
            case 1:
                if (some)
                    list->RemoveAt(some->X, some->Y);
                break;
            case 2:
                if (some)
                    list->RemoveTypeAt(some->X, some->Y, some->Type);
                break;
            case 3:
                // Clears the list in one of five such turns only, or the rounds would spend much
                // of their time on nearly empty lists.
                if (random.Chance(0.2))
                    list->RemoveAll();
                break;
            case 4:
                ASSERT_TRUE(list->Save(levelFile.c_str()));
                // Loading replaces the parts, so neither player nor some may be used after this in
                // the same step.
                ASSERT_TRUE(list->Load(levelFile.c_str()));
                break;
            // The move goes by at most one cell each way and may be no move at all, or may leave
            // the grid or come back to it. SetCell has to take the part out of its old cell's
            // chain and put it into the new one in list order.
            case 5:
                // Moved by hand, as the editor and the solver do.
                if (some)
                    some->SetCell(some->X + random.Pick(-1, 1), some->Y + random.Pick(-1, 1));
                break;
            default:
                for (int frame = random.Pick(1, 12); frame > 0; --frame) {
                    tick.Run(*list, view, player, RandomInput(random));
                    list->UpdateAll();
                }
                break;
            }
            // Checked after each step and not just at the end of the round, so that the message
            // names the step after which the index went wrong.
            ASSERT_TRUE(LookupsMatchTheScans(*list)) << "after step " << step;
        }
    }
    remove(levelFile.c_str());
}

TEST(PartIndex, UpdatingOnlyThePartsNotAtRestPlaysAsUpdatingEveryPart)
{
    // Declared first and so destroyed last, after all the drawing below.
    CColouredSlots slots;
    SDL_Surface* drawn = MakeSurface(ScreenWidth, ScreenHeight);
    SDL_Surface* expected = MakeSurface(ScreenWidth, ScreenHeight);
    CRandom random(777);
    int movedBoxes = 0;
    int queuedBoxes = 0;  // frames of boxes being lifted or dropped
    for (int round = 0; round < 100; ++round) {
        std::vector<SPlacement> level = RandomIndexLevel(random);
        SCOPED_TRACE("round " + std::to_string(round) + ":" + DescribeLevel(level));
        // The same level twice: one played by the list, one by drawing and updating every part.
        auto played = std::make_unique<CWorldPartList>();
        auto reference = std::make_unique<CWorldPartList>();
        Build(*played, level);
        Build(*reference, level);
        CViewPort playedView, referenceView;
        playedView.FitToLevel(*played);
        referenceView.FitToLevel(*reference);
        CPlayer* player = played->FindOrCreatePlayer();
        CPlayer* referencePlayer = reference->FindOrCreatePlayer();
        playedView.ResetBackgroundOffsets(player);
        referenceView.ResetBackgroundOffsets(referencePlayer);
        // Now and then a window reaching past the grid, as the editor may set it.
        if (random.Chance(0.3)) {
            // The shift is drawn once and applied to both views; different shifts would make the
            // states differ for no fault of the list.
            const int dx = random.Pick(-4, 4), dy = random.Pick(-4, 4);
            for (CViewPort* view : {&playedView, &referenceView}) {
                view->Left += dx;
                view->Right += dx;
                view->Top += dy;
                view->Bottom += dy;
                // Only the cell fields were moved above, so the pixel fields have to be brought in
                // line before anything is drawn.
                view->FitPixelsToCells();
            }
        }
        // Each list has a tick object of its own, so that whatever one keeps between frames cannot
        // reach the other game.
        CPlayTick tick, referenceTick;
        SPlayInput input = {};
        for (int frame = 0; frame < 300; ++frame) {
            // An input is held for six frames, which makes 50 inputs in the 300 frames of a round
            // and gives a step or jump time to develop.
            if (frame % 6 == 0)
                input = RandomInput(random);
            tick.Run(*played, playedView, player, input);
            referenceTick.Run(*reference, referenceView, referencePlayer, input);
            // Both draw every frame, for the walk cycle; the pictures are compared now and then.
            const bool compare = frame % 4 == 0;
            // Only the frames that are compared need a clean surface. In between the pictures are
            // drawn over each other and never read.
            if (compare) {
                SDL_FillRect(drawn, nullptr, 0);
                SDL_FillRect(expected, nullptr, 0);
            }
            DrawParts(drawn, *played, playedView);
            DrawEveryPart(*reference, referenceView, expected);
            // Both games keep the same order in a frame: input, drawing, updates, and then the
            // view. UpdateEveryPart does the last two in one call for the reference.
            played->UpdateAll();
            playedView.FollowPlayers(*played);
            UpdateEveryPart(*reference, referenceView);
            // The states are compared in each frame, so that the first difference is reported
            // before it spreads to other parts.
            ASSERT_EQ(State(*played, playedView), State(*reference, referenceView)) << "frame " << frame;
            ASSERT_TRUE(!compare || SamePixels(drawn, expected)) << "frame " << frame;
            ASSERT_EQ(LevelSolved(player), LevelSolved(referencePlayer)) << "frame " << frame;
            // Whatever moves or has moves queued is updated in the next frame.
            for (int i = 0; i < played->ItemCount; ++i) {
                const CWorldPart* part = played->Items[i];
                // NextAwake(i) must answer i itself. A later index would mean that the part is
                // passed over and stops in the middle of its move.
                if (part->IsMoving || part->MoveQueueLength > 0) {
                    ASSERT_EQ(played->NextAwake(i), i) << "part " << i << " frame " << frame;
                    // Adds 1 for each box in each frame, so one box that moves for ten frames
                    // counts ten. A box with queued moves is counted here as well as below.
                    movedBoxes += part->Type == TypeBox;
                    queuedBoxes += part->Type == TypeBox && part->MoveQueueLength > 0;
                }
            }
        }
        ASSERT_TRUE(LookupsMatchTheScans(*played));
    }
    // The rounds reach what matters: boxes fall, are lifted and dropped.
    EXPECT_GT(movedBoxes, 20000);
    // If a change to the level builder or the inputs leaves too few such frames, this fails, where
    // the comparisons alone would still pass without having tried them.
    EXPECT_GT(queuedBoxes, 200);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(expected);
}

TEST(PartIndex, PartsOffTheGridAreDrawnInListOrderOnceTheWindowReachesThem)
{
    CColouredSlots slots;
    SDL_Surface* drawn = MakeSurface(ScreenWidth, ScreenHeight);
    SDL_Surface* expected = MakeSurface(ScreenWidth, ScreenHeight);
    struct SCase {
        const char* Name;
        int Left, Top;  // the window's first cell
        std::vector<SPlacement> Parts;
    };
    // The windows cover columns -3 to 16 and 35 to 54, so each reaches cells outside the grid.
    // Parts that share a cell, such as the box and the floor at (-1, 5), show which was drawn
    // last, and a wrong order changes the picture.
    const SCase cases[] = {
        {"left of the grid", -3, 2, {{TypeBox, -1, 5}, {TypeFloor, -1, 5}, {TypeExit, -2, 6}, {TypeFloor, 0, 6}}},
        {"below and right of it", 35, 40,
            {{TypeFloor, 50, 49}, {TypeBox, 49, 50}, {TypeEmpty, 50, 50}, {TypeBox, 50, 50}, {TypeFloor, 51, 52}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto list = std::make_unique<CWorldPartList>();
        Build(*list, c.Parts);
        CViewPort view;
        view.FitToLevel(*list);
        // The fitted window is replaced by a fixed one of 20 by 15 cells; the pixel fields follow
        // only with FitPixelsToCells below.
        view.Left = c.Left;
        view.Right = c.Left + 19;
        view.Top = c.Top;
        view.Bottom = c.Top + 14;
        view.FitPixelsToCells();
        SDL_FillRect(drawn, nullptr, 0);
        SDL_FillRect(expected, nullptr, 0);
        DrawParts(drawn, *list, view);
        DrawEveryPart(*list, view, expected);
        EXPECT_TRUE(SamePixels(drawn, expected));
        // Every one of these cells shows a picture: the window reaches them all.
        for (const SPlacement& part : c.Parts) {
            // The top left pixel of the part's cell. For (-1, 5) in the first window this is
            // column 2 and row 3 of the window, each times the tile size.
            const int x = (part.X - c.Left) * TileWidth, y = (part.Y - c.Top) * TileHeight;
            // The pitch counts bytes and is halved to step in 16-bit pixels. Anything but the
            // cleared 0 shows that a part was drawn, which rules out two pictures that agree
            // because both are blank.
            EXPECT_NE(static_cast<Uint16*>(drawn->pixels)[y * drawn->pitch / 2 + x], 0) << part.X << "," << part.Y;
        }
    }
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(expected);
}

TEST(PartIndex, TheMarkedPartsAreThoseInViewInSparseAndFullLevels)
{
    // Sparse levels are marked part by part, full ones (more parts than the window has cells)
    // cell by cell; both must give the parts the window shows, off the grid too.
    CRandom random(4242);
    for (int round = 0; round < 40; ++round) {
        std::vector<SPlacement> level = RandomIndexLevel(random);
        if (round % 2 == 1) {
            // The 14 full rows have to fit into the grid, so the first one is at most GridRows -
            // 14.
            const int firstRow = random.Pick(0, GridRows - 14);
            for (int y = firstRow; y < firstRow + 14; ++y)
                for (int x = 0; x < GridColumns; ++x)
                    level.push_back({random.Chance(0.2) ? TypeBox : TypeFloor, x, y});
        }
        SCOPED_TRACE("round " + std::to_string(round));
        auto list = std::make_unique<CWorldPartList>();
        Build(*list, level);
        // Makes sure that each round is of the kind it stands for. Even rounds hold at most 12 * 9
        // cells plus 8 extra parts, 116 in all and well below 336; odd rounds add 14 whole rows.
        ASSERT_EQ(list->ItemCount > 21 * 16, round % 2 == 1);
        for (int window = 0; window < 30; ++window) {
            CViewPort view;
            // The windows may lie wholly off the grid. From -24 the columns shown end at -4, while
            // the parts placed past the edge begin at -3, so no part at all may be marked there.
            view.Left = random.Pick(-24, GridColumns + 4);
            view.Top = random.Pick(-18, GridRows + 4);
            view.Right = view.Left + 19;
            view.Bottom = view.Top + 14;
            view.FitPixelsToCells();
            // One bit for each part, all cleared before the call, so that a bit set afterwards
            // comes from this window.
            uint64_t shown[PartWords] = {};
            list->MarkInView(view, shown);
            for (int i = 0; i < list->ItemCount; ++i) {
                const CWorldPart* part = list->Items[i];
                const bool inView = part->X >= view.Left && part->X <= view.Right + 1 && part->Y >= view.Top
                    && part->Y <= view.Bottom + 1;
                // Part i has bit i & 63 of word i >> 6, so part 70 is bit 6 of word 1. Parts
                // outside the window are checked too: a mark too many fails like a missing one.
                ASSERT_EQ((shown[i >> 6] >> (i & 63)) & 1, inView ? 1u : 0u)
                    << "part " << i << " at " << part->X << "," << part->Y << ", window from " << view.Left << ","
                    << view.Top;
            }
        }
    }
}
