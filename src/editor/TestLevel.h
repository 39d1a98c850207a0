// The editor's level held in memory while it is test-played: the play screen starts it again
// from here, and the editor takes it back when the test play ends.
#pragma once

class CWorldPartList;

// Holds the records of the list's level, as a level file would hold them.
void HoldTestLevel(const CWorldPartList& list);
// A level is held: a test play started and the editor has not taken it back yet.
bool TestLevelHeld();
// Replaces the list's parts with the held level, read by the level file's reader; false, the
// list unchanged, when none is held.
bool RestoreTestLevel(CWorldPartList& list);
// Forgets the held level.
void ReleaseTestLevel();
