// The window's title and icons: the 32-pixel icon given to the display before the video mode is
// set, and the desktop's list of every icon size given to the open window after it.
#pragma once

#include <SDL/SDL.h>

// The pictures of ./graphics that the desktop's icon list holds, each DesktopIconSides[i] pixels a side.
constexpr int DesktopIconCount = 4;
constexpr int DesktopIconSides[DesktopIconCount] = {32, 48, 64, 128};
// Entries of the list at its longest: each picture's width, height and its pixels.
constexpr int DesktopIconListCapacity = (2 + 32 * 32) + (2 + 48 * 48) + (2 + 64 * 64) + (2 + 128 * 128);

// The picture of a PNG icon file as decoded (the caller frees it), or null when the file is
// missing, no regular file, no PNG, larger than 256 pixels a side or broken.
SDL_Surface* LoadIconPicture(const char* path);
// LoadIconPicture of ./graphics/icon.png, the 32-pixel icon.
SDL_Surface* LoadWindowIcon();

// Titles the window "Stackwit" and gives it LoadWindowIcon's picture as its icon. Without one the
// window keeps the desktop's own icon; nothing is logged and nothing else changes.
void SetWindowTitleAndIcon();

// Fills list with the desktop's icon list of the pictures icon.png, icon48.png, icon64.png and
// icon128.png of ./graphics, in that order: for each, its width, its height and its pixels row by
// row as 0xAARRGGBB. A picture that does not load (as LoadIconPicture) or is not of its side is
// left out. Returns the number of entries filled, 0 when no picture is there.
int GatherDesktopIcons(unsigned long (&list)[DesktopIconListCapacity]);

// Gives the open window GatherDesktopIcons' list as its _NET_WM_ICON, which task bars and window
// switchers read at the size they show; the icon of SetWindowTitleAndIcon is only the 32. A new
// video mode can bring a new window, so this follows every SDL_SetVideoMode. It does nothing on a
// display that is not X11 (the dummy driver, the handheld), in a build without X11, or when no
// picture loads.
void SetDesktopWindowIcon();
