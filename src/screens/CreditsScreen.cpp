// The credits: who made the game and who made the current level pack.
#include "screens/Screens.h"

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

// One instance lives for the whole program: entering fills it, each step reads it, and leaving
// frees only its layer, so entering must set every field anew.
struct SCredits {
    char Text[500];
    SDL_Surface* Layer;
    CInput Input;
    int FadeAlpha;
};
SCredits Credits;
}

// Builds the whole text in one pass; snprintf cuts it at size and still ends it with a null.
void BuildCreditsText(char* text, size_t size)
{
    // The pack's name and its creator give way where their lines would run past the box.
    const int room = (DialogTextEnd - CreditsTextX) * ScaleFactor;
    char name[PackNameSize + 3];
    // The words passed around the name are those the formats below print on its line, so the fit
    // counts the full line; change both together.
    FitText(name, sizeof name, DialogFont, CurrentPackName, room, "Levelpack ", " was created");
    char creator[CreatorSize];
    char shownCreator[CreatorSize + 3];
    if (ReadPackCreator(creator))
        snprintf(text, size, "%s\n\nLevelpack %s was created\nby %s.", Authorship, name,
            FitText(shownCreator, sizeof shownCreator, DialogFont, creator, room, "by ", "."));
    else
        snprintf(text, size, "%s\n\nLevelpack %s was created\nby unknown person.", Authorship, name);
}

namespace {
ScreenState EnterCredits()
{
    Credits.Layer = CreateScreenLayer();
    Credits.Input = CInput(CreditsRepeatDelay);
    Credits.FadeAlpha = 0;
    // The text is built once per visit, so the pack file is not read again on every frame.
    BuildCreditsText(Credits.Text, sizeof Credits.Text);
    return StateCredits;
}

ScreenState StepCredits()
{
    ScreenState next = StateCredits;
    CInput& input = Credits.Input;
    SDL_Surface* layer = Credits.Layer;
    KeepTitleMusic();
    // Repainting the picture wipes the last frame's box and text, which would otherwise be drawn
    // over themselves.
    if (layer && Images[ImageTitleScreen])
        SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
    input.Poll();
    if (input.QuitRequested)
        next = StateQuit;
    if (input.Gate(input.ActionHeld(ActionVolumeUp)))
        VolumeStepUp();
    if (input.Gate(input.ActionHeld(ActionVolumeDown)))
        VolumeStepDown();
    if (ActionButtonHeld(input))
        next = StateTitleMenu;
    // With no layer only the drawing is skipped; input, volume and leaving still work.
    if (layer) {
        DrawDialogBox(layer);
        // The left and right edges are the ones that gave the room in BuildCreditsText, so a
        // fitted name matches this box.
        DrawTextWithin(layer, DialogFont, Credits.Text, CreditsTextX * ScaleFactor, 80 * ScaleFactor,
            2 * ScaleFactor, TextColor, DialogTextEnd * ScaleFactor);
        PresentFrame(layer, Credits.FadeAlpha);
    }
    return next;
}

void LeaveCredits(ScreenState)
{
    FreeScreenLayer(Credits.Layer);
}
}

const SScreen CreditsScreen = {EnterCredits, StepCredits, LeaveCredits};
