// The part kinds and their factory, and the movement, move queue and drawing every part shares.
#include "fixtures/WorldMap.h"

#include "ui/Skins.h"

#include <memory>

namespace {
// A part that may move anywhere except one blocked cell, counting the calls of its hooks.
class CTestPart : public CWorldPart {
public:
    // The default cell lies outside those the tests move to, so nothing is blocked until a test
    // sets it.
    int BlockedX = -100, BlockedY = -100;
    // Each hook adds to its own counter, so a test can tell how often the base class called it.
    int Arrivals = 0, Starts = 0, PixelSteps = 0, Animations = 0;

    // Passes type 3, layer 5, GroupBox and speed 2, the same constants the factory test expects of
    // a box. Speed 2 is what makes a 16-pixel cell take eight steps.
    CTestPart(int x, int y, SDL_Surface** image) : CWorldPart(x, y, 3, 5, GroupBox, 2, image) {}
    // Refuses a target when both coordinates match the blocked cell; sharing its row or column is
    // not enough.
    bool CanMoveTo(int x, int y) override { return x != BlockedX || y != BlockedY; }
    void OnArrived() override { ++Arrivals; }
    void OnMoveStarted() override { ++Starts; }
    void OnPixelStep(int, int, int, int) override { ++PixelSteps; }
    // Leaves AnimFrame alone, so the frame a test chooses is the one that gets drawn.
    void UpdateAnimation() override { ++Animations; }
};

// Makes a 16-bit surface with 5 red, 6 green and 5 blue bits; the caller frees it. The colours in
// the tests are raw pixel values in this layout.
SDL_Surface* MakeSurface(int width, int height)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

Uint16 PixelAt(SDL_Surface* surface, int x, int y)
{
    return static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x];
}
}

TEST(WorldParts, CreatePartMakesEachKindWithItsConstants)
{
    // One row per type from 1 to 26. A new kind needs a row here, and the list of refused types
    // further down has to change, since it expects 27 to give null.
    struct SKind {
        int Type, Layer, Group, Speed, Slot;
    };
    const SKind kinds[] = {
        {1, 0, GroupNone, 0, ImageEmpty},
        {2, 10, GroupPlayer, 2, ImagePlayer},
        {3, 5, GroupBox, 2, ImageBox},
        {4, 5, GroupSolid, 0, ImageFloor},
        {5, 1, GroupExit, 0, ImageDoor},
        {6, 5, GroupSolid, 0, ImageEarthGrassLeft},
        {7, 5, GroupSolid, 0, ImageEarthGrassRight},
        {8, 5, GroupSolid, 0, ImageEarthLeft},
        {9, 5, GroupSolid, 0, ImageEarthMiddle},
        {10, 5, GroupSolid, 0, ImageEarthRight},
        {11, 5, GroupSolid, 0, ImageFloatingFloor},
        {12, 5, GroupSolid, 0, ImageFloatingFloorLeft},
        {13, 5, GroupSolid, 0, ImageFloatingFloorMiddle},
        {14, 5, GroupSolid, 0, ImageFloatingFloorRight},
        {15, 5, GroupSolid, 0, ImageFloorLeft},
        {16, 5, GroupSolid, 0, ImageFloorRight},
        {17, 5, GroupSolid, 0, ImageTower},
        {18, 5, GroupSolid, 0, ImageStartTower},
        {19, 5, GroupSolid, 0, ImageTowerShaft},
        {20, 5, GroupSolid, 0, ImageRoof1},
        {21, 5, GroupSolid, 0, ImageRoof2},
        {22, 5, GroupSolid, 0, ImageRoofCornerLeft},
        {23, 5, GroupSolid, 0, ImageRoofCornerRight},
        {24, 5, GroupSolid, 0, ImageRoofCornerBoth},
        {25, 5, GroupSolid, 0, ImageRoofDownRight},
        {26, 5, GroupSolid, 0, ImageRoofDownLeft},
    };
    for (const SKind& kind : kinds) {
        SCOPED_TRACE(kind.Type);
        // Held by a unique_ptr because the part joins no list that would delete it.
        std::unique_ptr<CWorldPart> part(CreatePart(kind.Type, 7, 3));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Type, kind.Type);
        EXPECT_EQ(part->Layer, kind.Layer);
        EXPECT_EQ(part->Group, kind.Group);
        EXPECT_EQ(part->Speed, kind.Speed);
        // The part keeps the address of the slot and not the surface in it, so it sees whatever
        // surface the slot holds when it is drawn.
        EXPECT_EQ(part->Image, &Images[kind.Slot]);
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
    // Types outside 1..26 yield null, so a caller with an unchecked type has to test the result.
    for (int type : {0, 27, -1, 255})
        EXPECT_EQ(CreatePart(type, 1, 1), nullptr) << type;
}

