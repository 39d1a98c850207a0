// Fuzz target of the binding file reader: the input is "./joystick.def". Every action must keep
// a pad slot and a key the game can hold and a short one-word button label, its display name and
// defaults must stay, and the bindings must survive being written and read back.
#include "FuzzSupport.h"
#include "input/Input.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

void Load(CButtonBindings& table, const void* data, size_t size)
{
    FILE* file = OpenMemory(data, size);
    table.LoadBindingsFrom(file);
    fclose(file);
}

bool IsOneWord(const char* label)
{
    for (const char* c = label; *c; ++c)
        if (isspace(static_cast<unsigned char>(*c)) || *c == '\r')
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CButtonBindings defaults;
    static CButtonBindings table;
    static CButtonBindings again;  // every action gets a line when it is read
    if (defaults.Label(0)[0] == '\0')
        defaults.DefineDefaults();
    table.DefineDefaults();
    Load(table, data, size);

    std::string text;  // the file the game would write: "%d %d %s\n" per action
    bool changed = false;
    for (int i = 0; i < BindingEntries; ++i) {
        const SBinding& entry = table.Entries[i];
        const SBinding& before = defaults.Entries[i];
        Require(Terminated(entry.Label, sizeof entry.Label) && strcmp(entry.Label, before.Label) == 0,
            "the file leaves the display names alone");
        Require(entry.DefaultPadButton == before.DefaultPadButton && entry.DefaultKey == before.DefaultKey
                && strcmp(entry.DefaultButtonLabel, before.DefaultButtonLabel) == 0,
            "the file leaves the defaults alone");
        Require(Terminated(entry.ButtonLabel, sizeof entry.ButtonLabel), "a button label ends within its buffer");
        if (i >= ActionCount) {
            Require(entry.PadButton == before.PadButton && entry.Key == before.Key
                    && strcmp(entry.ButtonLabel, before.ButtonLabel) == 0,
                "entries past the actions stay untouched");
            continue;
        }
        Require(table.BoundButton(i) >= 0 && table.BoundButton(i) < JoystickSlots, "a bound pad slot exists");
        Require(table.BoundKey(i) >= 0 && table.BoundKey(i) < KeyCount, "a bound key exists");
        Require(IsOneWord(entry.ButtonLabel) || strcmp(entry.ButtonLabel, before.ButtonLabel) == 0,
            "a button label read from the file is one word");
        changed = changed || entry.PadButton != before.PadButton || entry.Key != before.Key
            || strcmp(entry.ButtonLabel, before.ButtonLabel) != 0;
        text += std::to_string(entry.PadButton) + ' ' + std::to_string(entry.Key) + ' ' + entry.ButtonLabel + '\n';
    }

    // The defaults' own round trip is a test of the game's; here it would only cost time.
    if (!changed)
        return 0;
    Load(again, text.data(), text.size());
    for (int i = 0; i < ActionCount; ++i)
        Require(again.BoundButton(i) == table.BoundButton(i) && again.BoundKey(i) == table.BoundKey(i)
                && strcmp(again.ButtonLabel(i), table.ButtonLabel(i)) == 0,
            "bindings written and read back are the same");
    return 0;
}
