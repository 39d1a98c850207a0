// The settings file ./settings.dat: volume, stored screen position and skin.
#pragma once

#include "app/Globals.h"

#include <cstdio>

constexpr int SettingsTextSize = SkinNameSize + 80;  // three number lines and the skin line
constexpr int SettingsFileLimit = 2 * SettingsTextSize;  // bytes of the file read at most

void LoadSettings();
void SaveSettings();
// LoadSettings' reader: the four lines of an open stream into the settings, then the skin's
// place in SkinNames. The live screen position becomes 0; the volume is not applied.
void ReadSettings(FILE* file);
