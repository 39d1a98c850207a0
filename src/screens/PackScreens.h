// The pack manager and stage select screens.
#pragma once

#include <cstddef>

void PackManagerScreen();
void StageSelectScreen();
// The stage select screen's status line for the selected level and mode.
void FormatStageStatus(char* text, size_t size);
