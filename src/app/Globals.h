// The program-wide shared state: fixed sizes, the screen state, surfaces, fonts and colours.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "world/Grid.h"

constexpr int FramesPerSecond = 40;
constexpr int FrameMilliseconds = 1000 / FramesPerSecond;

// The screens of the game, and the end of it; each names its entry in the screen table.
enum ScreenState {
    StateTitleMenu,
    StateCredits,
    StateIntro,
    StateQuit,
    StatePlay,
    StateStageSelect,
    StateLevelEditor,
    StatePackManager,
    StateKeySetup,
    StateCount
};

struct SRgba {
    Uint8 R, G, B, A;
};

constexpr int SkinNameSize = 4096; // 4095 characters and the terminator

extern ScreenState CurrentScreen;
extern bool SoundEnabled;            // false when the audio device could not be opened
extern int Volume;                   // 0..128, steps of 8
extern int StartScreenX, StartScreenY;             // where BackBuffer lands on the display
extern int StoredStartScreenX, StoredStartScreenY; // carried unchanged through settings.dat
extern char SkinName[SkinNameSize];  // directory under ./skins; empty for the default graphics
extern int SkinIndex;                // index into SkinNames, -1 for the default graphics
extern SDL_Color TextColor;
extern SRgba MenuBoxColor;
extern SRgba MenuBoxBorderColor;
extern int SelectedLevel;            // 1-based level of the current pack
extern int UnlockedLevel;            // highest playable level of the current pack
extern bool EditorMode;              // the stage select and play screens serve the editor
extern bool LevelChanged;            // the editor's level differs from its file

extern SDL_Surface* VideoSurface;
extern SDL_Surface* BackBuffer;

extern TTF_Font* DialogFont;
extern TTF_Font* LoadingFont;
extern TTF_Font* MenuFont;
extern TTF_Font* EntryFont;

// Copies a text into a fixed buffer, cutting it to fit; always terminates.
void CopyText(char* destination, size_t size, const char* source);
