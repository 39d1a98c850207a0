// The asset families the generator makes; each writes its files into one directory.
#pragma once

#include <string>

// Each returns false, after printing why, when a file cannot be made or written.
bool MakeGraphics(const std::string& directory);
bool MakeSounds(const std::string& directory);
bool MakeMusic(const std::string& directory);
