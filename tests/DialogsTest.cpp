// The message box, the question box and the text entry, driven by scripted input.
#include "Harness.h"

#include "app/Globals.h"
#include "input/Input.h"
#include "ui/Dialogs.h"

#include <string>
#include <vector>

namespace {
// Runs each dialog against input scheduled by frame number, then checks its answer and the frame
// at which it returned. A test schedules its events, starts the script and calls the dialog, which
// blocks until the script makes it close. The frame proves which event closed it. The quit flag
// and CurrentScreen show that a dialog reports a close request to its caller and leaves the screen
// alone. Enter wraps this sequence for the text entry.
constexpr int KeyUp = SDLK_UP, KeyDown = SDLK_DOWN, KeyLeft = SDLK_LEFT, KeyRight = SDLK_RIGHT;
constexpr int KeyOk = SDLK_LCTRL, KeyCancel = SDLK_SPACE;

class DialogsTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        StartGame();
        // A known screen to compare with afterwards: a dialog that changed it would fail the
        // checks.
        CurrentScreen = StateTitleMenu;
    }
};

TEST_F(DialogsTest, MessageIgnoresTheHeldOpeningPressAndClosesOnAFreshOne)
{
    // The key is down from frame 0, released at 5 and pressed again at 10. Closing before frame 10
    // would mean that the held press had counted.
    Script::Key(0, KeyOk, true);
    Script::Key(5, KeyOk, false);
    Script::Key(10, KeyOk, true);
    // The screen that opens the box has already seen the press. Making an input state
    // drops pending events, so the screen's comes first.
    CInput screenInput(13);
    Script::Start(500);
    screenInput.Poll();
    // Without this the test could pass for the wrong reason, with the opening press never seen as
    // held.
    ASSERT_TRUE(screenInput.ActionHeld(ActionA));
    ShowMessage("Hello\nthere");
    EXPECT_EQ(Script::Frame(), 10u);
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
}

TEST_F(DialogsTest, MessageClosesOnQuitWithoutPassingItOn)
{
    // No key is scheduled, so only the close request can end the box.
    Script::Quit(4);
    Script::Start(500);
    bool quit = false;
    ShowMessage("Bye", &quit);
    EXPECT_EQ(Script::Frame(), 4u);
    // The box took the window's close request; the screen carries on.
    EXPECT_TRUE(quit);
    EXPECT_EQ(CurrentScreen, StateTitleMenu);
}

TEST_F(DialogsTest, QuestionAnswers)
{
    // Select wins over cancel when both are down, and a quit does not override a select pressed in
    // the same frame: the answer stays true and the quit is reported beside it.
    struct Case {
        const char* Name;
        void (*Schedule)();
        bool Answer;
        bool Quits;
    } cases[] = {
        {"select key", [] { Script::Key(3, KeyOk, true); }, true, false},
        {"cancel key", [] { Script::Key(3, KeyCancel, true); }, false, false},
        {"built-in select button", [] { Script::JoyButton(3, 0, 12, true); }, true, false},
        {"built-in cancel button", [] { Script::JoyButton(3, 0, 15, true); }, false, false},
        {"both held", [] { Script::Key(3, KeyOk, true); Script::Key(3, KeyCancel, true); }, true, false},
        {"quit", [] { Script::Quit(3); }, false, true},
        {"quit with select held", [] { Script::Key(3, KeyOk, true); Script::Quit(3); }, true, true},
    };
    for (const Case& c : cases) {
        // Screen, script and quit flag start afresh, so one case cannot affect the next.
        CurrentScreen = StateTitleMenu;
        Script::Clear();
        c.Schedule();
        Script::Start(500);
        bool quit = false;
        EXPECT_EQ(AskQuestion("Sure?", &quit), c.Answer) << c.Name;
        EXPECT_EQ(Script::Frame(), 3u) << c.Name;
        EXPECT_EQ(quit, c.Quits) << c.Name;
        EXPECT_EQ(CurrentScreen, StateTitleMenu) << "the screen answers the quit, not the box";
    }
}

TEST_F(DialogsTest, ReturnAndSpaceConfirmWhereTheyHaveNoOtherJob)
{
    // Return and Space confirm only while they are not bound to cancel. By default Space is the
    // cancel key, so it answers no to a question but still closes a message. Answer is not read
    // for the message cases.
    struct Case {
        const char* Name;
        bool Question;
        int Key;
        bool SpaceIsCancel;  // false: Return is rebound to cancel, Space to Restart
        bool Answer;
    } cases[] = {
        {"message, Return", false, SDLK_RETURN, true, true},
        {"message, Space", false, SDLK_SPACE, true, true},
        {"question, Return confirms", true, SDLK_RETURN, true, true},
        {"question, Space is its cancel key", true, SDLK_SPACE, true, false},
        {"question, Return rebound to cancel", true, SDLK_RETURN, false, false},
        {"question, Space once cancel has moved", true, SDLK_SPACE, false, true},
    };
    for (const Case& c : cases) {
        // The bindings outlive a case, so each one starts from the defaults before rebinding.
        ButtonBindings->ResetToDefaults();
        if (!c.SpaceIsCancel)
            ButtonBindings->SetBoundKey(ActionX, SDLK_RETURN);
        Script::Clear();
        Script::Key(3, c.Key, true);
        Script::Start(500);
        if (c.Question) {
            EXPECT_EQ(AskQuestion("Sure?"), c.Answer) << c.Name;
        } else {
            ShowMessage("Hello");
        }
        EXPECT_EQ(Script::Frame(), 3u) << c.Name << ": the box closed at the press";
    }
    // Later tests rely on the default keys too.
    ButtonBindings->ResetToDefaults();
}

