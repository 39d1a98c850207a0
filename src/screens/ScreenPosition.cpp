// Moving the picture on the display with the directions while "Next Music" is held.
#include "screens/Screens.h"

#include "app/Globals.h"
#include "input/Input.h"

// Shifts the picture's place by 2 pixels per accepted call. Left is tried before right, up and
// down, so one call moves along one axis. The countdown restarts even at an edge where nothing
// moved.
bool MoveScreenPosition(CInput& input)
{
    if (input.RepeatCountdown != 0 || !input.ActionHeld(ActionNextMusic))
        return false;
    if (input.ActionHeld(ActionLeft)) {
        if (StartScreenX >= 2)
            StartScreenX -= 2;
    } else if (input.ActionHeld(ActionRight)) {
        // Keeps the whole picture visible: 640 wide on an 800 wide display, it stops at 160.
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

