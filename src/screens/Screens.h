// The screens of the game; each runs its own frame loop while CurrentScreen names it.
#pragma once

#include <cstddef>

void IntroScreen();
void TitleMenuScreen();
void CreditsScreen();
void PlayScreen();

// The credits text: the game's authorship and the current pack's creator.
void BuildCreditsText(char* text, size_t size);
