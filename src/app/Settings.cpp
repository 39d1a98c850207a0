// PLACEHOLDER - replaced by the real settings file.
#include "app/Settings.h"
void LoadSettings() {}
void SaveSettings() {}
