// PLACEHOLDER - replaced by the real text drawing.
#include "ui/Text.h"
void DrawText(SDL_Surface*, TTF_Font*, const char*, int, int, int, SDL_Color) {}
void DrawDialogBox(SDL_Surface*) {}
void DrawMenuBox(SDL_Surface*, int, int, int, int) {}
