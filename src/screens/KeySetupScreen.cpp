// The key-binding setup screen: pick an action and press its new key or external pad button.
#include "screens/KeySetupScreen.h"

#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "platform/Platform.h"
#include "screens/Screens.h"
#include "ui/Skins.h"
#include "ui/Text.h"

#include <cstdio>

namespace {
constexpr int KeySetupRepeatDelay = 10;

// The screen's own navigation uses fixed buttons and keys that rebinding cannot take away.
constexpr int BackButton = 9;
constexpr int UpButton = 0;
constexpr int DownButton = 4;
constexpr int CaptureButton = 12;
constexpr int RestoreButton = 8;

// The capture of a new binding, a modal state of the screen.
enum CaptureState {
    CaptureNone,
    CaptureWaiting,  // waiting for a key or external pad button
    CaptureEnding    // a key was bound or Back held: the next frame clears the input
};

struct SKeySetup {
    SDL_Surface* Layer;
    CInput Input;
    int FadeAlpha;
    int Selection;  // the action whose row is highlighted
    ScreenState Next;
    CaptureState Capture;
};
SKeySetup Keys;

bool BackHeld(const CInput& input)
{
    return input.FixedHeld(BackButton) || input.KeyHeld[KeyEscape] || input.BoundButtonHeld(ActionSelect);
}

bool UpHeld(const CInput& input)
{
    return input.FixedHeld(UpButton) || input.KeyHeld[KeyUp] || input.BoundButtonHeld(ActionUp);
}

bool DownHeld(const CInput& input)
{
    return input.FixedHeld(DownButton) || input.KeyHeld[KeyDown] || input.BoundButtonHeld(ActionDown);
}

bool CaptureHeld(const CInput& input)
{
    return input.FixedHeld(CaptureButton) || input.KeyHeld[KeyLeftCtrl] || input.BoundButtonHeld(ActionA);
}

// Backspace and Tab are both bound by default, so only the pair together restores.
bool RestoreHeld(const CInput& input)
{
    return input.FixedHeld(RestoreButton) || (input.KeyHeld[KeyBackspace] && input.KeyHeld[KeyTab]);
}

void ComposeFrame(SDL_Surface* layer, int selection, SDL_Color selectedColour)
{
    const int s = ScaleFactor;
    if (Images[ImageTitleScreen])
        SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
    // Sixteen rows of eight pixels, with the margins of old above and below them.
    DrawMenuBox(layer, 45 * s, 44 * s, 295 * s, 183 * s);
    // The box's right border begins at x 294.
    DrawBindingList(layer, DialogFont, 55 * s, 47 * s, 155 * s, 294 * s, 8 * s, selection, TextColor, selectedColour);
}

void EndCapture(CInput& input)
{
    input.ResetState();
    input.RepeatCountdown = input.RepeatDelay;
    Keys.Capture = CaptureNone;
}

// One frame of the capture: the first key or external pad button held is bound to the selected action.
ScreenState StepCapture()
{
    CInput& input = Keys.Input;
    // The frame after the binding only clears the input, so that the new key does not act at once.
    if (Keys.Capture == CaptureEnding) {
        EndCapture(input);
        return Keys.Next;
    }
    const SDL_Color captureColour = {MenuBoxBorderColor.R, MenuBoxBorderColor.G, MenuBoxBorderColor.B, 0};
    input.Poll();
    ComposeFrame(Keys.Layer, Keys.Selection, captureColour);
    SDL_BlitSurface(Keys.Layer, nullptr, BackBuffer, nullptr);
    PresentBackBuffer();
    bool bound = false;
    for (int key = 0; key < KeyCount; key++) {
        if (input.KeyHeld[key]) {
            ButtonBindings->SetBoundKey(Keys.Selection, key);
            bound = true;
            break;
        }
    }
    for (int slot = 0; slot < JoystickSlots; slot++) {
        if (input.JoystickHeld[1][slot]) {
            ButtonBindings->SetBoundButton(Keys.Selection, slot);
            bound = true;
            break;
        }
    }
    if (input.QuitRequested) {
        Keys.Next = StateQuit;
        EndCapture(input);
        return Keys.Next;
    }
    if (BackHeld(input) || bound)
        Keys.Capture = CaptureEnding;
    return StateKeySetup;
}

void StartCapture(CInput& input)
{
    if (SoundEnabled)
        PlaySound(SoundSelect);
    // The press that started the capture must not become the new binding.
    input.ResetState();
    Keys.Capture = CaptureWaiting;
}

ScreenState EnterKeySetup()
{
    Keys.Layer = CreateScreenLayer();
    if (!Keys.Layer || !ButtonBindings)
        return StateTitleMenu;
    Keys.Input = CInput(KeySetupRepeatDelay);
    Keys.FadeAlpha = 0;
    Keys.Selection = 0;
    Keys.Next = StateKeySetup;
    Keys.Capture = CaptureNone;
    return StateKeySetup;
}

ScreenState StepKeySetup()
{
    if (Keys.Capture != CaptureNone)
        return StepCapture();
    CInput& input = Keys.Input;
    KeepTitleMusic();
    input.Poll();
    if (input.QuitRequested)
        Keys.Next = StateQuit;
    if (BackHeld(input))
        Keys.Next = StateTitleMenu;
    if (input.Gate(UpHeld(input))) {
        Keys.Selection = Keys.Selection == 0 ? ActionCount - 1 : Keys.Selection - 1;
        if (SoundEnabled)
            PlaySound(SoundMenu);
    }
    if (RestoreHeld(input))
        ButtonBindings->ResetToDefaults();
    if (input.Gate(DownHeld(input))) {
        Keys.Selection = Keys.Selection == ActionCount - 1 ? 0 : Keys.Selection + 1;
        if (SoundEnabled)
            PlaySound(SoundMenu);
    }
    ComposeFrame(Keys.Layer, Keys.Selection, TextColor);
    PresentFrame(Keys.Layer, Keys.FadeAlpha);
    // The capture's first frame follows in this one.
    if (input.RepeatCountdown == 0 && Keys.FadeAlpha == 255 && CaptureHeld(input)) {
        StartCapture(input);
        return StepCapture();
    }
    return Keys.Next;
}

void LeaveKeySetup(ScreenState)
{
    FreeScreenLayer(Keys.Layer);
}
}

const SScreen KeySetupScreen = {EnterKeySetup, StepKeySetup, LeaveKeySetup};

void DrawBindingList(SDL_Surface* surface, TTF_Font* font, int x, int y, int valueOffset, int end, int rowStep,
    int selectedRow, SDL_Color colour, SDL_Color selectedColour)
{
    if (!ButtonBindings)
        return;
    char label[ButtonLabelSize + 3];
    char value[32];
    char line[40];
    for (int i = 0; i < ActionCount; i++) {
        const int rowY = y + i * rowStep;
        DrawText(surface, font, ButtonBindings->Label(i), x, rowY, 0, colour);
        FitText(label, sizeof label, font, ButtonBindings->ButtonLabel(i), end - (x + valueOffset), "Button: ",
            i == selectedRow ? " <<" : "");
        snprintf(value, sizeof value, "Button: %s", label);
        if (i == selectedRow) {
            snprintf(line, sizeof line, "%s <<", value);
            DrawText(surface, font, line, x + valueOffset, rowY, 0, selectedColour);
        } else {
            DrawText(surface, font, value, x + valueOffset, rowY, 0, colour);
        }
    }
}
