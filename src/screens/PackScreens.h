// What the pack manager and stage select screens show, beside their entries in the screen table.
#pragma once

#include <cstddef>

// The stage select screen's status line for the selected level and mode.
void FormatStageStatus(char* text, size_t size);
