// Modal dialogs that run their own frame loop inside the calling screen: message, question, text entry.
#include "ui/Dialogs.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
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

void ShowMessage(const char* text)
{
    if (!BackBuffer || !VideoSurface)
        return;
    // A fresh input state: the press that opened the box counts only once released and pressed again.
    CInput input(DialogRepeatDelay);
    ShowDialogText(text, MessageTextX);
    for (;;) {
        input.Poll();
        KeepCurrentMusic();
        if (input.QuitRequested || input.ActionHeld(ActionA))
            return;
        ClockWaitFrame();
    }
}

bool AskQuestion(const char* text)
{
    if (!BackBuffer || !VideoSurface)
        return false;
    CInput input(DialogRepeatDelay);
    ShowDialogText(text, QuestionTextX);
    for (;;) {
        input.Poll();
        KeepCurrentMusic();
        if (input.QuitRequested || input.ActionHeld(ActionA) || input.ActionHeld(ActionX))
            break;
        ClockWaitFrame();
    }
    if (input.QuitRequested)
        CurrentScreen = StateQuit;
    return input.ActionHeld(ActionA);
}

void EnterText(const char* initial, const char* prompt, char result[EntryTextSize])
{
    // Kept apart from result so that a caller may pass the same buffer for both.
    char initialText[EntryTextSize];
    CopyText(initialText, sizeof initialText, initial);
    if (!BackBuffer || !VideoSurface) {
        CopyText(result, EntryTextSize, initialText);
        return;
    }

    char text[EntryTextSize];
    int cursor = 0;
    int highest = 0;
    if (initialText[0]) {
        // A given text is edited from its last character on.
        CopyText(text, sizeof text, initialText);
        highest = static_cast<int>(strlen(text)) - 1;
        cursor = highest;
    } else {
        text[0] = EntryCycle[0];
        text[1] = 0;
    }
    char current = text[cursor];
    bool finished = false;
    bool accepted = false;
    CInput input(DialogRepeatDelay);

    while (!finished) {
        KeepCurrentMusic();
        input.Poll();
        if (input.QuitRequested)
            CurrentScreen = StateQuit;

        // Every direction sets the countdown when held, so at most one of them acts per frame.
        if (input.Gate(input.ActionHeld(ActionLeft))) {
            if (cursor > 0) {
                --cursor;
                current = text[cursor];
            }
        }
        if (input.Gate(input.ActionHeld(ActionRight))) {
            if (cursor < EntryLastPosition) {
                ++cursor;
                if (cursor > highest) {
                    text[cursor] = EntryCycle[0];
                    text[cursor + 1] = 0;
                    highest = cursor;
                }
                current = text[cursor];
            }
        }
        if (input.Gate(input.ActionHeld(ActionUp))) {
            current = CycleStep(current, true);
            text[cursor] = current;
        }
        if (input.Gate(input.ActionHeld(ActionDown))) {
            current = CycleStep(current, false);
            text[cursor] = current;
        }
        if (input.RepeatCountdown == 0 && input.ActionHeld(ActionA)) {
            if (SoundEnabled)
                PlaySound(SoundSelect);
            finished = true;
            accepted = true;
        }
        // Checked after OK, so Cancel wins when both are held.
        if (input.RepeatCountdown == 0 && input.ActionHeld(ActionX)) {
            finished = true;
            accepted = false;
        }

        DrawEntry(prompt, text, cursor);
        PresentBackBuffer();
        ClockWaitFrame();
    }

    if (accepted)
        CopyTrimmed(result, text, highest);
    else
        CopyText(result, EntryTextSize, initialText);
}

const char* LastDialogText()
{
    return LastDialog;
}

int LastDialogTextX()
{
    return LastDialogX;
}
