// Inputs and drawing the menus share: the picture position keys, the menu keys and lines, the action buttons.
#include "ui/Menus.h"

#include "app/Globals.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

// Moves at most one axis by one step per call: the chain tests left, right, up, then down, so left
// wins when several are held.
bool MoveScreenPosition(CInput& input)
{
    if (input.RepeatCountdown != 0 || !input.ActionHeld(ActionNextMusic))
        return false;
    if (input.ActionHeld(ActionLeft)) {
        if (StartScreenX >= 2)
            StartScreenX -= 2;
    } else if (input.ActionHeld(ActionRight)) {
        // The far edge of BackBuffer may touch the display's edge but not pass it. With a 320 wide
        // BackBuffer on a 400 wide display, 78 still steps to 80, and 80 stays.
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
    // Reached even when an edge stopped the move, so true does not mean that the position changed.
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
    for (int action : ActionButtons)
        if (input.FixedHeld(CInput::FixedButton(action)) || input.BoundKeyHeld(action))
            return true;
    for (int action : ActionPadButtons)
        if (input.BoundButtonHeld(action))
            return true;
    return false;
}

void HandleMenuKeys(CInput& input, int& line, int packLine, int lastLine)
{
    MoveScreenPosition(input);
    bool positionMode = input.ActionHeld(ActionNextMusic);
    if (input.Gate(input.ActionHeld(ActionNextSkin)))
        ChangeSkinBackward();
    if (input.Gate(input.ActionHeld(ActionVolumeUp)))
        VolumeStepUp();
    if (input.Gate(input.ActionHeld(ActionVolumeDown)))
        VolumeStepDown();
    // Gate comes first in the condition, so it is called for left on every line, not just the pack
    // line. Selection stops at the first and last pack without wrapping.
    if (input.Gate(input.ActionHeld(ActionLeft)) && line == packLine && PackCount > 0 && SelectedPack > 0)
        SelectPack(SelectedPack - 1);
    if (input.Gate(input.ActionHeld(ActionRight)) && line == packLine && PackCount > 0
        && SelectedPack < PackCount - 1)
        SelectPack(SelectedPack + 1);
    // While "Next Music" is held, up and down only move the picture.
    if (!positionMode && input.Gate(input.ActionHeld(ActionDown)) && line < lastLine) {
        ++line;
        PlaySound(SoundMenu);
    }
    if (!positionMode && input.Gate(input.ActionHeld(ActionUp)) && line > 1) {
        --line;
        PlaySound(SoundMenu);
    }
}

namespace {
constexpr int MenuTextX = 90;
}

void DrawMenuLines(SDL_Surface* layer, char* text, size_t size, int line, int y)
{
    const int s = ScaleFactor;
    // The menu text must be drawn before the marker is built, since both use the same buffer.
    DrawText(layer, MenuFont, text, MenuTextX * s, y, 2 * s, TextColor);
    size_t length = 0;
    for (int i = 1; i < line && length + 1 < size; ++i)
        text[length++] = '\n';
    snprintf(text + length, size - length, ">>");
    DrawText(layer, MenuFont, text, 65 * s, y, 2 * s, TextColor);
}

const char* FitMenuPackName(char* name, size_t size)
{
    // The room is (259 - 90) * ScaleFactor, 169 pixels unscaled. The brackets count towards it but
    // are not in the returned name.
    return FitText(name, size, MenuFont, CurrentPackName, (DialogTextEnd - MenuTextX) * ScaleFactor, "<", ">");
}
