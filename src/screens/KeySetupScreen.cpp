// The key-binding setup screen: pick an action and press its new key or external pad button.
#include "screens/KeySetupScreen.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "audio/Sound.h"
#include "input/Input.h"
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

bool BackHeld(const CInput& input)
{
    return input.FixedHeld(BackButton) || input.KeyHeld[SDLK_ESCAPE] || input.BoundButtonHeld(ActionSelect);
}

bool UpHeld(const CInput& input)
{
    return input.FixedHeld(UpButton) || input.KeyHeld[SDLK_UP] || input.BoundButtonHeld(ActionUp);
}

bool DownHeld(const CInput& input)
{
    return input.FixedHeld(DownButton) || input.KeyHeld[SDLK_DOWN] || input.BoundButtonHeld(ActionDown);
}

bool CaptureHeld(const CInput& input)
{
    return input.FixedHeld(CaptureButton) || input.KeyHeld[SDLK_LCTRL] || input.BoundButtonHeld(ActionA);
}

// Backspace and Tab are both bound by default, so only the pair together restores.
bool RestoreHeld(const CInput& input)
{
    return input.FixedHeld(RestoreButton) || (input.KeyHeld[SDLK_BACKSPACE] && input.KeyHeld[SDLK_TAB]);
}

void ComposeFrame(SDL_Surface* layer, int selection, SDL_Color selectedColour)
{
    const int s = ScaleFactor;
    if (Images[ImageTitleScreen])
        SDL_BlitSurface(Images[ImageTitleScreen], nullptr, layer, nullptr);
    DrawMenuBox(layer, 45 * s, 50 * s, 295 * s, 173 * s);
    // The box's right border begins at x 294.
    DrawBindingList(layer, DialogFont, 55 * s, 53 * s, 155 * s, 294 * s, 8 * s, selection, TextColor, selectedColour);
}

// Waits for a key or external pad button and binds it to the selected action.
void CaptureBinding(CInput& input, SDL_Surface* layer, int selection)
{
    if (SoundEnabled)
        PlaySound(SoundSelect);
    // The press that started the capture must not become the new binding.
    input.ResetState();
    const SDL_Color captureColour = {MenuBoxBorderColor.R, MenuBoxBorderColor.G, MenuBoxBorderColor.B, 0};
    bool bound = false;
    for (;;) {
        input.Poll();
        ComposeFrame(layer, selection, captureColour);
        SDL_BlitSurface(layer, nullptr, BackBuffer, nullptr);
        PresentBackBuffer();
        for (int key = 0; key < KeyCount; key++) {
            if (input.KeyHeld[key]) {
                ButtonBindings->SetBoundKey(selection, key);
                bound = true;
                break;
            }
        }
        for (int slot = 0; slot < JoystickSlots; slot++) {
            if (input.JoystickHeld[1][slot]) {
                ButtonBindings->SetBoundButton(selection, slot);
                bound = true;
                break;
            }
        }
        if (input.QuitRequested) {
            CurrentScreen = StateQuit;
            break;
        }
        ClockWaitFrame();
        if (BackHeld(input) || bound)
            break;
    }
    input.ResetState();
    input.RepeatCountdown = input.RepeatDelay;
}
}

void KeySetupScreen()
{
    SDL_Surface* screenLayer = CreateScreenLayer();
    if (!screenLayer || !ButtonBindings) {
        if (screenLayer)
            SDL_FreeSurface(screenLayer);
        CurrentScreen = StateTitleMenu;
        return;
    }
    CInput input(KeySetupRepeatDelay);
    int fadeAlpha = 0;
    int selection = 0;
    while (CurrentScreen == StateKeySetup) {
        KeepTitleMusic();
        input.Poll();
        if (input.QuitRequested)
            CurrentScreen = StateQuit;
        if (BackHeld(input))
            CurrentScreen = StateTitleMenu;
        if (input.Gate(UpHeld(input))) {
            selection = selection == 0 ? ActionCount - 1 : selection - 1;
            if (SoundEnabled)
                PlaySound(SoundMenu);
        }
        if (RestoreHeld(input))
            ButtonBindings->ResetToDefaults();
        if (input.Gate(DownHeld(input))) {
            selection = selection == ActionCount - 1 ? 0 : selection + 1;
            if (SoundEnabled)
                PlaySound(SoundMenu);
        }
        ComposeFrame(screenLayer, selection, TextColor);
        PresentFrame(screenLayer, fadeAlpha);
        if (input.RepeatCountdown == 0 && fadeAlpha == 255 && CaptureHeld(input))
            CaptureBinding(input, screenLayer, selection);
        ClockWaitFrame();
    }
    SDL_FreeSurface(screenLayer);
}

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
