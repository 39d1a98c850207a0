// PLACEHOLDER - replaced by the real key-binding setup screen.
#include "input/KeySetupScreen.h"
#include "app/Globals.h"
void KeySetupScreen() { CurrentScreen = StateTitleMenu; }
void DrawBindingList(SDL_Surface*, TTF_Font*, int, int, int, int, int, SDL_Color, SDL_Color) {}
