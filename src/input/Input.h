// The per-screen input state and the one global table of action bindings.
#pragma once

#include <csignal>
#include <cstdio>

enum GameAction {
    ActionUp,
    ActionRight,
    ActionDown,
    ActionLeft,
    ActionA,          // "Select / Place part"
    ActionX,          // "Pickup / Drop / Center level"
    ActionY,          // "New Level / Erase all parts"
    ActionB,          // "Jump / Hide position"
    ActionStart,      // "Restart / Test level"
    ActionSelect,     // "Go back / Quit"
    ActionNextSkin,
    ActionNextMusic,
    ActionVolumeDown,
    ActionVolumeUp,
    ActionUndo,       // play: back one action; added after the first 14, so older binding files keep their order
    ActionHint,       // play: show the next action of a shortest solution, and again to play it; added last
    ActionCount
};

constexpr int MaxJoysticks = 10;
constexpr int JoystickSlots = 37;  // buttons 0..31, stick 32..35, 36 = NoButton
constexpr int SlotStickDown = 32;
constexpr int SlotStickRight = 33;
constexpr int SlotStickUp = 34;
constexpr int SlotStickLeft = 35;
constexpr int NoButton = 36;
constexpr int KeyCount = 323;      // the game keys 0..322 (platform/Platform.h)
constexpr int StickDeadZone = 3200;

// Set by the handler of SIGTERM and SIGINT: from then on every poll reports a quit request,
// so that the game ends through its screens as for a closed window, keeping what they keep.
extern volatile sig_atomic_t TerminationRequested;
// Installs that handler; before SDL starts, so that SDL leaves it in place.
void CatchTermination();

class CInput {
public:
    bool JoystickHeld[MaxJoysticks][JoystickSlots];
    bool QuitRequested;      // a window-close request or a termination signal arrived
    bool KeyHeld[KeyCount];
    int JoystickCount;       // joysticks found when the state was made
    int RepeatCountdown;     // frames until the next repeat-gated action may fire
    int RepeatDelay;         // frames put into RepeatCountdown after a gated action

    // A screen's input before it is entered: nothing held, and SDL not touched yet.
    CInput();
    explicit CInput(int repeatDelay);
    // Counts the repeat countdown down and drains SDL's event queue.
    void Poll();
    // Clears every held flag and the quit request; the countdown stays.
    void ResetState();
    // The built-in pad's button for the action, -1 for none (Hint, a chord there); never changes.
    static int FixedButton(int action);
    // Fixed built-in button, bound external pad button or bound key held.
    bool ActionHeld(int action) const;
    // The bound external pad button (joystick 1) of the action is held.
    bool BoundButtonHeld(int action) const;
    // The bound key of the action is held.
    bool BoundKeyHeld(int action) const;
    // A built-in pad button (joystick 0) is held.
    bool FixedHeld(int button) const;
    // Gate helper: true while the countdown is 0 and held is true; then sets the countdown.
    bool Gate(bool held);
    // Select / Place part, or Return or Space on the keyboard; each of the two keys only while it
    // is not the bound key of otherJob, the action that key does in this place (-1 for none).
    bool ConfirmHeld(int otherJob) const;
};

constexpr int BindingEntries = 50;
constexpr int BindingLabelSize = 1024;  // 1023 characters and the terminator
constexpr int ButtonLabelSize = 15;     // 14 characters and the terminator

struct SBinding {
    char Label[BindingLabelSize];
    int DefaultPadButton;
    int PadButton;
    int DefaultKey;
    int Key;
    char ButtonLabel[ButtonLabelSize];
    char DefaultButtonLabel[ButtonLabelSize];
};

class CButtonBindings {
public:
    SBinding Entries[BindingEntries];

    CButtonBindings();
    bool DefineAction(int index, const char* label, int padButton, int defaultPadButton, int key,
        int defaultKey, const char* buttonLabel);
    int BoundButton(int index) const;
    int BoundKey(int index) const;
    const char* ButtonLabel(int index) const;
    const char* Label(int index) const;
    void SetBoundButton(int index, int slot);
    void SetBoundKey(int index, int key);
    void ResetToDefaults();
    bool LoadBindings(const char* path);
    // LoadBindings' reader: one line of an open stream per action, at most 1 MiB in all.
    void LoadBindingsFrom(FILE* file);
    bool SaveBindings(const char* path) const;
    // Fills every entry with the game's defaults.
    void DefineDefaults();
};

extern CButtonBindings* ButtonBindings;

// True where the game is played on a keyboard (the ScaleFactor 2 build, and any build that opened
// a desktop window): prompts name the bound key, not the pad's letter.
extern bool KeyboardPrompts;

// The label of an action for prompts: the bound key's name when KeyboardPrompts, else the pad's
// button label; empty before the table exists.
const char* ButtonLabelOf(int action);
// A short name of a keyboard key for prompts ("Ctrl", "Space", "F1").
const char* KeyName(int key);
