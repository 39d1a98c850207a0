// What the game remembers of a player's first minutes: the key legend seen, the last pack played.
#pragma once

#include <cstddef>

constexpr char LegendSeenPath[] = "./legend.txt";
constexpr char LastPackPath[] = "./lastpack.txt";
constexpr int RememberedFileLimit = 64;  // bytes of either file read at most

// True once the legend has been shown on a pack's first level (its file holds "seen").
bool LegendSeen();
// Notes that it has been shown; false when the file could not be written.
bool NoteLegendSeen();
// The reader of the legend file's bytes.
bool LegendSeenIn(const char* bytes, size_t size);

// Makes the pack named in the last-pack file current; a missing, hostile or stale file leaves
// the selection as it is (the first pack).
void SelectLastPack();
// The pack index named by bytes of the last-pack file, -1 for none.
int LastPackIn(const char* bytes, size_t size);
// Writes the current pack's directory into the last-pack file; false when it failed.
bool SaveLastPack();
