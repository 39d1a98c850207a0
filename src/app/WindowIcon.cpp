// The window's title and icons.
#include "app/WindowIcon.h"

#include "base/Files.h"
#include "platform/Platform.h"
#include "ui/Skins.h"


#include <cstdio>
#include <cstring>

// The desktop's icon list is an X11 window property; SDL hands out its display and windows.
#if defined(STACKWIT_X11_ICON) && defined(SDL_VIDEO_DRIVER_X11)
#define STACKWIT_HAS_X11_ICON 1
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {
constexpr char WindowTitle[] = "Stackwit";
constexpr char IconPath[] = "./graphics/icon.png";
constexpr const char* DesktopIconPaths[DesktopIconCount] = {
    IconPath, "./graphics/icon48.png", "./graphics/icon64.png", "./graphics/icon128.png"};
// Window managers show icons of 16 to 64 pixels; a far larger picture is refused before its
// pixels are decoded.
constexpr unsigned long IconMaxSide = 256;
static_assert(DesktopIconSides[DesktopIconCount - 1] <= static_cast<int>(IconMaxSide), "the largest icon loads");

Uint32 PixelAt(const SDL_Surface* surface, int x, int y)
{
    const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch
        + x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 1:
        return *pixel;
    case 2:
        return *reinterpret_cast<const Uint16*>(pixel);
    case 3:
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
            return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    default:
        return *reinterpret_cast<const Uint32*>(pixel);
    }
}

// Appends a square picture of the given side to the list at entry; false when it is not there or
// not of that side, and then nothing is written.
bool AppendIcon(const char* path, int side, unsigned long* entry)
{
    SDL_Surface* picture = LoadIconPicture(path);
    if (!picture)
        return false;
    if (picture->w != side || picture->h != side || SDL_LockSurface(picture) != 0) {
        SDL_FreeSurface(picture);
        return false;
    }
    *entry++ = side;
    *entry++ = side;
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            const Uint32 value = PixelAt(picture, x, y);
            Uint8 red, green, blue, alpha;
            SDL_GetRGBA(value, picture->format, &red, &green, &blue, &alpha);
            if (IsKeyedPixel(picture, value))
                alpha = 0;
            *entry++ = static_cast<unsigned long>(alpha) << 24 | red << 16 | green << 8 | blue;
        }
    }
    SDL_UnlockSurface(picture);
    SDL_FreeSurface(picture);
    return true;
}
}

SDL_Surface* LoadIconPicture(const char* path)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return nullptr;
    unsigned long width = 0, height = 0;
    if (!ReadPngSize(file, width, height) || width == 0 || height == 0 || width > IconMaxSide
        || height > IconMaxSide) {
        fclose(file);
        return nullptr;
    }
    rewind(file);
    return DecodePngStream(file);
}

SDL_Surface* LoadWindowIcon()
{
    return LoadIconPicture(IconPath);
}

void SetWindowTitleAndIcon()
{
    SDL_WM_SetCaption(WindowTitle, WindowTitle);
    // The display takes a copy of the picture, its transparent pixels becoming the icon's mask.
    if (SDL_Surface* icon = LoadWindowIcon()) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
}

int GatherDesktopIcons(unsigned long (&list)[DesktopIconListCapacity])
{
    int filled = 0;
    for (int i = 0; i < DesktopIconCount; i++) {
        if (AppendIcon(DesktopIconPaths[i], DesktopIconSides[i], list + filled))
            filled += 2 + DesktopIconSides[i] * DesktopIconSides[i];
    }
    return filled;
}

void SetDesktopWindowIcon()
{
#ifdef STACKWIT_HAS_X11_ICON
    // Asked first, so that the dummy driver of the tests and tools reads no file.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11)
        return;
    // Kept outside the stack: at its longest the list holds 190 KiB.
    static unsigned long list[DesktopIconListCapacity];
    const int filled = GatherDesktopIcons(list);
    if (filled == 0)
        return;
    // SDL's event handling talks to the same display from its own calls; the lock keeps them apart.
    info.info.x11.lock_func();
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    // The window that carries the title and WM_HINTS is the one the window manager reads.
    XChangeProperty(display, info.info.x11.wmwindow, property, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(list), filled);
    XFlush(display);
    info.info.x11.unlock_func();
#endif
}
