// File existence, atomic replacement of files and syncing the storage.
#include "app/Files.h"

#include <cstdio>
#include <unistd.h>

bool FileExists(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return false;
    fclose(file);
    return true;
}

bool WriteFileAtomically(const char* path, const void* data, size_t size)
{
    char temporaryPath[4200];
    int length = snprintf(temporaryPath, sizeof temporaryPath, "%s.tmp", path);
    // snprintf returns the length it wanted, so a path cut short is refused before any file is
    // touched.
    if (length < 0 || length >= static_cast<int>(sizeof temporaryPath))
        return false;
    FILE* file = fopen(temporaryPath, "wb");
    if (!file)
        return false;
    bool written = size == 0 || fwrite(data, 1, size, file) == size;
    // Each call stands left of && so that it runs, and the file gets closed, even after a failed
    // write. fflush comes first because fsync covers only what the kernel already holds.
    written = fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = fclose(file) == 0 && written;
    // Until this rename succeeds, the old file at path stays as it was.
    if (!written || rename(temporaryPath, path) != 0) {
        remove(temporaryPath);
        return false;
    }
    SyncStorage();
    return true;
}

void SyncStorage()
{
    sync();
}
