// A faster model of the play rules for the solver: the same frames, with the level's tiles in a
// grid instead of a list to scan. Only for levels with one player and at most one part in each
// cell of the grid. Each of its steps is the rule of the same name: CBox::Update, CanMoveTo and
// OnArrived (Box.cpp), CPlayer::Update, OnArrived, MoveTo, CanMoveTo and PickUpOrDrop
// (Player.cpp), CWorldPart::MoveTo and UpdateMovement (WorldPart.cpp), CPlayTick::Run,
// ActionGateOpen and LevelSolved (PlayRules.cpp); a change to one of them needs the same change
// here. The test Solver.RestoringARestingStateAndPlayingOnMatchesContinuousPlay (SolverTest.cpp)
// holds the two side by side on many random levels.
#pragma once

#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/WorldPart.h"

struct SWorldState;

class CCellWorld {
public:
    int StateSize = 0;  // bytes of a resting state: two for the player, two for each box
    ActTiming Timing = TimingOpenGate;  // when each action goes, and what the next state waits for

    // Takes the tiles and the moving parts of a level; false when the level is not one the model
    // covers (then only the game's rules will do).
    bool Build(const CWorldPartList& level);
    // Takes the moving parts' state from the captured state of a part list of the same level, at
    // any moment after its first frame (the model has no first-time settling of parts).
    void ReadState(const SWorldState& state);
    void Restore(const unsigned char* state);
    void Capture(unsigned char* state) const;
    // One action from a resting state until the world is at rest again (settled, with
    // TimingSettled).
    ActResult Step(const SPlayInput& input);
    // Actions still needed at least: the player's columns and rows below the exit door to go.
    int Bound() const;

private:
    struct SMover {
        int X, Y, PixelX, PixelY, StepX, StepY;
        bool Moving;
        SCell Queue[MoveQueueCapacity];
        int QueueLength;
        bool Carried;                        // boxes: rides on the player's head
        int Facing;                          // the player: as CPlayer::Facing
        bool ClimbLeft, ClimbRight;          // the player: step forward when the jump ends
    };

    // The boxes as a range, for loops over them all.
    template <typename TMover>
    struct SRange {
        TMover* First;
        TMover* Last;
        TMover* begin() const { return First; }
        TMover* end() const { return Last; }
    };
    SRange<SMover> AllBoxes() { return {Box, Box + BoxCount}; }
    SRange<const SMover> AllBoxes() const { return {Box, Box + BoxCount}; }

    bool Frame(const SPlayInput& input);
    ActResult WaitForRest(int& waited);
    // As WaitForSettled (Simulation.h): idle frames until one would change nothing.
    ActResult WaitForSettled();
    ActResult WaitBeforeAction();
    // With the gate open: no box or player would fall in an idle frame, nor a box let go.
    bool Settled() const;
    int QuietFrames() const;
    void SkipFrames(int frames);
    bool GateOpen() const;
    // Lookups one cell off the grid at most, which the border of the grids allows.
    short& BoxSlot(int x, int y)
    {
        return Boxes[y + 1][x + 1];
    }
    bool Solid(int x, int y) const
    {
        return Cells[y + 1][x + 1] & CellSolid;
    }
    bool PartAt(int x, int y) const
    {
        return Cells[y + 1][x + 1] & CellPart;
    }
    bool ExitAt(int x, int y) const
    {
        return Cells[y + 1][x + 1] & CellExit;
    }
    int BoxAt(int x, int y) const
    {
        return Boxes[y + 1][x + 1];
    }
    bool PlayerAt(int x, int y) const
    {
        return Player.X == x && Player.Y == y;
    }
    bool BoxSupported(const SMover& box) const
    {
        return Solid(box.X, box.Y + 1) || PlayerAt(box.X, box.Y + 1) || BoxAt(box.X, box.Y + 1) >= 0;
    }
    bool PlayerSupported() const
    {
        return Solid(Player.X, Player.Y + 1) || BoxAt(Player.X, Player.Y + 1) >= 0;
    }
    bool BoxCanMoveTo(int x, int y) const;
    void BoxMoveTo(int box, int x, int y);
    void UpdateBox(int box);
    bool PlayerCanMoveTo(int x, int y) const;
    void PlayerMoveTo(int x, int y);
    void PlayerArrived();
    void UpdatePlayer();
    void PickUpOrDrop();

    static constexpr unsigned char CellSolid = 1, CellExit = 2, CellPart = 4;
    // What the tiles, doors and erasers make of each cell, and the box in it or -1; with a border
    // one cell wide around the grid.
    unsigned char Cells[GridRows + 2][GridColumns + 2];
    short Boxes[GridRows + 2][GridColumns + 2];
    SMover Player;
    SMover Box[MaxParts];  // the first BoxCount, in list order, which is the order they move in
    int BoxCount = 0;
    int Speed = 0;
    bool HasExit = false;
    int ExitX = 0, ExitY = 0;                    // the first exit door: standing there solves the level
};
