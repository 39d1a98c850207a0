// Fuzz target of the music directory scan: the input describes a music directory (odd names,
// files, links, FIFOs, directories), listed from memory. The tracks must be the directory's
// entries that lead somewhere, are no directory, not hidden and not the title music, at most 25,
// numbered from 1 in listing order, each with its path in the music directory.
#include "FuzzSupport.h"
#include "audio/Sound.h"

#include <cstring>

namespace {
constexpr char MusicDir[] = "./music";

SMemoryDirectory Listing;
constexpr int MaxTaken = 64;
char Taken[MaxTaken][4096];  // the paths handed over, in order
int TakenCount = 0;

void MusicChild(int index, char* name, size_t size)
{
    if (index == 0)
        snprintf(name, size, "title.mod");
    else
        snprintf(name, size, "track%d.ogg", index);
}

void Take(int track, const char* path)
{
    Require(track == TakenCount + 1 && TakenCount < MaxTaken, "tracks are numbered from 1 without gaps");
    Require(Terminated(path, sizeof Taken[0]), "a track's path fits the game's path buffer");
    snprintf(Taken[TakenCount++], sizeof Taken[0], "%s", path);
}

// Checks the paths taken against the playable entries in listing order; the number of them.
int CheckPlayTracks()
{
    int playable = 0;
    for (int i = 0; i < Listing.EntryCount; ++i) {
        const SMemoryDirectory::SEntry& entry = Listing.Entries[i];
        if (entry.Name[0] == '.' || strcmp(entry.Name, "title.mod") == 0 || playable >= MaxMusicTracks - 1)
            continue;
        if (entry.Type == 0 || entry.Type == S_IFDIR)
            continue;
        char path[4096];
        snprintf(path, sizeof path, "%s/%s", MusicDir, entry.Name);
        Require(playable < TakenCount && strcmp(Taken[playable], path) == 0,
            "the tracks are the playable entries in listing order");
        ++playable;
    }
    return playable;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Listing.Decode(data, size, MusicChild);
    TakenCount = 0;
    int count = ScanMusicFrom(Listing.Source(), MusicDir, Take);
    Require(count == TakenCount, "the count is the number of tracks taken");
    Require(count >= 0 && count <= MaxMusicTracks - 1, "at most 25 play tracks are taken");
    Require(count == CheckPlayTracks(), "every playable entry is taken, up to 25");
    return 0;
}
