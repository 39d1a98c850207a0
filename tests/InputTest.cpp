// The input state's event handling and repeat gating, the binding table and its file.
#include "Harness.h"

#include "input/Input.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
// SDL's event queue and a default binding table installed as the global one.
class InputTest : public ::testing::Test {
protected:
    // SDL's event queue is usable only once SDL is initialised, so SDL_Init runs before anything
    // is pushed. When it fails, the assertion leaves SetUp and the test body does not run.
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        Bindings.DefineDefaults();
        // The old global pointer is kept before being redirected. The fixture's own table is
        // destroyed with the fixture, so TearDown has to put the pointer back before another test
        // looks through it.
        Previous = ButtonBindings;
        ButtonBindings = &Bindings;
    }
    void TearDown() override
    {
        ButtonBindings = Previous;
        SDL_Quit();
    }
    CButtonBindings Bindings;
    CButtonBindings* Previous = nullptr;
};

// Only queues the event: the flags of a CInput change at its next Poll. The key is a plain int so
// that tests can also send numbers beyond the key table, such as 400.
void PushKey(int key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    SDL_PushEvent(&event);
}

// SDL stores both numbers in eight bits, so 0 to 255 arrive unchanged and 256 would arrive as 0.
// Out-of-range cases must stay below that to test what they claim.
void PushButton(int joystick, int button, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = static_cast<Uint8>(joystick);
    event.jbutton.button = static_cast<Uint8>(button);
    SDL_PushEvent(&event);
}

// The value is narrowed to a signed 16-bit number, so it must lie between -32768 and 32767; the
// stick test uses both ends.
void PushAxis(int joystick, int axis, int value)
{
    SDL_Event event = {};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = static_cast<Uint8>(joystick);
    event.jaxis.axis = static_cast<Uint8>(axis);
    event.jaxis.value = static_cast<Sint16>(value);
    SDL_PushEvent(&event);
}

// Counts over all flags, the quit request included. A total of 0 or 2 therefore also reveals a
// flag set in a wrong place, which checking the expected flags alone would miss.
int HeldCount(const CInput& input)
{
    int count = input.QuitRequested ? 1 : 0;
    for (const auto& joystick : input.JoystickHeld)
        for (bool held : joystick)
            count += held;
    for (bool held : input.KeyHeld)
        count += held;
    return count;
}

// Asks ActionHeld about each valid action, so built-in buttons, bound pad slots and bound keys all
// contribute. Comparing the whole set shows surplus actions as well as absent ones.
std::set<int> HeldActions(const CInput& input)
{
    std::set<int> actions;
    for (int action = 0; action < ActionCount; action++)
        if (input.ActionHeld(action))
            actions.insert(action);
    return actions;
}
}

// One key-down is enough for all 40 frames, since the flag stays set until a key-up is polled.
// Each frame makes one Poll and one Gate call, so with a delay of 13 the action passes at frames
// 0, 13, 26 and 39.
TEST_F(InputTest, HeldLeftActsInTheFirstFrameAndThenEveryRepeatDelay)
{
    CInput input(13);
    PushKey(SDLK_LEFT, true);
    std::vector<int> fired;
    for (int frame = 0; frame < 40; frame++) {
        input.Poll();
        if (input.Gate(input.ActionHeld(ActionLeft)))
            fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 13, 26, 39}));

    // The next repeat would have been due at frame 52, the thirteenth pass of this loop. Running
    // 20 frames goes beyond it, so a repeat that outlived the key would be caught.
    PushKey(SDLK_LEFT, false);
    for (int frame = 0; frame < 20; frame++) {
        input.Poll();
        EXPECT_FALSE(input.Gate(input.ActionHeld(ActionLeft)));
    }
}

