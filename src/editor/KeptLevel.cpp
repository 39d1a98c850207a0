// The kept level: the editor's unsaved level of the current pack, in a file of the game folder.
#include "editor/KeptLevel.h"

#include "base/Files.h"
#include "packs/Packs.h"
#include "world/PartList.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
const char KeptMagic[4] = {'K', 'e', 'p', 't'};
constexpr int KeptPathSize = 32;  // "./" + 20 characters + ".unsaved"

bool BuildKeptPath(char path[KeptPathSize])
{
    if (CurrentPackDir[0] == '\0')
        return false;
    int length = snprintf(path, KeptPathSize, "./%s.unsaved", CurrentPackDir);
    return length > 0 && length < KeptPathSize;
}
}

bool ReadKeptLevel(FILE* file, CWorldPartList* list, int& level)
{
    unsigned char header[KeptLevelHeaderSize];
    if (fread(header, 1, sizeof header, file) < sizeof header || memcmp(header, KeptMagic, sizeof KeptMagic) != 0)
        return false;
    level = header[4] | header[5] << 8;
    // The level of that number is gone (deleted since): the work is offered as a new level.
    if (level > LevelCount)
        level = 0;
    return !list || list->LoadFromStream(file);
}

bool KeepLevel(int level)
{
    char path[KeptPathSize];
    if (!BuildKeptPath(path) || level < 0 || level > 0xFFFF)
        return false;
    static unsigned char bytes[KeptLevelHeaderSize + LevelFileCapacity];
    memcpy(bytes, KeptMagic, sizeof KeptMagic);
    bytes[4] = static_cast<unsigned char>(level & 0xFF);
    bytes[5] = static_cast<unsigned char>(level >> 8);
    size_t size = KeptLevelHeaderSize + WorldParts.EncodeRecords(bytes + KeptLevelHeaderSize);
    return WriteFileAtomically(path, bytes, size);
}

bool FindKeptLevel(int& level)
{
    char path[KeptPathSize];
    if (!BuildKeptPath(path))
        return false;
    // Only a regular file: a FIFO or a device must never stall the editor's entry.
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return false;
    bool found = ReadKeptLevel(file, nullptr, level);
    fclose(file);
    return found;
}

bool LoadKeptLevel()
{
    char path[KeptPathSize];
    if (!BuildKeptPath(path))
        return false;
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return false;
    int level = 0;
    bool loaded = ReadKeptLevel(file, &WorldParts, level);
    fclose(file);
    return loaded;
}

void DropKeptLevel()
{
    char path[KeptPathSize];
    // Only a file: a directory or a FIFO of that name is not the game's to take away.
    if (BuildKeptPath(path) && IsRegularFile(path) && unlink(path) == 0)
        SyncStorage();
}