TEST(WorldParts, AMoveStepsTwoPixelsAFrameAndArrivesAfterEight)
{
    // A cell is 16 pixels and a step 2, so a move takes eight steps. On a diagonal both axes
    // advance in the same step, so it still takes eight frames. A delay of 1 lets a step through
    // on every second frame and doubles that to 16.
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
        CTestPart part(5, 5, nullptr);
        part.MoveDelay = c.Delay;
        part.Update();  // settles once before moving
        EXPECT_EQ(part.Arrivals, 1);
        part.MoveTo(c.ToX, c.ToY);
        // X and Y change at once, while PixelX and PixelY catch up step by step. Code that asks
        // which cell is taken therefore sees the target from the first frame on.
        EXPECT_EQ(part.X, c.ToX);  // in the target cell from the start
        EXPECT_EQ(part.Y, c.ToY);
        EXPECT_EQ(part.Starts, 1);
        // The later checks on Starts and on the final pixel position would fail if this call had
        // replaced the running move.
        part.MoveTo(5, 4);  // ignored while moving
        // Starts at 1 and so runs one Update less than the move needs, to show that the part is
        // still moving just before the last one.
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
    // A move to the part's own cell starts nothing and calls no hook.
    CTestPart still(5, 5, nullptr);
    still.MoveTo(5, 5);
    EXPECT_FALSE(still.IsMoving);
    EXPECT_EQ(still.Starts, 0);
}

