// PLACEHOLDER - replaced by the real skin loader.
#include "ui/Skins.h"
const SImageFile ImageFiles[ImageCount] = {};
SDL_Surface* Images[ImageCount] = {};
char SkinNames[MaxSkins][SkinNamesSize];
int SkinCount = 0;
void ScanSkins() {}
void LoadSkin() {}
void ChangeSkinBackward() {}
void ChangeSkinForward() {}
void FreeSkinImages() {}
void LoadSkinColors(const char*) {}
