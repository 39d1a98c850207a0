// The par of each shipped level (the pack's par.dat) and the player's best counts (beside the progress file).
#pragma once

#include <cstddef>
#include <cstdio>

// par.dat, written by stackwit-levels into each compiled pack: one line a level, "LEVEL LENGTH DIGEST",
// the length of the level's recorded solution and the digest of its level file's bytes in hex.
constexpr char ParFileName[] = "par.dat";
constexpr int ParFileLimit = 32 * 1024;     // bytes of par.dat read at most
constexpr int MaxCountedLevel = 1001;       // levels above keep no best count, as they keep no progress
constexpr int MaxActionCount = 99999;       // a count above it is neither shown nor kept
constexpr int BestFileLimit = 16 * 1024;    // bytes of a best counts file read at most

// The line readers of par.dat, solutions.dat, best counts and hint marks: a number in base 10 or
// 16 between low and high, after blanks, digits only (no sign), moving text past it; and whether
// only blanks are left before the line's end. Unsigned long long: a digest fills 32 bits, more
// than a long holds on the handheld.
bool ReadNumber(const char*& text, unsigned long long low, unsigned long long high, int base, unsigned long long& value);
bool LineEnds(const char* text);

// The digest par.dat keeps of a level file: FNV-1a over its bytes.
unsigned LevelDigest(const void* bytes, size_t size, unsigned digest = 2166136261u);

// The digest of level n's file in the current pack; false when it is no regular level file.
bool LevelFileDigest(int n, unsigned& digest);

// The par an open stream of par.dat gives for level, when its line's digest is digest; 0 for none.
int ReadParFrom(FILE* file, int level, unsigned digest);
// The par of level n of the current pack: 0 when the pack has no par.dat, the file names no par
// for the level, or the level's file is no longer the one the par was found for.
int LevelPar(int n);

// The current pack's best count of level, 0 where none is kept. The counts are read from the
// pack's file when they were last read for another pack.
int BestCount(int level);

// The best counts file of the current pack, "./<pack dir>.best"; false when the pack keeps none.
bool BuildBestCountsPath(char* path, size_t size);
// Fills counts (index 1..MaxCountedLevel) from an open stream of a best counts file, 0 where it
// names none; lines that are no "LEVEL COUNT" within the bounds are passed over.
void ReadBestCountsFrom(FILE* file, int counts[MaxCountedLevel + 1]);
// Reads the current pack's best counts from its file again.
void LoadBestCounts();
// Marks the counts in memory as no pack's, so that the next BestCount reads the file (a pack chosen).
void ForgetBestCounts();
// Keeps count as the best of level when it is lower than the one kept. The file is read again
// first, so that a lower count a second game in the folder wrote stays, and this game takes it on.
void RecordBestCount(int level, int count);
// RecordBestCount's writer: replaces the current pack's file with counts, as they are.
bool SaveBestCounts(const int counts[MaxCountedLevel + 1]);
// Level n of the current pack was deleted and the ones above it renumbered: their best counts
// move down with them, and n's goes.
void DropBestCount(int n);
// Removes the current pack's best counts file (the pack is being deleted).
void RemoveBestCounts();
