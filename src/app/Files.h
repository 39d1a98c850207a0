// File helpers shared by every reader and writer of the game.
#pragma once

#include <cstddef>

// True when the file opens for reading in binary mode; it is closed again at once.
bool FileExists(const char* path);

// Replaces the file at path with the given bytes: a temporary file in the same directory
// is written, flushed and renamed over the old one, then the storage is synced.
// A killed program or a full disk therefore never leaves a half-written file behind.
bool WriteFileAtomically(const char* path, const void* data, size_t size);

// Flushes the file system to the storage device.
void SyncStorage();
