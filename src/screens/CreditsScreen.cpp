// PLACEHOLDER
#include "screens/Screens.h"
#include "app/Globals.h"
void CreditsScreen() { CurrentScreen = StateTitleMenu; }
