// Level packs on disk: the pack list, level files, counting, creating and deleting.
#pragma once

constexpr int MaxPacks = 200;
constexpr int PackNameSize = 21;  // 20 characters and the terminator
constexpr int CreatorSize = 21;

extern char PackNames[MaxPacks][PackNameSize];
extern int PackCount;
extern int SelectedPack;
extern char CurrentPackName[PackNameSize];
extern char CurrentPackDir[PackNameSize];
extern int LevelCount;

void UnderscoresToSpaces(char* name);
void SpacesToUnderscores(char* name);
void ScanLevelPacks();
void SelectPack(int index);
// The path of level n of the current pack; valid until the next call.
const char* LevelFilePath(int n);
void CountLevels();
void CreateLevelPack(const char* name, const char* creator);
void DeleteLevelPack();
void DeleteLevel(int n);
// Reads the current pack's creator into creator; false when credits.dat does not open or names
// no creator, so that the credits then speak of an unknown person.
bool ReadPackCreator(char creator[CreatorSize]);
