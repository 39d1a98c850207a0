// The stage select screen: pages through the pack's levels with the chosen one shown live,
// then plays it, or in editing mode opens it in the editor or deletes it.
#include "screens/PackScreens.h"
#include "screens/Screens.h"

#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "packs/Solutions.h"
#include "ui/Dialogs.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "ui/Text.h"
#include "world/PartList.h"
#include "world/Player.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr int StageRepeatDelay = 13;
constexpr int PageStep = 5;

// False while the chosen level's file could not be read: it shows empty and cannot be played.
bool LevelReadable = true;

// The par of level ParLevel of pack ParPack, found when the status first asks for it rather than
// every frame; a level of 0 finds it anew (a level loaded, or the screen entered again).
int ParLevel = 0;
char ParPack[PackNameSize] = "";
int ParOfLevel = 0;

int SelectedLevelPar()
{
    if (ParLevel != SelectedLevel || strcmp(ParPack, CurrentPackDir) != 0) {
        ParLevel = SelectedLevel;
        memcpy(ParPack, CurrentPackDir, sizeof ParPack);
        ParOfLevel = LevelPar(SelectedLevel);
    }
    return ParOfLevel;
}

// The best count and the par of the selected level as the status shows them: " - Best 23 Par 21",
// " - Best 23 (hint) Par 21" when that best was reached after a hint, " - Par 21" for a level not
// yet solved, nothing when neither is known.
void FormatBestAndPar(char* text, size_t size)
{
    int best = BestCount(SelectedLevel);
    int par = SelectedLevelPar();
    const char* hinted = best > 0 && LevelHinted(SelectedLevel) ? " (hint)" : "";
    if (best > 0 && par > 0)
        snprintf(text, size, " - Best %d%s Par %d", best, hinted, par);
    else if (best > 0)
        snprintf(text, size, " - Best %d%s", best, hinted);
    else if (par > 0)
        snprintf(text, size, " - Par %d", par);
    else
        text[0] = '\0';
}

// What the stage select's dialog was opened for.
enum DialogPurpose {
    PurposeNone,
    PurposePlayUnlocked,  // the chosen level is locked: play the last unlocked one?
    PurposeDelete         // delete the chosen level?
};

struct SStageSelect {
    char Text[512];
    SDL_Surface* Layer;
    CInput Input;
    int FadeAlpha;
    ScreenState Next;
    CDialog Dialog;
};
SStageSelect Stage;

// Loads level n into the part list for the preview and frames it around its player. A file
// that cannot be read (a directory, a file without read access) shows as an empty level, never
// as the level that was loaded before it.
void LoadAndFrame(int n)
{
    ParLevel = 0;
    LevelReadable = WorldParts.Load(LevelFilePath(n));
    if (!LevelReadable) {
        WorldParts.RemoveAll();
        return;
    }
    Camera.FitToLevel(WorldParts);
    CPlayer* player = WorldParts.FindOrCreatePlayer();
    Camera.ResetBackgroundOffsets(player);
}

// Shows level n, or the empty new-level slot when n is below 1 (editing only).
void ShowLevel(int n)
{
    if (n >= 1) {
        SelectedLevel = n;
        LoadAndFrame(n);
    } else {
        SelectedLevel = 0;
        WorldParts.RemoveAll();
    }
}

// Steps the selection back by a number of levels; playing stops at level 1.
void StepBack(int levels)
{
    int target = SelectedLevel - levels;
    if (!EditorMode && target < 1)
        target = 1;
    ShowLevel(target);
}

// Steps the selection forward; it stops at the pack's last level.
void StepForward(int levels)
{
    int target = SelectedLevel + levels;
    if (target > LevelCount)
        target = LevelCount;
    if (EditorMode)
        ShowLevel(target);
    else {
        SelectedLevel = target;
        LoadAndFrame(target);
    }
}

void Compose(SDL_Surface* layer, char* text, size_t size)
{
    if (Images[ImageBackground])
        SDL_BlitSurface(Images[ImageBackground], nullptr, layer, nullptr);
    if (SelectedLevel > 0)
        DrawParallax(layer, Images[ImageLayer2], Camera);
    DrawParts(layer, WorldParts, Camera);
    const Sint16 right = static_cast<Sint16>(ScreenWidth - 1);
    const Sint16 bottom = static_cast<Sint16>(13 * ScaleFactor);
    boxRGBA(layer, 0, 0, right, bottom, MenuBoxColor.R, MenuBoxColor.G, MenuBoxColor.B, MenuBoxColor.A);
    rectangleRGBA(layer, 0, -1, right, bottom, MenuBoxBorderColor.R, MenuBoxBorderColor.G, MenuBoxBorderColor.B,
        MenuBoxBorderColor.A);
    FormatStageStatus(text, size);
    DrawText(layer, DialogFont, text, 2 * ScaleFactor, 0, 0, TextColor);
}

