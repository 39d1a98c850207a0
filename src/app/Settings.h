// The settings file ./settings.dat: volume, stored screen position and skin.
#pragma once

void LoadSettings();
void SaveSettings();
