// Modal dialogs stepped by the screen that opened them: message, question, text entry.
#include "ui/Dialogs.h"

#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "ui/Legend.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int DialogRepeatDelay = 13;
constexpr int EntryLastPosition = EntryTextSize - 2;  // the cursor stops at position 19

// The order Up steps through; Down walks it backwards. Both wrap around.
constexpr char EntryCycle[] = "abcdefghijklmnopqrstuvwxyz 0123456789";
constexpr int EntryCycleLength = sizeof EntryCycle - 1;
static_assert(EntryCycleLength == 37, "a..z, space and 0..9");

// Returns -1 for a character that is not in the cycle (one from an initial text).
int CycleIndex(char character)
{
    for (int index = 0; index < EntryCycleLength; ++index)
        if (EntryCycle[index] == character)
            return index;
    return -1;
}

char CycleStep(char character, bool up)
{
    const int index = CycleIndex(character);
    if (index < 0)
        return up ? EntryCycle[0] : EntryCycle[EntryCycleLength - 1];
    const int next = (index + (up ? 1 : EntryCycleLength - 1)) % EntryCycleLength;
    return EntryCycle[next];
}

char LastDialog[1024];
int LastDialogX = 0;

// The dialog box with its text, shown at once without a fade. A line too long for the box, one
// with a long button label from a hand-made bindings file, say, is cut at the border.
void ShowDialogText(const char* text, int x)
{
    const int s = ScaleFactor;
    CopyText(LastDialog, sizeof LastDialog, text);
    LastDialogX = x * s;
    DrawDialogBox(BackBuffer);
    DrawTextWithin(BackBuffer, DialogFont, text, x * s, 80 * s, 2 * s, TextColor, DialogTextEnd * s);
    PresentBackBuffer();
}

void ShowLegendText(const char* text)
{
    const int s = ScaleFactor;
    CopyText(LastDialog, sizeof LastDialog, text);
    LastDialogX = LegendTextX * s;
    DrawMenuBox(BackBuffer, LegendBoxLeft * s, LegendBoxTop * s, LegendBoxRight * s, LegendBoxBottom * s);
    DrawTextWithin(BackBuffer, DialogFont, text, LegendTextX * s, (LegendBoxTop + 6) * s, 0, TextColor,
        (LegendBoxRight - 1) * s);
    PresentBackBuffer();
}

void DrawEntry(const char* prompt, const char* text, int cursor)
{
    const int s = ScaleFactor;
    if (Images[ImageTitleScreen])
        SDL_BlitSurface(Images[ImageTitleScreen], nullptr, BackBuffer, nullptr);
    DrawDialogBox(BackBuffer);
    DrawTextWithin(BackBuffer, DialogFont, prompt, 65 * s, 85 * s, 2 * s, TextColor, DialogTextEnd * s);
    DrawText(BackBuffer, EntryFont, text, 85 * s, 110 * s, 2 * s, TextColor);
    char cursorLine[EntryTextSize + 1];
    int length = 0;
    while (length < cursor && length < EntryLastPosition)
        cursorLine[length++] = ' ';
    cursorLine[length++] = '_';
    cursorLine[length] = 0;
    DrawText(BackBuffer, EntryFont, cursorLine, 85 * s, 112 * s, 2 * s, TextColor);
    char help[2 * ButtonLabelSize + 64];
    snprintf(help, sizeof help, "Use Up,Down,Left,right\n %s=Ok %s=Cancel", ButtonLabelOf(ActionA),
        ButtonLabelOf(ActionX));
    DrawTextWithin(BackBuffer, DialogFont, help, 65 * s, 135 * s, 2 * s, TextColor, DialogTextEnd * s);
}

// Copies the edited positions without their leading and trailing spaces.
void CopyTrimmed(char result[EntryTextSize], const char* text, int highest)
{
    int first = 0;
    int last = highest;
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    int length = 0;
    for (int position = first; position <= last; ++position)
        result[length++] = text[position];
    result[length] = 0;
}
}

CDialog::CDialog()
    : Kind(DialogNone)
    , Purpose(0)
    , Accepted(false)
    , QuitRequested(false)
    , Result()
    , Input()
    , Shown(false)
    , Prompt()
    , Initial()
    , Text()
    , Cursor(0)
    , Highest(0)
    , Current(0)
{
}

