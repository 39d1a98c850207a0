// libFuzzer targets: each feeds arbitrary bytes as one of the files the game reads through the
// game's real reader. Built with -DSTACKWIT_FUZZ=ON by clang; see scripts/fuzz.sh.
#include "app/Globals.h"
#include "app/Settings.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Progress.h"
#include "ui/Skins.h"
#include "world/PartList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every target works in a directory of its own, made once.
void EnterWorkDirectory()
{
    // libFuzzer calls the entry point many times in one process, so the directory is made on the
    // first call and each later input overwrites the files of the one before.
    static bool entered = false;
    if (entered)
        return;
    // mkdtemp replaces the X's in place, so this must be a writable array; chdir then enters the
    // name it made.
    char pattern[] = "/tmp/stackwit-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        abort();
    mkdir("levelpacks", 0777);
    mkdir("levelpacks/Fuzz", 0777);
    entered = true;
}

void WriteInput(const char* path, const uint8_t* data, size_t size)
{
    // Opening with "wb" empties the file first, so no bytes of a longer earlier input stay behind
    // a shorter one.
    FILE* file = fopen(path, "wb");
    if (!file)
        abort();
    // An empty input skips the write and leaves an empty file, which is a case for the reader too.
    if (size > 0 && fwrite(data, 1, size, file) != size)
        abort();
    fclose(file);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Has to come before the writes and reads below, as their paths are relative to the work
    // directory.
    EnterWorkDirectory();
#if defined(STACKWIT_FUZZ_LEVEL)
    WriteInput("level.lev", data, size);
    CWorldPartList list;
    list.Load("level.lev");
    if (list.ItemCount > MaxParts)
        abort();
#elif defined(STACKWIT_FUZZ_BINDINGS)
    WriteInput("joystick.def", data, size);
    CButtonBindings bindings;
    bindings.DefineDefaults();
    bindings.LoadBindings("joystick.def");
    for (int action = 0; action < ActionCount; ++action) {
        if (bindings.BoundButton(action) < 0 || bindings.BoundButton(action) >= JoystickSlots)
            abort();
        if (bindings.BoundKey(action) < 0 || bindings.BoundKey(action) >= KeyCount)
            abort();
    }
#elif defined(STACKWIT_FUZZ_SETTINGS)
    WriteInput("settings.dat", data, size);
    SoundEnabled = false;
    LoadSettings();
#elif defined(STACKWIT_FUZZ_COLORS)
    WriteInput("colors.txt", data, size);
    LoadSkinColors("colors.txt");
#elif defined(STACKWIT_FUZZ_PROGRESS)
    WriteInput("Fuzz.dat", data, size);
    // The pack name matches the file just written, Fuzz.dat. The globals are set again for each
    // input because they outlive a call.
    CopyText(CurrentPackDir, sizeof CurrentPackDir, "Fuzz");
    LevelCount = 2000;
    LoadProgress();
    if (UnlockedLevel < 1 || UnlockedLevel > MaxProgressLevel)
        abort();
#elif defined(STACKWIT_FUZZ_CREDITS)
    WriteInput("levelpacks/Fuzz/credits.dat", data, size);
    CopyText(CurrentPackDir, sizeof CurrentPackDir, "Fuzz");
    char creator[CreatorSize];
    // The result is not checked: this target, like those of the settings and the colors, finds
    // only crashes and what the sanitizers report.
    ReadPackCreator(creator);
#else
#error "choose a reader with STACKWIT_FUZZ_..."
#endif
    return 0;
}
