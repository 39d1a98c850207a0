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

struct SIntro {
    CInput Input;
    SDL_Surface* Layer;
    int Picture;          // 1..PictureCount
    int FadeAlpha;
    Uint32 PictureStart;  // ms when the picture began
};
SIntro Intro;

ScreenState EnterIntro()
{
    Intro.Input = CInput(IntroRepeatDelay);
    Intro.Layer = CreateScreenLayer();
    Intro.Picture = 1;
    Intro.FadeAlpha = 0;
    // Read after the layer is made, so that setup time does not shorten the first picture.
    Intro.PictureStart = ClockTicks();
    return StateIntro;
}

ScreenState StepIntro()
{
    ScreenState next = StateIntro;
    CInput& input = Intro.Input;
    input.Poll();
    if (ActionButtonHeld(input))
        next = StateTitleMenu;
    if (input.QuitRequested)
        next = StateQuit;

    MoveScreenPosition(input);
    if (input.Gate(input.ActionHeld(ActionNextSkin)))
        ChangeSkinBackward();

    if (Intro.Layer) {
        // Picture counts from 1, the table from 0: picture 3 reads Pictures[2]. A missing image
        // leaves the layer as it was, so the previous picture stays for that turn.
        SDL_Surface* image = Images[Pictures[Intro.Picture - 1]];
        if (image)
            SDL_BlitSurface(image, nullptr, Intro.Layer, nullptr);
        PresentFrame(Intro.Layer, Intro.FadeAlpha);
    }

    Uint32 now = ClockTicks();
    // The wait runs even without a layer. A picture begun at 1000 ms still stands at 4500 and
    // gives way on the first step after that.
    if (now > Intro.PictureStart + PictureMilliseconds) {
        ++Intro.Picture;
        if (Intro.Picture > PictureCount) {
            // Held at the last picture so the table index stays in range if another step runs.
            Intro.Picture = PictureCount;
            next = StateTitleMenu;
        }
        Intro.FadeAlpha = 0;
        // Counted from this step rather than from the exact deadline, so a late step does not cut
        // the next picture short.
        Intro.PictureStart = now;
    }
    return next;
}

void LeaveIntro(ScreenState)
{
    FreeScreenLayer(Intro.Layer);
}
}

const SScreen IntroScreen = {EnterIntro, StepIntro, LeaveIntro};
