// The key-binding setup screen driven by scripted key and pad events.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "input/Input.h"
#include "screens/KeySetupScreen.h"

#include <vector>

namespace {
// The screen has faded in from frame 7 on; a capture started in frame 8 reads from frame 9.
constexpr unsigned CaptureFrame = 8;

struct STap {
    unsigned Frame;
    int Key;
    unsigned Frames;
};

class KeySetupTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        StartGame();
    }
    // Runs the screen until it leaves; returns the number of frames it ran.
    unsigned Run(unsigned limit = 400)
    {
        CurrentScreen = StateKeySetup;
        // Events must be queued before this call, as the screen then runs to its end. Frames count
        // from 0, so a screen left by an event in frame 16 returns 17.
        Script::Start(limit);
        RunScreen(StateKeySetup);
        return Script::Frame();
    }
};
}

TEST_F(KeySetupTest, UpAndDownWrapAndPickTheRowThatIsCaptured)
{
    struct Case {
        const char* Name;
        std::vector<STap> Moves;
        unsigned Capture;
        int Row;
    };
    // The first row is ActionUp and the last is ActionHint, so one Up from the start wraps to
    // ActionHint. Held through frames 0 to 10, Up moves in frames 0 and 10 and ends one row
    // higher, on ActionUndo.
    const Case cases[] = {
        {"no move", {}, CaptureFrame, ActionUp},
        {"up from the first row", {{0, SDLK_UP, 1}}, 12, ActionHint},
        {"down from the last row", {{0, SDLK_UP, 1}, {10, SDLK_DOWN, 1}}, 22, ActionUp},
        {"held up repeats every 10 frames", {{0, SDLK_UP, 11}}, 22, ActionUndo},
        {"down within the repeat delay", {{0, SDLK_DOWN, 1}, {5, SDLK_DOWN, 1}, {10, SDLK_DOWN, 1}}, 22, ActionDown},
    };
    for (const Case& item : cases) {
        // Queued events and bindings both outlive a run, so without these two resets the z bound
        // by one case would show up in the next.
        Script::Clear();
        ButtonBindings->ResetToDefaults();
        for (const STap& tap : item.Moves)
            Script::Tap(tap.Frame, tap.Key, tap.Frames);
        Script::Tap(item.Capture, SDLK_LCTRL);
        Script::Tap(item.Capture + 3, SDLK_z);
        Script::Tap(item.Capture + 8, SDLK_ESCAPE);
        Run();
        EXPECT_EQ(CurrentScreen, StateTitleMenu) << item.Name;
        for (int action = 0; action < ActionCount; action++)
            EXPECT_EQ(ButtonBindings->BoundKey(action) == SDLK_z, action == item.Row)
                << item.Name << ", action " << action;
    }
}

TEST_F(KeySetupTest, DefaultsComeBackOnlyWithBackspaceAndTabTogether)
{
    struct Case {
        const char* Name;
        std::vector<int> Keys;
        int PadButton;
        bool Restored;
    };
    const Case cases[] = {
        {"backspace alone", {SDLK_BACKSPACE}, -1, false},
        {"tab alone", {SDLK_TAB}, -1, false},
        {"backspace and tab", {SDLK_BACKSPACE, SDLK_TAB}, -1, true},
        {"built-in button 8", {}, 8, true},
    };
    for (const Case& item : cases) {
        Script::Clear();
        ButtonBindings->ResetToDefaults();
        for (int key : item.Keys)
            Script::Tap(2, key, 5);
        if (item.PadButton >= 0)
            Script::TapJoy(2, 0, item.PadButton, 5);
        Script::Tap(10, SDLK_ESCAPE);
        // The binding is changed again while the keys are still held: restoring acts in every frame.
        Script::OnFrame([](unsigned frame) {
            // Frame 1 comes before the keys go down in frame 2, and frame 4 falls within their
            // five frames, 2 to 6. Defaults restored only at the moment of the press would leave
            // the Escape binding of frame 4 in place.
            if (frame == 1 || frame == 4)
                ButtonBindings->SetBoundKey(ActionUp, SDLK_ESCAPE);
        });
        Run();
        EXPECT_EQ(ButtonBindings->BoundKey(ActionUp) == SDLK_UP, item.Restored) << item.Name;
        // The label moves with the key: Escape belongs by default to the action labelled SELECT,
        // so ActionUp shows that label while it holds Escape.
        EXPECT_STREQ(ButtonBindings->ButtonLabel(ActionUp), item.Restored ? "UP" : "SELECT") << item.Name;
    }
}

