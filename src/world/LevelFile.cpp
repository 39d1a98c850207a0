// Level files: 3-byte records of type id, signed column and signed row, in list order.
#include "world/PartList.h"

#include "base/Files.h"

#include <cstdio>

namespace {
constexpr int RecordSize = LevelRecordSize;
// Records read per chunk; a file of any size streams through this buffer.
constexpr int RecordsPerChunk = 1024;
// No level the game writes comes near this size; reading stops here, so that a huge or endless
// file costs a bounded time. Records beyond it could only add parts to a list that junk has
// not filled, which no real level needs.
constexpr size_t MaxLevelFileSize = 256 * 1024;

void AddRecord(CWorldPartList& list, const unsigned char* record)
{
    int type = record[0];
    int x = static_cast<signed char>(record[1]);
    int y = static_cast<signed char>(record[2]);
    CWorldPart* part = CreatePart(type, x, y);
    // A full list refuses the part, which is then ours to delete.
    if (part && !list.Add(part))
        delete part;
}
}

bool CWorldPartList::Load(const char* path)
{
    // Only regular files: a FIFO or a device must never stall a screen.
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return false;
    bool loaded = LoadFromStream(file);
    fclose(file);
    return loaded;
}

bool CWorldPartList::LoadFromStream(FILE* file)
{
    unsigned char buffer[RecordSize * RecordsPerChunk];
    size_t read = fread(buffer, 1, sizeof buffer, file);
    size_t total = read;
    // A file that opens but cannot be read (a bad medium) leaves the level as it was.
    if (read == 0 && ferror(file))
        return false;
    RemoveAll();
    SortSuspended = true;
    size_t pending = 0;  // bytes of an incomplete record carried to the next chunk
    while (read > 0) {
        size_t available = pending + read;
        size_t complete = available / RecordSize * RecordSize;
        for (size_t offset = 0; offset < complete; offset += RecordSize)
            AddRecord(*this, buffer + offset);
        pending = available - complete;
        for (size_t i = 0; i < pending; ++i)
            buffer[i] = buffer[complete + i];
        // A full list refuses every further part, so the rest of the file cannot matter.
        if (ItemCount >= MaxParts || total >= MaxLevelFileSize)
            break;
        size_t wanted = sizeof buffer - pending;
        if (wanted > MaxLevelFileSize - total)
            wanted = MaxLevelFileSize - total;
        read = fread(buffer + pending, 1, wanted, file);
        total += read;
    }
    SortSuspended = false;
    Sort();
    return true;
}

size_t CWorldPartList::EncodeRecords(unsigned char* bytes) const
{
    for (int i = 0; i < ItemCount; ++i) {
        bytes[i * RecordSize] = static_cast<unsigned char>(Items[i]->Type & 0xFF);
        bytes[i * RecordSize + 1] = static_cast<unsigned char>(Items[i]->X & 0xFF);
        bytes[i * RecordSize + 2] = static_cast<unsigned char>(Items[i]->Y & 0xFF);
    }
    return static_cast<size_t>(ItemCount) * RecordSize;
}

bool CWorldPartList::Save(const char* path, const char* linkFreeRoot) const
{
    static unsigned char bytes[LevelFileCapacity];
    return WriteFileAtomically(path, bytes, EncodeRecords(bytes), linkFreeRoot);
}
