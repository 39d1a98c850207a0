// The cell model of the play rules: each step below is the game's rule of the same name, with
// the scans of the part list replaced by lookups in the grid.
#include "world/CellModel.h"

#include "world/Grid.h"
#include "world/PartList.h"
#include "world/WorldState.h"

namespace {
// Facings are multiples of four, so Capture can store Facing / 4, a value from 0 to 3, in the bits
// above the cell number, and Restore multiplies it back.
constexpr int FacingLeft = 0, FacingRight = 4, FacingJumpLeft = 8, FacingJumpRight = 12;
constexpr int CellBits = 12;  // 50 x 50 cells fit in 12 bits

bool InGrid(int x, int y)
{
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows;
}
}

// A false return can come halfway through and leave the members partly filled, so the model may be
// used only after true. The movers' places are not taken here: ReadState must run before the first
// Restore, which clears box marks at the boxes' known cells, and those are still (0, 0) after
// Build.
bool CCellWorld::Build(const CWorldPartList& level)
{
    BoxCount = 0;
    HasExit = false;
    int players = 0;
    // The border is cleared too and stays that way, so a lookup one cell off the grid finds no
    // floor, no part and no box.
    for (int y = 0; y < GridRows + 2; ++y)
        for (int x = 0; x < GridColumns + 2; ++x) {
            Cells[y][x] = 0;
            Boxes[y][x] = -1;
        }
    bool taken[GridRows][GridColumns] = {};
    for (int i = 0; i < level.ItemCount; ++i) {
        const CWorldPart* part = level.Items[i];
        // The grid test must come first, as the same coordinates index the array.
        if (!InGrid(part->X, part->Y) || taken[part->Y][part->X])
            return false;
        taken[part->Y][part->X] = true;
        // The model's movers step in every frame they move, so a part with a delay between steps
        // cannot be followed.
        if ((part->Type == TypePlayer || part->Type == TypeBox) && part->MoveDelay != 0)
            return false;
        if (part->Type == TypePlayer) {
            ++players;
            Speed = part->Speed;
        } else if (part->Type == TypeBox) {
            BoxSlot(part->X, part->Y) = static_cast<short>(BoxCount);
            Box[BoxCount++] = SMover();
        } else {
            // Doors and erasers get CellPart without CellSolid: they hold nothing up and block no
            // sideways step, but PlayerCanMoveTo still sees them when the player jumps.
            Cells[part->Y + 1][part->X + 1] = CellPart | (part->Group == GroupSolid ? CellSolid : 0)
                | (part->Type == TypeExit ? CellExit : 0);
            if (part->Type == TypeExit && !HasExit) {
                HasExit = true;
                ExitX = part->X;
                ExitY = part->Y;
            }
        }
    }
    // Movers move at one speed; the player is updated after every box, being last in the list.
    for (int i = 0; i < level.ItemCount; ++i)
        if (level.Items[i]->Type == TypeBox && level.Items[i]->Speed != Speed)
            return false;
    // The count of players is tested first, so an empty list never reaches the index ItemCount -
    // 1. The speed must divide the tile size because arrival is a test for equal pixels: at 16
    // pixels and speed 2 a mover lands exactly after 8 steps, while at speed 3 it would pass from
    // 15 to 18.
    if (players != 1 || level.Items[level.ItemCount - 1]->Type != TypePlayer || Speed <= 0 || TileWidth % Speed != 0
        || TileHeight % Speed != 0)
        return false;
    StateSize = 2 * (1 + BoxCount);
    return true;
}

// Boxes are numbered in the order they come in the state, which must be the list order Build
// counted them in. The state may be taken in mid-move: X and Y are then already the target cell,
// and the pixels still trail behind.
void CCellWorld::ReadState(const SWorldState& state)
{
    for (int y = 0; y < GridRows + 2; ++y)
        for (int x = 0; x < GridColumns + 2; ++x)
            Boxes[y][x] = -1;
    int box = 0;
    for (int i = 0; i < state.PartCount; ++i) {
        const SPartState& part = state.Parts[i];
        if (part.Type != TypePlayer && part.Type != TypeBox)
            continue;
        SMover& mover = part.Type == TypePlayer ? Player : Box[box];
        mover.X = part.X;
        mover.Y = part.Y;
        mover.PixelX = part.PixelX;
        mover.PixelY = part.PixelY;
        mover.StepX = part.StepX;
        mover.StepY = part.StepY;
        mover.Moving = part.IsMoving;
        mover.QueueLength = part.MoveQueueLength;
        for (int q = 0; q < part.MoveQueueLength; ++q)
            mover.Queue[q] = part.MoveQueue[q];
        if (part.Type == TypePlayer) {
            mover.Facing = part.Player.Facing;
            mover.ClimbLeft = part.Player.ClimbLeftPending;
            mover.ClimbRight = part.Player.ClimbRightPending;
        } else {
            mover.Carried = part.Box.Carried;
            BoxSlot(part.X, part.Y) = static_cast<short>(box);
            ++box;
        }
    }
}

