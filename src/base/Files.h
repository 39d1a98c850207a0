// File helpers shared by every reader and writer of the game.
#pragma once

#include <cstddef>
#include <cstdio>
#include <dirent.h>
#include <sys/types.h>

// True when the path names something that opens for reading; it is closed again at once.
// Opening never waits: a FIFO with no writer still answers at once.
bool FileExists(const char* path);

// True when the path names a regular file (after following links).
bool IsRegularFile(const char* path);

// Opens a regular file for reading with the given fopen mode ("rb" or "rt"); null for anything
// else (a FIFO, a device, a directory) or when it does not open. Never blocks on the opening.
FILE* OpenRegularFile(const char* path, const char* mode);

// Reads at most capacity bytes from the start of a regular file into buffer and opens them as a
// stream in memory, so that a huge file costs no more than its first bytes. Null when the file
// is not a regular file or does not open. The buffer must outlive the stream; close it with fclose.
FILE* OpenFileStart(const char* path, char* buffer, size_t capacity);

// Replaces the file at path with the given bytes: a temporary file in the same directory
// is written, flushed and renamed over the old one, then the storage is synced.
// A killed program or a full disk therefore never leaves a half-written file behind.
// Only a regular file is ever replaced or written: a link to a regular file is followed (its
// target gets the new bytes), anything else at the path, or a link to anything else, makes the
// write fail and stays as it was. With linkFreeRoot (a directory the path lies below, such as
// the level packs), no link below it is followed at all: a link on the way fails the write,
// a link at the file's own name is replaced by the file. Where the directory takes no new file
// but the file itself is writable, the file is rewritten in place.
bool WriteFileAtomically(const char* path, const void* data, size_t size, const char* linkFreeRoot = nullptr);

// True for the names of the temporary files WriteFileAtomically leaves behind when the
// program dies between writing and renaming.
bool IsTemporaryFileName(const char* name);

// Flushes the file system to the storage device.
void SyncStorage();

// Hands out the entries of a directory one by one: the name, and the type the entry has once
// links are followed (S_IFDIR, S_IFREG, S_IFIFO, ...; 0 when it leads nowhere: a dangling or
// looping link). False at the end. The scans read directories through it, so that the fuzz
// targets can hand them entries from memory.
struct SEntrySource {
    bool (*Next)(void* context, const char** name, mode_t* type);
    void* Context;
};

// A directory of the file system as an entry source.
struct CDirectoryReader {
    DIR* Directory;     // null when the directory did not open: the listing is empty
    const char* Path;   // the directory, for the entries' types
    explicit CDirectoryReader(const char* path);
    ~CDirectoryReader();
    CDirectoryReader(const CDirectoryReader&) = delete;
    CDirectoryReader& operator=(const CDirectoryReader&) = delete;
    SEntrySource Entries();
};
