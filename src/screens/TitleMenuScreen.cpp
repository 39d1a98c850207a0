// PLACEHOLDER
#include "screens/Screens.h"
#include "app/Globals.h"
void TitleMenuScreen() { CurrentScreen = StateQuit; }
