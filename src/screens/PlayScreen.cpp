// The play screen: a level of the pack, or the editor's test play, played to its end.
#include "screens/Screens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "editor/TestLevel.h"
#include "world/Box.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "packs/Progress.h"
#include "packs/Remembered.h"
#include "packs/Solutions.h"
#include "play/Hint.h"
#include "play/UndoHistory.h"
#include "ui/Dialogs.h"
#include "ui/Legend.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "ui/Text.h"
#include "world/PartKinds.h"
#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/Player.h"

#include <cstdio>

namespace {
constexpr int PlayRepeatDelay = 13;
constexpr Uint32 InputTickMilliseconds = 10;
constexpr Uint32 SolvedPauseMilliseconds = 250;

// What the play screen's dialog was opened for.
enum DialogPurpose {
    PurposeNone,
    PurposeBackToEditor,  // the editor's level solved: back to the editor or play again
    PurposeSolved,        // a pack's level solved: on to where the message said
    PurposeLegend         // the key legend closed: play goes on
};

struct SPlay {
    char Text[LegendTextSize];
    CPlayer* Player;
    SDL_Surface* Layer;
    CInput Input;
    CPlayTick Tick;
    int FadeAlpha;
    Uint32 LastTick;   // ms of the last play tick
    ScreenState Next;
    ScreenState AfterMessage;  // where the solved message leads
    CDialog Dialog;
    int Moves;                 // actions taken in this attempt
    SDL_Surface* MovesText;    // the count's text, rendered anew only when the count or its colour changes
    int MovesTextCount;
    SDL_Color MovesTextColour;
    bool LegendWanted;  // the legend opens once this frame's picture is shown
    bool LegendFirst;   // the legend waits for the fade-in: a pack's first level played the first time
    SDL_Surface* DoorNote;  // "The door is out of view ..." while the level opens with it out of view
    int DoorNoteFrames;     // frames the note still shows
    bool HintWanted;        // the hint was asked for: the search begins once the level rests
    bool HintShown;         // Hint.Action shows beside the figure, for the rest it was asked at
    bool HintPlay;          // the hint asked for again while shown: the next tick plays its action
    bool HintUsed;          // a hint showed in this play of the level: its solve is marked so
    bool HintKeyHeld;       // the hint's key or chord was held in the last frame
    unsigned QuietStirs;    // the list's Stirs at the end of the last frame
    int HintFrames;         // frames of the search under way, which turn its progress mark
    SDL_Surface* HintNote;  // why no hint shows: no way to the door, or a level too big to search
};
SPlay Play;
// About 3.95 MiB, kept for the whole run so that play never allocates it.
CUndoHistory UndoHistory;
// The hint's search with its arena (HintArenaBytes), made at the first hint asked and kept for the run.
CHintSearch Hint;
// States the hint's search expands a frame, about 6 000 instructions each on the cell model: 300
// on a PC (a few milliseconds at most), 100 in the handheld's build (CMakeLists.txt), where the
// frame's own 0.7 million instructions stay the larger share.
#ifndef STACKWIT_HINT_EXPANSIONS
#define STACKWIT_HINT_EXPANSIONS 300
#endif
constexpr int HintExpansionsPerFrame = STACKWIT_HINT_EXPANSIONS;

// The count's box in the top-left corner, over the sky where levels rarely put the player or
// the door; only as large as its text.
constexpr int MovesBoxPadding = 3;

void DrawMoveCount(SDL_Surface* layer)
{
    const SDL_Color colour = TextColor;
    if (!Play.MovesText || Play.MovesTextCount != Play.Moves || colour.r != Play.MovesTextColour.r
        || colour.g != Play.MovesTextColour.g || colour.b != Play.MovesTextColour.b) {
        if (Play.MovesText)
            SDL_FreeSurface(Play.MovesText);
        char text[32];
        snprintf(text, sizeof text, "Moves %d", Play.Moves);
        Play.MovesText = DialogFont ? TTF_RenderText_Blended(DialogFont, text, colour) : nullptr;
        Play.MovesTextCount = Play.Moves;
        Play.MovesTextColour = colour;
    }
    if (!Play.MovesText || !layer)
        return;
    const int inset = (ScaleFactor + 1) + MovesBoxPadding * ScaleFactor;
    DrawMenuBox(layer, 0, 0, Play.MovesText->w + 2 * inset - 1, Play.MovesText->h + 2 * inset - 1);
    SDL_Rect place = {static_cast<Sint16>(inset), static_cast<Sint16>(inset), 0, 0};
    SDL_BlitSurface(Play.MovesText, nullptr, layer, &place);
}

// A line of text in a box centred at the bottom of the screen, as the count's box is drawn.
void DrawBottomNote(SDL_Surface* layer, SDL_Surface* text)
{
    const int inset = (ScaleFactor + 1) + MovesBoxPadding * ScaleFactor;
    const int width = text->w + 2 * inset, height = text->h + 2 * inset;
    const int left = (ScreenWidth - width) / 2, top = ScreenHeight - height - 2 * ScaleFactor;
    DrawMenuBox(layer, left, top, left + width - 1, top + height - 1);
    SDL_Rect place = {static_cast<Sint16>(left + inset), static_cast<Sint16>(top + inset), 0, 0};
    SDL_BlitSurface(text, nullptr, layer, &place);
}

// A level whose door starts out of view says so at the bottom of the screen for its first seconds,
// naming the key that looks around, until the player does.
constexpr int DoorNoteShownFrames = 6 * 40;

void OpenDoorNote()
{
    char text[96];
    snprintf(text, sizeof text, "The door is out of view: hold (%s) to look around", ButtonLabelOf(ActionY));
    Play.DoorNote = DialogFont ? TTF_RenderText_Blended(DialogFont, text, TextColor) : nullptr;
    Play.DoorNoteFrames = Play.DoorNote ? DoorNoteShownFrames : 0;
}

void CloseDoorNote()
{
    if (Play.DoorNote)
        SDL_FreeSurface(Play.DoorNote);
    Play.DoorNote = nullptr;
    Play.DoorNoteFrames = 0;
}

void DrawDoorNote(SDL_Surface* layer)
{
    if (Play.DoorNoteFrames == 0 || !Play.DoorNote || !layer)
        return;
    if (--Play.DoorNoteFrames == 0 || Play.Tick.LookAroundActive) {
        CloseDoorNote();
        return;
    }
    DrawBottomNote(layer, Play.DoorNote);
}

// The hint: its own key or external pad button, or Jump pressed while New Level (look around) is
// held, which turns the jump into scrolling: a chord that does nothing else on the built-in pad.
bool HintHeld(const CInput& input)
{
    return input.ActionHeld(ActionHint) || (input.ActionHeld(ActionY) && input.ActionHeld(ActionB));
}

void CloseHintNote()
{
    if (Play.HintNote)
        SDL_FreeSurface(Play.HintNote);
    Play.HintNote = nullptr;
}

void OpenHintNote(const char* text)
{
    CloseHintNote();
    Play.HintNote = DialogFont ? TTF_RenderText_Blended(DialogFont, text, TextColor) : nullptr;
}

// The player acted (or undid, or restarted): the hint for the rest before is gone.
void DropHint()
{
    Play.HintWanted = Play.HintShown = Play.HintPlay = false;
    Hint.Cancel();
    CloseHintNote();
}

// A press of the hint: shown, it plays the action; else it asks for one.
void PressHint()
{
    if (Play.HintShown)
        Play.HintPlay = true;
    else if (Hint.Status != HintThinking)
        Play.HintWanted = true;
}

// Builds the search's world from the level file as it is, with the pack's recording of it when
// the file is the one recorded.
void PrepareHint()
{
    if (!Hint.Reserve())
        return;
    static char recording[MaxSolutionLength + 1];
    recording[0] = '\0';
    bool loaded;
    if (EditorMode) {
        loaded = RestoreTestLevel(Hint.Level);
    } else {
        loaded = Hint.Level.Load(LevelFilePath(SelectedLevel));
        LevelRecording(SelectedLevel, recording, sizeof recording);
    }
    if (loaded)
        Hint.Prepare(recording[0] ? recording : nullptr);
}

void TakeHintAnswer(HintStatus status)
{
    char text[96];
    if (status == HintFound) {
        Play.HintShown = true;
        Play.HintUsed = true;
    } else if (status == HintNoWay) {
        snprintf(text, sizeof text, "No way to the door from here: undo (%s)", ButtonLabelOf(ActionUndo));
        OpenHintNote(text);
    } else if (status == HintTooBig) {
        OpenHintNote("This level is too big to think through");
    }
}

// The hint's share of a frame: the question once the level rests (nothing stirred since the last
// frame), then a slice of the search.
void StepHint()
{
    if (Play.HintWanted && ActionGateOpen(WorldParts, Play.Player) && WorldParts.Stirs == Play.QuietStirs
        && !LevelSolved(Play.Player)) {
        if (!Hint.Prepared() || Hint.Level.ItemCount != WorldParts.ItemCount)
            PrepareHint();
        const HintStatus status = Hint.Prepared() ? Hint.Ask(WorldParts) : HintTooBig;
        if (status != HintNotAtRest) {
            Play.HintWanted = false;
            Play.HintFrames = 0;
            TakeHintAnswer(status);
        }
    }
    if (Hint.Status == HintThinking) {
        ++Play.HintFrames;
        if (Hint.Think(HintExpansionsPerFrame) != HintThinking)
            TakeHintAnswer(Hint.Status);
    }
    Play.QuietStirs = WorldParts.Stirs;
}

// The hint's marks, 7 x 7 pixels each, in the order of the actions' letters (L R J P): arrows for
// the walks and the jump, a box for a pick-up or drop.
constexpr int HintGlyphSize = 7;
const char* const HintGlyphs[PlayActionKindCount][HintGlyphSize] = {
    {"...#...", "..##...", ".######", "#######", ".######", "..##...", "...#..."},
    {"...#...", "...##..", "######.", "#######", "######.", "...##..", "...#..."},
    {"...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###.."},
    {"#######", "##...##", "#.#.#.#", "#..#..#", "#.#.#.#", "##...##", "#######"},
};
// The progress mark: one to three dots, the next every few frames.
constexpr int HintDotFrames = 8;

void FillCell(SDL_Surface* layer, int x, int y, Uint32 colour)
{
    SDL_Rect cell = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(ScaleFactor),
        static_cast<Uint16>(ScaleFactor)};
    SDL_FillRect(layer, &cell, colour);
}

