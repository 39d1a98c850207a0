// Inputs that several screens share: the picture position keys and the action buttons.
#include "screens/Screens.h"

#include "app/Globals.h"
#include "input/Input.h"

// Turns held actions into the effects that several screens share, and draws the text part of their
// menus. The menu keys try the picture position first and then go through the skin, volume, pack
// and highlight, with the input's single repeat countdown spacing them out. The caller owns the
// highlighted line, which is changed here by reference and later handed to the drawing as a row
// number.
bool MoveScreenPosition(CInput& input)
{
    if (input.RepeatCountdown != 0 || !input.ActionHeld(ActionNextMusic))
        return false;
    if (input.ActionHeld(ActionLeft)) {
        if (StartScreenX >= 2)
            StartScreenX -= 2;
    } else if (input.ActionHeld(ActionRight)) {
        if (StartScreenX + 2 + BackBuffer->w <= VideoSurface->w)
            StartScreenX += 2;
    } else if (input.ActionHeld(ActionUp)) {
        if (StartScreenY >= 2)
            StartScreenY -= 2;
    } else if (input.ActionHeld(ActionDown)) {
        if (StartScreenY + 2 + BackBuffer->h <= VideoSurface->h)
            StartScreenY += 2;
    } else {
        return false;
    }
    input.RepeatCountdown = input.RepeatDelay;
    return true;
}


namespace {
// The actions whose built-in button and bound key skip the intro or leave the credits.
const int ActionButtons[] = {ActionSelect, ActionStart, ActionA, ActionB, ActionX, ActionY};
// Of those, only these count from their bound external pad button.
const int ActionPadButtons[] = {ActionA, ActionB, ActionX, ActionY};
}

bool ActionButtonHeld(const CInput& input)
{
    // No repeat gate here: a button that stays down gives true on every call.
    for (int action : ActionButtons)
        if (input.FixedHeld(CInput::FixedButton(action)) || input.BoundKeyHeld(action))
            return true;
    for (int action : ActionPadButtons)
        if (input.BoundButtonHeld(action))
            return true;
    return false;
}
