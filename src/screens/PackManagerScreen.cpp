// The level-pack manager: create a pack with a name and a creator, open or delete the
// selected pack, choose the pack, back to the title menu.
#include "screens/Screens.h"

#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "editor/KeptLevel.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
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

// What the pack manager's dialog was opened for.
enum DialogPurpose {
    PurposeNone,
    PurposePackName,     // the new pack's name
    PurposeNameRefused,  // the name clashes with a game file
    PurposeCreator,      // the new pack's creator
    PurposeDelete        // delete the selected pack?
};

struct SPackManager {
    char Text[300];
    SDL_Surface* Layer;
    CInput Input;
    int Line;  // the highlighted PackManagerLine
    int FadeAlpha;
    ScreenState Next;
    CDialog Dialog;
    char PackName[EntryTextSize];  // the new pack's name while its creator is entered
};
SPackManager Manager;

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
    OpenMessage(Manager.Dialog, text, PurposeNameRefused);
    return true;
}

void CreatePack()
{
    PlaySound(SoundSelect);
    OpenEntry(Manager.Dialog, "", "Enter the Levelpack name:", PurposePackName);
}

void DeletePack(char* text, size_t size)
{
    PlaySound(SoundSelect);
    char name[PackNameSize + 3];
    FitText(name, sizeof name, DialogFont, PackNames[SelectedPack], (DialogTextEnd - QuestionTextX) * ScaleFactor,
        "\"", "\"");
    snprintf(text, size,
        "do you want to delete the selected level pack:\n\"%s\"\nAll Levels in Levelpack will be deleted !!!\n\n"
        "Press %s to Delete, %s to Cancel",
        name, ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    OpenQuestion(Manager.Dialog, text, PurposeDelete);
}

void CarryOn(int purpose)
{
    const CDialog& dialog = Manager.Dialog;
    // A quit request during a question or entry ends the game once this frame is over.
    if (purpose != PurposeNameRefused && dialog.QuitRequested)
        Manager.Next = StateQuit;
    Manager.Input.ResetState();
    switch (purpose) {
    case PurposePackName:
        if (dialog.Result[0] == '\0' || RefuseClashingName(dialog.Result))
            return;
        CopyText(Manager.PackName, sizeof Manager.PackName, dialog.Result);
        // The second entry must not show the first one behind it.
        if (Images[ImageTitleScreen])
            SDL_BlitSurface(Images[ImageTitleScreen], nullptr, BackBuffer, nullptr);
        OpenEntry(Manager.Dialog, "", "Enter the Levelpack Creator name:", PurposeCreator);
        break;
    case PurposeCreator:
        if (dialog.Result[0] != '\0')
            CreateLevelPack(Manager.PackName, dialog.Result);
        break;
    case PurposeDelete:
        if (dialog.Accepted) {
            // The pack's unsaved edits go with it: a pack made later under the same name must not
            // be offered them.
            DropKeptLevel();
            DeleteLevelPack();
        }
        break;
    default:
        break;
    }
}

void ChooseLine(int line, char* text, size_t size)
{
    switch (line) {
    case LineCreate:
        CreatePack();
        break;
    case LineLoad:
        if (PackCount > 0) {
            CountLevels();
            SelectedLevel = 0;
            Manager.Next = StateStageSelect;
            PlaySound(SoundSelect);
        }
        break;
    case LineDelete:
        if (PackCount > 0)
            DeletePack(text, size);
        break;
    case LineMainMenu:
        PlaySound(SoundSelect);
        Manager.Next = StateTitleMenu;
        break;
    default:
        break;
    }
}

void HandleActions(CInput& input, int& line, char* text, size_t size)
{
    if (input.ActionHeld(ActionSelect) || input.QuitRequested)
        Manager.Next = StateTitleMenu;
    HandleMenuKeys(input, line, LinePack, LineLast);
    if (input.QuitRequested)
        Manager.Next = StateQuit;
    if (input.ConfirmHeld(-1))
        ChooseLine(line, text, size);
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

ScreenState EnterPackManager()
{
    // The stage select and the play screen serve the editor from here on.
    EditorMode = true;
    Manager.Layer = CreateScreenLayer();
    Manager.Input = CInput(ManagerRepeatDelay);
    Manager.Line = LineCreate;
    Manager.FadeAlpha = 0;
    Manager.Dialog = CDialog();
    Manager.Next = StatePackManager;
    return Manager.Layer ? StatePackManager : StateTitleMenu;
}

ScreenState StepPackManager()
{
    CInput& input = Manager.Input;
    if (DialogIdle(Manager.Dialog)) {
        KeepTitleMusic();
        if (Images[ImageTitleScreen])
            SDL_BlitSurface(Images[ImageTitleScreen], nullptr, Manager.Layer, nullptr);
        input.Poll();
        HandleActions(input, Manager.Line, Manager.Text, sizeof Manager.Text);
    }
    // The dialog shows over the last picture until it closes; the frame that reads its answer goes on here.
    if (!SettleDialog(Manager.Dialog, CarryOn))
        return StatePackManager;
    ComposeMenu(Manager.Layer, Manager.Line, Manager.Text, sizeof Manager.Text);
    PresentFrame(Manager.Layer, Manager.FadeAlpha);
    return Manager.Next;
}

void LeavePackManager(ScreenState)
{
    FreeScreenLayer(Manager.Layer);
}
}

const SScreen PackManagerScreen = {EnterPackManager, StepPackManager, LeavePackManager};