// The hint's mark, or the search's progress, in a small box over the figure's head (over the box
// it carries), in the skin's colours; the note of no hint at the bottom of the screen.
void DrawHint(SDL_Surface* layer)
{
    if (!layer)
        return;
    if (Play.HintNote)
        DrawBottomNote(layer, Play.HintNote);
    const bool thinking = Hint.Status == HintThinking || Play.HintWanted;
    if ((!Play.HintShown && !thinking) || !Play.Player)
        return;
    const CPlayer& player = *Play.Player;
    const CWorldPart* above = WorldParts.FirstOfTypeAt(player.X, player.Y - 1, TypeBox);
    const bool carrying = above && static_cast<const CBox*>(above)->Carried;
    const int s = ScaleFactor;
    const int size = (HintGlyphSize + 6) * s;
    int left = player.PixelX - Camera.PixelLeft + (TileWidth - size) / 2;
    int top = player.PixelY - Camera.PixelTop - (carrying ? 2 : 1) * TileHeight + (TileHeight - size) / 2;
    left = left < 0 ? 0 : left > ScreenWidth - size ? ScreenWidth - size : left;
    top = top < 0 ? 0 : top > ScreenHeight - size ? ScreenHeight - size : top;
    DrawMenuBox(layer, left, top, left + size - 1, top + size - 1);
    const Uint32 ink = SDL_MapRGB(layer->format, TextColor.r, TextColor.g, TextColor.b);
    const int x = left + 3 * s, y = top + 3 * s;
    if (!thinking) {
        PlayAction action;
        if (!ActionOfLetter(Hint.Action, action))
            return;
        for (int row = 0; row < HintGlyphSize; ++row)
            for (int column = 0; column < HintGlyphSize; ++column)
                if (HintGlyphs[action][row][column] == '#')
                    FillCell(layer, x + column * s, y + row * s, ink);
        return;
    }
    const int dots = 1 + Play.HintFrames / HintDotFrames % 3;
    for (int dot = 0; dot < dots; ++dot)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                FillCell(layer, x + (dot * 3 + dx) * s, y + (5 + dy) * s, ink);
}

