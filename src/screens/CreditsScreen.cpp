// The credits: who made the game and who made the current level pack.
#include "screens/Screens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "ui/Menus.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

namespace {
constexpr int CreditsRepeatDelay = 13;
constexpr int CreditsTextX = 65;

const char* const Authorship = "Stackwit\nmade by the Stackwit team, 2026\nstackwit.example.org";
}

void BuildCreditsText(char* text, size_t size)
{
    // The pack's name and its creator give way where their lines would run past the box.
    const int room = (DialogTextEnd - CreditsTextX) * ScaleFactor;
    char name[PackNameSize + 3];
    FitText(name, sizeof name, DialogFont, CurrentPackName, room, "Levelpack ", " was created");
    char creator[CreatorSize];
    char shownCreator[CreatorSize + 3];
    if (ReadPackCreator(creator))
        snprintf(text, size, "%s\n\nLevelpack %s was created\nby %s.", Authorship, name,
            FitText(shownCreator, sizeof shownCreator, DialogFont, creator, room, "by ", "."));
    else
        snprintf(text, size, "%s\n\nLevelpack %s was created\nby unknown person.", Authorship, name);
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
            DrawTextWithin(layer, DialogFont, text, CreditsTextX * ScaleFactor, 80 * ScaleFactor, 2 * ScaleFactor,
                TextColor, DialogTextEnd * ScaleFactor);
            PresentFrame(layer, fadeAlpha);
        }
        ClockWaitFrame();
    }

    if (layer)
        SDL_FreeSurface(layer);
}