TEST_F(InputTest, EachSourceTriggersOnlyItsActions)
{
    struct Case {
        const char* Name;
        void (*Push)();
        std::set<int> Expected;
    };
    // Joystick 0 is the built-in pad and joystick 1 the external one, and the same number means
    // different things on them: button 2 is Left on the first and X on the second. Key 255 is the
    // default of both volume actions, so it triggers two at once. No action listens to joystick 2.
    const Case cases[] = {
        {"built-in button 2", [] { PushButton(0, 2, true); }, {ActionLeft}},
        {"built-in button 11", [] { PushButton(0, 11, true); }, {ActionNextSkin}},
        {"external button 2", [] { PushButton(1, 2, true); }, {ActionX}},
        {"external stick left", [] { PushAxis(1, 0, -20000); }, {ActionLeft}},
        {"built-in stick left", [] { PushAxis(0, 0, -20000); }, {}},
        {"left arrow", [] { PushKey(SDLK_LEFT, true); }, {ActionLeft}},
        {"key 255", [] { PushKey(255, true); }, {ActionVolumeDown, ActionVolumeUp}},
        {"third pad", [] { PushButton(2, 2, true); }, {}},
        {"built-in stick push", [] { PushButton(0, 18, true); }, {ActionUndo}},
        {"external button 10", [] { PushButton(1, 10, true); }, {ActionUndo}},
        {"key U", [] { PushKey(SDLK_u, true); }, {ActionUndo}},
        {"external button 11", [] { PushButton(1, 11, true); }, {ActionHint}},
        {"key H", [] { PushKey(SDLK_h, true); }, {ActionHint}},
    };
    // No case pushes a release, so each needs a new CInput; a shared one would still hold the
    // actions of the cases before it.
    for (const Case& item : cases) {
        CInput input(13);
        item.Push();
        input.Poll();
        EXPECT_EQ(HeldActions(input), item.Expected) << item.Name;
    }
}

TEST_F(InputTest, BindingsOutOfRangeNeverIndexTheFlags)
{
    // With every flag set, a lookup that read any flag would answer true. The false answers below
    // can thus come only from the range checks.
    CInput input(13);
    for (int key = 0; key < KeyCount; key++)
        input.KeyHeld[key] = true;
    for (auto& joystick : input.JoystickHeld)
        for (bool& held : joystick)
            held = true;
    Bindings.Entries[ActionUp].PadButton = 5000;
    Bindings.Entries[ActionUp].Key = -7;
    EXPECT_FALSE(input.BoundButtonHeld(ActionUp));
    EXPECT_FALSE(input.BoundKeyHeld(ActionUp));
    EXPECT_TRUE(input.ActionHeld(ActionUp));  // the built-in button still counts
    EXPECT_FALSE(input.ActionHeld(-1));
    EXPECT_FALSE(input.ActionHeld(ActionCount));
    EXPECT_FALSE(input.FixedHeld(JoystickSlots));
    EXPECT_EQ(CInput::FixedButton(ActionCount), -1);

    // Without a table the bound lookups answer false, yet Left still counts through its built-in
    // button. TearDown replaces the null pointer afterwards.
    ButtonBindings = nullptr;
    EXPECT_FALSE(input.BoundKeyHeld(ActionLeft));
    EXPECT_TRUE(input.ActionHeld(ActionLeft));
}

// The rows run in order on one CInput, so each expects the state left by those before it. Passing
// 3200 in either direction sets that direction only and leaves its opposite alone; a value from
// -3200 to 3200 clears both directions of its own axis. Jumping from -32768 to 32767 therefore
// holds Left and Right together until 3200 arrives, and axis 1 at 0 leaves Left held.
TEST_F(InputTest, StickSetsDirectionsAndOnlyTheDeadZoneClearsThem)
{
    struct Step {
        int Axis;
        int Value;
        bool Down, Right, Up, Left;
    };
    const Step steps[] = {
        {0, -32768, false, false, false, true},
        {0, 32767, false, true, false, true},  // straight across: both held
        {0, 3200, false, false, false, false},
        {0, 3201, false, true, false, false},
        {0, -3200, false, false, false, false},
        {0, -3201, false, false, false, true},
        {1, 3201, true, false, false, true},
        {1, -3201, true, false, true, true},
        {2, 0, true, false, true, true},  // other axes are ignored
        {1, 0, false, false, false, true},
        {0, 0, false, false, false, false},
    };
    CInput input(13);
    int index = 0;
    for (const Step& step : steps) {
        PushAxis(1, step.Axis, step.Value);
        input.Poll();
        const bool* slots = input.JoystickHeld[1];
        EXPECT_EQ(slots[SlotStickDown], step.Down) << "step " << index;
        EXPECT_EQ(slots[SlotStickRight], step.Right) << "step " << index;
        EXPECT_EQ(slots[SlotStickUp], step.Up) << "step " << index;
        EXPECT_EQ(slots[SlotStickLeft], step.Left) << "step " << index;
        // An action that lost its pad slot is bound to NoButton, so the stick must not set this
        // slot.
        EXPECT_FALSE(slots[NoButton]);
        index++;
    }
}