// Only cells, the facing and the carried flags are kept, so pixels, steps and queues are lost
// unless the gate is open. A player at column 3, row 2 with facing 4 gives 2 * 50 + 3 = 103 plus 1
// << 12, which is 4199, stored low byte first as 103 and 16.
void CCellWorld::Capture(unsigned char* state) const
{
    unsigned player = unsigned(Player.Y * GridColumns + Player.X) | unsigned(Player.Facing / 4) << CellBits;
    state[0] = static_cast<unsigned char>(player);
    state[1] = static_cast<unsigned char>(player >> 8);
    for (int i = 0; i < BoxCount; ++i) {
        unsigned box = unsigned(Box[i].Y * GridColumns + Box[i].X) | unsigned(Box[i].Carried) << CellBits;
        state[2 + 2 * i] = static_cast<unsigned char>(box);
        state[3 + 2 * i] = static_cast<unsigned char>(box >> 8);
    }
}

void CCellWorld::Restore(const unsigned char* state)
{
    // All old marks go before any new one is set; in a single pass, a box put where a later box
    // used to be would have its mark wiped again.
    for (const SMover& box : AllBoxes())
        BoxSlot(box.X, box.Y) = -1;
    for (int i = 0; i <= BoxCount; ++i) {
        unsigned bits = state[2 * i] | unsigned(state[2 * i + 1]) << 8;
        unsigned cell = bits & ((1u << CellBits) - 1);
        SMover& mover = i == 0 ? Player : Box[i - 1];
        mover.X = static_cast<int>(cell % GridColumns);
        mover.Y = static_cast<int>(cell / GridColumns);
        mover.PixelX = mover.X * TileWidth;
        mover.PixelY = mover.Y * TileHeight;
        mover.StepX = mover.StepY = 0;
        mover.Moving = false;
        mover.QueueLength = 0;
        if (i == 0) {
            mover.Facing = static_cast<int>(bits >> CellBits) * 4;
            mover.ClimbLeft = mover.ClimbRight = false;
        } else {
            mover.Carried = (bits >> CellBits) != 0;
            BoxSlot(mover.X, mover.Y) = static_cast<short>(i - 1);
        }
    }
}

// The first wait brings a state read in mid-move to rest, since Frame ignores input while the gate
// is closed. If that wait already ends in solved or stuck, the input is not played.
ActResult CCellWorld::Step(const SPlayInput& input)
{
    ActResult rest = WaitBeforeAction();
    if (rest != ActPlaying)
        return rest;
    if (Frame(input))
        return ActSolved;
    return WaitBeforeAction();
}

// One action gains at most one column and one row, as a jump ends with a step forward, so the
// larger distance counts and not the sum: 3 columns and 5 rows need at least 5 actions. Above the
// door the rows are negative and the columns decide, because falling takes no action.
int CCellWorld::Bound() const
{
    if (!HasExit)
        return 0;
    int columns = Player.X > ExitX ? Player.X - ExitX : ExitX - Player.X;
    int rows = Player.Y - ExitY;
    return columns > rows ? columns : rows;
}

// The gate can open while a box is still falling, for a box stops for a moment in each cell it
// passes. Only TimingSettled waits beyond such openings.
ActResult CCellWorld::WaitBeforeAction()
{
    if (Timing == TimingSettled)
        return WaitForSettled();
    int waited = 0;
    return WaitForRest(waited);
}

ActResult CCellWorld::WaitForSettled()
{
    const SPlayInput nothing = {};
    // Between the gate's openings parts move; at an open gate the frame that changes something
    // starts a fall (or lets go of a box), and the rules' wait counts it as one idle frame.
    for (int waited = 0;; ++waited) {
        ActResult rest = WaitForRest(waited);
        if (rest != ActPlaying || Settled())
            return rest;
        if (waited >= MaxWaitFrames)
            return ActStuck;
        if (Frame(nothing))
            return ActSolved;
    }
}

