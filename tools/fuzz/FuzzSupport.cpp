// Promises, memory streams and the scratch trees of the fuzz targets.
#include "FuzzSupport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Records of a tree read at most: past the 25 play tracks a music scan takes. Every entry costs
// a few system calls, so that the trees stay small; the caps of 200 packs and 100 skins have
// tests of their own.
constexpr int MaxTreeRecords = 40;
constexpr size_t MaxNameLength = 255;

constexpr char ScratchPrefix[] = "stackwit-fuzz-";  // then the process id
std::string Scratch;
std::vector<std::string> Made;  // the entries of the tree, parents before their children

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    remove(path);
    return 0;
}

void RemoveWholeTree(const std::string& directory)
{
    nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void RemoveScratch()
{
    if (!Scratch.empty())
        RemoveWholeTree(Scratch);
}

// A target that found something ends at once, without its exit handlers: the next one to start
// removes what it left, once its process is gone.
void RemoveStaleScratch(const std::string& parent)
{
    DIR* directory = opendir(parent.c_str());
    if (!directory)
        return;
    while (const dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (strncmp(name, ScratchPrefix, strlen(ScratchPrefix)) != 0)
            continue;
        long pid = strtol(name + strlen(ScratchPrefix), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            RemoveWholeTree(parent + "/" + name);
    }
    closedir(directory);
}

bool IsWritableDirectory(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode) && access(path, W_OK | X_OK) == 0;
}

void Note(bool made, const std::string& path)
{
    if (made)
        Made.push_back(path);
}

bool WriteFile(const std::string& path, const std::string& content)
{
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    Note(descriptor >= 0, path);
    if (descriptor < 0)
        return false;
    if (!content.empty() && write(descriptor, content.data(), content.size()) < 0)
        perror("fuzz: writing a tree file");
    close(descriptor);
    return true;
}

// A child entry: 0 a regular file with the content, 1 a directory, 2 a FIFO.
void MakeChild(const std::string& path, int kind, const std::string& content)
{
    if (kind == 0)
        WriteFile(path, content);
    else if (kind == 1)
        Note(mkdir(path.c_str(), 0755) == 0, path);
    else
        Note(mkfifo(path.c_str(), 0644) == 0, path);
}
}

void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    RemoveScratch();
    abort();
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

const std::string& ScratchDir()
{
    if (!Scratch.empty())
        return Scratch;
    const char* base = IsWritableDirectory("/dev/shm") ? "/dev/shm" : getenv("TMPDIR");
    std::string parent = base && *base ? base : "/tmp";
    RemoveStaleScratch(parent);
    std::string pattern = parent + "/" + ScratchPrefix + std::to_string(getpid()) + "-XXXXXX";
    Require(mkdtemp(&pattern[0]) != nullptr, "a scratch directory can be made");
    Scratch = pattern;
    atexit(RemoveScratch);
    return Scratch;
}

void BuildTree(const std::string& directory, const uint8_t* data, size_t size, ChildNamer namer)
{
    // The directory stays from one input to the next; only its entries are made and removed.
    Require(mkdir(directory.c_str(), 0755) == 0 || errno == EEXIST, "the tree's directory can be made");
    Made.clear();
    std::string lastDirectory;  // names inside directory, for the links and the children
    std::string lastFile;
    size_t at = 0;
    for (int record = 0; record < MaxTreeRecords && at < size; ++record) {
        int kind = data[at++] % 8;
        std::string name;
        while (at < size && data[at] != 0) {
            char c = static_cast<char>(data[at++]);
            if (c != '/' && name.size() < MaxNameLength)
                name += c;
        }
        ++at;
        if (name.empty())
            continue;
        std::string path = directory + "/" + name;
        switch (kind) {
        case 0:
            if (mkdir(path.c_str(), 0755) == 0) {
                Made.push_back(path);
                lastDirectory = name;
            }
            break;
        case 1:
            if (WriteFile(path, ""))
                lastFile = name;
            break;
        case 2:
            Note(symlink(lastDirectory.empty() ? ".." : lastDirectory.c_str(), path.c_str()) == 0, path);
            break;
        case 3:
            Note(symlink("no-such-entry", path.c_str()) == 0, path);
            break;
        case 4:
            Note(mkfifo(path.c_str(), 0644) == 0, path);
            break;
        case 5:
            Note(symlink(name.c_str(), path.c_str()) == 0, path);
            break;
        case 6: {
            int pick = static_cast<unsigned char>(name[0]);
            std::string parent = lastDirectory.empty() ? directory : directory + "/" + lastDirectory;
            MakeChild(parent + "/" + namer(pick / 3), pick % 3, name.substr(1));
            break;
        }
        default:
            Note(symlink(lastFile.empty() ? "/dev/null" : lastFile.c_str(), path.c_str()) == 0, path);
            break;
        }
    }
}

void ClearTree()
{
    // Children go before their parents.
    for (size_t i = Made.size(); i-- > 0;)
        remove(Made[i].c_str());
    Made.clear();
}

int LowestFreeDescriptor()
{
    int descriptor = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Require(descriptor >= 0, "a descriptor can be opened");
    close(descriptor);
    return descriptor;
}

mode_t FollowedType(const std::string& directory, const dirent* entry)
{
    // The listing's own type saves a stat for all but links.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return DTTOIF(entry->d_type);
    struct stat status;
    if (stat((directory + "/" + entry->d_name).c_str(), &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}
