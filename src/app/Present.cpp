// Screen layers, the eight-frame fade-in, presenting BackBuffer, and the desktop window it is
// shown in: scaled by a whole factor, full screen or resized.
#include "app/Present.h"

#include "app/DisplayChoice.h"
#include "app/Globals.h"
#include "app/WindowIcon.h"

#include <cstring>

#ifndef STACKWIT_DESKTOP_WINDOW
#define STACKWIT_DESKTOP_WINDOW 0
#endif
// The handheld build shows its picture as the display itself and never scales it.
constexpr bool DesktopWindow = STACKWIT_DESKTOP_WINDOW != 0;

CDisplay Display;

namespace {
// A picture pixel's colour as SDL's own 16-bit to 24-bit copies give it, so that the window
// shows what a 16-bit window on the same desktop showed.
void BuildTable(const SDL_PixelFormat* picture, const SDL_PixelFormat* window, Uint32* table)
{
    for (Uint32 pixel = 0; pixel < 65536; ++pixel) {
        const Uint8 r = static_cast<Uint8>(((pixel & picture->Rmask) >> picture->Rshift) << picture->Rloss);
        const Uint8 g = static_cast<Uint8>(((pixel & picture->Gmask) >> picture->Gshift) << picture->Gloss);
        const Uint8 b = static_cast<Uint8>(((pixel & picture->Bmask) >> picture->Bshift) << picture->Bloss);
        table[pixel] = SDL_MapRGB(const_cast<SDL_PixelFormat*>(window), r, g, b);
    }
}

bool SameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b)
{
    return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask;
}

// The factor of the window when it is not full screen: the player's pick or the desktop's
// default, no wider than the desktop.
int WindowedFactor()
{
    const SDesktop& desktop = Display.Desktop;
    const int widest = FittingFactor(desktop.Width, desktop.Height, ScreenWidth, ScreenHeight);
    const int factor = Display.PickedScale > 0 ? Display.PickedScale
                                               : DefaultFactor(desktop.Width, desktop.Height, ScreenWidth, ScreenHeight);
    return factor < widest ? factor : widest;
}

// Sets the window's mode and lays the picture out in it at the largest factor up to the
// given one that fits; false (the layout unchanged) when SDL refused the mode.
bool SetWindowMode(int width, int height, bool fullScreen, int factor)
{
    if (width < ScreenWidth)
        width = ScreenWidth;
    if (height < ScreenHeight)
        height = ScreenHeight;
    const Uint32 flags = SDL_SWSURFACE | (fullScreen ? SDL_FULLSCREEN : SDL_RESIZABLE);
    SDL_Surface* window = SDL_SetVideoMode(width, height, Display.Desktop.Depth, flags);
    if (!window)
        return false;
    // A new mode can bring a new X window, which has no desktop icon yet.
    SetDesktopWindowIcon();
    Display.Window = window;
    Display.FullScreen = fullScreen;
    const int fitting = FittingFactor(window->w, window->h, ScreenWidth, ScreenHeight);
    Display.Factor = factor < fitting ? factor : fitting;
    Display.Picture.w = static_cast<Uint16>(ScreenWidth * Display.Factor);
    Display.Picture.h = static_cast<Uint16>(ScreenHeight * Display.Factor);
    Display.Picture.x = static_cast<Sint16>((window->w - Display.Picture.w) / 2);
    Display.Picture.y = static_cast<Sint16>((window->h - Display.Picture.h) / 2);
    // Built once per window format: a resize keeps the format and the table.
    if (!SameFormat(Display.TableFormat, *window->format)) {
        BuildTable(VideoSurface->format, window->format, Display.Table);
        Display.TableFormat = *window->format;
        Display.TableFormat.palette = nullptr;
    }
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    Display.WholeWindowDue = true;
    return true;
}

// Full screen at the desktop's own size, else the window at its factor; falls back to the
// window when full screen does not open.
bool OpenWindow(bool fullScreen)
{
    const SDesktop& desktop = Display.Desktop;
    if (fullScreen && SetWindowMode(desktop.Width, desktop.Height, true, LargestScale))
        return true;
    const int factor = WindowedFactor();
    return SetWindowMode(ScreenWidth * factor, ScreenHeight * factor, false, factor);
}

