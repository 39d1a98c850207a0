// The level-pack manager: create a pack with a name and a creator, open or delete the
// selected pack, choose the pack, back to the title menu.
#include "screens/PackScreens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "editor/KeptLevel.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

namespace {
constexpr int ManagerRepeatDelay = 13;

enum PackManagerLine {
    LineCreate = 1,
    LineLoad,
    LineDelete,
    LinePack,
    LineMainMenu,
    LineLast = LineMainMenu
};

// A pack whose progress file would overwrite one of the game's own files cannot be made.
bool RefuseClashingName(const char* name)
{
    char dir[PackNameSize];
    CopyText(dir, sizeof dir, name);
    SpacesToUnderscores(dir);
    if (!ProgressClashesWithGameFile(dir))
        return false;
    PlaySound(SoundError);
    char text[256];
    snprintf(text, sizeof text,
        "A levelpack can not be named \"%s\"!\nIts progress would overwrite the\ngame's settings file.\nPlease "
        "choose another name.\n\nPress '%s' to continue",
        name, ButtonLabelOf(ActionA));
    ShowMessage(text);
    return true;
}

void CreatePack(CInput& input)
{
    PlaySound(SoundSelect);
    char name[EntryTextSize];
    EnterText("", "Enter the Levelpack name:", name);
    input.ResetState();
    if (name[0] == '\0')
        return;
    if (RefuseClashingName(name)) {
        input.ResetState();
        return;
    }
    // The second entry must not show the first one behind it.
    if (Images[ImageTitleScreen])
        SDL_BlitSurface(Images[ImageTitleScreen], nullptr, BackBuffer, nullptr);
    char creator[EntryTextSize];
    EnterText("", "Enter the Levelpack Creator name:", creator);
    input.ResetState();
    if (creator[0] == '\0')
        return;
    CreateLevelPack(name, creator);
}

void DeletePack(CInput& input, char* text, size_t size)
{
    PlaySound(SoundSelect);
    char name[PackNameSize + 3];
    FitText(name, sizeof name, DialogFont, PackNames[SelectedPack], (DialogTextEnd - QuestionTextX) * ScaleFactor,
        "\"", "\"");
    snprintf(text, size,
        "do you want to delete the selected level pack:\n\"%s\"\nAll Levels in Levelpack will be deleted !!!\n\n"
        "Press %s to Delete, %s to Cancel",
        name, ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    if (AskQuestion(text)) {
        // The pack's unsaved edits go with it: a pack made later under the same name must not
        // be offered them.
        DropKeptLevel();
        DeleteLevelPack();
    }
    input.ResetState();
}

void ChooseLine(int line, CInput& input, char* text, size_t size)
{
    switch (line) {
    case LineCreate:
        CreatePack(input);
        break;
    case LineLoad:
        if (PackCount > 0) {
            CountLevels();
            SelectedLevel = 0;
            CurrentScreen = StateStageSelect;
            PlaySound(SoundSelect);
        }
        break;
    case LineDelete:
        if (PackCount > 0)
            DeletePack(input, text, size);
        break;
    case LineMainMenu:
        PlaySound(SoundSelect);
        CurrentScreen = StateTitleMenu;
        break;
    default:
        break;
    }
}

void HandleActions(CInput& input, int& line, char* text, size_t size)
{
    if (input.ActionHeld(ActionSelect) || input.QuitRequested)
        CurrentScreen = StateTitleMenu;
    HandleMenuKeys(input, line, LinePack, LineLast);
    if (input.QuitRequested)
        CurrentScreen = StateQuit;
    if (input.ActionHeld(ActionA))
        ChooseLine(line, input, text, size);
}

void ComposeMenu(SDL_Surface* layer, int line, char* text, size_t size)
{
    const int s = ScaleFactor;
    DrawDialogBox(layer);
    char name[PackNameSize + 3];
    snprintf(text, size, "Create New Levelpack\nLoad Selected LevelPack\nDelete Selected Levelpack\n<%s>\nMain Menu",
        FitMenuPackName(name, sizeof name));
    DrawMenuLines(layer, text, size, line, 83 * s);
}
}

void PackManagerScreen()
{
    char text[300];
    SDL_Surface* layer = CreateScreenLayer();
    CInput input(ManagerRepeatDelay);
    int line = LineCreate;
    int fadeAlpha = 0;

    while (CurrentScreen == StatePackManager && layer) {
        KeepTitleMusic();
        if (Images[ImageTitleScreen])
            SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
        input.Poll();
        HandleActions(input, line, text, sizeof text);
        ComposeMenu(layer, line, text, sizeof text);
        PresentFrame(layer, fadeAlpha);
        ClockWaitFrame();
    }

    if (!layer)
        CurrentScreen = StateTitleMenu;
    if (layer)
        SDL_FreeSurface(layer);
}
