// Level packs on disk: the pack list, level files, counting, creating and deleting.
#pragma once

#include <cstdio>

struct SEntrySource;

// The level packs' directory. Packs come from outside (downloaded, unpacked), so no write below
// it ever follows a link.
constexpr char PacksDir[] = "./levelpacks";
constexpr int MaxPacks = 200;
constexpr int PackNameSize = 21;  // 20 characters and the terminator
constexpr int CreatorSize = 21;
constexpr int CreditsFileLimit = 4096;  // bytes of credits.dat read at most
// The shipped packs from teaching to hard, a directory a line: a new player starts on the first.
constexpr char ShippedPackOrder[] = "Green_Hills\nStone_Towers\nCraggy_Heights\n";

extern char PackNames[MaxPacks][PackNameSize];
// The directory of each entry of PackNames, as listed: two directories may show the same name
// ("My Pack" and "My_Pack"), yet each entry stands for its own.
extern char PackDirs[MaxPacks][PackNameSize];
extern int PackCount;
extern int SelectedPack;
extern char CurrentPackName[PackNameSize];
extern char CurrentPackDir[PackNameSize];
extern int LevelCount;

void UnderscoresToSpaces(char* name);
void SpacesToUnderscores(char* name);
void ScanLevelPacks();
// ScanLevelPacks' listing of a packs directory given by its path.
void ScanLevelPacksIn(const char* packsDir);
// The same over the entries of a packs directory, listed in any order. The packs named by the
// order text (a directory name a line, ShippedPackOrder for the game) come first in its order,
// the others after them in name order, so that the list is the same on every file system.
void ScanLevelPacksFrom(SEntrySource entries, const char* order = "", size_t orderSize = 0);
void SelectPack(int index);
// The path of level n of the current pack; valid until the next call.
const char* LevelFilePath(int n);
void CountLevels();
// CountLevels' probing: the number of levels in the pack directory at packPath.
int CountLevelsIn(const char* packPath);
// The same probing, asking levelExists(context, n) whether level n is there.
int CountLevelsBy(bool (*levelExists)(const void* context, int n), const void* context);
void CreateLevelPack(const char* name, const char* creator);
void DeleteLevelPack();
void DeleteLevel(int n);
// Reads the current pack's creator into creator; false when credits.dat does not open or names
// no creator, so that the credits then speak of an unknown person.
bool ReadPackCreator(char creator[CreatorSize]);
// ReadPackCreator's reader: the creator named by an open stream of credits.dat.
bool ReadPackCreatorFrom(FILE* file, char creator[CreatorSize]);
