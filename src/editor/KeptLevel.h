// The kept level: the editor's unsaved level, on the storage while it is being edited, so that
// a game ended by a closed window, a signal or a power loss can offer it back on the next entry.
#pragma once

#include <cstdio>

class CWorldPartList;

// The file "./<pack directory>.unsaved": the four letters "Kept", the level's number in the pack
// (two bytes, low byte first; 0 for a new level), then the records of a level file.
constexpr int KeptLevelHeaderSize = 6;

// Writes the part list as the current pack's kept level with the given number; false when no
// pack is current or the file could not be written.
bool KeepLevel(int level);
// True when the current pack has a kept level whose header reads; level is its number, or 0
// when the pack no longer has a level of that number.
bool FindKeptLevel(int& level);
// Replaces the part list with the current pack's kept level; false, and the list unchanged,
// when it does not read.
bool LoadKeptLevel();
// Removes the current pack's kept level, when there is one.
void DropKeptLevel();

// The reader of both: the header of an open stream, then, with a list, its records through the
// level reader. False, the list unchanged, when the header is not a kept level's or the records
// do not read. LevelCount must be current.
bool ReadKeptLevel(FILE* file, CWorldPartList* list, int& level);