TEST(WorldParts, QueuedMovesRunInOrderAndARefusedOneDropsTheRest)
{
    CTestPart part(5, 5, nullptr);
    part.Update();
    ASSERT_TRUE(part.QueueMove(6, 5));
    ASSERT_TRUE(part.QueueMove(6, 4));
    // Starting takes a frame of its own without a pixel step, so a queued move needs nine updates:
    // one to start and eight to travel. The entry leaves the queue as the move starts, hence the
    // length of 1.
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

    CTestPart blocked(5, 5, nullptr);
    blocked.BlockedX = 6;
    blocked.BlockedY = 5;
    // The first target is the blocked cell and the second is free, so a queue that skipped just
    // the refused move would carry the part to row 6.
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

TEST(WorldParts, DrawBlitsTheAnimationFrameRelativeToTheView)
{
    // A strip of two frames: white, then a grey.
    SDL_Surface* strip = MakeSurface(2 * TileWidth, TileHeight);
    SDL_Surface* screen = MakeSurface(ScreenWidth, ScreenHeight);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(screen, nullptr);
    // Covers the second frame, the tile that starts at x = TileWidth in the strip.
    SDL_Rect second = {static_cast<Sint16>(TileWidth), 0, static_cast<Uint16>(TileWidth), static_cast<Uint16>(TileHeight)};
    SDL_FillRect(strip, nullptr, 0xFFFF);
    SDL_FillRect(strip, &second, 0x8410);
    // A part takes a pointer to a slot holding the surface, so this local variable serves as the
    // slot.
    SDL_Surface* slot = strip;

    struct SCase {
        const char* Name;
        bool InList;
        int Frame;
        int ScreenX, ScreenY;
        Uint16 Colour;
    };
    const SCase cases[] = {
        {"outside a list: at its level pixel", false, 0, 48, 32, 0xFFFF},
        {"in a list: moved by the view", true, 0, 48 - 20, 32 - 6, 0xFFFF},
        {"the second frame of the strip", false, 1, 48, 32, 0x8410},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SDL_FillRect(screen, nullptr, 0);
        CWorldPartList list;
        // Set by hand instead of through level bounds. The part at level pixel 48,32 must then
        // appear at 28,26.
        list.View->PixelLeft = 20;
        list.View->PixelTop = 6;
        // A part added to the list is deleted along with it; in the other cases the test deletes
        // it after drawing.
        auto* part = new CTestPart(3, 2, &slot);
        part->AnimFrame = c.Frame;
        if (c.InList)
            list.Add(part);
        part->Draw(screen);
        // Each Draw with an image also advances the animation once, so the animation speed depends
        // on how often a part is drawn.
        EXPECT_EQ(part->Animations, 1);
        // The first and last pixels of the tile must have the frame's colour, and those just right
        // of and above it must stay black. This catches a blit that copies more than one frame of
        // the strip.
        EXPECT_EQ(PixelAt(screen, c.ScreenX, c.ScreenY), c.Colour);
        EXPECT_EQ(PixelAt(screen, c.ScreenX + TileWidth - 1, c.ScreenY + TileHeight - 1), c.Colour);
        EXPECT_EQ(PixelAt(screen, c.ScreenX + TileWidth, c.ScreenY), 0);
        EXPECT_EQ(PixelAt(screen, c.ScreenX, c.ScreenY - 1), 0);
        if (!c.InList)
            delete part;
    }

    // An empty slot draws nothing and does not animate, but the editor's highlight still shows.
    SDL_Surface* empty = nullptr;
    CTestPart hidden(3, 2, &empty);
    SDL_FillRect(screen, nullptr, 0);
    hidden.Draw(screen);
    EXPECT_EQ(hidden.Animations, 0);
    EXPECT_EQ(PixelAt(screen, 48, 32), 0);
    hidden.Selected = true;
    hidden.Draw(screen);
    EXPECT_EQ(hidden.Animations, 0);
    // Tests the blue bits alone, so the exact shade of the outline may change.
    EXPECT_NE(PixelAt(screen, 48, 32) & 0x001F, 0);  // blue outline
    // The column right of the tile stays black: the outline lies inside the cell.
    EXPECT_EQ(PixelAt(screen, 48 + TileWidth, 32), 0);

    SDL_FreeSurface(strip);
    SDL_FreeSurface(screen);
}

TEST(WorldParts, ThePlayersWalkCycleAdvancesOnePhasePerCellDrawn)
{
    // The slot is global and shared with other tests, so its surface is put back before the strip
    // is freed.
    SDL_Surface* saved = Images[ImagePlayer];
    SDL_Surface* strip = MakeSurface(16 * TileWidth, TileHeight);
    SDL_Surface* screen = MakeSurface(ScreenWidth, ScreenHeight);
    // The walk needs a surface here, because a part with an empty slot does not animate when
    // drawn.
    Images[ImagePlayer] = strip;
    CWorldPartList list;
    BuildMap(list, {"@.....", "######"});
    CPlayer* player = list.FindOrCreatePlayer();
    SPlayInput right = Inputs(false, true, false, false);
    CPlayTick tick;
    // Frames drawn while walking right: 4 + phase, one phase per cell, starting from phase 1.
    const int frames[] = {5, 6, 7, 4};
    // All eight frames of a cell must show the same picture. The phases run 1, 2, 3 and then wrap
    // to 0, which gives 5, 6, 7 and 4.
    for (int cell = 0; cell < 4; ++cell) {
        for (int i = 0; i < 8; ++i) {
            tick.Run(list, player, right);
            DrawAndUpdateLevel(list, screen, nullptr, nullptr);
            ASSERT_EQ(player->AnimFrame, frames[cell]) << "cell " << cell << " frame " << i;
        }
    }
    // Without input the player stops. One more walked cell would have drawn frame 5, so 4 shows
    // that the walk did not go on.
    tick.Run(list, player, SPlayInput());
    DrawAndUpdateLevel(list, screen, nullptr, nullptr);
    EXPECT_EQ(player->AnimFrame, 4);  // standing: the facing's first frame
    Images[ImagePlayer] = saved;
    SDL_FreeSurface(strip);
    SDL_FreeSurface(screen);
}