// The jump: the built-in Select and Jump buttons, the external pad's Select, Up and Jump
// buttons, and the keys of Up and Jump.
bool JumpHeld(const CInput& input)
{
    // Any one of these seven sources is enough.
    return input.FixedHeld(CInput::FixedButton(ActionA)) || input.FixedHeld(CInput::FixedButton(ActionB))
        || input.BoundButtonHeld(ActionA) || input.BoundButtonHeld(ActionUp) || input.BoundButtonHeld(ActionB)
        || input.BoundKeyHeld(ActionUp) || input.BoundKeyHeld(ActionB);
}

// Takes the plain held state without Gate, so a key held down counts in every tick.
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

// Fetches the player anew after the level was loaded again: the old one may be gone.
CPlayer* FrameReloadedLevel()
{
    CPlayer* player = WorldParts.FindOrCreatePlayer();
    Camera.ResetBackgroundOffsets(player);
    return player;
}

CPlayer* ReloadLevel(const char* path)
{
    if (WorldParts.Load(path))
        Camera.FitToLevel(WorldParts);
    return FrameReloadedLevel();
}

// The editor's level once more, as it was when the test play began.
CPlayer* ReloadTestLevel()
{
    if (RestoreTestLevel(WorldParts))
        Camera.FitToLevel(WorldParts);
    return FrameReloadedLevel();
}

