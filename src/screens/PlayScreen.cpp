// The play screen: a level of the pack, or the editor's test play, played to its end.
#include "screens/Screens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
#include "ui/Dialogs.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "ui/Text.h"
#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/Player.h"

#include <cstdio>

namespace {
constexpr int PlayRepeatDelay = 13;
constexpr Uint32 InputTickMilliseconds = 10;
constexpr Uint32 SolvedPauseMilliseconds = 250;
const char* const TestLevelPath = "./temp.lev";

// The jump: the built-in Select and Jump buttons, the external pad's Select, Up and Jump
// buttons, and the keys of Up and Jump.
bool JumpHeld(const CInput& input)
{
    return input.FixedHeld(CInput::FixedButton(ActionA)) || input.FixedHeld(CInput::FixedButton(ActionB))
        || input.BoundButtonHeld(ActionA) || input.BoundButtonHeld(ActionUp) || input.BoundButtonHeld(ActionB)
        || input.BoundKeyHeld(ActionUp) || input.BoundKeyHeld(ActionB);
}

SPlayInput ReadPlayInput(const CInput& input)
{
    SPlayInput play;
    play.Left = input.ActionHeld(ActionLeft);
    play.Right = input.ActionHeld(ActionRight);
    play.Up = input.ActionHeld(ActionUp);
    play.Down = input.ActionHeld(ActionDown);
    play.Jump = JumpHeld(input);
    play.PickUp = input.ActionHeld(ActionX);
    play.LookAround = input.ActionHeld(ActionY);
    return play;
}

// Loads a level file again and fetches its player anew: the old one may be gone.
CPlayer* ReloadLevel(const char* path)
{
    if (WorldParts.Load(path))
        Camera.FitToLevel(WorldParts);
    CPlayer* player = WorldParts.FindOrCreatePlayer();
    Camera.ResetBackgroundOffsets(player);
    return player;
}

void HandleKeys(CInput& input, CPlayer*& player)
{
    if (input.Gate(input.ActionHeld(ActionVolumeUp)))
        VolumeStepUp();
    if (input.Gate(input.ActionHeld(ActionVolumeDown)))
        VolumeStepDown();
    if (input.ActionHeld(ActionSelect) && !EditorMode)
        CurrentScreen = StateStageSelect;
    if (input.Gate(input.ActionHeld(ActionStart))) {
        if (EditorMode)
            CurrentScreen = StateLevelEditor;
        else
            player = ReloadLevel(LevelFilePath(SelectedLevel));
    }
    if (input.Gate(input.ActionHeld(ActionNextSkin)))
        ChangeSkinForward();
    if (input.Gate(input.ActionHeld(ActionNextMusic)))
        PlayNextTrack();
    // Walking keeps the countdown running, so the other keys wait while the player walks.
    input.Gate(input.ActionHeld(ActionLeft));
    input.Gate(input.ActionHeld(ActionRight));
}

void RunSolvedSequence(CInput& input, CPlayer*& player, char* text, size_t size)
{
    ClockDelay(SolvedPauseMilliseconds);
    PlaySound(SoundStageEnd);
    if (EditorMode) {
        snprintf(text, size,
            "Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\nlevel editor ?\n"
            "(%s) Leveleditor (%s) Play Again",
            ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
        if (AskQuestion(text))
            CurrentScreen = StateLevelEditor;
        else
            player = ReloadLevel(TestLevelPath);
        input.ResetState();
    } else if (SelectedLevel == UnlockedLevel && SelectedLevel < LevelCount) {
        snprintf(text, size,
            "Congratulations !\nYou Succesfully Solved Level %d/%d\nThe next level has now been unlocked!\n\n"
            "Press (%s) to continue",
            SelectedLevel, LevelCount, ButtonLabelOf(ActionA));
        // The unlock is on the storage before the message says so: the power may fail while it shows.
        ++UnlockedLevel;
        ++SelectedLevel;
        SaveProgress();
        ShowMessage(text);
        CurrentScreen = StateStageSelect;
    } else if (SelectedLevel == UnlockedLevel) {
        char name[PackNameSize + 3];
        FitText(name, sizeof name, DialogFont, CurrentPackName, (DialogTextEnd - MessageTextX) * ScaleFactor,
            "levelpack ");
        snprintf(text, size,
            "Congratulations !\nYou Succesfully Solved Level %d/%d\nlevelpack %s\nis now finished, try out another "
            "one!\n\nPress (%s) to continue",
            SelectedLevel, LevelCount, name, ButtonLabelOf(ActionA));
        ShowMessage(text);
        CurrentScreen = StateTitleMenu;
    } else {
        snprintf(text, size, "Congratulations !\nYou Succesfully Solved Level %d/%d\n\nPress (%s) to continue",
            SelectedLevel, LevelCount, ButtonLabelOf(ActionA));
        ShowMessage(text);
        CurrentScreen = StateStageSelect;
    }
    ClockWaitFrame();
}
}

void PlayScreen()
{
    char text[512];
    CPlayer* player = WorldParts.FindOrCreatePlayer();
    SDL_Surface* layer = CreateScreenLayer();
    CInput input(PlayRepeatDelay);
    CPlayTick tick;
    int fadeAlpha = 0;
    Uint32 lastTick = ClockTicks();
    if (MusicCount >= 2 && SoundEnabled)
        PlayRandomTrack();
    Camera.FitToLevel(WorldParts);
    Camera.ResetBackgroundOffsets(player);

    while (CurrentScreen == StatePlay && layer) {
        KeepPlayMusic();
        input.Poll();
        if (input.QuitRequested)
            CurrentScreen = StateQuit;
        HandleKeys(input, player);
        Uint32 now = ClockTicks();
        if (now > lastTick + InputTickMilliseconds) {
            tick.Run(WorldParts, Camera, player, ReadPlayInput(input));
            lastTick = ClockTicks();
        }
        DrawAndUpdateLevel(WorldParts, Camera, layer, Images[ImageBackground], Images[ImageLayer2]);
        PresentFrame(layer, fadeAlpha);
        if (LevelSolved(player))
            RunSolvedSequence(input, player, text, sizeof text);
        else
            ClockWaitFrame();
    }

    if (!layer)
        CurrentScreen = EditorMode ? StateLevelEditor : StateStageSelect;
    if (SoundEnabled)
        Mix_HaltMusic();
    if (layer)
        SDL_FreeSurface(layer);
}
