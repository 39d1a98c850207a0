// The level editor: a cursor places and erases parts over the whole grid; the level is
// test-played from a copy in memory, kept while unsaved, and saved into the current pack.
#include "screens/LevelEditorScreen.h"

#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "editor/KeptLevel.h"
#include "editor/PartSelector.h"
#include "editor/TestLevel.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "ui/Text.h"
#include "world/PartList.h"
#include "world/Player.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int EditorRepeatDelay = 8;
constexpr int CenterCell = 24;
// Frames without a change before the unsaved level is kept on the storage: a burst of painting
// costs one write, and a power loss takes at most the last two seconds of work.
constexpr int KeepDelay = 2 * FramesPerSecond;

// What the editor's dialog was opened for.
enum DialogPurpose {
    PurposeNone,
    PurposeKeptLevel,  // on entry: carry on with the kept level?
    PurposeRefused,    // the level cannot be saved or tested
    PurposeSave,       // leaving: save the level?
    PurposeEraseAll    // erase every part?
};

struct SEditor {
    CPartSelector* Selector;  // owned while the editor is entered
    SDL_Surface* Layer;
    bool ShowCoordinates;
    bool ShowGrid;
    int KeepCountdown;  // frames until the level is kept; 0 when nothing waits
    char Text[512];
    CInput Input;
    int FadeAlpha;
    ScreenState Next;
    CDialog Dialog;
    int KeptLevelNumber;  // the kept level's number while its question shows
};
SEditor Editor;

void NoteChange(SEditor& editor)
{
    LevelChanged = true;
    editor.KeepCountdown = KeepDelay;
}

// Keeps the level when it differs from its file, for a game that ends before it is saved.
void KeepUnsavedLevel(SEditor& editor)
{
    editor.KeepCountdown = 0;
    if (LevelChanged)
        KeepLevel(SelectedLevel);
}

void UseWholeGrid(CViewPort& view)
{
    view.MinColumn = 0;
    view.MaxColumn = GridColumns - 1;
    view.MinRow = 0;
    view.MaxRow = GridRows - 1;
}

// The window around the middle of the grid, kept inside the level bounds.
void PlaceMiddleWindow(CViewPort& view)
{
    const int columns = ScreenWidth / TileWidth;
    const int rows = ScreenHeight / TileHeight;
    view.Left = 16;
    view.Right = 35;
    view.Top = 18;
    view.Bottom = 32;
    if (view.MinColumn > 16) {
        view.Left = view.MinColumn;
        view.Right = view.MinColumn + columns - 1;
    }
    if (view.MaxColumn < view.Right) {
        view.Right = view.MaxColumn;
        view.Left = view.MaxColumn - (columns - 1);
    }
    if (view.MinRow > 18) {
        view.Top = view.MinRow;
        view.Bottom = view.MinRow + rows - 1;
    }
    if (view.MaxRow < view.Bottom) {
        view.Bottom = view.MaxRow;
        view.Top = view.MaxRow - (rows - 1);
    }
    view.FitPixelsToCells();
}

// The editor's picture: background, grid when shown, parts, cursor, coordinates box when shown.
void ComposeView(SEditor& editor, SDL_Surface* surface, bool withGrid)
{
    if (Images[ImageBackground])
        SDL_BlitSurface(Images[ImageBackground], nullptr, surface, nullptr);
    if (withGrid && editor.ShowGrid && Images[ImageGrid])
        SDL_BlitSurface(Images[ImageGrid], nullptr, surface, nullptr);
    DrawParts(surface, WorldParts, Camera);
    editor.Selector->Draw(surface);
    if (!editor.ShowCoordinates)
        return;
    const Sint16 left = static_cast<Sint16>(257 * ScaleFactor);
    const Sint16 bottom = static_cast<Sint16>(13 * ScaleFactor);
    boxRGBA(surface, left, 0, static_cast<Sint16>(ScreenWidth - 1), bottom, MenuBoxColor.R, MenuBoxColor.G,
        MenuBoxColor.B, MenuBoxColor.A);
    rectangleRGBA(surface, left, -1, static_cast<Sint16>(ScreenWidth), bottom, MenuBoxBorderColor.R,
        MenuBoxBorderColor.G, MenuBoxBorderColor.B, MenuBoxBorderColor.A);
    char coordinates[64];
    snprintf(coordinates, sizeof coordinates, "X: %d - Y: %d", editor.Selector->Column(), editor.Selector->Row());
    DrawText(surface, DialogFont, coordinates, 259 * ScaleFactor, 0, 0, TextColor);
}

