// The legend-seen and last-pack files: tiny guests read with a bound, written atomically.
#include "packs/Remembered.h"

#include "base/Files.h"
#include "packs/Packs.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr char LegendSeenText[] = "seen\n";

// Reads at most RememberedFileLimit bytes of a regular file; the count, 0 when it did not open.
size_t ReadSmallFile(const char* path, char bytes[RememberedFileLimit])
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return 0;
    size_t size = fread(bytes, 1, RememberedFileLimit, file);
    fclose(file);
    return size;
}
}

bool LegendSeenIn(const char* bytes, size_t size)
{
    // The word is enough; the line feed after it may be missing.
    return size >= 4 && memcmp(bytes, LegendSeenText, 4) == 0;
}

bool LegendSeen()
{
    char bytes[RememberedFileLimit];
    return LegendSeenIn(bytes, ReadSmallFile(LegendSeenPath, bytes));
}

bool NoteLegendSeen()
{
    return WriteFileAtomically(LegendSeenPath, LegendSeenText, sizeof LegendSeenText - 1);
}

int LastPackIn(const char* bytes, size_t size)
{
    // One directory name and an optional line feed; anything else names no pack.
    size_t length = 0;
    while (length < size && bytes[length] != '\n')
        ++length;
    if (length == 0 || length >= PackNameSize || (length < size && length + 1 != size))
        return -1;
    char dir[PackNameSize];
    memcpy(dir, bytes, length);
    dir[length] = '\0';
    if (strlen(dir) != length)
        return -1;
    for (int index = 0; index < PackCount; ++index)
        if (strcmp(PackDirs[index], dir) == 0)
            return index;
    return -1;
}

void SelectLastPack()
{
    char bytes[RememberedFileLimit];
    const int index = LastPackIn(bytes, ReadSmallFile(LastPackPath, bytes));
    if (index >= 0)
        SelectPack(index);
}

bool SaveLastPack()
{
    char text[PackNameSize + 1];
    const int length = snprintf(text, sizeof text, "%s\n", CurrentPackDir);
    if (length <= 1 || length >= static_cast<int>(sizeof text))
        return false;
    return WriteFileAtomically(LastPackPath, text, static_cast<size_t>(length));
}