// Taps the keys one by one, far enough apart for the repeat delay, then the closing key.
std::string Enter(const std::vector<int>& keys, int closingKey, const char* initial = "")
{
    // Two keys are tapped at frames 1 and 16 and the closing key at 31, so the entry is expected
    // to return at frame 32.
    Script::Clear();
    unsigned frame = 1;
    for (int key : keys) {
        Script::Tap(frame, key);
        frame += 15;
    }
    Script::Tap(frame, closingKey);
    Script::Start(frame + 200);
    // The filler shows that the entry writes its result even when that is empty; otherwise "junk"
    // would come back.
    char result[EntryTextSize] = "junk";
    EnterText(initial, "Name?", result);
    EXPECT_EQ(Script::Frame(), frame + 1);
    return result;
}

std::vector<int> Repeat(int key, int times)
{
    // Parentheses matter: braces would make a list of the two numbers instead of a repeated key.
    // The count must not be negative, as the cast would turn it into a huge one.
    return std::vector<int>(static_cast<size_t>(times), key);
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(DialogsTest, TextEntryComposesAndTrims)
{
    // Up runs from a to z, then space, then the digits, so 26 ups from a reach the space and 27
    // reach 0. Each new position starts at a, not at the character before it: "b b" is one up,
    // right, 26 ups, right, one up. In the case of 25 rights the position stops at the twentieth
    // character, which the final up turns into b.
    struct Case {
        const char* Name;
        std::vector<int> Keys;
        std::string Expected;
    } cases[] = {
        {"untouched", {}, "a"},
        {"26 ups give a space", Join({{KeyUp, KeyRight}, Repeat(KeyUp, 26), {KeyRight, KeyUp}}), "b b"},
        {"27 ups give 0", Repeat(KeyUp, 27), "0"},
        {"down wraps to 9", {KeyDown}, "9"},
        {"left returns to the character there", {KeyRight, KeyUp, KeyLeft, KeyUp}, "bb"},
        {"left at 0 does nothing", {KeyLeft, KeyUp}, "b"},
        {"twenty characters at most", Join({Repeat(KeyRight, 25), {KeyUp}}), "aaaaaaaaaaaaaaaaaaab"},
        {"spaces at both ends go", Join({Repeat(KeyUp, 26), {KeyRight, KeyRight}, Repeat(KeyUp, 26)}), "a"},
        {"only spaces give nothing", Repeat(KeyUp, 26), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enter(c.Keys, KeyOk), c.Expected) << c.Name;
}

TEST_F(DialogsTest, TextEntryCancelReturnsTheInitialText)
{
    // The edits are dropped, not returned in part.
    EXPECT_EQ(Enter({KeyUp, KeyRight}, KeyCancel), "");
    // The initial text is cut to twenty characters even when it is handed back by cancel.
    EXPECT_EQ(Enter({KeyUp}, KeyCancel, "level pack name that is long"), "level pack name that");
    // Held together, Cancel wins.
    Script::Clear();
    // The opposite of the question box, where select wins.
    Script::Key(2, KeyOk, true);
    Script::Key(2, KeyCancel, true);
    Script::Start(300);
    char result[EntryTextSize];
    EnterText("", "Name?", result);
    EXPECT_STREQ(result, "");
}

TEST_F(DialogsTest, TextEntryGivenTextIsEditedFromItsEnd)
{
    // Editing starts on the last character: up turns c into d, right opens a new a, and up makes
    // it b.
    EXPECT_EQ(Enter({KeyUp, KeyRight, KeyUp}, KeyOk, "abc"), "abdb");
}

TEST_F(DialogsTest, TextEntryKeepsWaitingAfterQuit)
{
    Script::Clear();
    // Unlike the other two boxes, the entry only notes the request and goes on. The taps at 20 and
    // 40 come well after it, so the result "b" proves that keys still counted.
    Script::Quit(1);
    Script::Tap(20, KeyUp);
    Script::Tap(40, KeyOk);
    Script::Start(1000);
    char result[EntryTextSize];
    bool quit = false;
    EnterText("", "Name?", result, &quit);
    EXPECT_STREQ(result, "b");
    EXPECT_TRUE(quit);
}
}
