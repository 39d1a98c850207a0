// Definitions of the program-wide shared state.
#include "app/Globals.h"

#include <cstring>

// Gives the program's shared state its values from before any code changes it, and supplies a
// bounded text copy.
ScreenState CurrentScreen = StateIntro;
bool SoundEnabled = true;
int Volume = 128;
int StartScreenX = 0, StartScreenY = 0;
int StoredStartScreenX = 20, StoredStartScreenY = 24;
char SkinName[SkinNameSize] = "";
int SkinIndex = -1;
SDL_Color TextColor = {104, 124, 107, 0};
SRgba MenuBoxColor = {204, 224, 207, 255};
SRgba MenuBoxBorderColor = {145, 166, 166, 255};
int SelectedLevel = 0;
int UnlockedLevel = 1;
bool EditorMode = false;
bool LevelChanged = false;

SDL_Surface* VideoSurface = nullptr;
SDL_Surface* BackBuffer = nullptr;

TTF_Font* DialogFont = nullptr;
TTF_Font* LoadingFont = nullptr;
TTF_Font* MenuFont = nullptr;
TTF_Font* EntryFont = nullptr;

void CopyText(char* destination, size_t size, const char* source)
{
    // With size 0, size - 1 would wrap to a huge limit.
    if (size == 0)
        return;
    // A null source counts as empty; with size 4, "skins" gives length 3, leaving "ski" and its
    // terminator.
    size_t length = source ? strnlen(source, size - 1) : 0;
    if (length > 0)
        memcpy(destination, source, length);
    destination[length] = '\0';
}
