// Modal dialogs: message box, question box and text entry.
#pragma once

constexpr int EntryTextSize = 21;  // 20 characters and the terminator
// The columns (times ScaleFactor) where the message box and the question box start their lines.
constexpr int MessageTextX = 62;
constexpr int QuestionTextX = 65;

void ShowMessage(const char* text);
bool AskQuestion(const char* text);
// Lets the user compose 1..20 characters; on OK result holds the trimmed text, on Cancel the initial text.
void EnterText(const char* initial, const char* prompt, char result[EntryTextSize]);
// The text of the message or question box shown last (tests and tools read it).
const char* LastDialogText();
// The column in pixels at which that text was drawn.
int LastDialogTextX();
