// stackwit-shot [--skin NAME] (--level LEVELFILE | --title) OUT.png: renders a screen of the
// game headless, run from inside a game directory, and saves its first fully faded-in frame.
#include "app/Clock.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "packs/Packs.h"
#include "ui/Skins.h"
#include "world/PartList.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int StatusBadInput = 2;
// The fade reaches full strength in a screen's eighth frame.
constexpr unsigned FadedInFrame = 8;
// Shared with CaptureWhenFadedIn, which is handed only the frame number. The path points into
// argv, which lasts as long as the program.
const char* OutputPath = nullptr;
bool Saved = false;

[[noreturn]] void Fail(const std::string& message)
{
    fprintf(stderr, "stackwit-shot: %s\n", message.c_str());
    SDL_Quit();
    exit(StatusBadInput);
}

// Opens the picture's file for writing without waiting and only when it is a regular file: a
// FIFO in its place would hold the tool until a reader came, and a device must not be written.
FILE* OpenOutput(const char* path)
{
    int descriptor = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || ftruncate(descriptor, 0) != 0) {
        close(descriptor);
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(descriptor, "wb");
    if (!file)
        close(descriptor);
    return file;
}

// Refuses, before the game starts, the file arguments it could only fail on later or wait on:
// a level that is no regular file, a picture whose place holds anything but one.
void CheckFiles(const char* level, const char* output)
{
    struct stat status;
    if (level && stat(level, &status) != 0)
        Fail(std::string("cannot read level file ") + level + ": " + strerror(errno));
    if (level && !S_ISREG(status.st_mode))
        Fail(std::string("level file ") + level + " is not a regular file");
    if (stat(output, &status) == 0 && !S_ISREG(status.st_mode))
        Fail(std::string("cannot write ") + output + ": not a regular file");
    std::string folder = output;
    size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        Fail(std::string("cannot write ") + output + ": " + folder + " is not a folder");
}

// True when the skins directory holds a skin of that name, as the game lists them.
bool SkinListed(const char* name)
{
    for (int i = 0; i < SkinCount; ++i)
        if (strcmp(SkinNames[i], name) == 0)
            return true;
    return false;
}

// Writes the picture as an RGB PNG into an open file, which stays open.
bool WritePng(SDL_Surface* surface, FILE* file)
{
    SDL_PixelFormat rgb = {};
    rgb.BitsPerPixel = 24;
    rgb.BytesPerPixel = 3;
    rgb.Rmask = 0x0000FF;
    rgb.Gmask = 0x00FF00;
    rgb.Bmask = 0xFF0000;
    rgb.Rshift = 0;
    rgb.Gshift = 8;
    rgb.Bshift = 16;
    SDL_Surface* converted = SDL_ConvertSurface(surface, &rgb, SDL_SWSURFACE);
    if (!converted)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(converted->w), static_cast<png_uint_32>(converted->h), 8,
            PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        SDL_LockSurface(converted);
        for (int y = 0; y < converted->h; ++y)
            png_write_row(png, static_cast<png_bytep>(converted->pixels) + y * converted->pitch);
        SDL_UnlockSurface(converted);
        png_write_end(png, nullptr);
        written = true;
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    SDL_FreeSurface(converted);
    return written;
}

bool SavePng(SDL_Surface* surface, const char* path)
{
    FILE* file = OpenOutput(path);
    if (!file)
        return false;
    bool written = WritePng(surface, file);
    return fclose(file) == 0 && written;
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
    Fail("usage: stackwit-shot [--skin NAME] (--level LEVELFILE | --title) OUT.png");
}
}

int main(int argc, char** argv)
{
    const char* skin = nullptr;
    const char* level = nullptr;
    bool title = false;
    for (int i = 1; i < argc; ++i) {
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
    if (!OutputPath || title == (level != nullptr))
        Usage();
    CheckFiles(level, OutputPath);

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
    // A skin the game does not list would show the default pictures under its name.
    if (skin && !SkinListed(skin)) {
        std::string listed;
        for (int i = 0; i < SkinCount; ++i)
            listed += (i == 0 ? "" : ", ") + std::string(SkinNames[i]);
        Fail(std::string("no skin ") + skin + " in ./skins (" + (listed.empty() ? "none there" : listed) + ")");
    }
    if (skin) {
        CopyText(SkinName, sizeof SkinName, skin);
        LoadSkin();
    }
    UseVirtualClock(CaptureWhenFadedIn);
    if (level) {
        if (!WorldParts.Load(level))
            Fail(std::string("cannot read level file ") + level);
        EditorMode = false;
        RunScreen(StatePlay);
    } else {
        RunScreen(StateTitleMenu);
    }
    // No shut-down of the game: the settings and bindings of the game directory stay untouched.
    SDL_Quit();
    if (!Saved) {
        fprintf(stderr, "stackwit-shot: cannot write %s\n", OutputPath);
        return 1;
    }
    return 0;
}