void SaveChoice()
{
    SDisplayChoice choice;
    choice.FullScreen = Display.FullScreen;
    choice.Scale = Display.PickedScale;
    SaveDisplayChoice(choice);
}

void ToggleFullScreen()
{
    if (OpenWindow(!Display.FullScreen)) {
        SaveChoice();
        PresentBackBuffer();
    }
}

// A step of the window's scale; full screen always shows the largest.
void StepScale(int step)
{
    if (Display.FullScreen)
        return;
    const SDesktop& desktop = Display.Desktop;
    const int widest = FittingFactor(desktop.Width, desktop.Height, ScreenWidth, ScreenHeight);
    int factor = Display.Factor + step;
    if (factor < 1 || factor > widest)
        return;
    const int picked = Display.PickedScale;
    Display.PickedScale = factor;
    if (!SetWindowMode(ScreenWidth * factor, ScreenHeight * factor, false, factor)) {
        Display.PickedScale = picked;
        return;
    }
    SaveChoice();
    PresentBackBuffer();
}
}

SDL_Surface* ToPictureFormat(SDL_Surface* surface)
{
    if (!Display.Window)
        return SDL_DisplayFormat(surface);
    // What SDL_DisplayFormat does, with the picture in the display's place.
    const Uint32 flags = SDL_SWSURFACE | (surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK));
    return SDL_ConvertSurface(surface, VideoSurface->format, flags);
}

SDL_Surface* CreateScreenLayer()
{
    const SDL_PixelFormat* format = VideoSurface->format;
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, 16,
        format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (!raw)
        return nullptr;
    SDL_Surface* layer = ToPictureFormat(raw);
    SDL_FreeSurface(raw);
    return layer;
}

void FreeScreenLayer(SDL_Surface*& layer)
{
    if (layer)
        SDL_FreeSurface(layer);
    layer = nullptr;
}

void AdvanceFade(SDL_Surface* layer, int& fadeAlpha)
{
    if (fadeAlpha >= 255)
        return;
    if (fadeAlpha < 131) {
        fadeAlpha += 20;
    } else {
        fadeAlpha = 255;
    }
    SDL_SetAlpha(layer, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(fadeAlpha));
}

void ScalePicture(SDL_Surface* picture, SDL_Surface* window, int x, int y, int factor, const Uint32* table)
{
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0)
        return;
    const int bytes = window->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(picture->w * factor * bytes);
    for (int row = 0; row < picture->h; ++row) {
        const Uint16* source = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels)
            + row * picture->pitch);
        Uint8* first = static_cast<Uint8*>(window->pixels) + (y + row * factor) * window->pitch + x * bytes;
        // Each row is written once and copied into the factor - 1 rows below it.
        if (bytes == 4) {
            Uint32* out = reinterpret_cast<Uint32*>(first);
            for (int column = 0; column < picture->w; ++column) {
                const Uint32 pixel = table[source[column]];
                for (int repeat = 0; repeat < factor; ++repeat)
                    *out++ = pixel;
            }
        } else if (bytes == 2) {
            Uint16* out = reinterpret_cast<Uint16*>(first);
            for (int column = 0; column < picture->w; ++column) {
                const Uint16 pixel = static_cast<Uint16>(table[source[column]]);
                for (int repeat = 0; repeat < factor; ++repeat)
                    *out++ = pixel;
            }
        } else {
            Uint8* out = first;
            for (int column = 0; column < picture->w; ++column) {
                const Uint32 pixel = table[source[column]];
                Uint8 packed[3];
                if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
                    packed[0] = static_cast<Uint8>(pixel);
                    packed[1] = static_cast<Uint8>(pixel >> 8);
                    packed[2] = static_cast<Uint8>(pixel >> 16);
                } else {
                    packed[0] = static_cast<Uint8>(pixel >> 16);
                    packed[1] = static_cast<Uint8>(pixel >> 8);
                    packed[2] = static_cast<Uint8>(pixel);
                }
                for (int repeat = 0; repeat < factor; ++repeat, out += 3)
                    memcpy(out, packed, 3);
            }
        }
        for (int copy = 1; copy < factor; ++copy)
            memcpy(first + copy * window->pitch, first, rowBytes);
    }
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
}

