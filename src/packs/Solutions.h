// The recorded solutions of a shipped pack (its solutions.dat), which answer the hint at a level's
// start, and the player's marks of levels solved after a hint (beside the best counts).
#pragma once

#include <cstddef>
#include <cstdio>

// solutions.dat, written by stackwit-levels beside par.dat: one line a level, "LEVEL DIGEST
// ACTIONS", the digest of the level file's bytes in hex (LevelDigest) and its recorded solution
// in the letters L R J P.
constexpr char SolutionsFileName[] = "solutions.dat";
constexpr int SolutionsFileLimit = 256 * 1024;  // bytes of solutions.dat read at most
constexpr int MaxSolutionLength = 4096;         // actions of a recording at most; longer lines are passed over
constexpr int HintMarksFileLimit = 16 * 1024;   // bytes of a hint marks file read at most

// The recording an open stream of solutions.dat gives for level, when its line's digest is digest,
// into actions (room for MaxSolutionLength + 1); false, and actions empty, for none.
bool ReadSolutionFrom(FILE* file, int level, unsigned digest, char* actions, size_t size);
// The recording of level n of the current pack: false (actions empty) when the pack has no
// solutions.dat, the file names none for the level, or the level's file is no longer the one
// recorded.
bool LevelRecording(int n, char* actions, size_t size);

// The hint marks of the current pack, "./<pack dir>.hints": one line a level, its number. A level
// is marked while its best count was reached in a play that showed a hint.
bool BuildHintMarksPath(char* path, size_t size);
// Fills marks (index 1..MaxCountedLevel) from an open stream of a hint marks file; lines that are
// no level number within the bounds are passed over.
void ReadHintMarksFrom(FILE* file, bool* marks);
// Whether level n of the current pack is marked; read from the file when it was last read for another pack.
bool LevelHinted(int n);
// A level solved in count actions, hinted or not, best being its best count before: a new best
// takes the mark of this play, a play that equals the best without a hint clears it. Kept at once
// (atomically) when the marks change.
void RecordHintedSolve(int level, bool hinted, int best, int count);
// Level n was deleted and the ones above renumbered: their marks move down, n's goes.
void DropHintMark(int n);
// Removes the current pack's hint marks file (the pack is being deleted).
void RemoveHintMarks();
// Marks the marks in memory as no pack's, so that the next LevelHinted reads the file.
void ForgetHintMarks();
