// The browser's side of the platform calls: key symbols of the browser's SDL mapped into the
// game's key numbers, pictures and sounds decoded from bytes read here, fonts from glyph files,
// the title music rendered to Ogg Vorbis, and frames run from the page's own loop.
#include "platform/Platform.h"

#include "app/Globals.h"
#include "app/Settings.h"
#include "base/Files.h"
#include "input/Input.h"

#include <emscripten.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

TTF_Font* MakeGlyphFont(const unsigned char* data, size_t size);

const char TitleMusicFile[] = "title.ogg";
const bool PlayedOnKeyboard = true;

namespace {
// The browser's SDL numbers a key without a character as its scan code plus this.
constexpr int ScanCodeKeys = 1 << 10;
constexpr size_t StreamLimit = 16 * 1024 * 1024;

struct SKeyPair {
    int Symbol;
    int Key;
    const char* Name;  // the PC's name of the key
};

const SKeyPair SpecialKeys[] = {
    {ScanCodeKeys | 82, KeyUp, "up"}, {ScanCodeKeys | 81, KeyDown, "down"}, {ScanCodeKeys | 79, KeyRight, "right"},
    {ScanCodeKeys | 80, KeyLeft, "left"}, {ScanCodeKeys | 73, KeyInsert, "insert"}, {ScanCodeKeys | 74, KeyHome, "home"},
    {ScanCodeKeys | 77, KeyEnd, "end"}, {ScanCodeKeys | 75, KeyPageUp, "page up"},
    {ScanCodeKeys | 78, KeyPageDown, "page down"}, {ScanCodeKeys | 83, KeyNumLock, "numlock"},
    {ScanCodeKeys | 57, KeyCapsLock, "caps lock"}, {ScanCodeKeys | 229, KeyRightShift, "right shift"},
    {ScanCodeKeys | 225, KeyLeftShift, "left shift"}, {ScanCodeKeys | 228, KeyRightCtrl, "right ctrl"},
    {ScanCodeKeys | 224, KeyLeftCtrl, "left ctrl"}, {ScanCodeKeys | 230, KeyRightAlt, "right alt"},
    {ScanCodeKeys | 226, KeyLeftAlt, "left alt"}, {ScanCodeKeys | 227, KeyLeftSuper, "left super"},
    {ScanCodeKeys | 231, KeyRightSuper, "right super"}, {316, KeyPrint, "print screen"},
    {ScanCodeKeys | 101, KeyMenu, "menu"}, {ScanCodeKeys | 98, KeyPad0, "[0]"}, {ScanCodeKeys | 99, KeyPadPeriod, "[.]"},
    {ScanCodeKeys | 84, KeyPadDivide, "[/]"}, {ScanCodeKeys | 85, KeyPadMultiply, "[*]"},
    {ScanCodeKeys | 86, KeyPadMinus, "[-]"}, {ScanCodeKeys | 87, KeyPadPlus, "[+]"},
    {ScanCodeKeys | 88, KeyPadEnter, "enter"},
};

const char* const PlainNames[] = {"backspace", "tab", "return", "escape", "space", "delete"};
const int PlainKeys[] = {KeyBackspace, KeyTab, KeyReturn, KeyEscape, KeySpace, KeyDelete};

// Reads what is left of a stream, at most StreamLimit bytes, and closes it; null when nothing was read.
unsigned char* ReadStream(FILE* stream, size_t& size)
{
    size = 0;
    size_t capacity = 0;
    unsigned char* data = nullptr;
    for (;;) {
        if (size == capacity) {
            if (capacity >= StreamLimit)
                break;
            capacity = capacity ? capacity * 2 : 65536;
            unsigned char* grown = static_cast<unsigned char*>(realloc(data, capacity));
            if (!grown)
                break;
            data = grown;
        }
        const size_t got = fread(data + size, 1, capacity - size, stream);
        if (got == 0)
            break;
        size += got;
    }
    fclose(stream);
    if (size == 0) {
        free(data);
        return nullptr;
    }
    return data;
}

// The browser's file system starts with a mask of 0777, which would leave every file the game
// writes unreadable to the game itself; the PC's usual mask is set before anything is written.
const mode_t StartMask = umask(022);

bool (*Frame)() = nullptr;
void (*FramesDone)() = nullptr;
double FrameDue = 0;
ScreenState ShownScreen = StateQuit;

// A page is closed or reloaded without the game's shut-down, which keeps the settings and the
// key bindings on the PC: here they are kept whenever the game goes from one screen to another.
// Unchanged files reach the lasting storage as no change at all.
void KeepSettingsOnScreenChange()
{
    if (CurrentScreen == ShownScreen)
        return;
    if (ShownScreen != StateQuit && CurrentScreen != StateQuit) {
        SaveSettings();
        if (ButtonBindings)
            ButtonBindings->SaveBindings("./joystick.def");
    }
    ShownScreen = CurrentScreen;
}

// Called by the page once per display refresh: runs one game frame when its time has come, so
// that the game keeps its forty frames a second on any display.
void RunDueFrame()
{
    const double now = emscripten_get_now();
    if (now < FrameDue)
        return;
    FrameDue += FrameMilliseconds;
    if (now - FrameDue > 4 * FrameMilliseconds)
        FrameDue = now + FrameMilliseconds;
    const double started = emscripten_get_now();
    const bool more = Frame();
    // The page reads the game's own time per frame from here.
    EM_ASM({
        Module.frameMilliseconds = (Module.frameMilliseconds || 0) + $0;
        Module.framesRun = (Module.framesRun || 0) + 1;
    }, emscripten_get_now() - started);
    if (more) {
        KeepSettingsOnScreenChange();
        return;
    }
    emscripten_cancel_main_loop();
    if (FramesDone)
        FramesDone();
    EM_ASM({
        if (Module.onGameEnded)
            Module.onGameEnded();
    });
}
}