void RefuseSaving(SEditor& editor, const char* missing, const char* part)
{
    PlaySound(SoundError);
    snprintf(editor.Text, sizeof editor.Text,
        "Can not save this level because there's\nno %s in the level! Please add %s\nand try again or cancel "
        "saving.\n\nPress '%s' to continue",
        missing, part, ButtonLabelOf(ActionA));
    OpenMessage(editor.Dialog, editor.Text, PurposeRefused);
}

// A level needs a player and an exit before it can be saved or tested.
bool CheckLevelSavable(SEditor& editor)
{
    bool player = WorldParts.FirstOfType(TypePlayer) != nullptr;
    bool exit = WorldParts.FirstOfType(TypeExit) != nullptr;
    if (!player) {
        RefuseSaving(editor, "player", "a Player");
        return false;
    }
    if (!exit) {
        RefuseSaving(editor, "exit", "an Exit");
        return false;
    }
    return true;
}

void TestPlay(SEditor& editor, CInput& input)
{
    if (CheckLevelSavable(editor)) {
        // The play screen plays the list itself and starts it again from the copy, which the
        // editor takes back when the test play ends.
        HoldTestLevel(WorldParts);
        // The test play may be where the game ends: the level is kept before it starts.
        KeepUnsavedLevel(editor);
        editor.Next = StatePlay;
        Camera.CenterOnPlayer(WorldParts);
    }
    input.ResetState();
}

void SaveAndLeave(SEditor& editor)
{
    ComposeView(editor, BackBuffer, false);
    if (!CheckLevelSavable(editor))
        return;
    const char* path = LevelFilePath(SelectedLevel >= 1 ? SelectedLevel : LevelCount + 1);
    if (!WorldParts.Save(path, PacksDir)) {
        // Nothing is lost: the level stays open as it is, unsaved.
        snprintf(editor.Text, sizeof editor.Text,
            "The level could not be saved!\nThere may be no room left on the storage.\nThe level stays open in the "
            "editor.\n\nPress '%s' to continue",
            ButtonLabelOf(ActionA));
        OpenMessage(editor.Dialog, editor.Text, PurposeRefused);
        return;
    }
    CountLevels();
    if (SelectedLevel == 0)
        SelectedLevel = LevelCount;
    LevelChanged = false;
    editor.Next = StateStageSelect;
}

