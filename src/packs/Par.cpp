// The par of each shipped level (the pack's par.dat) and the player's best counts (beside the progress file).
#include "packs/Par.h"

#include "base/Files.h"
#include "packs/Packs.h"
#include "world/PartList.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// Skips leading blanks, then accepts a number only within low to high. With bounds 1 and 1001, "12
// 34" gives 12 and leaves text at " 34", ready for the next call. On failure text may already
// stand past the blanks and value may hold a refused number, so callers use neither then.
bool ReadNumber(const char*& text, unsigned long long low, unsigned long long high, int base, unsigned long long& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    char* end = nullptr;
    // Digits only: strtoull would also take a sign.
    if (!(base == 10 ? isdigit(static_cast<unsigned char>(*text)) : isxdigit(static_cast<unsigned char>(*text))))
        return false;
    value = strtoull(text, &end, base);
    // An overlong digit run makes strtoull return its largest value, which the upper bounds used
    // by the readers here refuse.
    if (end == text || value < low || value > high)
        return false;
    text = end;
    return true;
}

bool LineEnds(const char* text)
{
    // The carriage return counts as a blank, so lines ending in CR LF are accepted too.
    while (*text == ' ' || *text == '\t' || *text == '\r')
        ++text;
    return *text == '\n' || *text == '\0';
}

namespace {
int BestCounts[MaxCountedLevel + 1];
char BestCountsPack[PackNameSize] = "";  // the pack the counts were read for

constexpr int LineSize = 64;
constexpr int PathSize = 64;  // "./levelpacks/" + 20 characters + "/par.dat"

// The digest of the file at path, reading at most one block past the most a level file holds;
// false when it is no regular file or is larger than any level.
bool DigestFile(const char* path, unsigned& digest)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return false;
    unsigned char block[512];
    size_t total = 0;
    digest = LevelDigest(nullptr, 0);
    // The loop may go past the capacity by part of a block. That overshoot is what tells a file
    // that is too large from one that just fits.
    while (total <= static_cast<size_t>(LevelFileCapacity)) {
        size_t length = fread(block, 1, sizeof block, file);
        if (length == 0)
            break;
        digest = LevelDigest(block, length, digest);
        total += length;
    }
    // fread also returns 0 on an error, so ferror has to be asked before the digest of a partly
    // read file can pass as complete.
    bool read = !ferror(file) && total <= static_cast<size_t>(LevelFileCapacity);
    fclose(file);
    return read;
}
}

unsigned LevelDigest(const void* bytes, size_t size, unsigned digest)
{
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    // The order of xor before multiply is part of the digest: changing it would make every digest
    // stored in par.dat mismatch. The unsigned product simply wraps.
    for (size_t i = 0; i < size; ++i)
        digest = (digest ^ at[i]) * 16777619u;
    return digest;
}

bool LevelFileDigest(int n, unsigned& digest)
{
    return n >= 1 && n <= MaxCountedLevel && DigestFile(LevelFilePath(n), digest);
}

// A line for the right level with another digest does not end the search, so a later line for that
// level can still match. Malformed lines are passed over the same way.
int ReadParFrom(FILE* file, int level, unsigned digest)
{
    char line[LineSize];
    while (fgets(line, sizeof line, file)) {
        const char* text = line;
        unsigned long long number = 0, length = 0, stored = 0;
        if (!ReadNumber(text, 1, MaxCountedLevel, 10, number) || static_cast<int>(number) != level
            || !ReadNumber(text, 1, MaxActionCount, 10, length) || !ReadNumber(text, 0, 0xFFFFFFFFull, 16, stored)
            || !LineEnds(text))
            continue;
        if (static_cast<unsigned>(stored) == digest)
            return static_cast<int>(length);
    }
    return 0;
}

int LevelPar(int n)
{
    char path[PathSize];
    unsigned digest = 0;
    // The level file is hashed before par.dat is opened, so a missing or oversized level ends here
    // with 0. Refusing a slash keeps the built path directly below PacksDir.
    if (n < 1 || n > MaxCountedLevel || CurrentPackDir[0] == '\0' || strchr(CurrentPackDir, '/')
        || !DigestFile(LevelFilePath(n), digest))
        return 0;
    int length = snprintf(path, sizeof path, "%s/%s/%s", PacksDir, CurrentPackDir, ParFileName);
    // snprintf returns the length it needed, so a value of at least the buffer size means the path
    // was cut.
    if (length <= 0 || length >= static_cast<int>(sizeof path))
        return 0;
    static char text[ParFileLimit];  // kept off the stack, like the other bounded buffers below
    FILE* file = OpenFileStart(path, text, sizeof text);
    if (!file)
        return 0;
    int par = ReadParFrom(file, n, digest);
    fclose(file);
    return par;
}

bool BuildBestCountsPath(char* path, size_t size)
{
    // Callers take false as "no file": they then read zeros or write nothing.
    if (CurrentPackDir[0] == '\0' || strchr(CurrentPackDir, '/'))
        return false;
    int length = snprintf(path, size, "./%s.best", CurrentPackDir);
    return length > 0 && static_cast<size_t>(length) < size;
}

