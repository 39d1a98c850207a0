// Fuzz target of the progress file reader. The input gives the pack's level count (two bytes,
// zero where the input is shorter), its directory name (up to a NUL byte) and then the progress
// file. The level read must be 1 or one the pack has, and a level written for the pack must read
// back as itself.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "packs/Packs.h"
#include "packs/Progress.h"

#include <cstring>

namespace {
void Read(const void* data, size_t size)
{
    FILE* file = OpenMemory(data, size);
    UnlockedLevel = 7;
    ReadProgress(file);
    fclose(file);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Missing count bytes read as zero, so that even the shortest input reaches the reader and a
    // fuzzer can start from nothing.
    const unsigned low = size > 0 ? data[0] : 0, high = size > 1 ? data[1] : 0;
    // Up to a little over the levels the file can record.
    LevelCount = static_cast<int>((low | high << 8) % (MaxProgressLevel + 100));
    size_t at = size < 2 ? size : 2;
    size_t length = 0;
    while (at < size && data[at] != 0 && length < PackNameSize - 1)
        CurrentPackDir[length++] = static_cast<char>(data[at++]);
    CurrentPackDir[length] = '\0';
    if (at < size && data[at] == 0)
        ++at;

    Read(data + at, size - at);
    Require(UnlockedLevel == 1 || (UnlockedLevel >= 1 && UnlockedLevel <= LevelCount && UnlockedLevel <= MaxProgressLevel),
        "the unlocked level is 1 or a level the pack has");

    if (length == 0 || LevelCount < 1)
        return 0;
    int highest = LevelCount < MaxProgressLevel ? LevelCount : MaxProgressLevel;
    int level = 1 + static_cast<int>((size - at) * 31u % static_cast<unsigned>(highest));
    unsigned char record[ProgressFileSize];
    Require(EncodeProgress(CurrentPackDir, level, record), "every level up to the table's end encodes");
    Read(record, sizeof record);
    Require(UnlockedLevel == level, "a level written for the pack reads back as itself");
    return 0;
}