// The restart is one step of the history: undoing it brings back the attempt before it. A restart
// during a walk or a fall keeps the rest that action set off from, so that undo lands at rest.
CPlayer* RestartLevel(CPlayer* player)
{
    DropHint();
    // The level file is read again: the hint's world is built anew from it.
    Hint.Forget();
    if (!ActionGateOpen(WorldParts, player) && UndoHistory.StepCount() > 0)
        UndoHistory.Undo(WorldParts, Camera, Play.Moves);
    UndoHistory.CaptureBefore(WorldParts, Camera);
    UndoHistory.Record(Play.Moves);
    Play.Moves = 0;
    return ReloadLevel(LevelFilePath(SelectedLevel));
}

void HandleKeys(CInput& input, CPlayer*& player)
{
    if (input.Gate(input.ActionHeld(ActionVolumeUp)))
        VolumeStepUp();
    if (input.Gate(input.ActionHeld(ActionVolumeDown)))
        VolumeStepDown();
    if (input.ActionHeld(ActionSelect) && !EditorMode)
        Play.Next = StateStageSelect;
    if (input.Gate(input.ActionHeld(ActionStart))) {
        if (EditorMode)
            Play.Next = StateLevelEditor;
        else
            player = RestartLevel(player);
    }
    // Back one action, to the rest before it, the view with its parallax as it was: during a walk
    // or a fall that is the rest the action under way set off from.
    if (input.Gate(input.ActionHeld(ActionUndo))) {
        UndoHistory.Undo(WorldParts, Camera, Play.Moves);
        DropHint();
    }
    const bool hintHeld = HintHeld(input);
    if (hintHeld && !Play.HintKeyHeld)
        PressHint();
    Play.HintKeyHeld = hintHeld;
    if (input.Gate(input.ActionHeld(ActionNextSkin)))
        ChangeSkinForward();
    if (input.Gate(input.ActionHeld(ActionNextMusic)))
        PlayNextTrack();
    if (LegendChordHeld(input))
        Play.LegendWanted = true;
    // Walking keeps the countdown running, so the other keys wait while the player walks.
    input.Gate(input.ActionHeld(ActionLeft));
    input.Gate(input.ActionHeld(ActionRight));
}

