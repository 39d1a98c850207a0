// Modal dialogs of a screen: message box, question box and text entry, stepped frame by frame.
#pragma once

#include "input/Input.h"

constexpr int EntryTextSize = 21;  // 20 characters and the terminator
constexpr int EntryPromptSize = 256;
// The columns (times ScaleFactor) where the message box and the question box start their lines.
constexpr int MessageTextX = 62;
constexpr int QuestionTextX = 65;
// The key legend's box (times ScaleFactor) and the column where its lines start.
constexpr int LegendBoxLeft = 16;
constexpr int LegendBoxTop = 12;
constexpr int LegendBoxRight = 304;
constexpr int LegendBoxBottom = 200;
constexpr int LegendTextX = 24;

enum DialogKind {
    DialogNone,
    DialogMessage,
    DialogQuestion,
    DialogEntry,
    DialogLegend   // the key legend: a message in the large box
};

// A dialog open over the screen that opened it. While it is open the screen steps it instead of
// its own frame; once it has closed, the screen reads the answer and carries on where it opened it.
class CDialog {
public:
    DialogKind Kind;             // DialogNone once closed
    int Purpose;                 // the screen's own tag for the answer; 0 once the screen has read it
    bool Accepted;               // the question's or the entry's OK
    bool QuitRequested;          // a quit request closed the box, or arrived while the entry was open
    char Result[EntryTextSize];  // the entry's answer: the trimmed text on OK, the initial text on Cancel
    // A fresh input state per dialog: the press that opened it counts only once released and pressed again.
    CInput Input;
    bool Shown;                  // false when there was no display: the dialog closes at its first step
    // The entry's text as it is composed.
    char Prompt[EntryPromptSize];
    char Initial[EntryTextSize];
    char Text[EntryTextSize];
    int Cursor;
    int Highest;                 // the last position edited so far
    char Current;                // the character under the cursor

    CDialog();
};

// The box with its text is shown at once; the dialog reads its first input in the same frame.
void OpenMessage(CDialog& dialog, const char* text, int purpose);
void OpenQuestion(CDialog& dialog, const char* text, int purpose);
// The key legend's text in the large box (LegendBox*); it closes as a message does.
void OpenLegend(CDialog& dialog, const char* text, int purpose);
// Lets the user compose 1..20 characters, starting from initial.
void OpenEntry(CDialog& dialog, const char* initial, const char* prompt, int purpose);

// One frame of the open dialog. True when the frame ends in it, the dialog open or an entry that
// has just shown its last picture; false when a message or question closed and the screen
// carries on in this same frame.
bool StepDialog(CDialog& dialog);

// The screen's way through its dialog this frame: steps the open one, hands each answer to
// carryOn (which may open the next dialog) and clears its purpose first. True when no dialog is
// open or waiting to be read any more, so that the screen goes on with its frame.
bool SettleDialog(CDialog& dialog, void (*carryOn)(int purpose));
// Nothing open and no answer waiting.
bool DialogIdle(const CDialog& dialog);

// The text of the message or question box shown last (tests and tools read it).
const char* LastDialogText();
// The column in pixels at which that text was drawn.
int LastDialogTextX();
