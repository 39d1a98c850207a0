// The title menu: the hub that plays a pack, opens the editor, picks the pack and quits.
#include "screens/Screens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

namespace {
constexpr int TitleRepeatDelay = 13;

enum TitleMenuLine {
    LinePlay = 1,
    LineEditor,
    LinePack,
    LineCredits,
    LineKeySetup,
    LineQuit,
    LineLast = LineQuit
};

void StartPlayingPack(CInput& input)
{
    if (PackCount == 0)
        return;
    CountLevels();
    if (LevelCount < 1) {
        PlaySound(SoundSelect);
        char name[PackNameSize + 3];
        FitText(name, sizeof name, DialogFont, CurrentPackName, (DialogTextEnd - MessageTextX) * ScaleFactor);
        char message[300];
        snprintf(message, sizeof message,
            "There are no levels found in levelpack\n%s\n\nPlease create a level for this level pack first!", name);
        ShowMessage(message);
        input.ResetState();
        return;
    }
    LoadProgress();
    SelectedLevel = UnlockedLevel;
    CurrentScreen = StateStageSelect;
    EditorMode = false;
    PlaySound(SoundSelect);
}

void ChooseLine(int selection, CInput& input)
{
    switch (selection) {
    case LinePlay:
        StartPlayingPack(input);
        break;
    case LineEditor:
        EditorMode = true;
        CurrentScreen = StatePackManager;
        PlaySound(SoundSelect);
        break;
    case LineCredits:
        CurrentScreen = StateCredits;
        PlaySound(SoundSelect);
        break;
    case LineKeySetup:
        CurrentScreen = StateKeySetup;
        PlaySound(SoundSelect);
        break;
    case LineQuit:
        CurrentScreen = StateQuit;
        PlaySound(SoundSelect);
        break;
    default:
        break;
    }
}

void ComposeMenu(SDL_Surface* layer, int selection, char* text, size_t size)
{
    const int s = ScaleFactor;
    DrawMenuBox(layer, 60 * s, 70 * s, 260 * s, 165 * s);
    char name[PackNameSize + 3];
    snprintf(text, size, "Play Selected LevelPack\nLevel Editor\n<%s>\nCredits\nSetup Key Bindings\nQuit",
        FitMenuPackName(name, sizeof name));
    DrawMenuLines(layer, text, size, selection, 73 * s);
}
}

void TitleMenuScreen()
{
    char text[300];
    SDL_Surface* layer = CreateScreenLayer();
    CInput input(TitleRepeatDelay);
    int selection = LinePlay;
    int fadeAlpha = 0;

    while (CurrentScreen == StateTitleMenu) {
        KeepTitleMusic();
        if (layer && Images[ImageTitleScreen])
            SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
        input.Poll();
        if (input.ActionHeld(ActionSelect) || input.QuitRequested)
            CurrentScreen = StateQuit;
        HandleMenuKeys(input, selection, LinePack, LineLast);
        if (input.ActionHeld(ActionA))
            ChooseLine(selection, input);
        if (layer) {
            ComposeMenu(layer, selection, text, sizeof text);
            PresentFrame(layer, fadeAlpha);
        }
        ClockWaitFrame();
    }

    if (layer)
        SDL_FreeSurface(layer);
}
