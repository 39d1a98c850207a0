// The screens of the game: each enters, steps one frame at a time and leaves.
#pragma once

#include "app/Globals.h"

#include <cstddef>

// One screen. The screen loop enters it, steps it once a frame until a step names another
// screen, then leaves it; the loop waits for the frame after every step.
struct SScreen {
    // Runs before the first frame: the screen itself, or the next one when it cannot run.
    ScreenState (*Enter)();
    // One frame on the input: the screen itself, or the screen that follows it.
    ScreenState (*Step)();
    // Runs after the last frame; next is the screen that follows.
    void (*Leave)(ScreenState next);
};

// Set by a step that leaves before its screen has shown a frame (a quit at the question of its
// entry): the loop then leaves at once, without waiting for a frame.
extern bool ScreenLeftUnshown;

extern const SScreen IntroScreen;
extern const SScreen TitleMenuScreen;
extern const SScreen CreditsScreen;
extern const SScreen PlayScreen;
// The actions taken in the play screen's current attempt: each accepted action counts one, an
// undo takes one back, a restart starts again from 0 (and undoing it brings the count back).
int PlayMoveCount();
// Frames the play screen still shows its note that the door starts out of view; 0 when it shows none.
int PlayDoorNoteFrames();
// The letter of the action the play screen's hint shows (L R J P), 0 while it shows none.
char PlayHintShown();
// What the play screen's hint search last said (a HintStatus of play/Hint.h).
int PlayHintStatus();
extern const SScreen StageSelectScreen;
extern const SScreen LevelEditorScreen;
extern const SScreen PackManagerScreen;
extern const SScreen KeySetupScreen;

// The credits text: the game's authorship and the current pack's creator.
void BuildCreditsText(char* text, size_t size);
