// Fuzz target of the last-pack and legend-seen readers: the input is either file as far as the
// game reads it. A last pack read must name a pack of the list by its whole directory name.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "packs/Packs.h"
#include "packs/Remembered.h"

#include <algorithm>
#include <cstring>

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    static const char* const words[] = {"Green_Hills\n", "Stone_Towers", "seen\n", "\n", "../"};
    return MutateWithWords(data, size, maxSize, seed, words, sizeof words / sizeof words[0]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const dirs[] = {"Green_Hills", "Stone_Towers", "Craggy_Heights", "My_Pack"};
    PackCount = 0;
    for (const char* dir : dirs) {
        CopyText(PackDirs[PackCount], PackNameSize, dir);
        CopyText(PackNames[PackCount], PackNameSize, dir);
        ++PackCount;
    }
    // The game reads no more of either file than this.
    const size_t read = std::min(size, static_cast<size_t>(RememberedFileLimit));
    const char* bytes = reinterpret_cast<const char*>(data);
    const int index = LastPackIn(bytes, read);
    Require(index >= -1 && index < PackCount, "a last pack is one of the list or none");
    if (index >= 0) {
        const size_t length = strlen(PackDirs[index]);
        Require(read >= length && memcmp(bytes, PackDirs[index], length) == 0
                && (read == length || (read == length + 1 && bytes[length] == '\n')),
            "a last pack named is the whole file, with at most a line feed after it");
    }
    LegendSeenIn(bytes, read);
    return 0;
}
