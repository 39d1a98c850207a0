// The intro: the skin's three pictures, each fading in over the last, then the title menu.
#include "screens/Screens.h"

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "input/Input.h"
#include "ui/Menus.h"
#include "ui/Skins.h"

namespace {
constexpr int IntroRepeatDelay = 10;
constexpr Uint32 PictureMilliseconds = 3500;
constexpr int PictureCount = 3;
const ImageSlot Pictures[PictureCount] = {ImageIntro1, ImageIntro2, ImageIntro3};
}

void IntroScreen()
{
    CInput input(IntroRepeatDelay);
    SDL_Surface* layer = CreateScreenLayer();
    int picture = 1;
    int fadeAlpha = 0;
    Uint32 pictureStart = ClockTicks();

    while (CurrentScreen == StateIntro) {
        input.Poll();
        if (ActionButtonHeld(input))
            CurrentScreen = StateTitleMenu;
        if (input.QuitRequested)
            CurrentScreen = StateQuit;

        MoveScreenPosition(input);
        if (input.Gate(input.ActionHeld(ActionNextSkin)))
            ChangeSkinBackward();

        if (layer) {
            SDL_Surface* image = Images[Pictures[picture - 1]];
            if (image)
                SDL_BlitSurface(image, nullptr, layer, nullptr);
            PresentFrame(layer, fadeAlpha);
        }

        Uint32 now = ClockTicks();
        if (now > pictureStart + PictureMilliseconds) {
            ++picture;
            if (picture > PictureCount) {
                picture = PictureCount;
                CurrentScreen = StateTitleMenu;
            }
            fadeAlpha = 0;
            pictureStart = now;
        }
        ClockWaitFrame();
    }

    if (layer)
        SDL_FreeSurface(layer);
}
