// stackwit-assets GAMEDIR: writes the game's pictures, sounds and music into a game directory.
#include "Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Succeeds when the directory is there afterwards, whether made now or earlier, so the tool can
// run again over the same GAMEDIR.
bool MakeDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat status;
        // EEXIST also comes back for a plain file of that name, hence the check of the type; stat
        // follows links, so a link to a directory passes.
        if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            return true;
    }
    fprintf(stderr, "stackwit-assets: cannot create directory %s: %s\n", path.c_str(), strerror(errno));
    return false;
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: stackwit-assets GAMEDIR\n");
        return 2;
    }
    const std::string game = argv[1];
    const std::string graphics = game + "/graphics";
    const std::string sound = game + "/sound";
    const std::string music = game + "/music";
    const std::string skins = game + "/skins";
    // mkdir makes one level only, so each parent comes before its children; the first failure ends
    // the chain.
    if (!MakeDirectory(game) || !MakeDirectory(graphics) || !MakeDirectory(sound) || !MakeDirectory(music)
        || !MakeDirectory(skins) || !MakeDirectory(skins + "/Night") || !MakeDirectory(skins + "/Dusk"))
        return 2;
    if (!MakeGraphics(graphics) || !MakeIcons(graphics) || !MakeSounds(sound) || !MakeMusic(music)
        || !MakeNightSkin(skins + "/Night") || !MakeDuskSkin(skins + "/Dusk"))
        return 2;
    return 0;
}

// Returns a stream the caller must close, or nullptr once the reason is printed.
FILE* OpenOutput(const char* path)
{
    // O_NONBLOCK makes a FIFO without a reader fail with ENXIO instead of stalling the open.
    // O_TRUNC is left out because the file is emptied only once it is known to be regular.
    int descriptor = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (descriptor >= 0 || errno == ENXIO || errno == EISDIR)
            fprintf(stderr, "stackwit-assets: %s is not a regular file\n", path);
        else
            fprintf(stderr, "stackwit-assets: cannot write %s: %s\n", path, strerror(errno));
        if (descriptor >= 0)
            close(descriptor);
        return nullptr;
    }
    FILE* file = ftruncate(descriptor, 0) == 0 ? fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        // Printed before close, which could overwrite errno.
        fprintf(stderr, "stackwit-assets: cannot write %s: %s\n", path, strerror(errno));
        close(descriptor);
    }
    return file;
}

bool WriteBytes(const char* path, const std::vector<unsigned char>& bytes)
{
    FILE* file = OpenOutput(path);
    if (!file)
        return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes what is still buffered, so a full disk may show up only here.
    if (fclose(file) != 0)
        written = false;
    if (!written)
        fprintf(stderr, "stackwit-assets: cannot write %s\n", path);
    return written;
}
