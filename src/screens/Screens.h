// The screens of the game; each runs its own frame loop while CurrentScreen names it.
#pragma once

void IntroScreen();
void TitleMenuScreen();
void CreditsScreen();
void PlayScreen();
