// The stage select screen. Playing and editing a pack's levels arrive with the play screen;
// until then the screen hands straight back to the title menu.
#include "packs/PackScreens.h"

#include "app/Globals.h"

void StageSelectScreen()
{
    CurrentScreen = StateTitleMenu;
}