int GameKeyOf(int symbol)
{
    if (symbol >= 0 && symbol < KeyPad0)
        return symbol;
    for (const SKeyPair& pair : SpecialKeys)
        if (pair.Symbol == symbol)
            return pair.Key;
    if (symbol >= (ScanCodeKeys | 89) && symbol <= (ScanCodeKeys | 97))
        return KeyPad0 + 1 + symbol - (ScanCodeKeys | 89);
    if (symbol >= (ScanCodeKeys | 58) && symbol <= (ScanCodeKeys | 69))
        return KeyF1 + symbol - (ScanCodeKeys | 58);
    if (symbol >= (ScanCodeKeys | 104) && symbol <= (ScanCodeKeys | 106))
        return KeyF1 + 12 + symbol - (ScanCodeKeys | 104);
    return -1;
}

const char* SystemKeyName(int key)
{
    static char names[KeyLimit][16];
    if (key <= 0 || key >= KeyLimit)
        return "";
    char* name = names[key];
    if (name[0])
        return name;
    for (size_t i = 0; i < sizeof PlainKeys / sizeof PlainKeys[0]; ++i)
        if (PlainKeys[i] == key)
            CopyText(name, sizeof names[0], PlainNames[i]);
    for (const SKeyPair& pair : SpecialKeys)
        if (pair.Key == key)
            CopyText(name, sizeof names[0], pair.Name);
    if (!name[0] && key >= KeyF1 && key < KeyF1 + 15)
        snprintf(name, sizeof names[0], "f%d", key - KeyF1 + 1);
    else if (!name[0] && key > KeyPad0 && key <= KeyPad0 + 9)
        snprintf(name, sizeof names[0], "[%d]", key - KeyPad0);
    else if (!name[0] && key > 32 && key < 127)
        snprintf(name, sizeof names[0], "%c", key);
    if (!name[0])
        CopyText(name, sizeof names[0], "unknown key");
    return name;
}

SDL_Surface* DecodePngStream(FILE* stream)
{
    size_t size = 0;
    unsigned char* data = ReadStream(stream, size);
    if (!data)
        return nullptr;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    free(data);
    if (!pixels)
        return nullptr;
    // Like the PC's decoder: a picture without alpha has none.
    const bool alpha = channels == 4 || channels == 2;
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FF, 0x0000FF00,
        0x00FF0000, alpha ? 0xFF000000 : 0);
    if (surface) {
        for (int y = 0; y < height; ++y)
            memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, pixels + y * width * 4,
                static_cast<size_t>(width) * 4);
        if (alpha)
            SDL_SetAlpha(surface, SDL_SRCALPHA, 255);
    }
    stbi_image_free(pixels);
    return surface;
}

Mix_Chunk* DecodeEffectStream(FILE* stream)
{
    size_t size = 0;
    unsigned char* data = ReadStream(stream, size);
    if (!data)
        return nullptr;
    // The browser's mixer copies the bytes to decode them on its own time.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    free(data);
    return chunk;
}

TTF_Font* OpenFontFile(const char* path, int size)
{
    // ./font.ttf at 9 points is ./glyphs/font-9.glyphs.
    const char* name = strrchr(path, '/');
    name = name ? name + 1 : path;
    char stem[256];
    CopyText(stem, sizeof stem, name);
    if (char* dot = strrchr(stem, '.'))
        *dot = '\0';
    char glyphs[512];
    snprintf(glyphs, sizeof glyphs, "./glyphs/%s-%d.glyphs", stem, size);
    FILE* file = OpenRegularFile(glyphs, "rb");
    if (!file)
        return nullptr;
    size_t bytes = 0;
    unsigned char* data = ReadStream(file, bytes);
    if (!data)
        return nullptr;
    TTF_Font* font = MakeGlyphFont(data, bytes);
    free(data);
    return font;
}

void RunFrames(bool (*frame)(), void (*done)())
{
    Frame = frame;
    FramesDone = done;
    FrameDue = emscripten_get_now();
    emscripten_set_main_loop(RunDueFrame, 0, 0);
}

void StartFramePacing() {}

void WaitForFrame() {}

// The fixed pauses of the game are short (a solved level's quarter second); the browser's SDL
// refuses to wait on the page's thread, so the pause is waited out here.
extern "C" void SDL_Delay(Uint32 milliseconds)
{
    const double end = emscripten_get_now() + milliseconds;
    while (emscripten_get_now() < end) {
    }
}
