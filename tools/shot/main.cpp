// stackwit-shot [--skin NAME] (--level LEVELFILE | --title) OUT.png: renders a screen of the
// game headless, run from inside a game directory, and saves its first fully faded-in frame.
#include "app/Clock.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "packs/Packs.h"
#include "screens/Screens.h"
#include "ui/Skins.h"
#include "world/PartList.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// The fade reaches full strength in a screen's eighth frame.
constexpr unsigned FadedInFrame = 8;
// Shared with CaptureWhenFadedIn, which is handed only the frame number. The path points into
// argv, which lasts as long as the program.
const char* OutputPath = nullptr;
bool Saved = false;

// Converts the surface to 24-bit RGB and writes it row by row. The result is true only when the
// conversion, the encoding and the closing of the file all succeed; whatever was opened or created
// is released on the way out.
bool SavePng(SDL_Surface* surface, const char* path)
{
    SDL_PixelFormat rgb = {};
    rgb.BitsPerPixel = 24;
    rgb.BytesPerPixel = 3;
    // With red in the lowest byte, a little-endian machine stores each pixel as R, G, B, the order
    // in which libpng takes a row.
    rgb.Rmask = 0x0000FF;
    rgb.Gmask = 0x00FF00;
    rgb.Bmask = 0xFF0000;
    rgb.Rshift = 0;
    rgb.Gshift = 8;
    rgb.Bshift = 16;
    SDL_Surface* converted = SDL_ConvertSurface(surface, &rgb, SDL_SWSURFACE);
    if (!converted)
        return false;
    FILE* file = fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // With no error handler given, libpng reports an error by jumping back here with a nonzero
    // value, which skips the block and goes on to the clean-up. written is set after the last
    // libpng call, so such a jump finds it still false.
    if (file && png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(converted->w), static_cast<png_uint_32>(converted->h), 8,
            PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        SDL_LockSurface(converted);
        // Steps by pitch, not by width times 3, because rows may be padded: 5 pixels need 15 bytes
        // but can take up 16.
        for (int y = 0; y < converted->h; ++y)
            png_write_row(png, static_cast<png_bytep>(converted->pixels) + y * converted->pitch);
        SDL_UnlockSurface(converted);
        png_write_end(png, nullptr);
        written = true;
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose stands first so that the file is closed even after a failed write. It also flushes
    // the last bytes, so its own failure counts.
    if (file)
        written = fclose(file) == 0 && written;
    SDL_FreeSurface(converted);
    return written;
}

void CaptureWhenFadedIn(unsigned frame)
{
    // Testing for equality saves one frame only, even if more frames run before the quit event is
    // handled.
    if (frame != FadedInFrame)
        return;
    Saved = SavePng(BackBuffer, OutputPath);
    // The event is queued, and the screen has to act on it and return before main can go on to
    // check Saved.
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

[[noreturn]] void Usage()
{
    fprintf(stderr, "usage: stackwit-shot [--skin NAME] (--level LEVELFILE | --title) OUT.png\n");
    exit(2);
}
}

int main(int argc, char** argv)
{
    const char* skin = nullptr;
    const char* level = nullptr;
    bool title = false;
    for (int i = 1; i < argc; ++i) {
        // An option without its value, as in a final "--skin", matches no branch and ends in
        // Usage, and so does a second output path.
        if (strcmp(argv[i], "--skin") == 0 && i + 1 < argc)
            skin = argv[++i];
        else if (strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            level = argv[++i];
        else if (strcmp(argv[i], "--title") == 0)
            title = true;
        else if (!OutputPath && argv[i][0] != '-')
            OutputPath = argv[i];
        else
            Usage();
    }
    // True when both --title and --level are given or when neither is: exactly one must choose the
    // screen.
    if (!OutputPath || title == (level != nullptr))
        Usage();

    // Set before StartUp, since SDL reads these when it initializes; the 1 replaces values already
    // in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The start-up lines go to standard error, so that standard output stays quiet.
    fflush(stdout);
    FILE* out = freopen("/dev/null", "w", stdout);
    bool started = StartUp();
    if (out)
        fclose(out);
    if (!started) {
        fprintf(stderr, "stackwit-shot: the game could not start here (run it inside a game directory)\n");
        return 1;
    }
    // Done after StartUp, so that the skin named on the command line is the last one set and
    // loaded.
    if (skin) {
        CopyText(SkinName, sizeof SkinName, skin);
        LoadSkin();
    }
    // Has to be in place before the screen is entered, as the screen's frames run inside the call
    // to PlayScreen or TitleMenuScreen.
    UseVirtualClock(CaptureWhenFadedIn);
    if (level) {
        if (!WorldParts.Load(level)) {
            fprintf(stderr, "stackwit-shot: cannot read level file %s\n", level);
            return 1;
        }
        EditorMode = false;
        CurrentScreen = StatePlay;
        PlayScreen();
    } else {
        CurrentScreen = StateTitleMenu;
        TitleMenuScreen();
    }
    // No shut-down of the game: the settings and bindings of the game directory stay untouched.
    SDL_Quit();
    // Also catches a screen that ended before its eighth frame, when no save was tried.
    if (!Saved) {
        fprintf(stderr, "stackwit-shot: cannot write %s\n", OutputPath);
        return 1;
    }
    return 0;
}
