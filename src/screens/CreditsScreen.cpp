// The credits: who made the game and who made the current level pack.
#include "screens/Screens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

namespace {
constexpr int CreditsRepeatDelay = 13;

const char* const Authorship = "Stackwit\nmade by the Stackwit team, 2026\nstackwit.example.org";
}

void BuildCreditsText(char* text, size_t size)
{
    char creator[CreatorSize];
    if (ReadPackCreator(creator))
        snprintf(text, size, "%s\n\nLevelpack %s was created\nby %s.", Authorship, CurrentPackName, creator);
    else
        snprintf(text, size, "%s\n\nLevelpack %s was created\nby unknown person.", Authorship, CurrentPackName);
}

void CreditsScreen()
{
    char text[500];
    SDL_Surface* layer = CreateScreenLayer();
    CInput input(CreditsRepeatDelay);
    int fadeAlpha = 0;
    BuildCreditsText(text, sizeof text);

    while (CurrentScreen == StateCredits) {
        KeepTitleMusic();
        if (layer && Images[ImageTitleScreen])
            SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
        input.Poll();
        if (input.QuitRequested)
            CurrentScreen = StateQuit;
        if (input.Gate(input.ActionHeld(ActionVolumeUp)))
            VolumeStepUp();
        if (input.Gate(input.ActionHeld(ActionVolumeDown)))
            VolumeStepDown();
        if (ActionButtonHeld(input))
            CurrentScreen = StateTitleMenu;
        if (layer) {
            DrawDialogBox(layer);
            DrawText(layer, DialogFont, text, 65 * ScaleFactor, 80 * ScaleFactor, 2 * ScaleFactor, TextColor);
            PresentFrame(layer, fadeAlpha);
        }
        ClockWaitFrame();
    }

    if (layer)
        SDL_FreeSurface(layer);
}
