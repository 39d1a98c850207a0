// What the fuzz targets share: promises that abort, streams over memory and directory listings
// decoded from the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

#include "base/Files.h"

// Aborts with the promise's words when it does not hold: a broken promise is a finding.
void Require(bool holds, const char* promise);

// A read-only stream over the bytes; aborts when none can be made.
FILE* OpenMemory(const void* data, size_t size);

// A mutation for the text files read by fscanf, whose matching happens in the C library where the
// fuzzer sees no coverage: now and then one of the format's words (a key with its value, a
// section name) goes in at the start of a line or at the end, otherwise libFuzzer mutates as
// usual. A target calls it from LLVMFuzzerCustomMutator, so that it grows from an empty corpus.
size_t MutateWithWords(uint8_t* data, size_t size, size_t maxSize, unsigned seed, const char* const* words,
    size_t wordCount);

// True when text ends within size bytes.
bool Terminated(const char* text, size_t size);

// Writes the name of a directory's child entry for the listing's child records: the target's own
// files (level files, credits.dat, colors.txt).
using ChildNamer = void (*)(int index, char* name, size_t size);

// A directory listing held in memory, as the scans would read it from the file system. The input
// is a list of records, each a kind byte and a name ending at a NUL byte: directories, regular
// files, links to the last directory or file made, dangling and looping links, FIFOs, and
// children of the last directory (whose first name byte picks the child's name and type). Like
// a real directory it starts with "." and "..", holds no name twice, and names hold no '/'.
// Everything lives in fixed arrays, so that decoding an input allocates nothing.
struct SMemoryDirectory {
    static constexpr int MaxEntries = 402;          // "." and ".." and 400 records
    static constexpr int NamesSize = 1 << 17;       // the bytes of all names and their terminators
    struct SEntry {
        const char* Name;
        mode_t Type;  // once links are followed; 0 when it leads nowhere
        int Owner;    // the index of the directory entry whose children it shows, or -1
        int Index;    // a child's index in its target's names; -1 for the listing's own entries
    };
    SEntry Entries[MaxEntries];
    int EntryCount = 0;
    SEntry Children[MaxEntries];  // Owner: the index of the directory entry holding the child
    int ChildCount = 0;
    int Read = 0;                 // entries handed out so far

    void Decode(const uint8_t* data, size_t size, ChildNamer namer);
    // The listing from its start, as a scan reads it.
    SEntrySource Source();
    // The entry of that name, or null.
    const SEntry* Find(const char* name);

private:
    char Names[NamesSize];
    size_t NamesUsed = 0;
    int Slots[1024];           // a hash of the names listed: entry index + 1, or 0
    int ChildSlots[1024];      // the same for the children, keyed by their directory too
    const char* Keep(const char* name);
};