// What UpdateBox and UpdatePlayer do in an idle frame with the gate open: an unsupported part
// falls unless the way down is off the grid, and a carried box there lets go of the player.
bool CCellWorld::Settled() const
{
    for (const SMover& box : AllBoxes())
        if (!BoxSupported(box) && (InGrid(box.X, box.Y + 1) || box.Carried))
            return false;
    return PlayerSupported() || !InGrid(Player.X, Player.Y + 1);
}

// The count belongs to the caller, so WaitForSettled can spread one limit over several waits.
ActResult CCellWorld::WaitForRest(int& waited)
{
    const SPlayInput nothing = {};
    while (!GateOpen()) {
        if (waited >= MaxWaitFrames)
            return ActStuck;
        int quiet = QuietFrames();
        if (quiet > 0) {
            // Cut to the frames left, so that a skip ends in ActStuck at the same count as single
            // frames would.
            quiet = quiet < MaxWaitFrames - waited ? quiet : MaxWaitFrames - waited;
            SkipFrames(quiet);
            waited += quiet;
            continue;
        }
        if (Frame(nothing))
            return ActSolved;
        ++waited;
    }
    return ActPlaying;
}

// While every moving part only steps on and every other one rests on something, a frame moves
// nothing but pixels: no cell changes, so no test of the rules changes its answer. Such frames
// last until the frame before the first arrival; the solved test cannot newly pass in them, for
// a player standing still in the door has already ended the action.
int CCellWorld::QuietFrames() const
{
    int frames = 1 << 30;
    bool moving = false;
    auto stepsLeft = [this](const SMover& mover) {
        int x = mover.X * TileWidth - mover.PixelX, y = mover.Y * TileHeight - mover.PixelY;
        x = x < 0 ? -x : x;
        y = y < 0 ? -y : y;
        return (x > y ? x : y) / Speed;
    };
    for (const SMover& box : AllBoxes()) {
        if (box.Moving) {
            moving = true;
            int left = stepsLeft(box) - 1;
            frames = left < frames ? left : frames;
        } else if (box.QueueLength > 0 || !BoxSupported(box)) {
            return 0;
        }
    }
    if (Player.Moving) {
        moving = true;
        int left = stepsLeft(Player) - 1;
        frames = left < frames ? left : frames;
    } else if (!PlayerSupported()) {
        return 0;
    }
    // With nothing moving, frames still holds its huge starting value, which must not be returned.
    return moving ? frames : 0;
}

void CCellWorld::SkipFrames(int frames)
{
    for (SMover& box : AllBoxes()) {
        if (!box.Moving)
            continue;
        // What a moving box's frame does besides stepping; the same in each of these frames.
        if (!BoxSupported(box) && box.QueueLength == 0 && box.Carried && !Player.Moving)
            box.Carried = false;
        box.PixelX += frames * box.StepX;
        box.PixelY += frames * box.StepY;
    }
    if (Player.Moving) {
        Player.PixelX += frames * Player.StepX;
        Player.PixelY += frames * Player.StepY;
    }
}

// A box between two queued moves has Moving false, so the queue has to be tested as well.
bool CCellWorld::GateOpen() const
{
    if (Player.Moving)
        return false;
    for (const SMover& box : AllBoxes())
        if (box.Moving || box.QueueLength > 0)
            return false;
    return true;
}

// The input tick, every box in list order, the player last, then the solved test.
bool CCellWorld::Frame(const SPlayInput& input)
{
    if (GateOpen()) {
        if (input.Jump)
            PlayerMoveTo(Player.X, Player.Y - 1);
        if (input.PickUp)
            PickUpOrDrop();
        if (input.Left)
            PlayerMoveTo(Player.X - 1, Player.Y);
        if (input.Right)
            PlayerMoveTo(Player.X + 1, Player.Y);
    }
    for (int i = 0; i < BoxCount; ++i)
        UpdateBox(i);
    UpdatePlayer();
    // A player falling on through the door's cell is set moving again by PlayerArrived, so passing
    // the door does not solve the level.
    return !Player.Moving && HasExit && Player.X == ExitX && Player.Y == ExitY;
}

// The player's cell is not tested, nor are doors and erasers: none of them stops a box.
bool CCellWorld::BoxCanMoveTo(int x, int y) const
{
    return InGrid(x, y) && !Solid(x, y) && BoxAt(x, y) < 0;
}