void PlaySelected(char* text, size_t size)
{
    if (SelectedLevel <= UnlockedLevel) {
        if (LevelReadable)
            Stage.Next = StatePlay;
        else
            PlaySound(SoundError);
        return;
    }
    snprintf(text, size,
        "This Level Hasn't been unlocked yet!\nDo you want to play the last unlocked\nlevel %d/%d\n\nPress (%s) to "
        "Play (%s) to Cancel",
        UnlockedLevel, LevelCount, ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    OpenQuestion(Stage.Dialog, text, PurposePlayUnlocked);
}

void AskToDelete(char* text, size_t size)
{
    char name[PackNameSize + 3];
    char after[32];
    snprintf(after, sizeof after, " - Level %d", SelectedLevel);
    FitText(name, sizeof name, DialogFont, CurrentPackName, (DialogTextEnd - QuestionTextX) * ScaleFactor, "", after);
    snprintf(text, size,
        "Are you sure you want to delete this level:\n%s - Level %d\n\nPress (%s) to Delete (%s) to Cancel",
        name, SelectedLevel, ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    OpenQuestion(Stage.Dialog, text, PurposeDelete);
}

void CarryOn(int purpose)
{
    const CDialog& dialog = Stage.Dialog;
    if (dialog.QuitRequested)
        Stage.Next = StateQuit;
    if (purpose == PurposePlayUnlocked && dialog.Accepted) {
        SelectedLevel = UnlockedLevel;
        LoadAndFrame(SelectedLevel);
        if (LevelReadable)
            Stage.Next = StatePlay;
        else
            PlaySound(SoundError);
    } else if (purpose == PurposeDelete && dialog.Accepted) {
        DeleteLevel(SelectedLevel);
        if (LevelCount < SelectedLevel)
            SelectedLevel = LevelCount;
        ShowLevel(SelectedLevel);
    }
    Stage.Input.ResetState();
}

// The actions in their fixed order; a question stops them, and the rest of them find nothing
// held once it has closed.
void HandleActions(CInput& input, char* text, size_t size)
{
    if (input.Gate(input.ActionHeld(ActionVolumeUp)))
        VolumeStepUp();
    if (input.Gate(input.ActionHeld(ActionVolumeDown)))
        VolumeStepDown();
    if (input.ActionHeld(ActionY) && EditorMode) {
        SelectedLevel = 0;
        WorldParts.RemoveAll();
        LevelChanged = false;
        Stage.Next = StateLevelEditor;
    }
    if (input.ActionHeld(ActionSelect)) {
        WorldParts.RemoveAll();
        Stage.Next = EditorMode ? StatePackManager : StateTitleMenu;
    }
    // Outside the editor the delete key has no job here: it must not take the countdown from a
    // Space that confirms.
    if (EditorMode && input.Gate(input.ActionHeld(ActionX)) && SelectedLevel >= 1) {
        AskToDelete(text, size);
        return;
    }
    // In the editor the delete key keeps its job; Return and Space confirm where they have none.
    if (input.Gate(input.ConfirmHeld(EditorMode ? ActionX : -1))) {
        PlaySound(SoundSelect);
        if (EditorMode) {
            LevelChanged = false;
            Stage.Next = StateLevelEditor;
        } else {
            PlaySelected(text, size);
            if (!DialogIdle(Stage.Dialog))
                return;
        }
    }
    if (input.Gate(input.ActionHeld(ActionNextSkin)))
        StepBack(PageStep);
    if (input.Gate(input.ActionHeld(ActionNextMusic)))
        StepForward(PageStep);
    if (input.Gate(input.ActionHeld(ActionLeft)))
        StepBack(1);
    if (input.Gate(input.ActionHeld(ActionRight)))
        StepForward(1);
}
}

void FormatStageStatus(char* text, size_t size)
{
    // The pack's name gives way, so that the button hints at the end stay left of the bar's right border.
    const int room = ScreenWidth - 1 - 2 * ScaleFactor;
    if (SelectedLevel == 0)
        FormatFitted(text, size, DialogFont, room, "Level Pack: %s -> %d Levels - (%s) Create New Level",
            CurrentPackName, LevelCount, ButtonLabelOf(ActionA));
    else if (EditorMode)
        FormatFitted(text, size, DialogFont, room, "Level Pack: %s Level:%d/%d - (%s) Edit Level (%s) Delete Level",
            CurrentPackName, SelectedLevel, LevelCount, ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    else {
        char counts[40];
        FormatBestAndPar(counts, sizeof counts);
        if (SelectedLevel <= UnlockedLevel)
            FormatFitted(text, size, DialogFont, room, "Level Pack: %s Level:%d/%d%s - (%s) Play Level",
                CurrentPackName, SelectedLevel, LevelCount, counts, ButtonLabelOf(ActionA));
        else
            FormatFitted(text, size, DialogFont, room, "Level Pack: %s Level:%d/%d%s - Level is locked!",
                CurrentPackName, SelectedLevel, LevelCount, counts);
    }
}

namespace {
ScreenState EnterStageSelect()
{
    Stage.Layer = CreateScreenLayer();
    Stage.Input = CInput(StageRepeatDelay);
    Stage.FadeAlpha = 0;
    Stage.Dialog = CDialog();
    Stage.Next = StateStageSelect;
    // Read anew each time: a second game in the folder may have done better meanwhile.
    LoadBestCounts();
    ForgetHintMarks();
    ParLevel = 0;
    if (SelectedLevel >= 1)
        LoadAndFrame(SelectedLevel);
    else
        WorldParts.RemoveAll();
    return Stage.Layer ? StateStageSelect : StateTitleMenu;
}

ScreenState StepStageSelect()
{
    CInput& input = Stage.Input;
    if (DialogIdle(Stage.Dialog)) {
        KeepTitleMusic();
        Compose(Stage.Layer, Stage.Text, sizeof Stage.Text);
        input.Poll();
        if (input.QuitRequested)
            Stage.Next = StateQuit;
        HandleActions(input, Stage.Text, sizeof Stage.Text);
    }
    // The question shows over the last picture until it closes; the frame that closes it goes on here.
    if (!SettleDialog(Stage.Dialog, CarryOn))
        return StateStageSelect;
    PresentFrame(Stage.Layer, Stage.FadeAlpha);
    return Stage.Next;
}

void LeaveStageSelect(ScreenState)
{
    FreeScreenLayer(Stage.Layer);
}
}

const SScreen StageSelectScreen = {EnterStageSelect, StepStageSelect, LeaveStageSelect};
