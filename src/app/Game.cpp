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
#include "platform/Platform.h"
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

bool OpenFonts()
{
    DialogFont = OpenFontFile("./font.ttf", DialogFontSize);
    LoadingFont = OpenFontFile("./font.ttf", LoadingFontSize);
    MenuFont = OpenFontFile("./font2.ttf", MenuFontSize);
    EntryFont = OpenFontFile("./font1.ttf", EntryFontSize);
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
    // A desktop window is played from a keyboard: prompts name its keys, not the pad's letters.
    if (Display.Window || PlayedOnKeyboard)
        KeyboardPrompts = true;
    if (Display.Window) {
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

    StartFramePacing();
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

// The one frame loop of the game, from the screen first on, held between frames so that the
// platform's loop can drive it. CurrentScreen names the step's answer before the frame wait, so
// that whoever watches the frames sees where the game goes. With Once, it ends when the first
// screen has left.
struct CScreenLoop {
    ScreenState State;
    ScreenState Next;   // the last step's answer
    bool Entered;       // State's screen has been entered and not left
    bool Once;
};
CScreenLoop Loop;

// Enters, steps and leaves screens up to the next frame wait; false when the game has ended.
bool StepToFrameWait()
{
    while (Loop.State != StateQuit) {
        const SScreen& screen = *ScreenTable[Loop.State];
        if (!Loop.Entered) {
            Loop.Next = screen.Enter();
            Loop.Entered = true;
            ScreenLeftUnshown = false;
        }
        if (Loop.Next == Loop.State) {
            Loop.Next = screen.Step();
            CurrentScreen = Loop.Next;
            if (!ScreenLeftUnshown)
                return true;
            continue;
        }
        screen.Leave(Loop.Next);
        CurrentScreen = Loop.Next;
        Loop.State = Loop.Once ? StateQuit : Loop.Next;
        Loop.Entered = false;
    }
    return false;
}

bool RunFrame()
{
    if (!StepToFrameWait())
        return false;
    ClockWaitFrame();
    return true;
}

void StartScreens(ScreenState first, bool once)
{
    Loop.State = first;
    Loop.Next = first;
    Loop.Entered = false;
    Loop.Once = once;
    CurrentScreen = first;
}

void EndGame()
{
    ShutDown();
}
}

void RunScreenLoop()
{
    StartScreens(CurrentScreen, false);
    while (RunFrame()) {
    }
}

void RunScreen(ScreenState screen)
{
    StartScreens(screen, true);
    while (RunFrame()) {
    }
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
        StartScreens(CurrentScreen, false);
        // On the PC this returns after shut-down; in the browser at once, the page's loop
        // running the frames and shut-down after them.
        RunFrames(RunFrame, EndGame);
    }
    return 0;
}