void CCellWorld::BoxMoveTo(int index, int x, int y)
{
    SMover& box = Box[index];
    if (box.Moving || (x == box.X && y == box.Y) || !BoxCanMoveTo(x, y))
        return;
    // The box changes cells at once and its pixels follow, so from the first frame the old cell is
    // free and the new one taken for every other test.
    BoxSlot(box.X, box.Y) = -1;
    box.X = x;
    box.Y = y;
    BoxSlot(x, y) = static_cast<short>(index);
    if (box.PixelX < x * TileWidth)
        box.StepX = Speed;
    if (box.PixelX > x * TileWidth)
        box.StepX = -Speed;
    if (box.PixelY > y * TileHeight)
        box.StepY = -Speed;
    if (box.PixelY < y * TileHeight)
        box.StepY = Speed;
    box.Moving = true;
}

void CCellWorld::UpdateBox(int index)
{
    SMover& box = Box[index];
    // A waiting queue keeps the box in the air; otherwise a box being lifted would drop back
    // between its move up and its move sideways.
    if (!BoxSupported(box) && box.QueueLength == 0) {
        if (box.Carried && !Player.Moving)
            box.Carried = false;
        BoxMoveTo(index, box.X, box.Y + 1);
    }
    if (box.Moving) {
        box.PixelX += box.StepX;
        box.PixelY += box.StepY;
        if (box.PixelX == box.X * TileWidth && box.PixelY == box.Y * TileHeight) {
            box.Moving = false;
            box.StepX = box.StepY = 0;
            // Each arrival decides this afresh. A box being lifted loses the flag beside the
            // player and gets it back above the head, and one that falls onto the head becomes
            // carried too.
            box.Carried = PlayerAt(box.X, box.Y + 1);
        }
        return;
    }
    if (box.QueueLength == 0)
        return;
    SCell next = box.Queue[0];
    // A queued move takes its first pixel step in the next frame, unlike a fall, which steps at
    // once. A blocked move drops the whole queue, and the box then falls if nothing is below it.
    if (BoxCanMoveTo(next.X, next.Y)) {
        BoxMoveTo(index, next.X, next.Y);
        for (int q = 1; q < box.QueueLength; ++q)
            box.Queue[q - 1] = box.Queue[q];
        --box.QueueLength;
    } else {
        box.QueueLength = 0;
    }
}

bool CCellWorld::PlayerCanMoveTo(int x, int y) const
{
    if (!InGrid(x, y))
        return false;
    bool climbable = false;
    // Going up needs something in front to climb, and a facing straight left or right; with a jump
    // facing, climbable stays false.
    if (y < Player.Y && (Player.Facing == FacingLeft || Player.Facing == FacingRight)) {
        int front = Player.Facing == FacingLeft ? Player.X - 1 : Player.X + 1;
        // In front at the player's height a box comes after a door or an eraser in the list, so
        // it decides; only a door may stand where the jump ends.
        if (BoxAt(front, Player.Y) >= 0)
            climbable = Solid(front, Player.Y + 1) || BoxAt(front, Player.Y + 1) >= 0;
        else if (PartAt(front, Player.Y))
            climbable = true;
        // The cell above the obstacle must be free for the step that ends the jump.
        if (BoxAt(front, y) >= 0 || (PartAt(front, y) && !ExitAt(front, y)))
            return false;
    }
    for (const SMover& box : AllBoxes())
        if (box.Carried && box.QueueLength > 0)
            return false;
    // A box blocks only a sideways step. On the way up it is the box on the head, which
    // PlayerMoveTo sends ahead; on the way down the callers have already found no box below.
    if (Solid(x, y) || (BoxAt(x, y) >= 0 && y == Player.Y))
        return false;
    return y < Player.Y ? climbable : true;
}

