// PLACEHOLDER - replaced by the real pack storage.
#include "packs/Packs.h"
char PackNames[MaxPacks][PackNameSize];
int PackCount = 0;
int SelectedPack = 0;
char CurrentPackName[PackNameSize] = "";
char CurrentPackDir[PackNameSize] = "";
int LevelCount = 0;
void UnderscoresToSpaces(char*) {}
void SpacesToUnderscores(char*) {}
void ScanLevelPacks() {}
void SelectPack(int) {}
const char* LevelFilePath(int) { return ""; }
void CountLevels() {}
void CreateLevelPack(const char*, const char*) {}
void DeleteLevelPack() {}
void DeleteLevel(int) {}
bool ReadPackCreator(char creator[CreatorSize]) { creator[0] = 0; return false; }
