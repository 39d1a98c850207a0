// Fuzz target of the music directory scan: the input describes a music directory (odd names,
// files, links, FIFOs, directories), built on a memory file system. The tracks must be the
// directory's entries that are no directory, not hidden and not the title music, at most 25,
// numbered from 1 in listing order, and the scan must close all it opens.
#include "FuzzSupport.h"
#include "audio/Sound.h"

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
std::vector<std::string> Taken;

std::string MusicChild(int index)
{
    return index == 0 ? "title.mod" : "track" + std::to_string(index) + ".ogg";
}

void Take(int track, const char* path)
{
    Require(track == static_cast<int>(Taken.size()) + 1, "tracks are numbered from 1 without gaps");
    Taken.push_back(path);
}

std::vector<std::string> PlayTracks(const std::string& root)
{
    std::vector<std::string> paths;
    DIR* directory = opendir(root.c_str());
    Require(directory != nullptr, "the tree opens");
    while (const dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name[0] == '.' || name == "title.mod" || paths.size() >= MaxMusicTracks - 1)
            continue;
        mode_t type = FollowedType(root, entry);
        if (type != 0 && type != S_IFDIR)
            paths.push_back(root + "/" + name);
    }
    closedir(directory);
    return paths;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = ScratchDir() + "/music";
    BuildTree(root, data, size, MusicChild);
    int descriptor = LowestFreeDescriptor();

    Taken.clear();
    int count = ScanMusicFiles(root.c_str(), Take);
    Require(count == static_cast<int>(Taken.size()), "the count is the number of tracks taken");
    Require(count >= 0 && count <= MaxMusicTracks - 1, "at most 25 play tracks are taken");
    Require(Taken == PlayTracks(root), "the tracks are the playable entries in listing order");
    Require(LowestFreeDescriptor() == descriptor, "the scan closes all it opens");
    ClearTree();
    Taken.clear();
    Taken.shrink_to_fit();
    return 0;
}
