// Fuzz target of the level pack scan: the input describes a levelpacks directory (odd names,
// files, links, FIFOs, and level files among the packs), listed from memory. The list must be the
// first 200 usable pack directories in listing order, sorted by name; each pack must count its
// levels by the probing rule, and a count never asks for a level below 1.
#include "FuzzSupport.h"
#include "packs/Packs.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int LevelStep = 25;
constexpr int CountedPacks = 8;    // packs whose levels are counted
constexpr int MaxChildLevel = 64;  // the child records name levels 1 to 63

SMemoryDirectory Listing;
bool Levels[MaxChildLevel];        // the levels of the pack being counted that open

void PackChild(int index, char* name, size_t size)
{
    if (index == 0)
        snprintf(name, size, "credits.dat");
    else
        snprintf(name, size, "level%d.lev", index);
}

// The directories a scan must list: the first 200 usable ones in listing order, then in name
// order (the fuzz scan is given no order text of shipped packs).
const char* UsablePacks[MaxPacks];

// Checks the list against the directories a scan must list, as display names with spaces for
// underscores; the number of them.
int CheckUsablePacks()
{
    int listed = 0;
    for (int i = 0; i < Listing.EntryCount; ++i) {
        const SMemoryDirectory::SEntry& entry = Listing.Entries[i];
        if (entry.Name[0] == '.' || strlen(entry.Name) >= PackNameSize || listed >= MaxPacks
            || entry.Type != S_IFDIR)
            continue;
        UsablePacks[listed++] = entry.Name;
    }
    std::sort(UsablePacks, UsablePacks + listed, [](const char* a, const char* b) { return strcmp(a, b) < 0; });
    for (int i = 0; i < listed; ++i) {
        char name[PackNameSize];
        snprintf(name, sizeof name, "%s", UsablePacks[i]);
        for (char* c = name; *c; ++c)
            *c = *c == '_' ? ' ' : *c;
        Require(i < PackCount && Terminated(PackNames[i], PackNameSize) && strcmp(PackNames[i], name) == 0,
            "the packs are the usable directories in name order, with spaces for underscores");
    }
    return listed;
}

// Anything that opens counts as a level: a file, a directory, a FIFO; a dangling link does not.
void FindLevels(const char* pack)
{
    for (bool& level : Levels)
        level = false;
    const SMemoryDirectory::SEntry* directory = Listing.Find(pack);
    if (!directory || directory->Owner < 0)
        return;
    for (int i = 0; i < Listing.ChildCount; ++i) {
        const SMemoryDirectory::SEntry& child = Listing.Children[i];
        if (child.Owner == directory->Owner && child.Type != 0 && child.Index > 0 && child.Index < MaxChildLevel)
            Levels[child.Index] = true;
    }
}

bool LevelExists(int n)
{
    return n >= 1 && n < MaxChildLevel && Levels[n];
}

bool ProbeLevel(const void*, int n)
{
    Require(n >= 1, "a count never asks for a level below 1");
    return LevelExists(n);
}

// The count is the highest level below the first missing probe 1, 26, 51, ...
void CheckLevelCount(int count)
{
    Require(count >= 0, "a level count is never negative");
    for (int probe = 1; probe <= count; probe += LevelStep)
        Require(LevelExists(probe), "every probe below the count exists");
    int firstMissing = 1 + (count + LevelStep - 1) / LevelStep * LevelStep;
    if (count % LevelStep == 0)
        firstMissing = count + 1;
    for (int n = count + 1; n <= firstMissing; ++n)
        Require(!LevelExists(n), "no level exists between the count and the first missing probe");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Listing.Decode(data, size, PackChild);
    ScanLevelPacksFrom(Listing.Source());
    Require(PackCount >= 0 && PackCount <= MaxPacks, "at most 200 packs are listed");
    Require(PackCount == CheckUsablePacks(), "every usable pack directory is listed, up to 200");
    Require(SelectedPack == 0, "a scan selects the first pack");
    for (int i = 0; i < PackCount; ++i)
        Require(!strchr(PackNames[i], '/'), "a pack name holds no slash");
    Require(PackCount > 0 ? strcmp(CurrentPackName, PackNames[0]) == 0 : CurrentPackName[0] == '\0',
        "the first pack is current, or none");

    for (int i = 0; i < PackCount && i < CountedPacks; ++i) {
        SelectPack(i);
        Require(SelectedPack == i && strcmp(CurrentPackName, PackNames[i]) == 0, "a pack is selected by its index");
        // A pack acts on the directory listed, whatever its name holds (a space, an underscore).
        Require(Terminated(CurrentPackDir, PackNameSize) && strcmp(CurrentPackDir, UsablePacks[i]) == 0,
            "a pack's directory is the one listed for it");
        Require(CurrentPackDir[0] != '\0' && !strchr(CurrentPackDir, '/'),
            "a pack's directory name stays inside the packs directory");
        FindLevels(CurrentPackDir);
        CheckLevelCount(CountLevelsBy(ProbeLevel, nullptr));
    }
    return 0;
}
