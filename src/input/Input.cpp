// The input state that screens poll each frame and the table of action bindings with its file.
#include "input/Input.h"

#include "base/Files.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "platform/Platform.h"

#include <SDL/SDL.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CButtonBindings* ButtonBindings = nullptr;
volatile sig_atomic_t TerminationRequested = 0;

#if STACKWIT_SCALE_FACTOR >= 2
bool KeyboardPrompts = true;
#else
bool KeyboardPrompts = false;
#endif

const char* ButtonLabelOf(int action)
{
    if (!ButtonBindings)
        return "";
    if (KeyboardPrompts && action >= 0 && action < ActionCount)
        return KeyName(ButtonBindings->BoundKey(action));
    return ButtonBindings->ButtonLabel(action);
}

const char* KeyName(int key)
{
    struct SKeyName {
        int Key;
        const char* Name;
    };
    // The keys the defaults use, by the names printed on them; others by SDL's own name.
    static const SKeyName Names[] = {
        {KeyLeftCtrl, "Ctrl"}, {KeyRightCtrl, "Right Ctrl"}, {KeyLeftAlt, "Alt"}, {KeyRightAlt, "Right Alt"},
        {KeyLeftShift, "Shift"}, {KeyRightShift, "Right Shift"}, {KeySpace, "Space"}, {KeyReturn, "Return"},
        {KeyEscape, "Esc"}, {KeyTab, "Tab"}, {KeyBackspace, "Backspace"}, {KeyUp, "Up"},
        {KeyDown, "Down"}, {KeyLeft, "Left"}, {KeyRight, "Right"}, {KeyF1, "F1"},
    };
    for (const SKeyName& name : Names)
        if (name.Key == key)
            return name.Name;
    if (key <= 0 || key >= KeyCount)
        return "";
    // SDL's names are lower case ("p", "f2"); a prompt shows them as printed on the key.
    static char Capitalised[KeyCount][ButtonLabelSize];
    char* name = Capitalised[key];
    if (name[0] == '\0') {
        CopyText(name, ButtonLabelSize, SystemKeyName(key));
        name[0] = static_cast<char>(toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

namespace {
// The built-in pad's button for each action, in action order.
// Undo takes the stick's push (18), the one button play leaves free. Hint has no button of its
// own on the built-in pad: it is Jump pressed while New Level (look around) is held (HintChordHeld).
constexpr int FixedButtons[] = {0, 6, 4, 2, 12, 15, 14, 13, 8, 9, 11, 10, 17, 16, 18, -1};
static_assert(sizeof FixedButtons / sizeof FixedButtons[0] == ActionCount, "one fixed button per action");

// A signal arrives between any two instructions: the handler only sets the flag that the next
// poll turns into a quit request.
void HandleTermination(int)
{
    TerminationRequested = 1;
}

bool ValidAction(int action)
{
    return action >= 0 && action < ActionCount;
}

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < JoystickSlots;
}

bool ValidKey(int key)
{
    return key >= 0 && key < KeyCount;
}

void HandleAxis(bool* slots, int axis, int value)
{
    int positive = axis == 0 ? SlotStickRight : SlotStickDown;
    int negative = axis == 0 ? SlotStickLeft : SlotStickUp;
    // Beyond a threshold only that direction is set; leaving the other one alone means a
    // stick swung straight across holds both until it passes through the dead zone.
    if (value > StickDeadZone) {
        slots[positive] = true;
    } else if (value < -StickDeadZone) {
        slots[negative] = true;
    } else {
        slots[positive] = false;
        slots[negative] = false;
    }
}
}

void CatchTermination()
{
    struct sigaction action = {};
    action.sa_handler = HandleTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

CInput::CInput()
{
    ResetState();
    JoystickCount = 0;
    RepeatDelay = 0;
    RepeatCountdown = 0;
}

CInput::CInput(int repeatDelay)
{
    ResetState();
    JoystickCount = SDL_NumJoysticks();
    for (int i = 0; i < JoystickCount; i++)
        SDL_JoystickOpen(i);
    // Switching reporting on also throws away every pending event, a quit request among
    // them, so it is only done while reporting is still off.
    if (SDL_JoystickEventState(SDL_QUERY) != SDL_ENABLE)
        SDL_JoystickEventState(SDL_ENABLE);
    RepeatDelay = repeatDelay;
    RepeatCountdown = 0;
}

void CInput::Poll()
{
    if (RepeatCountdown > 0)
        RepeatCountdown--;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The desktop window's keys and resizes are the present step's, not the game's.
        if (HandleDisplayEvent(event))
            continue;
        switch (event.type) {
        case SDL_QUIT:
            QuitRequested = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = GameKeyOf(event.key.keysym.sym);
            if (ValidKey(key))
                KeyHeld[key] = event.type == SDL_KEYDOWN;
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (event.jbutton.which < MaxJoysticks && event.jbutton.button < JoystickSlots)
                JoystickHeld[event.jbutton.which][event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
            break;
        case SDL_JOYAXISMOTION:
            if (event.jaxis.which < MaxJoysticks && event.jaxis.axis < 2)
                HandleAxis(JoystickHeld[event.jaxis.which], event.jaxis.axis, event.jaxis.value);
            break;
        default:
            break;
        }
    }
    if (TerminationRequested)
        QuitRequested = true;
}

void CInput::ResetState()
{
    memset(JoystickHeld, 0, sizeof JoystickHeld);
    memset(KeyHeld, 0, sizeof KeyHeld);
    QuitRequested = false;
}

int CInput::FixedButton(int action)
{
    return ValidAction(action) ? FixedButtons[action] : -1;
}

bool CInput::ActionHeld(int action) const
{
    return FixedHeld(FixedButton(action)) || BoundButtonHeld(action) || BoundKeyHeld(action);
}

bool CInput::BoundButtonHeld(int action) const
{
    if (!ButtonBindings)
        return false;
    int slot = ButtonBindings->BoundButton(action);
    return ValidSlot(slot) && JoystickHeld[1][slot];
}

bool CInput::BoundKeyHeld(int action) const
{
    if (!ButtonBindings)
        return false;
    int key = ButtonBindings->BoundKey(action);
    return ValidKey(key) && KeyHeld[key];
}

bool CInput::FixedHeld(int button) const
{
    return ValidSlot(button) && JoystickHeld[0][button];
}

bool CInput::Gate(bool held)
{
    if (RepeatCountdown != 0 || !held)
        return false;
    RepeatCountdown = RepeatDelay;
    return true;
}

bool CInput::ConfirmHeld(int otherJob) const
{
    if (ActionHeld(ActionA))
        return true;
    const int jobKey = ButtonBindings && otherJob >= 0 ? ButtonBindings->BoundKey(otherJob) : -1;
    return (KeyHeld[KeyReturn] && jobKey != KeyReturn) || (KeyHeld[KeySpace] && jobKey != KeySpace);
}

namespace {
struct SActionDefault {
    const char* Label;
    int PadButton;
    int Key;
    const char* ButtonLabel;
};

const SActionDefault ActionDefaults[] = {
    {"Up", SlotStickUp, 273, "UP"},
    {"Right", SlotStickRight, 275, "RIGHT"},
    {"Down", SlotStickDown, 274, "DOWN"},
    {"Left", SlotStickLeft, 276, "LEFT"},
    {"Select / Place part", 0, 306, "A"},
    {"Pickup / Drop / Center level", 2, 32, "X"},
    {"New Level / Erase all parts", 3, 304, "Y"},
    {"Jump / Hide position", 1, 308, "B"},
    {"Restart / Test level", 6, 13, "START"},
    {"Go back / Quit", 7, 27, "SELECT"},
    {"Next Skin", 4, 9, "L"},
    {"Next Music", 5, 8, "R"},
    {"Volume down", 8, 255, ""},
    {"Volume up", 9, 255, ""},
    {"Undo", 10, 117, "PUSH"},
    {"Hint", 11, 104, "Y+B"},
};
static_assert(sizeof ActionDefaults / sizeof ActionDefaults[0] == ActionCount, "one default per action");

// Longer lines are cut; the rest of such a line is skipped.
constexpr int BindingLineSize = 128;
// Bytes of the file read at most: a file that never ends is read as if it ended there.
constexpr long BindingFileLimit = 1024 * 1024;

// Reads one line without its line feed into line, cut to fit. False at the end of the file.
// Reading byte by byte keeps NUL bytes in hostile files from hiding where a line ends; budget
// counts down the bytes the file may still give, and the file ends where it runs out.
bool ReadLine(FILE* file, char* line, int size, long& budget)
{
    int length = 0;
    int c = budget-- > 0 ? getc(file) : EOF;
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        if (length < size - 1)
            line[length++] = static_cast<char>(c);
        c = budget-- > 0 ? getc(file) : EOF;
    }
    line[length] = '\0';
    return true;
}

// Reads a decimal integer at text; false when there is none. A number too large for the
// table becomes -1, which neither a pad slot nor a key accepts.
bool ParseNumber(const char* text, const char** end, int* value)
{
    char* stop = nullptr;
    errno = 0;
    long number = strtol(text, &stop, 10);
    if (stop == text)
        return false;
    *end = stop;
    *value = errno == ERANGE || number < -1 || number >= KeyCount ? -1 : static_cast<int>(number);
    return true;
}

bool LineEnds(char c)
{
    return c == '\0' || c == '\r';
}

// Applies one line "pad key label" to the entry. A malformed line changes nothing; a pad
// button or key outside what the game can hold keeps the entry's old value.
void ApplyBindingLine(SBinding& entry, const char* line)
{
    const char* cursor = line;
    int padButton = 0;
    int key = 0;
    if (!ParseNumber(cursor, &cursor, &padButton) || !ParseNumber(cursor, &cursor, &key))
        return;
    if (!LineEnds(*cursor) && *cursor != ' ')
        return;
    char label[ButtonLabelSize];
    int length = 0;
    if (*cursor == ' ') {
        cursor++;
        while (!LineEnds(*cursor) && !isspace(static_cast<unsigned char>(*cursor))) {
            if (length < ButtonLabelSize - 1)
                label[length++] = *cursor;
            cursor++;
        }
    }
    label[length] = '\0';
    if (ValidSlot(padButton))
        entry.PadButton = padButton;
    if (ValidKey(key))
        entry.Key = key;
    CopyText(entry.ButtonLabel, sizeof entry.ButtonLabel, label);
}
}

CButtonBindings::CButtonBindings()
{
    for (SBinding& entry : Entries) {
        entry.Label[0] = '\0';
        entry.DefaultPadButton = NoButton;
        entry.PadButton = NoButton;
        entry.DefaultKey = 0;
        entry.Key = 0;
        entry.ButtonLabel[0] = '\0';
        entry.DefaultButtonLabel[0] = '\0';
    }
}

bool CButtonBindings::DefineAction(int index, const char* label, int padButton, int defaultPadButton, int key,
    int defaultKey, const char* buttonLabel)
{
    if (!ValidAction(index))
        return false;
    SBinding& entry = Entries[index];
    CopyText(entry.Label, sizeof entry.Label, label);
    entry.PadButton = padButton;
    entry.DefaultPadButton = defaultPadButton;
    entry.Key = key;
    entry.DefaultKey = defaultKey;
    CopyText(entry.ButtonLabel, sizeof entry.ButtonLabel, buttonLabel);
    CopyText(entry.DefaultButtonLabel, sizeof entry.DefaultButtonLabel, buttonLabel);
    return true;
}

int CButtonBindings::BoundButton(int index) const
{
    return ValidAction(index) ? Entries[index].PadButton : -1;
}

int CButtonBindings::BoundKey(int index) const
{
    return ValidAction(index) ? Entries[index].Key : -1;
}

const char* CButtonBindings::ButtonLabel(int index) const
{
    return ValidAction(index) ? Entries[index].ButtonLabel : "";
}

const char* CButtonBindings::Label(int index) const
{
    return ValidAction(index) ? Entries[index].Label : "";
}

void CButtonBindings::SetBoundButton(int index, int slot)
{
    if (!ValidAction(index) || !ValidSlot(slot))
        return;
    // One external pad slot triggers at most one action: whoever had it loses it.
    for (int i = 0; i < ActionCount; i++)
        if (Entries[i].PadButton == slot)
            Entries[i].PadButton = NoButton;
    Entries[index].PadButton = slot;
}

void CButtonBindings::SetBoundKey(int index, int key)
{
    if (!ValidAction(index) || !ValidKey(key))
        return;
    // The action that had the key takes this action's key and label instead, so that
    // no action is ever left without a key.
    SBinding& target = Entries[index];
    for (int i = 0; i < ActionCount; i++) {
        SBinding& other = Entries[i];
        if (other.Key != key)
            continue;
        other.Key = target.Key;
        char label[ButtonLabelSize];
        CopyText(label, sizeof label, other.ButtonLabel);
        CopyText(other.ButtonLabel, sizeof other.ButtonLabel, target.ButtonLabel);
        CopyText(target.ButtonLabel, sizeof target.ButtonLabel, label);
    }
    target.Key = key;
}

void CButtonBindings::ResetToDefaults()
{
    for (int i = 0; i < ActionCount; i++) {
        SBinding& entry = Entries[i];
        entry.PadButton = entry.DefaultPadButton;
        entry.Key = entry.DefaultKey;
        CopyText(entry.ButtonLabel, sizeof entry.ButtonLabel, entry.DefaultButtonLabel);
    }
}

bool CButtonBindings::LoadBindings(const char* path)
{
    FILE* file = OpenRegularFile(path, "rt");
    if (!file)
        return false;
    LoadBindingsFrom(file);
    fclose(file);
    return true;
}

void CButtonBindings::LoadBindingsFrom(FILE* file)
{
    char line[BindingLineSize];
    long budget = BindingFileLimit;
    // A file from before an action existed ends early, and that action keeps its default; the
    // readers before Undo and before Hint stop after their 14 and 15 lines, so a file with more
    // still loads there.
    for (int i = 0; i < ActionCount && ReadLine(file, line, sizeof line, budget); i++)
        ApplyBindingLine(Entries[i], line);
}

bool CButtonBindings::SaveBindings(const char* path) const
{
    // A line per action of two numbers (at most 11 characters each), a label and three separators.
    char text[ActionCount * (11 + 1 + 11 + 1 + ButtonLabelSize + 1)];
    size_t used = 0;
    for (int i = 0; i < ActionCount; i++) {
        const SBinding& entry = Entries[i];
        int length = snprintf(text + used, sizeof text - used, "%d %d %s\n", entry.PadButton, entry.Key,
            entry.ButtonLabel);
        if (length < 0 || static_cast<size_t>(length) >= sizeof text - used)
            return false;
        used += static_cast<size_t>(length);
    }
    return WriteFileAtomically(path, text, used);
}

void CButtonBindings::DefineDefaults()
{
    for (int i = 0; i < ActionCount; i++) {
        const SActionDefault& action = ActionDefaults[i];
        DefineAction(i, action.Label, action.PadButton, action.PadButton, action.Key, action.Key,
            action.ButtonLabel);
    }
}