// The line of the solved message on how it was solved: the count, and the par when the pack has one.
void FormatSolvedCount(char* line, size_t size, int count, int par)
{
    const char* actions = count == 1 ? "action" : "actions";
    if (par > 0)
        snprintf(line, size, "in %d %s - par %d", count, actions, par);
    else
        snprintf(line, size, "in %d %s", count, actions);
}

// The pause, the sound and the box of a solved level; the frame goes on when the box closes.
void OpenSolvedDialog()
{
    char* text = Play.Text;
    const size_t size = sizeof Play.Text;
    ClockDelay(SolvedPauseMilliseconds);
    PlaySound(SoundStageEnd);
    char count[48];
    if (!EditorMode) {
        FormatSolvedCount(count, sizeof count, Play.Moves, LevelPar(SelectedLevel));
        const int best = BestCount(SelectedLevel);
        RecordBestCount(SelectedLevel, Play.Moves);
        RecordHintedSolve(SelectedLevel, Play.HintUsed, best, Play.Moves);
    }
    if (EditorMode) {
        snprintf(text, size,
            "Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\nlevel editor ?\n"
            "(%s) Leveleditor (%s) Play Again",
            ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
        OpenQuestion(Play.Dialog, text, PurposeBackToEditor);
    } else if (SelectedLevel == UnlockedLevel && SelectedLevel < LevelCount) {
        snprintf(text, size,
            "Congratulations !\nYou Succesfully Solved Level %d/%d\n%s\nThe next level has now been unlocked!\n\n"
            "Press (%s) to continue",
            SelectedLevel, LevelCount, count, ButtonLabelOf(ActionA));
        // The unlock is on the storage before the message says so: the power may fail while it shows.
        ++UnlockedLevel;
        ++SelectedLevel;
        SaveProgress();
        Play.AfterMessage = StateStageSelect;
        OpenMessage(Play.Dialog, text, PurposeSolved);
    } else if (SelectedLevel == UnlockedLevel) {
        // The box holds six lines: the count's line takes the place of the gap above the prompt.
        char name[PackNameSize + 3];
        FitText(name, sizeof name, DialogFont, CurrentPackName, (DialogTextEnd - MessageTextX) * ScaleFactor,
            "levelpack ");
        snprintf(text, size,
            "Congratulations !\nYou Succesfully Solved Level %d/%d\n%s\nlevelpack %s\nis now finished, try out "
            "another one!\nPress (%s) to continue",
            SelectedLevel, LevelCount, count, name, ButtonLabelOf(ActionA));
        Play.AfterMessage = StateTitleMenu;
        OpenMessage(Play.Dialog, text, PurposeSolved);
    } else {
        snprintf(text, size, "Congratulations !\nYou Succesfully Solved Level %d/%d\n%s\n\nPress (%s) to continue",
            SelectedLevel, LevelCount, count, ButtonLabelOf(ActionA));
        Play.AfterMessage = StateStageSelect;
        OpenMessage(Play.Dialog, text, PurposeSolved);
    }
}

// The door's cell lies outside the visible cells (a level without a door has none to look for).
bool DoorOutOfView()
{
    const CWorldPart* door = WorldParts.FirstOfType(TypeExit);
    return door && (door->X < Camera.Left || door->X > Camera.Right || door->Y < Camera.Top || door->Y > Camera.Bottom);
}

void OpenKeyLegend()
{
    BuildLegendText(Play.Text, sizeof Play.Text, DoorOutOfView());
    Play.LegendWanted = false;
    OpenLegend(Play.Dialog, Play.Text, PurposeLegend);
}

void CarryOn(int purpose)
{
    const CDialog& dialog = Play.Dialog;
    if (purpose == PurposeBackToEditor) {
        if (dialog.QuitRequested)
            Play.Next = StateQuit;
        if (dialog.Accepted)
            Play.Next = StateLevelEditor;
        else
            Play.Player = ReloadTestLevel();
        Play.Input.ResetState();
    } else if (purpose == PurposeSolved) {
        Play.Next = Play.AfterMessage;
    } else if (purpose == PurposeLegend) {
        if (dialog.QuitRequested)
            Play.Next = StateQuit;
        // The key that closed the legend must not act in play as well (Space picks up).
        Play.Input.ResetState();
    }
}

ScreenState EnterPlay()
{
    Play.Player = WorldParts.FindOrCreatePlayer();
    Play.Layer = CreateScreenLayer();
    Play.Input = CInput(PlayRepeatDelay);
    Play.Tick = CPlayTick();
    Play.FadeAlpha = 0;
    Play.LastTick = ClockTicks();
    Play.Dialog = CDialog();
    Play.Next = StatePlay;
    Play.Moves = 0;
    Play.MovesText = nullptr;
    UndoHistory.Clear();
    Play.LegendWanted = false;
    Play.LegendFirst = !EditorMode && SelectedLevel == 1 && !LegendSeen();
    if (MusicCount >= 2 && SoundEnabled)
        PlayRandomTrack();
    Camera.FitToLevel(WorldParts);
    Camera.ResetBackgroundOffsets(Play.Player);
    Play.DoorNote = nullptr;
    Play.DoorNoteFrames = 0;
    if (DoorOutOfView())
        OpenDoorNote();
    Play.HintWanted = Play.HintShown = Play.HintPlay = Play.HintUsed = Play.HintKeyHeld = false;
    Play.QuietStirs = WorldParts.Stirs;
    Play.HintFrames = 0;
    Play.HintNote = nullptr;
    Hint.Forget();
    if (!Play.Layer)
        return EditorMode ? StateLevelEditor : StateStageSelect;
    return StatePlay;
}

ScreenState StepPlay()
{
    CInput& input = Play.Input;
    if (DialogIdle(Play.Dialog)) {
        KeepPlayMusic();
        input.Poll();
        if (input.QuitRequested)
            Play.Next = StateQuit;
        HandleKeys(input, Play.Player);
        Uint32 now = ClockTicks();
        if (now > Play.LastTick + InputTickMilliseconds) {
            SPlayInput held = ReadPlayInput(input);
            PlayAction hinted;
            // The shown hint's action, as its key would hold it, in place of what is held.
            if (Play.HintPlay && ActionOfLetter(Hint.Action, hinted))
                held = ActionInput(hinted);
            const TickOutcome outcome =
                UndoHistory.RunTick(Play.Tick, WorldParts, Camera, Play.Player, held, Play.Moves);
            if (outcome == TickAccepted || outcome == TickRefused)
                DropHint();
            Play.LastTick = ClockTicks();
        }
        StepHint();
        DrawAndUpdateLevel(WorldParts, Camera, Play.Layer, Images[ImageBackground], Images[ImageLayer2]);
        DrawMoveCount(Play.Layer);
        DrawDoorNote(Play.Layer);
        DrawHint(Play.Layer);
        PresentFrame(Play.Layer, Play.FadeAlpha);
        if (LevelSolved(Play.Player)) {
            OpenSolvedDialog();
        } else if (Play.LegendFirst && Play.FadeAlpha >= 255) {
            // Seen once is enough even when the note cannot be written: it then shows next start.
            Play.LegendFirst = false;
            NoteLegendSeen();
            OpenKeyLegend();
        } else if (Play.LegendWanted) {
            OpenKeyLegend();
        }
    }
    // The box shows over the solved level until it closes.
    if (!SettleDialog(Play.Dialog, CarryOn))
        return StatePlay;
    return Play.Next;
}

void LeavePlay(ScreenState)
{
    if (SoundEnabled)
        Mix_HaltMusic();
    FreeScreenLayer(Play.Layer);
    if (Play.MovesText)
        SDL_FreeSurface(Play.MovesText);
    Play.MovesText = nullptr;
    CloseDoorNote();
    DropHint();
}
}

int PlayMoveCount()
{
    return Play.Moves;
}

int PlayDoorNoteFrames()
{
    return Play.DoorNoteFrames;
}

char PlayHintShown()
{
    return Play.HintShown ? Hint.Action : 0;
}

int PlayHintStatus()
{
    return Hint.Status;
}

const SScreen PlayScreen = {EnterPlay, StepPlay, LeavePlay};
