// The box: falls, stacks, rides on the player's head and follows the moves queued on it.
#pragma once

#include "world/WorldPart.h"

class CBox final : public CWorldPart {
public:
    CWorldPart* Carrier;  // the player carrying the box, not owned; null when not carried
    bool Carried;         // the box rides on the player's head

    CBox(int x, int y);
    void OnArrived() override;
    bool CanMoveTo(int x, int y) override;
    void Update() override;
    bool AtRest() const override;
    void Capture(SPartState& state) const override;
    void Restore(const SPartState& state) override;
};
