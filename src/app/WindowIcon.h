// The window's title and icon, given to the display before its video mode is set.
#pragma once

#include <SDL/SDL.h>

// The picture of ./graphics/icon.png as decoded (the caller frees it), or null when the file is
// missing, no regular file, no PNG, larger than 256 pixels a side or broken.
SDL_Surface* LoadWindowIcon();

// Titles the window "Stackwit" and gives it LoadWindowIcon's picture as its icon. Without one the
// window keeps the desktop's own icon; nothing is logged and nothing else changes.
void SetWindowTitleAndIcon();