// The tables hold joysticks 0 to 9, slots 0 to 36 and keys 0 to 322. The first batch goes past
// these limits, and one Poll must drop all of it, along with an event type it does not handle.
TEST_F(InputTest, EventsOutsideTheTablesChangeNothing)
{
    CInput input(13);
    PushButton(10, 0, true);
    PushButton(255, 3, true);
    PushButton(0, 37, true);
    PushButton(1, 200, true);
    PushAxis(10, 0, -32768);
    PushKey(400, true);
    SDL_Event other = {};
    other.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&other);
    input.Poll();
    EXPECT_EQ(HeldCount(input), 0);

    // The last valid joystick, slot and key are accepted, and the count of 2 shows that no
    // neighbouring flag was touched.
    PushButton(9, 36, true);
    PushKey(322, true);
    input.Poll();
    EXPECT_TRUE(input.JoystickHeld[9][36]);
    EXPECT_TRUE(input.KeyHeld[322]);
    EXPECT_EQ(HeldCount(input), 2);
}

// The events are queued before the CInput exists. Constructing it must neither apply nor discard
// them: the flags start clear, and the first Poll delivers all three.
TEST_F(InputTest, PendingEventsSurviveMakingAnInputState)
{
    PushKey(SDLK_a, true);
    PushButton(1, 4, true);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    CInput input(13);
    EXPECT_EQ(input.JoystickCount, SDL_NumJoysticks());
    EXPECT_EQ(HeldCount(input), 0);
    input.Poll();
    EXPECT_TRUE(input.KeyHeld[SDLK_a]);
    EXPECT_TRUE(input.JoystickHeld[1][4]);
    EXPECT_TRUE(input.QuitRequested);
}

TEST_F(InputTest, ResetStateClearsFlagsAndKeepsTheCountdown)
{
    CInput input(13);
    PushKey(SDLK_a, true);
    PushButton(1, 4, true);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.Poll();
    EXPECT_TRUE(input.QuitRequested);
    // The first call passes and starts the delay, the second is refused. ResetState then leaves
    // the countdown at 13, so an action held across a reset does not fire again at once.
    EXPECT_TRUE(input.Gate(true));
    EXPECT_FALSE(input.Gate(true));
    input.ResetState();
    EXPECT_EQ(HeldCount(input), 0);
    EXPECT_EQ(input.RepeatCountdown, 13);
    EXPECT_EQ(input.RepeatDelay, 13);
}

TEST(ButtonBindingsTest, BindingAKeyTradesKeysAndLabels)
{
    CButtonBindings bindings;
    bindings.DefineDefaults();
    // Escape belongs to Select, so the two actions swap keys and the button labels travel with
    // them. No key is lost, and each label still names the key beside it.
    bindings.SetBoundKey(ActionUp, SDLK_ESCAPE);
    EXPECT_EQ(bindings.BoundKey(ActionUp), SDLK_ESCAPE);
    EXPECT_STREQ(bindings.ButtonLabel(ActionUp), "SELECT");
    EXPECT_EQ(bindings.BoundKey(ActionSelect), SDLK_UP);
    EXPECT_STREQ(bindings.ButtonLabel(ActionSelect), "UP");

    bindings.SetBoundKey(ActionUp, SDLK_ESCAPE);  // already its key: nothing changes
    EXPECT_STREQ(bindings.ButtonLabel(ActionUp), "SELECT");
    EXPECT_EQ(bindings.BoundKey(ActionSelect), SDLK_UP);

    bindings.SetBoundKey(ActionLeft, SDLK_z);  // nobody had it: only the key changes
    EXPECT_EQ(bindings.BoundKey(ActionLeft), SDLK_z);
    EXPECT_STREQ(bindings.ButtonLabel(ActionLeft), "LEFT");

    // An invalid key or action is ignored as a whole. The two calls with a bad action name Down's
    // own key, which must not be taken from Down for an action that does not exist.
    bindings.SetBoundKey(ActionDown, KeyCount);
    bindings.SetBoundKey(ActionCount, SDLK_DOWN);
    bindings.SetBoundKey(-1, SDLK_DOWN);
    EXPECT_EQ(bindings.BoundKey(ActionDown), SDLK_DOWN);
    EXPECT_STREQ(bindings.ButtonLabel(ActionDown), "DOWN");
}

