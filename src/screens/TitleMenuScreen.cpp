// The title menu: the hub that plays a pack, opens the editor, picks the pack and quits.
#include "screens/Screens.h"

#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Remembered.h"
#include "packs/Progress.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

namespace {
constexpr int TitleRepeatDelay = 13;

// Values follow the line order of the text in ComposeMenu, counted from 1, so LinePack (3) is the
// "<%s>" line. Adding or moving a line means changing both.
enum TitleMenuLine {
    LinePlay = 1,
    LineEditor,
    LinePack,
    LineCredits,
    LineKeySetup,
    LineQuit,
    LineLast = LineQuit
};

// What the title menu's dialog was opened for.
enum DialogPurpose {
    PurposeNone,
    PurposeNoLevels
};

struct STitleMenu {
    char Text[300];
    SDL_Surface* Layer;
    CInput Input;
    int Selection;  // the highlighted TitleMenuLine
    int FadeAlpha;
    // StepTitleMenu returns this at the end of a frame; while it is StateTitleMenu the menu stays.
    ScreenState Next;
    CDialog Dialog;
};
STitleMenu Title;

// Without a pack this does nothing, not even a sound. A pack without levels opens a message and
// leaves Next alone, so the menu stays; otherwise Next leads to the stage select with the unlocked
// level selected.
void StartPlayingPack()
{
    if (PackCount == 0)
        return;
    CountLevels();
    if (LevelCount < 1) {
        PlaySound(SoundSelect);
        char name[PackNameSize + 3];
        // The name has a line of its own in the message, so it is fitted to the width between the
        // message's first column and the end of the dialog text.
        FitText(name, sizeof name, DialogFont, CurrentPackName, (DialogTextEnd - MessageTextX) * ScaleFactor);
        char message[300];
        snprintf(message, sizeof message,
            "There are no levels found in levelpack\n%s\n\nPlease create a level for this level pack first!", name);
        OpenMessage(Title.Dialog, message, PurposeNoLevels);
        return;
    }
    LoadProgress();
    // The next start opens the title menu on this pack; a failed write only forgets it.
    SaveLastPack();
    SelectedLevel = UnlockedLevel;
    Title.Next = StateStageSelect;
    EditorMode = false;
    PlaySound(SoundSelect);
}

// SettleDialog calls this once the message has closed. The menu's own input was not polled while
// the box was open, so its state is reset before the menu reads keys again.
void CarryOn(int purpose)
{
    if (purpose == PurposeNoLevels)
        Title.Input.ResetState();
}

// LinePack falls to the default: confirming on it changes nothing here.
void ChooseLine(int selection)
{
    switch (selection) {
    case LinePlay:
        StartPlayingPack();
        break;
    case LineEditor:
        EditorMode = true;
        Title.Next = StatePackManager;
        PlaySound(SoundSelect);
        break;
    case LineCredits:
        Title.Next = StateCredits;
        PlaySound(SoundSelect);
        break;
    case LineKeySetup:
        Title.Next = StateKeySetup;
        PlaySound(SoundSelect);
        break;
    case LineQuit:
        Title.Next = StateQuit;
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

ScreenState EnterTitleMenu()
{
    Title.Layer = CreateScreenLayer();
    Title.Input = CInput(TitleRepeatDelay);
    Title.Selection = LinePlay;
    Title.FadeAlpha = 0;
    Title.Dialog = CDialog();
    // Title outlives a visit, so Next still holds the state that ended the last one; without this
    // reset the first step could return it at once.
    Title.Next = StateTitleMenu;
    return StateTitleMenu;
}

ScreenState StepTitleMenu()
{
    CInput& input = Title.Input;
    SDL_Surface* layer = Title.Layer;
    // The menu reads keys only with no dialog open and no answer waiting. A message opened by
    // ChooseLine here is stepped by SettleDialog in this same frame.
    if (DialogIdle(Title.Dialog)) {
        KeepTitleMusic();
        if (layer && Images[ImageTitleScreen])
            SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
        input.Poll();
        if (input.ActionHeld(ActionSelect) || input.QuitRequested)
            Title.Next = StateQuit;
        HandleMenuKeys(input, Title.Selection, LinePack, LineLast);
        if (input.ConfirmHeld(-1))
            ChooseLine(Title.Selection);
    }
    // The box shows over the last picture until it closes; the frame that closes it goes on here.
    if (!SettleDialog(Title.Dialog, CarryOn))
        return StateTitleMenu;
    if (layer) {
        ComposeMenu(layer, Title.Selection, Title.Text, sizeof Title.Text);
        PresentFrame(layer, Title.FadeAlpha);
    }
    return Title.Next;
}

void LeaveTitleMenu(ScreenState)
{
    FreeScreenLayer(Title.Layer);
}
}

const SScreen TitleMenuScreen = {EnterTitleMenu, StepTitleMenu, LeaveTitleMenu};