namespace {
void Open(CDialog& dialog, DialogKind kind, int purpose)
{
    dialog.Kind = kind;
    dialog.Purpose = purpose;
    dialog.Accepted = false;
    dialog.QuitRequested = false;
    dialog.Shown = BackBuffer && VideoSurface;
}

void Close(CDialog& dialog)
{
    dialog.Kind = DialogNone;
}

// A message or question: the box stays as it was drawn; a quit request closes it too.
bool StepBox(CDialog& dialog)
{
    CInput& input = dialog.Input;
    input.Poll();
    KeepCurrentMusic();
    const bool question = dialog.Kind == DialogQuestion;
    const bool cancel = question && input.ActionHeld(ActionX);
    // Return and Space answer OK too, unless one of them is the question's cancel key.
    const bool accept = input.ConfirmHeld(question ? ActionX : -1);
    // The legend's own key closes it as it opened it.
    const bool leave = dialog.Kind == DialogLegend && input.KeyHeld[LegendKey];
    if (!input.QuitRequested && !accept && !cancel && !leave)
        return true;
    dialog.QuitRequested = input.QuitRequested;
    dialog.Accepted = accept;
    Close(dialog);
    return false;
}

bool StepEntry(CDialog& dialog)
{
    CInput& input = dialog.Input;
    KeepCurrentMusic();
    input.Poll();
    // The entry waits for OK or Cancel even then; the screen answers the quit once it is closed.
    if (input.QuitRequested)
        dialog.QuitRequested = true;

    char* text = dialog.Text;
    int& cursor = dialog.Cursor;
    // Every direction sets the countdown when held, so at most one of them acts per frame.
    if (input.Gate(input.ActionHeld(ActionLeft))) {
        if (cursor > 0) {
            --cursor;
            dialog.Current = text[cursor];
        }
    }
    if (input.Gate(input.ActionHeld(ActionRight))) {
        if (cursor < EntryLastPosition) {
            ++cursor;
            if (cursor > dialog.Highest) {
                text[cursor] = EntryCycle[0];
                text[cursor + 1] = 0;
                dialog.Highest = cursor;
            }
            dialog.Current = text[cursor];
        }
    }
    if (input.Gate(input.ActionHeld(ActionUp))) {
        dialog.Current = CycleStep(dialog.Current, true);
        text[cursor] = dialog.Current;
    }
    if (input.Gate(input.ActionHeld(ActionDown))) {
        dialog.Current = CycleStep(dialog.Current, false);
        text[cursor] = dialog.Current;
    }
    bool finished = false;
    if (input.RepeatCountdown == 0 && input.ConfirmHeld(ActionX)) {
        if (SoundEnabled)
            PlaySound(SoundSelect);
        finished = true;
        dialog.Accepted = true;
    }
    // Checked after OK, so Cancel wins when both are held.
    if (input.RepeatCountdown == 0 && input.ActionHeld(ActionX)) {
        finished = true;
        dialog.Accepted = false;
    }

    DrawEntry(dialog.Prompt, text, cursor);
    PresentBackBuffer();
    if (finished) {
        if (dialog.Accepted)
            CopyTrimmed(dialog.Result, text, dialog.Highest);
        else
            CopyText(dialog.Result, EntryTextSize, dialog.Initial);
        Close(dialog);
    }
    // The entry's last picture ends its frame; the screen reads the answer in the next one.
    return true;
}
}

void OpenMessage(CDialog& dialog, const char* text, int purpose)
{
    Open(dialog, DialogMessage, purpose);
    if (!dialog.Shown)
        return;
    dialog.Input = CInput(DialogRepeatDelay);
    ShowDialogText(text, MessageTextX);
}

void OpenQuestion(CDialog& dialog, const char* text, int purpose)
{
    Open(dialog, DialogQuestion, purpose);
    if (!dialog.Shown)
        return;
    dialog.Input = CInput(DialogRepeatDelay);
    ShowDialogText(text, QuestionTextX);
}

void OpenLegend(CDialog& dialog, const char* text, int purpose)
{
    Open(dialog, DialogLegend, purpose);
    if (!dialog.Shown)
        return;
    dialog.Input = CInput(DialogRepeatDelay);
    ShowLegendText(text);
}

void OpenEntry(CDialog& dialog, const char* initial, const char* prompt, int purpose)
{
    Open(dialog, DialogEntry, purpose);
    // Kept apart from the result, which the screen may pass back in as the next initial text.
    CopyText(dialog.Initial, sizeof dialog.Initial, initial);
    CopyText(dialog.Result, sizeof dialog.Result, dialog.Initial);
    if (!dialog.Shown)
        return;
    CopyText(dialog.Prompt, sizeof dialog.Prompt, prompt);
    dialog.Cursor = 0;
    dialog.Highest = 0;
    if (dialog.Initial[0]) {
        // A given text is edited from its last character on.
        CopyText(dialog.Text, sizeof dialog.Text, dialog.Initial);
        dialog.Highest = static_cast<int>(strlen(dialog.Text)) - 1;
        dialog.Cursor = dialog.Highest;
    } else {
        dialog.Text[0] = EntryCycle[0];
        dialog.Text[1] = 0;
    }
    dialog.Current = dialog.Text[dialog.Cursor];
    dialog.Input = CInput(DialogRepeatDelay);
}

bool StepDialog(CDialog& dialog)
{
    if (dialog.Kind == DialogNone)
        return false;
    // Without a display there is nothing to show or read: the answer is the default at once.
    if (!dialog.Shown) {
        Close(dialog);
        return false;
    }
    return dialog.Kind == DialogEntry ? StepEntry(dialog) : StepBox(dialog);
}

bool SettleDialog(CDialog& dialog, void (*carryOn)(int purpose))
{
    for (;;) {
        if (StepDialog(dialog))
            return false;
        if (dialog.Purpose == 0)
            return true;
        const int purpose = dialog.Purpose;
        dialog.Purpose = 0;
        carryOn(purpose);
    }
}

bool DialogIdle(const CDialog& dialog)
{
    return dialog.Kind == DialogNone && dialog.Purpose == 0;
}

const char* LastDialogText()
{
    return LastDialog;
}

int LastDialogTextX()
{
    return LastDialogX;
}