TEST(ButtonBindingsTest, BindingAPadSlotTakesItAwayUntilReset)
{
    CButtonBindings bindings;
    bindings.DefineDefaults();
    // Unlike keys, pad slots are not traded: B takes slot 0 and A is left with NoButton, while A's
    // label stays. B's former slot 1 goes to nobody.
    bindings.SetBoundButton(ActionB, 0);
    EXPECT_EQ(bindings.BoundButton(ActionB), 0);
    EXPECT_EQ(bindings.BoundButton(ActionA), NoButton);
    EXPECT_STREQ(bindings.ButtonLabel(ActionA), "A");

    bindings.SetBoundKey(ActionUp, SDLK_ESCAPE);
    bindings.ResetToDefaults();
    EXPECT_EQ(bindings.BoundButton(ActionA), 0);
    EXPECT_EQ(bindings.BoundButton(ActionB), 1);
    EXPECT_EQ(bindings.BoundKey(ActionUp), SDLK_UP);
    EXPECT_STREQ(bindings.ButtonLabel(ActionUp), "UP");
    EXPECT_STREQ(bindings.ButtonLabel(ActionSelect), "SELECT");

    bindings.SetBoundButton(ActionB, -1);
    // Slot 1 is B's, so a refused call that first took the slot from its holder would show in the
    // next check.
    bindings.SetBoundButton(ActionCount, 1);
    EXPECT_EQ(bindings.BoundButton(ActionB), 1);
}

