// The screens of the game; each runs its own frame loop while CurrentScreen names it.
#pragma once

#include <cstddef>

class CInput;

void IntroScreen();
void TitleMenuScreen();
void CreditsScreen();
void PlayScreen();

// The position keys of the intro, title menu and pack manager: while "Next Music" is held,
// a direction moves BackBuffer's place on the display by 2 pixels (repeat-gated).
// True when a direction was held and the countdown was set.
bool MoveScreenPosition(CInput& input);

// The skip of the intro and the leave of the credits: the built-in button or bound key of
// "Go back / Quit", "Restart / Test level", "Select / Place part", "Jump / Hide position",
// "Pickup / Drop / Center level" or "New Level / Erase all parts", or the bound external pad
// button of the last four.
bool ActionButtonHeld(const CInput& input);

// The credits text: the game's authorship and the current pack's creator.
void BuildCreditsText(char* text, size_t size);
