// File existence, opening regular files only, atomic replacement of files and syncing the storage.
#include "base/Files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
// The temporary files are hidden (a leading dot) and end in this marker and six characters of
// mkstemp, so that no pack, level, progress or settings name can ever look like one.
constexpr char TemporaryMarker[] = ".tmp-";
constexpr int UniqueLength = 6;
constexpr int PathSize = PATH_MAX + 64;

// Copies a path whole; false when it does not fit.
bool CopyPath(char* destination, size_t size, const char* path)
{
    size_t length = strlen(path);
    if (length >= size)
        return false;
    memcpy(destination, path, length + 1);
    return true;
}

// The file a write must replace. A link is followed only to a regular file (a player may keep
// the game's own files elsewhere); a link to a device, a FIFO or a directory, a dangling link,
// and anything but a regular file standing at the path itself are refused.
bool ResolveTarget(const char* path, char* target, size_t size)
{
    struct stat status;
    if (lstat(path, &status) == 0) {
        if (S_ISLNK(status.st_mode)) {
            char resolved[PATH_MAX];
            if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) || !realpath(path, resolved))
                return false;
            return CopyPath(target, size, resolved);
        }
        if (!S_ISREG(status.st_mode))
            return false;
    }
    return CopyPath(target, size, path);
}

// The same for a file below root, where no link is followed at all: every directory on the way
// must be a real directory, and a link standing at the file's own name is replaced by the new
// file instead of being followed. The path must start with root and a slash.
bool CheckLinkFreePath(const char* root, const char* path, char* target, size_t size)
{
    const size_t rootLength = strlen(root);
    if (strncmp(path, root, rootLength) != 0 || path[rootLength] != '/')
        return false;
    char partial[PathSize];
    if (!CopyPath(partial, sizeof partial, path))
        return false;
    struct stat status;
    for (char* name = partial + rootLength + 1;; ++name) {
        char* slash = strchr(name, '/');
        // "." and ".." would lead back above the root or round about it.
        size_t length = slash ? static_cast<size_t>(slash - name) : strlen(name);
        if ((length == 1 && name[0] == '.') || (length == 2 && name[0] == '.' && name[1] == '.'))
            return false;
        if (!slash)
            break;
        *slash = '\0';
        bool directory = lstat(partial, &status) == 0 && S_ISDIR(status.st_mode);
        *slash = '/';
        if (!directory)
            return false;
        name = slash;
    }
    if (lstat(path, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return false;
    return CopyPath(target, size, path);
}

// The first length characters of path (its directory part), cut to fit.
void CopyDirectory(char* directory, size_t size, const char* path, size_t length)
{
    if (length >= size)
        length = size - 1;
    memcpy(directory, path, length);
    directory[length] = '\0';
}

// "<directory>/.<name>.tmp-XXXXXX" beside the file at path.
bool BuildTemporaryTemplate(const char* path, char* temporary, size_t size)
{
    const char* slash = strrchr(path, '/');
    int directoryLength = slash ? static_cast<int>(slash - path + 1) : 0;
    const char* name = slash ? slash + 1 : path;
    int length = snprintf(temporary, size, "%.*s.%s%sXXXXXX", directoryLength, path, name, TemporaryMarker);
    return length > 0 && static_cast<size_t>(length) < size;
}

// Removes what earlier writes of the same file left when the program died between writing and
// renaming: the ".<name>.tmp-XXXXXX" entries beside the target. It runs before the new write, so
// that on a full storage their room comes back first; one listing of the directory suffices.
void RemoveStaleTemporaries(const char* target)
{
    const char* slash = strrchr(target, '/');
    char directory[PathSize];
    if (!slash)
        CopyDirectory(directory, sizeof directory, ".", 1);
    else
        CopyDirectory(directory, sizeof directory, target, slash == target ? 1 : static_cast<size_t>(slash - target));
    const char* name = slash ? slash + 1 : target;
    const size_t nameLength = strlen(name);
    const size_t markerLength = sizeof TemporaryMarker - 1;
    DIR* listing = opendir(directory);
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        const char* entryName = entry->d_name;
        if (entryName[0] == '.' && strlen(entryName) == 1 + nameLength + markerLength + UniqueLength
            && strncmp(entryName + 1, name, nameLength) == 0
            && strncmp(entryName + 1 + nameLength, TemporaryMarker, markerLength) == 0)
            unlinkat(dirfd(listing), entryName, 0);  // a directory of that name stays
    }
    closedir(listing);
}

mode_t GetUmask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool WriteAll(int descriptor, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The last resort where no temporary file can be made next to the file: rewrite it in place.
bool RewriteInPlace(const char* path, const void* data, size_t size)
{
    int descriptor = open(path, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool written = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && WriteAll(descriptor, data, size)
        && ftruncate(descriptor, static_cast<off_t>(size)) == 0 && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (written)
        SyncStorage();
    return written;
}
}

bool FileExists(const char* path)
{
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    close(descriptor);
    return true;
}

bool IsRegularFile(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

FILE* OpenRegularFile(const char* path, const char* mode)
{
    // Opening without waiting keeps a FIFO from blocking here; its type then refuses it.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    FILE* file = fdopen(descriptor, mode);
    if (!file)
        close(descriptor);
    return file;
}

FILE* OpenFileStart(const char* path, char* buffer, size_t capacity)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return nullptr;
    size_t length = fread(buffer, 1, capacity, file);
    fclose(file);
    return fmemopen(buffer, length, "r");
}

bool WriteFileAtomically(const char* path, const void* data, size_t size, const char* linkFreeRoot)
{
    char target[PathSize];
    char temporary[PathSize];
    bool resolved = linkFreeRoot ? CheckLinkFreePath(linkFreeRoot, path, target, sizeof target)
                                 : ResolveTarget(path, target, sizeof target);
    if (!resolved || !BuildTemporaryTemplate(target, temporary, sizeof temporary))
        return false;
    RemoveStaleTemporaries(target);
    int descriptor = mkstemp(temporary);
    if (descriptor < 0) {
        bool refused = errno == EACCES || errno == EPERM;
        return refused && RewriteInPlace(target, data, size);
    }
    // mkstemp makes the file private; the game's files are as readable as any other.
    fchmod(descriptor, 0666 & ~GetUmask());
    bool written = WriteAll(descriptor, data, size) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || rename(temporary, target) != 0) {
        unlink(temporary);
        return false;
    }
    SyncStorage();
    return true;
}

bool IsTemporaryFileName(const char* name)
{
    size_t length = strlen(name);
    size_t markerLength = sizeof TemporaryMarker - 1;
    if (name[0] != '.' || length < 2 + markerLength + UniqueLength)
        return false;
    return strncmp(name + length - UniqueLength - markerLength, TemporaryMarker, markerLength) == 0;
}

void SyncStorage()
{
    sync();
#ifdef __EMSCRIPTEN__
    // The browser keeps its files in memory: the page copies what the player wrote into its
    // lasting storage now (src/platform/web/storage.js).
    EM_ASM({
        if (Module.onStorageWritten)
            Module.onStorageWritten();
    });
#endif
}

namespace {
bool NextDirectoryEntry(void* context, const char** name, mode_t* type)
{
    CDirectoryReader& reader = *static_cast<CDirectoryReader*>(context);
    const dirent* entry = reader.Directory ? readdir(reader.Directory) : nullptr;
    if (!entry)
        return false;
    *name = entry->d_name;
    char path[PATH_MAX];
    int length = snprintf(path, sizeof path, "%s/%s", reader.Path, entry->d_name);
    struct stat status;
    bool known = length > 0 && length < static_cast<int>(sizeof path) && stat(path, &status) == 0;
    *type = known ? status.st_mode & S_IFMT : 0;
    return true;
}
}

CDirectoryReader::CDirectoryReader(const char* path) : Directory(opendir(path)), Path(path) {}

CDirectoryReader::~CDirectoryReader()
{
    if (Directory)
        closedir(Directory);
}

SEntrySource CDirectoryReader::Entries()
{
    return {NextDirectoryEntry, this};
}
