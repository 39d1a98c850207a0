// Inputs and drawing the menus share: the picture position keys, the menu keys and lines, the action buttons.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>

class CInput;

// The position keys of the intro, title menu and pack manager: while "Next Music" is held,
// a direction moves BackBuffer's place on the display by 2 pixels (repeat-gated).
// True when a direction was held and the countdown was set.
bool MoveScreenPosition(CInput& input);

// The keys shared by the title menu and the pack manager, in their fixed order: the picture
// position, skin, volume, the pack on the pack line, and the menu highlight (lines 1..lastLine).
void HandleMenuKeys(CInput& input, int& line, int packLine, int lastLine);

// Draws the menu text at (90, y) and the ">>" marker on the highlighted line; the marker is
// built in text, which is overwritten.
void DrawMenuLines(SDL_Surface* layer, char* text, size_t size, int line, int y);

// The current pack's name for a menu's pack line "<%s>", cut so that the line ends inside the
// menu box (both menus' boxes end at x 260).
const char* FitMenuPackName(char* name, size_t size);

// The skip of the intro and the leave of the credits: the built-in button or bound key of
// "Go back / Quit", "Restart / Test level", "Select / Place part", "Jump / Hide position",
// "Pickup / Drop / Center level" or "New Level / Erase all parts", or the bound external pad
// button of the last four.
bool ActionButtonHeld(const CInput& input);