TEST(ButtonBindingsTest, TableBoundsAndTextLimits)
{
    CButtonBindings bindings;
    EXPECT_EQ(bindings.Entries[BindingEntries - 1].PadButton, NoButton);
    EXPECT_STREQ(bindings.Label(0), "");
    EXPECT_FALSE(bindings.DefineAction(ActionCount, "x", 0, 0, 0, 0, "x"));
    EXPECT_FALSE(bindings.DefineAction(-1, "x", 0, 0, 0, 0, "x"));
    EXPECT_EQ(bindings.BoundButton(ActionCount), -1);
    EXPECT_EQ(bindings.BoundKey(-1), -1);
    EXPECT_STREQ(bindings.ButtonLabel(ActionCount), "");

    std::string longLabel(3000, 'a');
    // The four numbers are the current pad slot, its default, the current key and its default, as
    // the checks before and after the reset show. The long text is cut to 1023 characters and both
    // button labels to 14.
    ASSERT_TRUE(bindings.DefineAction(3, longLabel.c_str(), 1, 2, 3, 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(std::string(bindings.Label(3)), std::string(1023, 'a'));
    EXPECT_STREQ(bindings.ButtonLabel(3), "ABCDEFGHIJKLMN");
    EXPECT_STREQ(bindings.Entries[3].DefaultButtonLabel, "ABCDEFGHIJKLMN");
    EXPECT_EQ(bindings.BoundButton(3), 1);
    EXPECT_EQ(bindings.BoundKey(3), 3);
    bindings.ResetToDefaults();
    EXPECT_EQ(bindings.BoundButton(3), 2);
    EXPECT_EQ(bindings.BoundKey(3), 4);
}

namespace {
// Line n belongs to action n: pad slot, key and button label, separated by single spaces. The
// volume lines end in a space because their labels are empty. The test of older files searches for
// the lines "10 117 PUSH" and "11 104 Y+B", so they must change together with it.
const char DefaultBindingsFile[] = "34 273 UP\n33 275 RIGHT\n32 274 DOWN\n35 276 LEFT\n0 306 A\n2 32 X\n"
                                   "3 304 Y\n1 308 B\n6 13 START\n7 27 SELECT\n4 9 L\n5 8 R\n8 255 \n9 255 \n10 117 PUSH\n"
                                   "11 104 Y+B\n";

// Compares just the three values a line of the file holds; the long label and the stored defaults
// are left out.
void ExpectSameBindings(const CButtonBindings& a, const CButtonBindings& b)
{
    for (int i = 0; i < ActionCount; i++) {
        EXPECT_EQ(a.BoundButton(i), b.BoundButton(i)) << "entry " << i;
        EXPECT_EQ(a.BoundKey(i), b.BoundKey(i)) << "entry " << i;
        EXPECT_STREQ(a.ButtonLabel(i), b.ButtonLabel(i)) << "entry " << i;
    }
}
}

using BindingsFileTest = GameDirTest;

TEST_F(BindingsFileTest, DefaultsAreWrittenByteForByte)
{
    CButtonBindings bindings;
    bindings.DefineDefaults();
    ASSERT_TRUE(bindings.SaveBindings("./joystick.def"));
    EXPECT_EQ(ReadTextFile("joystick.def"), DefaultBindingsFile);
    EXPECT_FALSE(bindings.SaveBindings("./no-such-dir/joystick.def"));
}

TEST_F(BindingsFileTest, ChangedTableSurvivesARoundTrip)
{
    // The changes leave A and Hint without a pad slot, so NoButton has to survive the file too.
    // The reading table starts from the defaults, so a changed entry that failed to load would
    // differ.
    CButtonBindings written;
    written.DefineDefaults();
    written.SetBoundKey(ActionUp, SDLK_ESCAPE);
    written.SetBoundButton(ActionB, 0);
    written.SetBoundKey(ActionVolumeUp, SDLK_z);
    written.SetBoundKey(ActionUndo, SDLK_BACKSPACE);
    written.SetBoundButton(ActionUndo, 11);
    ASSERT_TRUE(written.SaveBindings("./joystick.def"));

    CButtonBindings read;
    read.DefineDefaults();
    ASSERT_TRUE(read.LoadBindings("./joystick.def"));
    ExpectSameBindings(read, written);
    EXPECT_STREQ(read.ButtonLabel(ActionVolumeDown), "");
    // Defaults come from the game, not the file.
    read.ResetToDefaults();
    CButtonBindings defaults;
    defaults.DefineDefaults();
    ExpectSameBindings(read, defaults);
}

// A file written before Undo existed has 14 lines, one before Hint 15: they load as before, and
// the actions they lack keep their defaults.
TEST_F(BindingsFileTest, FilesFromBeforeUndoAndBeforeHintLoadWithTheNewerActionsAtTheirDefaults)
{
    struct Case {
        const char* Name;
        const char* CutAt;  // the file ends before this line
    };
    const Case cases[] = {{"14 lines", "10 117 PUSH\n"}, {"15 lines", "11 104 Y+B\n"}};
    for (const Case& item : cases) {
        // The text is cut where the newer actions begin, and the first line is changed so that
        // loaded values differ from the defaults. The 15-line case also changes Undo, to tell a
        // line that was read from one that was passed over.
        std::string old = DefaultBindingsFile;
        old.erase(old.find(item.CutAt));
        old.replace(0, std::string("34 273 UP").size(), "31 113 Q");
        if (std::string(item.Name) == "15 lines")
            old.replace(old.find("10 117 PUSH"), std::string("10 117 PUSH").size(), "12 98 BK");
        WriteTextFile("joystick.def", old);

        CButtonBindings bindings;
        bindings.DefineDefaults();
        ASSERT_TRUE(bindings.LoadBindings("./joystick.def")) << item.Name;
        EXPECT_EQ(bindings.BoundButton(ActionUp), 31) << item.Name;
        EXPECT_EQ(bindings.BoundKey(ActionUp), SDLK_q) << item.Name;
        EXPECT_STREQ(bindings.ButtonLabel(ActionUp), "Q") << item.Name;
        const bool hasUndo = std::string(item.Name) == "15 lines";
        EXPECT_EQ(bindings.BoundButton(ActionUndo), hasUndo ? 12 : 10) << item.Name;
        EXPECT_EQ(bindings.BoundKey(ActionUndo), hasUndo ? SDLK_b : SDLK_u) << item.Name;
        EXPECT_STREQ(bindings.ButtonLabel(ActionUndo), hasUndo ? "BK" : "PUSH") << item.Name;
        EXPECT_EQ(bindings.BoundButton(ActionHint), 11) << item.Name;
        EXPECT_EQ(bindings.BoundKey(ActionHint), SDLK_h) << item.Name;
        EXPECT_STREQ(bindings.ButtonLabel(ActionHint), "Y+B") << item.Name;
    }
}

TEST_F(BindingsFileTest, MissingOrShortFileKeepsTheEntriesWithoutALine)
{
    CButtonBindings bindings;
    bindings.DefineDefaults();
    CButtonBindings defaults;
    defaults.DefineDefaults();
    EXPECT_FALSE(bindings.LoadBindings("./joystick.def"));
    ExpectSameBindings(bindings, defaults);

    // The last line has neither a label nor a line end and still counts. Its absent label empties
    // the entry's "RIGHT" instead of keeping it.
    WriteTextFile("joystick.def", "1 100 P\n2 101");
    ASSERT_TRUE(bindings.LoadBindings("./joystick.def"));
    EXPECT_EQ(bindings.BoundButton(0), 1);
    EXPECT_EQ(bindings.BoundKey(0), 100);
    EXPECT_STREQ(bindings.ButtonLabel(0), "P");
    EXPECT_EQ(bindings.BoundButton(1), 2);
    EXPECT_EQ(bindings.BoundKey(1), 101);
    EXPECT_STREQ(bindings.ButtonLabel(1), "");
    for (int i = 2; i < ActionCount; i++) {
        EXPECT_EQ(bindings.BoundButton(i), defaults.BoundButton(i)) << i;
        EXPECT_EQ(bindings.BoundKey(i), defaults.BoundKey(i)) << i;
        EXPECT_STREQ(bindings.ButtonLabel(i), defaults.ButtonLabel(i)) << i;
    }
}

TEST_F(BindingsFileTest, HostileLinesKeepWhatTheyCannotHold)
{
    // One line per entry; out-of-range numbers keep the entry's default (Up: 34 273 "UP" ...).
    struct Case {
        std::string Line;
        int Pad, Key;
        const char* Label;
    };
    const std::string huge(100000, '7');
    // Numbers and label are judged separately: "-1 -5 Q" keeps both default numbers but takes the
    // label. Slot 37 and key 323 are each one past the end, and 36 and 322 just fit. An overlong
    // line must not spill into the next entry. The line with a zero byte gives its length, since
    // the string would otherwise end at that byte.
    const Case cases[] = {
        {"-1 -5 Q", 34, 273, "Q"},
        {"99999999999999999999 1 W", 33, 1, "W"},
        {"37 323 E", 32, 274, "E"},
        {"36 322 ABCDEFGHIJKLMNOPQRST", 36, 322, "ABCDEFGHIJKLMN"},
        {"garbage", 0, 306, "A"},
        {"5", 2, 32, "X"},
        {"9 99x Q", 3, 304, "Y"},
        {"2 " + huge + " B", 2, 308, ""},  // cut before its label
        {"4 5 " + huge, 4, 5, "77777777777777"},
        {std::string("6 7 K\0Z", 7), 6, 7, "K"},
        {"\x01\xff\xfe\x80", 4, 9, "L"},
        {"8 9\r", 8, 9, ""},
        {"9 10  R", 9, 10, ""},
        {"\t10\t11 V\tW", 10, 11, "V"},
        {"11 12 U", 11, 12, "U"},
        {"12 13\t H", 11, 104, "Y+B"},  // a tab after the numbers: the line is no binding
    };
    std::string file;
    for (const Case& item : cases)
        file += item.Line + "\n";
    file += "1 1 EXTRA\n";
    WriteTextFile("joystick.def", file);

    CButtonBindings bindings;
    bindings.DefineDefaults();
    ASSERT_TRUE(bindings.LoadBindings("./joystick.def"));
    // Entry i is checked against row i, so the table needs a row for each action; a new action
    // needs a new row here. The EXTRA line comes after the last entry and must change nothing.
    for (int i = 0; i < ActionCount; i++) {
        EXPECT_EQ(bindings.BoundButton(i), cases[i].Pad) << "line " << i;
        EXPECT_EQ(bindings.BoundKey(i), cases[i].Key) << "line " << i;
        EXPECT_STREQ(bindings.ButtonLabel(i), cases[i].Label) << "line " << i;
    }
}

TEST_F(BindingsFileTest, RandomFilesNeverLeaveTheTablesRanges)
{
    // A fixed seed repeats the same files on every run with the same C library. Even rounds draw
    // from characters that often form numbers and lines, odd rounds from all byte values. The
    // length may be 0, and an empty file still loads successfully.
    srand(1234);
    for (int round = 0; round < 300; round++) {
        std::string file;
        size_t length = static_cast<size_t>(rand() % 600);
        const char alphabet[] = "0123456789 -\n\r\t+xZ";
        for (size_t i = 0; i < length; i++)
            file += round % 2 ? static_cast<char>(rand() % 256) : alphabet[rand() % (sizeof alphabet - 1)];
        WriteTextFile("joystick.def", file);
        CButtonBindings bindings;
        bindings.DefineDefaults();
        ASSERT_TRUE(bindings.LoadBindings("./joystick.def"));
        for (int i = 0; i < ActionCount; i++) {
            ASSERT_GE(bindings.BoundButton(i), 0);
            ASSERT_LT(bindings.BoundButton(i), JoystickSlots);
            ASSERT_GE(bindings.BoundKey(i), 0);
            ASSERT_LT(bindings.BoundKey(i), KeyCount);
            // Strictly less, because the label's buffer also holds the terminating zero.
            ASSERT_LT(strlen(bindings.ButtonLabel(i)), static_cast<size_t>(ButtonLabelSize));
        }
    }
}
