// The player figure: walking, turning, jumping onto steps, falling, picking up and dropping boxes.
#pragma once

#include "world/WorldPart.h"

class CPlayer final : public CWorldPart {
public:
    bool ClimbLeftPending;   // when the upward move ends, step one cell left
    bool ClimbRightPending;  // when the upward move ends, step one cell right
    int AnimPhase;           // phase of the walk or climb cycle
    int Facing;              // first frame of the cycle: 0 left, 4 right, 8 jump left, 12 jump right
    int AnimDelay;           // UpdateAnimation calls per phase
    int AnimTick;
    int AnimFrames;          // phases in the cycle: 4 on support, 1 in the air

    CPlayer(int x, int y);
    void OnArrived() override;
    // Inline: drawing runs it for each player in view every frame.
    void UpdateAnimation() override
    {
        if (!IsMoving) {
            AnimFrame = Facing;
            return;
        }
        AnimFrame = AnimPhase + Facing;
        if (++AnimTick >= AnimDelay) {
            AnimTick = 0;
            if (++AnimPhase >= AnimFrames)
                AnimPhase = 0;
        }
    }
    // Notes the step in the list, for the view that follows the player.
    void OnPixelStep(int pixelX, int pixelY, int stepX, int stepY) override;
    void MoveTo(int x, int y) override;
    bool CanMoveTo(int x, int y) override;
    void Update() override;
    bool AtRest() const override;
    void Capture(SPartState& state) const override;
    void Restore(const SPartState& state) override;

    // Lifts the box in front onto the head, or drops the carried box in front; true when a box
    // was set moving so.
    bool PickUpOrDrop();

private:
    bool Supported() const;
    // The column in front of the player while it faces left or right; false otherwise.
    bool FrontColumn(int& column) const;
};

// True when the first exit door of the player's list stands in the player's cell.
bool IsOnExit(const CPlayer* player);
