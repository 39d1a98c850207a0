// Start-up in its fixed order, the screen loop and shut-down in reverse.
#include "app/Game.h"

#include "app/Clock.h"
#include "base/Files.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "app/Settings.h"
#include "app/WindowIcon.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Remembered.h"
#include "screens/Screens.h"
#include "ui/Skins.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
bool AudioOpened = false;

void Log(const char* line)
{
    printf("%s\n", line);
    fflush(stdout);
}

void CloseFonts()
{
    TTF_Font** fonts[] = {&DialogFont, &MenuFont, &EntryFont, &LoadingFont};
    for (TTF_Font** font : fonts) {
        if (*font)
            TTF_CloseFont(*font);
        *font = nullptr;
    }
}

void FreeSurfaces()
{
    if (BackBuffer)
        SDL_FreeSurface(BackBuffer);
    BackBuffer = nullptr;
    // The display surface belongs to SDL and is released by SDL_Quit; a desktop window's
    // picture is the game's own.
    CloseDisplay();
    VideoSurface = nullptr;
}

void CloseAudio()
{
    if (AudioOpened)
        Mix_CloseAudio();
    AudioOpened = false;
}

// Point sizes of the four fonts. The menu and entry faces (DejaVu Sans Bold and DejaVu Sans
// Mono) run wide and tall: at 11 pt the six title menu lines fit the menu box, and at 14 pt
// the twenty characters of the text entry fit the dialog box. The dialog face is DejaVu Sans
// Condensed: at 9 pt the longest dialog line fits the dialog box, which plain DejaVu Sans overruns.
constexpr int DialogFontSize = 9 * ScaleFactor;
constexpr int LoadingFontSize = 16 * ScaleFactor;
constexpr int MenuFontSize = 11 * ScaleFactor;
constexpr int EntryFontSize = 14 * ScaleFactor;

// A font from a regular file only: the font library opens by name, and a FIFO or a device in
// a font's place would hold start-up in its open or its reads for ever.
TTF_Font* OpenFont(const char* path, int size)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return nullptr;
    SDL_RWops* source = SDL_RWFromFP(file, 1);
    if (!source) {
        fclose(file);
        return nullptr;
    }
    return TTF_OpenFontRW(source, 1, size);
}

bool OpenFonts()
{
    DialogFont = OpenFont("./font.ttf", DialogFontSize);
    LoadingFont = OpenFont("./font.ttf", LoadingFontSize);
    MenuFont = OpenFont("./font2.ttf", MenuFontSize);
    EntryFont = OpenFont("./font1.ttf", EntryFontSize);
    return DialogFont && LoadingFont && MenuFont && EntryFont;
}
}

bool StartUp()
{
    srand(static_cast<unsigned>(time(nullptr)));
    CatchTermination();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) < 0) {
        Log("Couldn't initialise SDL!");
        return false;
    }
    Log("SDL Succesfully initialized");

    // The window is named and given its icon before it opens, which is when the display reads both.
    SetWindowTitleAndIcon();
    // The desktop's size is read before the first mode set, which changes what SDL tells of it.
    if (!OpenDisplay(ReadDesktop())) {
        printf("Failed to Set Videomode %dx%dx16\n", ScreenWidth, ScreenHeight);
        fflush(stdout);
        SDL_Quit();
        return false;
    }
    SetDesktopWindowIcon();
    // A desktop window is played from a keyboard: prompts name its keys, not the pad's letters.
    if (Display.Window) {
        KeyboardPrompts = true;
        printf("Succesfully Set %dx%dx%d, the picture %d times over\n", Display.Window->w, Display.Window->h,
            Display.Window->format->BitsPerPixel, Display.Factor);
    } else {
        printf("Succesfully Set %dx%dx16\n", ScreenWidth, ScreenHeight);
    }
    fflush(stdout);

    BackBuffer = CreateScreenLayer();
    if (!BackBuffer) {
        Log("Failed To Create Buffer");
        FreeSurfaces();
        SDL_Quit();
        return false;
    }

    SDL_FillRect(VideoSurface, nullptr, SDL_MapRGB(VideoSurface->format, 0, 0, 0));
    SDL_ShowCursor(SDL_DISABLE);

    SoundEnabled = true;
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) < 0) {
        Log("Failed to initialise sound!");
        Log(SDL_GetError());
        SoundEnabled = false;
    } else {
        AudioOpened = true;
        Log("Audio Succesfully initialised!");
    }

    if (TTF_Init() < 0) {
        Log("Failed to initialize TTF");
        CloseAudio();
        FreeSurfaces();
        SDL_Quit();
        return false;
    }
    Log("Succesfully initialized TTF");

    if (!OpenFonts()) {
        Log("Failed to Load fonts");
        CloseFonts();
        TTF_Quit();
        CloseAudio();
        FreeSurfaces();
        SDL_Quit();
        return false;
    }
    Log("Succesfully Loaded fonts");

    ButtonBindings = new CButtonBindings();
    ButtonBindings->DefineDefaults();
    ButtonBindings->LoadBindings("./joystick.def");

    SDL_initFramerate(&FrameRateManager);
    SDL_setFramerate(&FrameRateManager, FramesPerSecond);
    TTF_SetFontStyle(DialogFont, TTF_STYLE_NORMAL);

    ScanLevelPacks();
    SelectLastPack();
    LoadMusic();
    ScanSkins();
    LoadSounds();
    CountLevels();
    LoadSettings();
    LoadSkin();
    return true;
}

bool ScreenLeftUnshown = false;

namespace {
// In ScreenState order; the end of the game has no screen.
const SScreen* const ScreenTable[] = {&TitleMenuScreen, &CreditsScreen, &IntroScreen, nullptr, &PlayScreen,
    &StageSelectScreen, &LevelEditorScreen, &PackManagerScreen, &KeySetupScreen};
static_assert(sizeof ScreenTable / sizeof ScreenTable[0] == StateCount, "one entry per screen state");

// The one frame loop of the game, from the screen first on. CurrentScreen names the step's
// answer before the frame wait, so that whoever watches the frames sees where the game goes.
// With once, it returns when the first screen has left.
void RunScreens(ScreenState first, bool once)
{
    ScreenState state = first;
    CurrentScreen = state;
    while (state != StateQuit) {
        const SScreen& screen = *ScreenTable[state];
        ScreenState next = screen.Enter();
        ScreenLeftUnshown = false;
        while (next == state) {
            next = screen.Step();
            CurrentScreen = next;
            if (!ScreenLeftUnshown)
                ClockWaitFrame();
        }
        screen.Leave(next);
        CurrentScreen = next;
        state = once ? StateQuit : next;
    }
}
}

void RunScreenLoop()
{
    RunScreens(CurrentScreen, false);
}

void RunScreen(ScreenState screen)
{
    RunScreens(screen, true);
}

void ShutDown()
{
    SaveSettings();
    FreeSkinImages();
    FreeSounds();
    FreeMusic();
    CloseFonts();
    if (ButtonBindings) {
        ButtonBindings->SaveBindings("./joystick.def");
        delete ButtonBindings;
        ButtonBindings = nullptr;
    }
    TTF_Quit();
    CloseAudio();
    FreeSurfaces();
    SDL_Quit();
}

int RunGame()
{
    if (StartUp()) {
        RunScreenLoop();
        ShutDown();
    }
    return 0;
}
