// The test-played level's records in memory, read back through the level file's own reader.
#include "editor/TestLevel.h"

#include "world/PartList.h"

#include <cstdio>

namespace {
struct STestLevel {
    unsigned char Records[LevelFileCapacity];
    size_t Size;  // bytes of records
    bool Held;
};
STestLevel Held;
}

void HoldTestLevel(const CWorldPartList& list)
{
    Held.Size = list.EncodeRecords(Held.Records);
    Held.Held = true;
}

bool TestLevelHeld()
{
    return Held.Held;
}

bool RestoreTestLevel(CWorldPartList& list)
{
    if (!Held.Held)
        return false;
    // The records go through the reader of level files, so that the level comes back exactly as
    // a saved one would load: sorted, bounded and framed around its player. A memory stream
    // cannot be opened on no bytes, and a test play needs a player and an exit anyway.
    FILE* stream = Held.Size > 0 ? fmemopen(Held.Records, Held.Size, "rb") : nullptr;
    if (!stream)
        return false;
    const bool loaded = list.LoadFromStream(stream);
    fclose(stream);
    return loaded;
}

void ReleaseTestLevel()
{
    Held.Held = false;
    Held.Size = 0;
}