void CCellWorld::PlayerMoveTo(int x, int y)
{
    SMover& player = Player;
    if (player.Moving)
        return;
    // A refused sideways move still turns the player, which is how the player comes to face a box
    // or wall.
    if (!PlayerCanMoveTo(x, y)) {
        if (x > player.X)
            player.Facing = FacingRight;
        else if (x < player.X)
            player.Facing = FacingLeft;
        return;
    }
    player.X = x;
    player.Y = y;
    if (player.PixelX < x * TileWidth) {
        player.StepX = Speed;
        player.Facing = FacingRight;
        // The player's cell has already changed, so the box on the head is looked up over the old
        // cell. If its way is blocked, it is left behind.
        if (int box = BoxAt(x - 1, y - 1); box >= 0)
            BoxMoveTo(box, x, y - 1);
    }
    if (player.PixelX > x * TileWidth) {
        player.StepX = -Speed;
        player.Facing = FacingLeft;
        if (int box = BoxAt(x + 1, y - 1); box >= 0)
            BoxMoveTo(box, x, y - 1);
    }
    if (player.PixelY > y * TileHeight) {
        player.StepY = -Speed;
        if (player.Facing == FacingLeft) {
            // The pending climb is carried out by PlayerArrived once the jump reaches its cell.
            player.ClimbLeft = true;
            player.Facing = FacingJumpLeft;
        } else if (player.Facing == FacingRight) {
            player.Facing = FacingJumpRight;
            player.ClimbRight = true;
        }
        if (int box = BoxAt(x, y); box >= 0)
            BoxMoveTo(box, x, y - 1);
    }
    if (player.PixelY < y * TileHeight)
        player.StepY = Speed;
    player.Moving = true;
}

void CCellWorld::PlayerArrived()
{
    bool supported = PlayerSupported();
    if (Player.ClimbLeft) {
        PlayerMoveTo(Player.X - 1, Player.Y);
        Player.ClimbLeft = false;
    }
    if (Player.ClimbRight) {
        PlayerMoveTo(Player.X + 1, Player.Y);
        Player.ClimbRight = false;
    }
    // Does nothing if a climb has just begun, as the player is then moving. Otherwise the fall
    // goes on in this same frame, so the gate does not open between the cells of a fall.
    if (!supported)
        PlayerMoveTo(Player.X, Player.Y + 1);
}

void CCellWorld::UpdatePlayer()
{
    if (!PlayerSupported())
        PlayerMoveTo(Player.X, Player.Y + 1);
    if (!Player.Moving)
        return;
    Player.PixelX += Player.StepX;
    Player.PixelY += Player.StepY;
    if (Player.PixelX == Player.X * TileWidth && Player.PixelY == Player.Y * TileHeight) {
        // Must be cleared, along with the steps, before PlayerArrived: PlayerMoveTo refuses a
        // moving player, and the steps it sets for the next move must survive.
        Player.Moving = false;
        Player.StepX = Player.StepY = 0;
        PlayerArrived();
    }
}

// Runs only at an open gate, so every queue is empty and both cells go in from the front.
void CCellWorld::PickUpOrDrop()
{
    // Settled before any box is touched, so a box put down cannot lead to another being picked up
    // in the same call.
    bool carrying = false;
    for (const SMover& box : AllBoxes())
        carrying = carrying || box.Carried;
    for (SMover& box : AllBoxes()) {
        if (carrying) {
            if (box.X != Player.X || box.Y != Player.Y - 1)
                continue;
            int side = Player.Facing == FacingLeft ? -1 : Player.Facing == FacingRight ? 1 : 0;
            // Only the upper cell is tested. With the player at (5, 9) facing right, the box at
            // (5, 8) is queued to (6, 8) and (6, 9); if (6, 9) is blocked, UpdateBox drops that
            // move and the box stays at (6, 8).
            if (side != 0 && BoxCanMoveTo(box.X + side, box.Y)) {
                box.Queue[box.QueueLength++] = SCell{box.X + side, box.Y};
                box.Queue[box.QueueLength++] = SCell{box.X + side, box.Y + 1};
                box.Carried = false;
            }
            continue;
        }
        int towardsPlayer;
        if (box.Y == Player.Y && box.X == Player.X - 1 && Player.Facing == FacingLeft)
            towardsPlayer = 1;
        else if (box.Y == Player.Y && box.X == Player.X + 1 && Player.Facing == FacingRight)
            towardsPlayer = -1;
        else
            continue;
        // The box must rest on a tile or another box, with room above it and above the player's
        // head, the two cells it will pass through.
        if ((Solid(box.X, box.Y + 1) || BoxAt(box.X, box.Y + 1) >= 0) && BoxCanMoveTo(box.X, box.Y - 1)
            && BoxCanMoveTo(box.X + towardsPlayer, box.Y - 1)) {
            box.Carried = true;
            box.Queue[box.QueueLength++] = SCell{box.X, box.Y - 1};
            box.Queue[box.QueueLength++] = SCell{box.X + towardsPlayer, box.Y - 1};
        }
    }
}