void ReadBestCountsFrom(FILE* file, int counts[MaxCountedLevel + 1])
{
    for (int level = 0; level <= MaxCountedLevel; ++level)
        counts[level] = 0;
    char line[LineSize];
    while (fgets(line, sizeof line, file)) {
        const char* text = line;
        unsigned long long level = 0, count = 0;
        // The level is bounded by the first test before it serves as an index. Of several lines
        // for one level the lowest count wins: 40, 32 and 36 leave 32.
        if (ReadNumber(text, 1, MaxCountedLevel, 10, level) && ReadNumber(text, 1, MaxActionCount, 10, count)
            && LineEnds(text) && (counts[level] == 0 || static_cast<int>(count) < counts[level]))
            counts[level] = static_cast<int>(count);
    }
}

namespace {
// The counts of the file at path, all 0 when there is none.
void ReadStoredCounts(const char* path, int counts[MaxCountedLevel + 1])
{
    static char text[BestFileLimit];
    FILE* file = OpenFileStart(path, text, sizeof text);
    if (!file) {
        for (int level = 0; level <= MaxCountedLevel; ++level)
            counts[level] = 0;
        return;
    }
    ReadBestCountsFrom(file, counts);
    fclose(file);
}
}

void LoadBestCounts()
{
    // The pack is noted even when it can have no file, so its zeros are kept as its counts. Both
    // buffers have the same size, so the terminator is copied along.
    memcpy(BestCountsPack, CurrentPackDir, sizeof BestCountsPack);
    char path[PathSize];
    if (!BuildBestCountsPath(path, sizeof path)) {
        for (int level = 0; level <= MaxCountedLevel; ++level)
            BestCounts[level] = 0;
        return;
    }
    ReadStoredCounts(path, BestCounts);
}

void ForgetBestCounts()
{
    // Clearing the name is enough, since the readers below take an empty name as out of date. The
    // old counts stay in the array until the next load replaces them.
    BestCountsPack[0] = '\0';
}

int BestCount(int level)
{
    if (BestCountsPack[0] == '\0' || strcmp(BestCountsPack, CurrentPackDir) != 0)
        LoadBestCounts();
    return level >= 1 && level <= MaxCountedLevel ? BestCounts[level] : 0;
}

void RecordBestCount(int level, int count)
{
    char path[PathSize];
    if (level < 1 || level > MaxCountedLevel || count < 1 || count > MaxActionCount
        || !BuildBestCountsPath(path, sizeof path))
        return;
    // Without this, counts still in memory from another pack would be merged into this pack's
    // file.
    if (BestCountsPack[0] == '\0' || strcmp(BestCountsPack, CurrentPackDir) != 0)
        LoadBestCounts();
    static int stored[MaxCountedLevel + 1];
    ReadStoredCounts(path, stored);
    // The new count goes in before the merge with the file. With 40 in memory, 35 in the file and
    // a new 38, memory drops to 38, then to 35, and nothing needs writing; a new 30 stays and is
    // written.
    if (BestCounts[level] == 0 || count < BestCounts[level])
        BestCounts[level] = count;
    bool changed = false;
    for (int n = 1; n <= MaxCountedLevel; ++n) {
        if (stored[n] != 0 && (BestCounts[n] == 0 || stored[n] < BestCounts[n]))
            BestCounts[n] = stored[n];
        // All levels are compared, not just the one played, so a lower count in memory that the
        // file lacks is written too.
        changed = changed || BestCounts[n] != stored[n];
    }
    if (changed)
        SaveBestCounts(BestCounts);
}

void DropBestCount(int n)
{
    char path[PathSize];
    if (n < 1 || n > MaxCountedLevel || !BuildBestCountsPath(path, sizeof path))
        return;
    // Loading afresh makes the shift start from the file's state, including counts another game
    // wrote.
    LoadBestCounts();
    bool changed = false;
    // Going upwards reads each count before it is overwritten. Dropping level 3 from counts 20, 15
    // and 0 at levels 3 to 5 leaves 15, 0 and whatever level 6 held; the topmost level becomes 0.
    for (int level = n; level <= MaxCountedLevel; ++level) {
        const int next = level < MaxCountedLevel ? BestCounts[level + 1] : 0;
        changed = changed || BestCounts[level] != next;
        BestCounts[level] = next;
    }
    if (changed)
        SaveBestCounts(BestCounts);
}

bool SaveBestCounts(const int counts[MaxCountedLevel + 1])
{
    char path[PathSize];
    if (!BuildBestCountsPath(path, sizeof path))
        return false;
    // Every line is at most "1001 99999\n": the whole table fits the bound the reader keeps.
    static char text[MaxCountedLevel * 12];
    static_assert(sizeof text <= BestFileLimit, "a written file reads back whole");
    size_t used = 0;
    // Counts the reader would refuse are left out. When none remain, an empty file replaces the
    // old one.
    for (int n = 1; n <= MaxCountedLevel; ++n)
        if (counts[n] > 0 && counts[n] <= MaxActionCount)
            used += static_cast<size_t>(snprintf(text + used, sizeof text - used, "%d %d\n", n, counts[n]));
    return WriteFileAtomically(path, text, used);
}

void RemoveBestCounts()
{
    char path[PathSize];
    // The path comes from CurrentPackDir, so this has to run while the deleted pack is still the
    // current one.
    if (BuildBestCountsPath(path, sizeof path) && IsRegularFile(path))
        remove(path);
}