TEST_F(KeySetupTest, CaptureCannotStartDuringTheFadeIn)
{
    // Ctrl is down in frames 1 to 5 and up again before the fade-in is over, so the z of frame 9
    // finds no capture and changes nothing.
    Script::Tap(1, SDLK_LCTRL, 5);
    Script::Tap(9, SDLK_z);
    Script::Tap(12, SDLK_ESCAPE);
    Run();
    EXPECT_EQ(ButtonBindings->BoundKey(ActionUp), SDLK_UP);
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
}

TEST_F(KeySetupTest, CapturedKeyTakesTheLabelOfTheActionThatHadIt)
{
    // With z already on ActionB, the capture takes a key that is in use. The two actions then
    // trade keys together with their labels, so neither is left without a key.
    ButtonBindings->SetBoundKey(ActionB, SDLK_z);
    Script::Tap(CaptureFrame, SDLK_LCTRL);
    Script::Tap(11, SDLK_z);
    Script::Tap(16, SDLK_ESCAPE);
    EXPECT_EQ(Run(), 17u);
    EXPECT_EQ(ButtonBindings->BoundKey(ActionUp), SDLK_z);
    EXPECT_STREQ(ButtonBindings->ButtonLabel(ActionUp), "B");
    EXPECT_EQ(ButtonBindings->BoundKey(ActionB), SDLK_UP);
    EXPECT_STREQ(ButtonBindings->ButtonLabel(ActionB), "UP");
}

TEST_F(KeySetupTest, CapturedPadButtonIsTakenFromItsActionAndLabelsStay)
{
    Script::Tap(CaptureFrame, SDLK_LCTRL);
    Script::TapJoy(11, 1, 0);
    Script::Tap(16, SDLK_ESCAPE);
    Run();
    EXPECT_EQ(ButtonBindings->BoundButton(ActionUp), 0);
    // Unlike a key, a pad button is not traded: ActionA, which has button 0 by default, is left
    // with none and does not receive the old button of ActionUp.
    EXPECT_EQ(ButtonBindings->BoundButton(ActionA), NoButton);
    EXPECT_EQ(ButtonBindings->BoundKey(ActionUp), SDLK_UP);
    EXPECT_STREQ(ButtonBindings->ButtonLabel(ActionUp), "UP");
    EXPECT_STREQ(ButtonBindings->ButtonLabel(ActionA), "A");
}

TEST_F(KeySetupTest, BuiltInButton9CancelsTheCaptureWithoutLeaving)
{
    Script::Tap(CaptureFrame, SDLK_LCTRL);
    Script::TapJoy(11, 0, 9);
    Script::Tap(30, SDLK_ESCAPE);
    // Button 9 outside a capture would leave at once; inside one it only ends the capture.
    EXPECT_EQ(Run(), 31u);
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
    CButtonBindings defaults;
    defaults.DefineDefaults();
    for (int action = 0; action < ActionCount; action++) {
        EXPECT_EQ(ButtonBindings->BoundKey(action), defaults.BoundKey(action)) << action;
        EXPECT_EQ(ButtonBindings->BoundButton(action), defaults.BoundButton(action)) << action;
    }
}

TEST_F(KeySetupTest, BackInputsLeaveForTheTitleMenu)
{
    struct Case {
        const char* Name;
        int Joystick;  // -1 for the Escape key
        int Button;
    };
    const Case cases[] = {
        {"Escape", -1, 0},
        {"built-in button 9", 0, 9},
        {"external pad button of Go back", 1, 7},
    };
    for (const Case& item : cases) {
        Script::Clear();
        if (item.Joystick < 0)
            Script::Tap(2, SDLK_ESCAPE);
        else
            Script::TapJoy(2, item.Joystick, item.Button);
        // An input in frame 2 ends the run after 3 frames, before the fade-in is over, so leaving
        // does not wait for the fade as a capture does.
        EXPECT_EQ(Run(), 3u) << item.Name;
        EXPECT_EQ(CurrentScreen, StateTitleMenu) << item.Name;
    }
}

TEST_F(KeySetupTest, QuitRequestEndsTheScreenAndAnyCapture)
{
    Script::Quit(3);
    EXPECT_EQ(Run(), 4u);
    EXPECT_EQ(CurrentScreen, StateQuit);

    Script::Clear();
    Script::Tap(CaptureFrame, SDLK_LCTRL);
    // The capture opened in frame 8 is still waiting for a key when the quit arrives in frame 11.
    // The one quit has to end both, giving 12 frames, and ActionUp keeps its key.
    Script::Quit(11);
    EXPECT_EQ(Run(), 12u);
    EXPECT_EQ(CurrentScreen, StateQuit);
    EXPECT_EQ(ButtonBindings->BoundKey(ActionUp), SDLK_UP);
}
