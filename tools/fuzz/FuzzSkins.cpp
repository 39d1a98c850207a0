// Fuzz target of the skin scan: the input describes a skins directory (odd names, files, links,
// FIFOs), built on a memory file system. The list must be the first 100 skin directories in
// listing order, no hidden ones, and the scan must close all it opens.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "ui/Skins.h"

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
std::string SkinChild(int index)
{
    return index == 0 ? "colors.txt" : "tile" + std::to_string(index) + ".png";
}

std::vector<std::string> SkinDirectories(const std::string& root)
{
    std::vector<std::string> names;
    DIR* directory = opendir(root.c_str());
    Require(directory != nullptr, "the tree opens");
    while (const dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name[0] != '.' && names.size() < MaxSkins && FollowedType(root, entry) == S_IFDIR)
            names.push_back(name);
    }
    closedir(directory);
    return names;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = ScratchDir() + "/skins";
    BuildTree(root, data, size, SkinChild);
    int descriptor = LowestFreeDescriptor();

    SkinIndex = 3;
    ScanSkinsIn(root.c_str());
    std::vector<std::string> expected = SkinDirectories(root);
    Require(SkinCount >= 0 && SkinCount <= MaxSkins, "at most 100 skins are listed");
    Require(SkinCount == static_cast<int>(expected.size()), "every skin directory is listed, up to 100");
    for (int i = 0; i < SkinCount; ++i)
        Require(Terminated(SkinNames[i], SkinNamesSize) && expected[i] == SkinNames[i],
            "the skins are the directories in listing order");
    Require(SkinIndex == -1, "a scan leaves the default skin current");
    Require(LowestFreeDescriptor() == descriptor, "the scan closes all it opens");
    ClearTree();
    return 0;
}
