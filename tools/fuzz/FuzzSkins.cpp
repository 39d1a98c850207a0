// Fuzz target of the skin scan: the input describes a skins directory (odd names, files, links,
// FIFOs), listed from memory. The list must be the first 100 skin directories in listing order,
// no hidden ones, and the default skin must be current after it.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "ui/Skins.h"

#include <cstring>

namespace {
SMemoryDirectory Listing;

void SkinChild(int index, char* name, size_t size)
{
    if (index == 0)
        snprintf(name, size, "colors.txt");
    else
        snprintf(name, size, "tile%d.png", index);
}

// The skins a scan must list, in listing order, each checked against the list: the count listed.
int CheckSkinDirectories()
{
    int listed = 0;
    for (int i = 0; i < Listing.EntryCount; ++i) {
        const SMemoryDirectory::SEntry& entry = Listing.Entries[i];
        if (entry.Name[0] == '.' || listed >= MaxSkins || entry.Type != S_IFDIR)
            continue;
        Require(listed < SkinCount && Terminated(SkinNames[listed], SkinNamesSize)
                && strcmp(entry.Name, SkinNames[listed]) == 0,
            "the skins are the directories in listing order");
        ++listed;
    }
    return listed;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Listing.Decode(data, size, SkinChild);
    SkinIndex = 3;
    ScanSkinsFrom(Listing.Source());
    Require(SkinCount >= 0 && SkinCount <= MaxSkins, "at most 100 skins are listed");
    Require(SkinCount == CheckSkinDirectories(), "every skin directory is listed, up to 100");
    Require(SkinIndex == -1, "a scan leaves the default skin current");
    return 0;
}
