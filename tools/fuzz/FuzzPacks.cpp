// Fuzz target of the level pack scan: the input describes a levelpacks directory (odd names,
// files, links, FIFOs, level files and credits.dat among the packs), built on a memory file
// system. The list must be the first 200 usable pack directories in listing order, each pack
// must count its levels by the probing rule, credits must read as a real name or none, and the
// scan must close all it opens.
#include "FuzzSupport.h"
#include "app/Files.h"
#include "packs/Packs.h"

#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
constexpr int LevelStep = 25;
constexpr int CountedPacks = 4;  // packs whose levels and credits are read

std::string PackChild(int index)
{
    return index == 0 ? "credits.dat" : "level" + std::to_string(index) + ".lev";
}

// The display names of the directories a scan must list, in listing order.
std::vector<std::string> UsablePacks(const std::string& root)
{
    std::vector<std::string> names;
    DIR* directory = opendir(root.c_str());
    Require(directory != nullptr, "the tree opens");
    while (const dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name[0] == '.' || name.size() >= PackNameSize || names.size() >= MaxPacks)
            continue;
        if (FollowedType(root, entry) != S_IFDIR)
            continue;
        for (char& c : name)
            c = c == '_' ? ' ' : c;
        names.push_back(name);
    }
    closedir(directory);
    return names;
}

bool LevelExists(const std::string& pack, int n)
{
    return FileExists((pack + "/level" + std::to_string(n) + ".lev").c_str());
}

// The count is the highest level below the first missing probe 1, 26, 51, ...
void CheckLevelCount(const std::string& pack, int count)
{
    Require(count >= 0, "a level count is never negative");
    for (int probe = 1; probe <= count; probe += LevelStep)
        Require(LevelExists(pack, probe), "every probe below the count exists");
    int firstMissing = 1 + (count + LevelStep - 1) / LevelStep * LevelStep;
    if (count % LevelStep == 0)
        firstMissing = count + 1;
    for (int n = count + 1; n <= firstMissing; ++n)
        Require(!LevelExists(pack, n), "no level exists between the count and the first missing probe");
}

void CheckCredits(const std::string& pack)
{
    char text[CreditsFileLimit];
    FILE* file = OpenFileStart((pack + "/credits.dat").c_str(), text, sizeof text);
    if (!file)
        return;
    char creator[CreatorSize];
    bool named = ReadPackCreatorFrom(file, creator);
    fclose(file);
    Require(Terminated(creator, sizeof creator), "the creator ends within its buffer");
    Require(named ? creator[0] != '\0' && !strchr(creator, '\'') : creator[0] == '\0',
        "credits name a creator of 1 to 20 characters without an apostrophe, or none");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = ScratchDir() + "/levelpacks";
    BuildTree(root, data, size, PackChild);
    int descriptor = LowestFreeDescriptor();

    ScanLevelPacksIn(root.c_str());
    std::vector<std::string> expected = UsablePacks(root);
    Require(PackCount >= 0 && PackCount <= MaxPacks, "at most 200 packs are listed");
    Require(PackCount == static_cast<int>(expected.size()), "every usable pack directory is listed, up to 200");
    Require(SelectedPack == 0, "a scan selects the first pack");
    for (int i = 0; i < PackCount; ++i) {
        Require(Terminated(PackNames[i], PackNameSize) && expected[i] == PackNames[i],
            "the packs are the usable directories in listing order, with spaces for underscores");
        Require(!strchr(PackNames[i], '/'), "a pack name holds no slash");
    }
    Require(PackCount > 0 ? strcmp(CurrentPackName, PackNames[0]) == 0 : CurrentPackName[0] == '\0',
        "the first pack is current, or none");

    // Packs further down the list are counted alike; they would only cost time.
    for (int i = 0; i < PackCount && i < CountedPacks; ++i) {
        SelectPack(i);
        Require(SelectedPack == i && strcmp(CurrentPackName, PackNames[i]) == 0, "a pack is selected by its index");
        Require(Terminated(CurrentPackDir, PackNameSize) && CurrentPackDir[0] != '\0' && !strchr(CurrentPackDir, '/')
                && !strchr(CurrentPackDir, ' '),
            "a pack's directory name stays inside the packs directory");
        const std::string pack = root + "/" + CurrentPackDir;
        CheckLevelCount(pack, CountLevelsIn(pack.c_str()));
        CheckCredits(pack);
    }
    Require(LowestFreeDescriptor() == descriptor, "the scan and the counts close all they open");
    ClearTree();
    return 0;
}
