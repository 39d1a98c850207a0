// Promises, memory streams and the in-memory directory listings of the fuzz targets.
#include "FuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
constexpr size_t MaxNameLength = 255;
constexpr int SlotCount = 1024;

bool NextMemoryEntry(void* context, const char** name, mode_t* type)
{
    SMemoryDirectory& directory = *static_cast<SMemoryDirectory*>(context);
    if (directory.Read >= directory.EntryCount)
        return false;
    const SMemoryDirectory::SEntry& entry = directory.Entries[directory.Read++];
    *name = entry.Name;
    *type = entry.Type;
    return true;
}

// A child's type: 0 a regular file, 1 a directory, 2 a FIFO, 3 a dangling link.
mode_t ChildType(int kind)
{
    const mode_t types[] = {S_IFREG, S_IFDIR, S_IFIFO, 0};
    return types[kind % 4];
}

unsigned Hash(const char* name, unsigned seed)
{
    unsigned hash = 2166136261u ^ seed;
    for (const char* c = name; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return hash;
}

// The slot that holds the entry of that name (matching owner too when given), or the free slot
// where it would go. There are more slots than entries, so a free one is always found.
int* FindSlot(int* slots, const SMemoryDirectory::SEntry* entries, const char* name, int owner)
{
    for (unsigned at = Hash(name, static_cast<unsigned>(owner + 1)) % SlotCount;; at = (at + 1) % SlotCount) {
        int* slot = &slots[at];
        if (*slot == 0)
            return slot;
        const SMemoryDirectory::SEntry& entry = entries[*slot - 1];
        if ((owner < 0 || entry.Owner == owner) && strcmp(entry.Name, name) == 0)
            return slot;
    }
}
}

void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    abort();
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

size_t MutateWithWords(uint8_t* data, size_t size, size_t maxSize, unsigned seed, const char* const* words,
    size_t wordCount)
{
    // Half the mutations are libFuzzer's own, which also change the values the words bring.
    if (seed % 2 == 0 || wordCount == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    seed /= 2;
    const char* word = words[seed % wordCount];
    seed /= static_cast<unsigned>(wordCount);
    const size_t length = strlen(word);
    if (size + length > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    // The places a line can start: the beginning, after each newline, the end.
    size_t starts = 2;
    for (size_t i = 0; i < size; ++i)
        starts += data[i] == '\n' ? 1 : 0;
    size_t pick = seed % starts, at = 0;
    if (pick == starts - 1)
        at = size;
    else
        for (size_t i = 0; i < size && pick > 0; ++i)
            if (data[i] == '\n' && --pick == 0)
                at = i + 1;
    memmove(data + at + length, data + at, size - at);
    memcpy(data + at, word, length);
    return size + length;
}

FILE* OpenMemory(const void* data, size_t size)
{
    // A read-only stream never writes to its buffer.
    FILE* file = fmemopen(const_cast<void*>(data), size, "r");
    Require(file != nullptr, "a stream over the input opens");
    return file;
}

bool Terminated(const char* text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

const char* SMemoryDirectory::Keep(const char* name)
{
    size_t length = strlen(name) + 1;
    if (NamesUsed + length > sizeof Names)
        return nullptr;
    char* kept = Names + NamesUsed;
    memcpy(kept, name, length);
    NamesUsed += length;
    return kept;
}

void SMemoryDirectory::Decode(const uint8_t* data, size_t size, ChildNamer namer)
{
    EntryCount = ChildCount = Read = 0;
    NamesUsed = 0;
    memset(Slots, 0, sizeof Slots);
    memset(ChildSlots, 0, sizeof ChildSlots);
    for (const char* name : {".", ".."}) {
        Entries[EntryCount] = {Keep(name), S_IFDIR, -1, -1};
        *FindSlot(Slots, Entries, name, -1) = ++EntryCount;
    }
    int lastDirectory = -1;     // the entry whose children the child records make
    mode_t lastFile = S_IFCHR;  // a link to no file made yet leads to /dev/null
    char name[MaxNameLength + 1];
    size_t at = 0;
    while (at < size && EntryCount < MaxEntries && ChildCount < MaxEntries) {
        int kind = data[at++] % 8;
        size_t length = 0;
        while (at < size && data[at] != 0) {
            char c = static_cast<char>(data[at++]);
            if (c != '/' && length < MaxNameLength)
                name[length++] = c;
        }
        ++at;
        name[length] = '\0';
        if (length == 0)
            continue;
        if (kind == 6) {
            if (lastDirectory < 0)
                continue;
            int pick = static_cast<unsigned char>(name[0]);
            char child[64];
            namer(pick / 4, child, sizeof child);
            int* slot = FindSlot(ChildSlots, Children, child, lastDirectory);
            const char* kept = *slot == 0 ? Keep(child) : nullptr;
            if (kept) {
                Children[ChildCount] = {kept, ChildType(pick), lastDirectory, pick / 4};
                *slot = ++ChildCount;
            }
            continue;
        }
        int* slot = FindSlot(Slots, Entries, name, -1);
        if (*slot != 0)
            continue;  // a directory holds each name once
        mode_t type = 0;  // 3 a dangling link, 5 a link to itself
        int owner = -1;
        switch (kind) {
        case 0:
            lastDirectory = owner = EntryCount;
            type = S_IFDIR;
            break;
        case 1:
            type = lastFile = S_IFREG;
            break;
        case 2:  // a link to the last directory, or to the parent when none was made
            type = S_IFDIR;
            owner = lastDirectory;
            break;
        case 4:
            type = S_IFIFO;
            break;
        case 7:
            type = lastFile;
            break;
        default:
            break;
        }
        const char* kept = Keep(name);
        if (!kept)
            break;
        Entries[EntryCount] = {kept, type, owner, -1};
        *slot = ++EntryCount;
    }
}

SEntrySource SMemoryDirectory::Source()
{
    Read = 0;
    return {NextMemoryEntry, this};
}

const SMemoryDirectory::SEntry* SMemoryDirectory::Find(const char* name)
{
    int slot = *FindSlot(Slots, Entries, name, -1);
    return slot == 0 ? nullptr : &Entries[slot - 1];
}
