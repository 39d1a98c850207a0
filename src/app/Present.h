// Per-screen layers, the one way every screen shows its frame, and the desktop window the
// frame is shown in.
#pragma once

#include <SDL/SDL.h>

// A ScreenWidth x ScreenHeight layer in the picture's format, or null.
SDL_Surface* CreateScreenLayer();
// Frees a screen's layer, if it has one, and forgets it.
void FreeScreenLayer(SDL_Surface*& layer);
// A copy of the surface in the picture's format (what SDL_DisplayFormat gives for the
// handheld's display), or null.
SDL_Surface* ToPictureFormat(SDL_Surface* surface);

// Raises fadeAlpha by one fade step (20, 40 ... 140, then 255) and sets the layer's alpha.
void AdvanceFade(SDL_Surface* layer, int& fadeAlpha);

// Shows BackBuffer: fill the picture black, blit BackBuffer at the start position, and show
// the picture (flipped as it is, or scaled into the desktop window).
void PresentBackBuffer();

// Fades the layer into BackBuffer and shows it. The screen loop then waits on the frame clock.
void PresentFrame(SDL_Surface* layer, int& fadeAlpha);

// The desktop as the display described it before the first mode set; 0 x 0 when it told no
// size (the dummy driver) and in the handheld build.
struct SDesktop {
    int Width, Height;
    int Depth;  // bits per pixel of the desktop's own surfaces
};
SDesktop ReadDesktop();

// The game's display. VideoSurface is always the game's picture, ScreenWidth x ScreenHeight in
// 16 bits: on the handheld (and wherever the desktop's size is unknown) it is the display
// itself, as SDL_SetVideoMode gives it; on a desktop it is a surface of the game's own that
// every present copies, scaled by a whole factor, into a window of the desktop's depth.
struct CDisplay {
    SDL_Surface* Window;   // the desktop window; null when the picture is the display itself
    SDesktop Desktop;
    int Factor;            // the picture's pixels are Factor x Factor window pixels
    SDL_Rect Picture;      // where the scaled picture lies in the window, centred on black
    bool FullScreen;
    int PickedScale;       // the factor the player stepped to; 0 lets the desktop's size decide
    bool WholeWindowDue;   // the black around the picture has not been shown yet
    SDL_PixelFormat TableFormat;  // the window format the table was built for
    Uint32 Table[65536];   // a picture pixel as a window pixel
};
extern CDisplay Display;

// Opens the display for that desktop and sets VideoSurface; false when no mode opened.
bool OpenDisplay(const SDesktop& desktop);
// Releases what OpenDisplay made (SDL itself releases its display at SDL_Quit).
void CloseDisplay();
// The desktop window's own keys and events: F11 or Alt+Enter toggles full screen, F9 and F10
// step the window's scale down and up, a resize shows the largest factor that fits. True
// when the event was the window's and the game must not see it; always false on the handheld.
bool HandleDisplayEvent(const SDL_Event& event);
// Copies the 16-bit picture into the window at (x, y), each pixel as a factor x factor block
// through the table.
void ScalePicture(SDL_Surface* picture, SDL_Surface* window, int x, int y, int factor, const Uint32* table);
