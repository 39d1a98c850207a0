// Fuzz target of the kept level reader. The input gives the pack's level count (two bytes, zero
// where the input is shorter) and then the kept level file. A file with the kept level's header
// reads, its number is 0 or a level the pack has, and its parts are those the level reader gives
// for the rest; any other file leaves the list as it was.
#include "FuzzSupport.h"
#include "editor/KeptLevel.h"
#include "packs/Packs.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CWorldPartList list;
    static CWorldPartList reference;
    // Missing count bytes read as zero, so that even the shortest input reaches the reader and a
    // fuzzer can start from nothing.
    LevelCount = (size > 0 ? data[0] : 0) | (size > 1 ? data[1] : 0) << 8;
    const size_t counted = size < 2 ? size : 2;
    data += counted;
    size -= counted;

    list.RemoveAll();
    list.Add(CreatePart(TypeExit, 7, 7));  // a level that an unread file must leave alone
    FILE* file = OpenMemory(data, size);
    int level = -1;
    const bool read = ReadKeptLevel(file, &list, level);
    fclose(file);

    const bool header = size >= KeptLevelHeaderSize && memcmp(data, "Kept", 4) == 0;
    Require(read == header, "exactly a file with the kept level's header reads");
    if (!read) {
        Require(list.ItemCount == 1 && list.Items[0]->Type == TypeExit, "an unread file leaves the list");
        return 0;
    }
    const int stored = data[4] | data[5] << 8;
    Require(level == (stored <= LevelCount ? stored : 0), "the number is the stored one, or 0 past the pack");
    FILE* rest = OpenMemory(data + KeptLevelHeaderSize, size - KeptLevelHeaderSize);
    Require(reference.LoadFromStream(rest), "the records read as a level file");
    fclose(rest);
    Require(list.ItemCount == reference.ItemCount, "the parts are the level reader's");
    for (int i = 0; i < list.ItemCount; ++i)
        Require(list.Items[i]->Type == reference.Items[i]->Type && list.Items[i]->X == reference.Items[i]->X
                && list.Items[i]->Y == reference.Items[i]->Y,
            "the parts are the level reader's, in its order");
    reference.RemoveAll();
    return 0;
}