void PresentBackBuffer()
{
    SDL_FillRect(VideoSurface, nullptr, SDL_MapRGB(VideoSurface->format, 0, 0, 0));
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(StartScreenX);
    destination.y = static_cast<Sint16>(StartScreenY);
    destination.w = 0;
    destination.h = 0;
    SDL_BlitSurface(BackBuffer, nullptr, VideoSurface, &destination);
    SDL_Surface* window = Display.Window;
    if (!window) {
        SDL_Flip(VideoSurface);
        return;
    }
    SDL_Rect& picture = Display.Picture;
    ScalePicture(VideoSurface, window, picture.x, picture.y, Display.Factor, Display.Table);
    // Only the picture changes from frame to frame; the black around it is shown once.
    if (Display.WholeWindowDue || (picture.w == window->w && picture.h == window->h)) {
        SDL_Flip(window);
        Display.WholeWindowDue = false;
    } else {
        SDL_UpdateRect(window, picture.x, picture.y, picture.w, picture.h);
    }
}

void PresentFrame(SDL_Surface* layer, int& fadeAlpha)
{
    // The alpha has to be set before the blit, which uses it to blend the layer over what
    // BackBuffer already holds.
    AdvanceFade(layer, fadeAlpha);
    SDL_BlitSurface(layer, nullptr, BackBuffer, nullptr);
    PresentBackBuffer();
}

SDesktop ReadDesktop()
{
    SDesktop desktop = {0, 0, 0};
    if (!DesktopWindow)
        return desktop;
    // Before the first mode set the display tells the desktop's own size and depth.
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        desktop.Width = info->current_w;
        desktop.Height = info->current_h;
        desktop.Depth = info->vfmt ? info->vfmt->BitsPerPixel : 0;
    }
    return desktop;
}

bool OpenDisplay(const SDesktop& desktop)
{
    CloseDisplay();
    Display.Desktop = desktop;
    if (desktop.Width <= 0 || desktop.Height <= 0) {
        VideoSurface = SDL_SetVideoMode(ScreenWidth, ScreenHeight, 16, 0);
        if (VideoSurface)
            SetDesktopWindowIcon();
        return VideoSurface != nullptr;
    }
    // A desktop of fewer colours than the picture gets a 16-bit window: SDL converts into it.
    if (Display.Desktop.Depth < 15)
        Display.Desktop.Depth = 16;
    VideoSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!VideoSurface)
        return false;
    const SDisplayChoice choice = LoadDisplayChoice();
    Display.PickedScale = choice.Scale;
    if (!OpenWindow(choice.FullScreen)) {
        CloseDisplay();
        return false;
    }
    return true;
}

void CloseDisplay()
{
    // The picture is the game's own surface only beside a window; the display is SDL's.
    if (Display.Window && VideoSurface)
        SDL_FreeSurface(VideoSurface);
    if (Display.Window)
        VideoSurface = nullptr;
    Display.Window = nullptr;
    Display.Factor = 1;
    Display.FullScreen = false;
    Display.PickedScale = 0;
    Display.WholeWindowDue = false;
    memset(&Display.TableFormat, 0, sizeof Display.TableFormat);
}

bool HandleDisplayEvent(const SDL_Event& event)
{
    if (!Display.Window)
        return false;
    if (event.type == SDL_VIDEORESIZE) {
        // A maximise or a drag of the frame: the largest factor that fits, centred on black.
        if (!Display.FullScreen && SetWindowMode(event.resize.w, event.resize.h, false, LargestScale))
            PresentBackBuffer();
        return true;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
        return false;
    const SDLKey key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    if (key == SDLK_F11 || (down && key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
        if (down)
            ToggleFullScreen();
        return true;
    }
    if (key == SDLK_F9 || key == SDLK_F10) {
        if (down)
            StepScale(key == SDLK_F9 ? -1 : 1);
        return true;
    }
    return false;
}
