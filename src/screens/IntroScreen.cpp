// PLACEHOLDER
#include "screens/Screens.h"
#include "app/Globals.h"
void IntroScreen() { CurrentScreen = StateTitleMenu; }
