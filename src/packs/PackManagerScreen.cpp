// The level-pack manager screen. It arrives with the level editor; until then the screen
// hands straight back to the title menu.
#include "packs/PackScreens.h"

#include "app/Globals.h"

void PackManagerScreen()
{
    CurrentScreen = StateTitleMenu;
}
