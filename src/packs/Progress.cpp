// PLACEHOLDER - replaced by the real progress file.
#include "packs/Progress.h"
const unsigned char ProgressTable[ProgressTableSize] = {};
const unsigned char ProgressChecksumMask = 0;
void SaveProgress() {}
void LoadProgress() {}
bool EncodeProgress(const char*, int, unsigned char[ProgressFileSize]) { return false; }
int DecodeProgress(const char*, const unsigned char[ProgressFileSize]) { return 0; }
