// The encoded progress file of each level pack.
#pragma once

#include <cstdio>

constexpr int ProgressTableSize = 1004;
constexpr int ProgressFileSize = 68;
constexpr int MaxProgressLevel = ProgressTableSize - 3;  // 1001

extern const unsigned char ProgressTable[ProgressTableSize];
extern const unsigned char ProgressChecksumMask;

// True when the progress file of a pack directory of this name would be one of the game's own
// files ("./settings.dat"); such a pack keeps no progress. Letter case is ignored, since the
// game may live on a storage card that ignores it too.
bool ProgressClashesWithGameFile(const char* packDir);
// Writes UnlockedLevel into the current pack's progress file. A file that already holds a
// higher level (as LoadProgress reads it) is kept, and UnlockedLevel is raised to that level.
void SaveProgress();
void LoadProgress();
// LoadProgress' reader: UnlockedLevel from the record of an open stream for CurrentPackDir,
// or 1; LevelCount must be current.
void ReadProgress(FILE* file);
// Builds the 68 bytes for level unlocked of the pack directory packDir (filler from rand).
bool EncodeProgress(const char* packDir, int unlocked, unsigned char record[ProgressFileSize]);
// Decodes a record; the level found, or 0 when the record is damaged or the key is unknown.
int DecodeProgress(const char* packDir, const unsigned char record[ProgressFileSize]);
