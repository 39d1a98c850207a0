// PLACEHOLDER - replaced by the real dialogs.
#include "ui/Dialogs.h"
void ShowMessage(const char*) {}
bool AskQuestion(const char*) { return false; }
void EnterText(const char*, const char*, char result[EntryTextSize]) { result[0] = 0; }