void Leave(SEditor& editor)
{
    if (!LevelChanged) {
        editor.Next = StateStageSelect;
        return;
    }
    snprintf(editor.Text, sizeof editor.Text,
        "The current level isn't saved yet!\nDo you want to save it now ?\n\nPress (%s) to save, (%s) to cancel saving",
        ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    OpenQuestion(editor.Dialog, editor.Text, PurposeSave);
}

// The answer to the save question. A window closed at the question quits, and the level is kept
// for the next game.
void AnswerSave(SEditor& editor)
{
    if (editor.Dialog.Accepted)
        SaveAndLeave(editor);
    else if (editor.Next != StateQuit)
        editor.Next = StateStageSelect;
}

void EraseAll(SEditor& editor, CInput& input)
{
    // An empty level has nothing to erase and asks nothing; the input is cleared either way.
    if (WorldParts.ItemCount > 0) {
        snprintf(editor.Text, sizeof editor.Text,
            "You are about to delete all parts\nin this level, are you sure\nyou want to do this?\n\nPress (%s) to "
            "delete, (%s) to cancel",
            ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
        OpenQuestion(editor.Dialog, editor.Text, PurposeEraseAll);
        return;
    }
    input.ResetState();
}

bool OnGrid(int column, int row)
{
    return column >= 0 && column < GridColumns && row >= 0 && row < GridRows;
}

// Puts the cursor on the level's first player, when there is one.
void PutCursorOnPlayer(CPartSelector& selector)
{
    const CWorldPart* player = WorldParts.FirstOfType(TypePlayer);
    if (player)
        selector.SetCursor(player->X, player->Y);
}
}

// Moves the level on the grid to the middle of it. A level file may hold parts off the grid,
// which the editor neither shows nor reaches: they take no part in the box and stay where they
// are, so that what the designer sees moves as one piece.
bool CenterLevel(CPartSelector& selector)
{
    int minColumn = GridColumns - 1, maxColumn = 0, minRow = GridRows - 1, maxRow = 0;
    bool any = false;
    for (int i = 0; i < WorldParts.ItemCount; ++i) {
        const CWorldPart* part = WorldParts.Items[i];
        if (!OnGrid(part->X, part->Y))
            continue;
        any = true;
        minColumn = std::min(minColumn, part->X);
        maxColumn = std::max(maxColumn, part->X);
        minRow = std::min(minRow, part->Y);
        maxRow = std::max(maxRow, part->Y);
    }
    // The box lies on the grid, so centring it keeps every part of it there.
    const int dx = any ? CenterCell - (minColumn + maxColumn) / 2 : 0;
    const int dy = any ? CenterCell - (minRow + maxRow) / 2 : 0;
    for (int i = 0; i < WorldParts.ItemCount && (dx != 0 || dy != 0); ++i) {
        CWorldPart* part = WorldParts.Items[i];
        if (!OnGrid(part->X, part->Y))
            continue;
        const int column = part->X + dx;
        const int row = part->Y + dy;
        part->SetCell(column, row);
        part->PixelX = column * TileWidth;
        part->PixelY = row * TileHeight;
    }
    CViewPort& view = Camera;
    view.FitToLevel(WorldParts);
    PlaceMiddleWindow(view);
    selector.SetCursor(25, 25);
    if (WorldParts.FirstOfType(TypePlayer)) {
        PutCursorOnPlayer(selector);
        view.CenterOnPlayer(WorldParts);
    }
    UseWholeGrid(view);
    if (dx != 0 || dy != 0)
        LevelChanged = true;
    return dx != 0 || dy != 0;
}

namespace {
void StepToggles(SEditor& editor)
{
    // (coordinates, grid): both -> coordinates only -> none -> grid only -> both.
    bool coordinates = editor.ShowCoordinates;
    bool grid = editor.ShowGrid;
    if (coordinates && grid) {
        editor.ShowCoordinates = true;
        editor.ShowGrid = false;
    } else if (coordinates) {
        editor.ShowCoordinates = false;
        editor.ShowGrid = false;
    } else if (!grid) {
        editor.ShowCoordinates = false;
        editor.ShowGrid = true;
    } else {
        editor.ShowCoordinates = true;
        editor.ShowGrid = true;
    }
}

// The actions in their fixed order; a dialog stops them, and the rest of them find nothing held
// once it has closed.
void HandleActions(SEditor& editor, CInput& input)
{
    CPartSelector& selector = *editor.Selector;
    if (input.Gate(input.ActionHeld(ActionVolumeUp)))
        VolumeStepUp();
    if (input.Gate(input.ActionHeld(ActionVolumeDown)))
        VolumeStepDown();
    if (input.ActionHeld(ActionSelect))
        Leave(editor);
    if (!DialogIdle(editor.Dialog))
        return;
    if (input.Gate(input.ActionHeld(ActionStart)))
        TestPlay(editor, input);
    if (!DialogIdle(editor.Dialog))
        return;
    if (input.Gate(input.ActionHeld(ActionNextSkin)))
        selector.PreviousKind();
    if (input.Gate(input.ActionHeld(ActionNextMusic)))
        selector.NextKind();
    // Held, the place action paints along the cursor's path.
    if (input.ActionHeld(ActionA) && selector.PlacePart())
        NoteChange(editor);
    if (input.Gate(input.ActionHeld(ActionLeft)))
        selector.MoveLeft();
    if (input.Gate(input.ActionHeld(ActionRight)))
        selector.MoveRight();
    if (input.Gate(input.ActionHeld(ActionUp)))
        selector.MoveUp();
    if (input.Gate(input.ActionHeld(ActionDown)))
        selector.MoveDown();
    if (input.Gate(input.ActionHeld(ActionB)))
        StepToggles(editor);
    if (input.Gate(input.ActionHeld(ActionY)))
        EraseAll(editor, input);
    if (!DialogIdle(editor.Dialog))
        return;
    if (input.Gate(input.ActionHeld(ActionX)) && CenterLevel(selector))
        NoteChange(editor);
}

// A level kept by a game that ended before it was saved: asked about on entry, loaded in the
// place of the chosen level, or dropped. True when the question is open.
bool OfferKeptLevel(SEditor& editor)
{
    int level = 0;
    if (!FindKeptLevel(level))
        return false;
    char which[32];
    if (level >= 1)
        snprintf(which, sizeof which, "level %d", level);
    else
        snprintf(which, sizeof which, "a new level");
    snprintf(editor.Text, sizeof editor.Text,
        "The game was closed while %s\nwas being edited, and your changes\nhave been kept. Do you want to\ncarry on "
        "with them ?\n\nPress (%s) to carry on, (%s) to drop them",
        which, ButtonLabelOf(ActionA), ButtonLabelOf(ActionX));
    editor.KeptLevelNumber = level;
    OpenQuestion(editor.Dialog, editor.Text, PurposeKeptLevel);
    return true;
}

void AnswerKeptLevel(SEditor& editor)
{
    // Closing the window at the question leaves the kept level for the next time.
    if (editor.Dialog.QuitRequested)
        return;
    if (editor.Dialog.Accepted && LoadKeptLevel()) {
        Camera.FitToLevel(WorldParts);
        SelectedLevel = editor.KeptLevelNumber;
        LevelChanged = true;
    } else {
        DropKeptLevel();
    }
}

// The cursor on the player, or in the middle of the grid for a level without one.
void FinishEntering(SEditor& editor)
{
    CPartSelector& selector = *editor.Selector;
    const CWorldPart* player = WorldParts.FirstOfType(TypePlayer);
    if (player)
        selector.SetCursor(player->X, player->Y);
    CViewPort& view = Camera;
    UseWholeGrid(view);
    if (!player) {
        PlaceMiddleWindow(view);
        selector.SetCursor(25, 25);
    }
}

void CarryOn(int purpose)
{
    SEditor& editor = Editor;
    // A quit request at a question ends the game once this frame is over; a message only closes.
    if (purpose != PurposeRefused && editor.Dialog.QuitRequested)
        editor.Next = StateQuit;
    editor.Input.ResetState();
    switch (purpose) {
    case PurposeKeptLevel:
        AnswerKeptLevel(editor);
        FinishEntering(editor);
        // A quit at the question leaves before the editor's first frame.
        ScreenLeftUnshown = editor.Next != StateLevelEditor;
        break;
    case PurposeSave:
        AnswerSave(editor);
        break;
    case PurposeEraseAll:
        if (editor.Dialog.Accepted) {
            NoteChange(editor);
            WorldParts.RemoveAll();
        }
        break;
    default:
        break;
    }
}

ScreenState EnterLevelEditor()
{
    SEditor& editor = Editor;
    editor.Selector = new CPartSelector(WorldParts, Camera);
    editor.Input = CInput(EditorRepeatDelay);
    editor.Layer = CreateScreenLayer();
    editor.ShowCoordinates = true;
    editor.ShowGrid = true;
    editor.KeepCountdown = 0;
    editor.Text[0] = 0;
    editor.FadeAlpha = 0;
    editor.Dialog = CDialog();
    editor.Next = StateLevelEditor;
    if (!editor.Layer)
        return StateStageSelect;
    if (TestLevelHeld()) {
        // Back from a test play: the level as it was when the play began.
        if (RestoreTestLevel(WorldParts))
            Camera.FitToLevel(WorldParts);
        ReleaseTestLevel();
    } else if (OfferKeptLevel(editor)) {
        // The first frame reads the answer and finishes the entry.
        return StateLevelEditor;
    }
    FinishEntering(editor);
    return StateLevelEditor;
}

ScreenState StepLevelEditor()
{
    SEditor& editor = Editor;
    CInput& input = editor.Input;
    // A dialog opened by the last frame's actions: this frame goes on after the actions once it
    // closes. The entry's question is followed by a whole frame.
    const bool inActions = !DialogIdle(editor.Dialog) && editor.Dialog.Purpose != PurposeKeptLevel;
    if (!SettleDialog(editor.Dialog, CarryOn))
        return StateLevelEditor;
    if (ScreenLeftUnshown)
        return editor.Next;
    if (!inActions) {
        KeepTitleMusic();
        AdvanceFade(editor.Layer, editor.FadeAlpha);
        ComposeView(editor, editor.Layer, true);
        SDL_BlitSurface(editor.Layer, nullptr, BackBuffer, nullptr);
        PresentBackBuffer();
        input.Poll();
        if (input.QuitRequested)
            editor.Next = StateQuit;
        HandleActions(editor, input);
        // The box shows over this frame's picture until it closes.
        if (!SettleDialog(editor.Dialog, CarryOn))
            return StateLevelEditor;
    }
    if (editor.KeepCountdown > 0 && --editor.KeepCountdown == 0)
        KeepUnsavedLevel(editor);
    return editor.Next;
}

void LeaveLevelEditor(ScreenState next)
{
    SEditor& editor = Editor;
    if (editor.Layer) {
        SDL_FreeSurface(editor.Layer);
        editor.Layer = nullptr;
        // Back to the stage select the level is saved or given up; a quit keeps it for the next run.
        if (next == StateStageSelect)
            DropKeptLevel();
        else if (next == StateQuit)
            KeepUnsavedLevel(editor);
    }
    delete editor.Selector;
    editor.Selector = nullptr;
}
}

const SScreen LevelEditorScreen = {EnterLevelEditor, StepLevelEditor, LeaveLevelEditor};
