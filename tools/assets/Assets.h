// The asset families the generator makes; each writes its files into one directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Each returns false, after printing why, when a file cannot be made or written.
bool MakeGraphics(const std::string& directory);
bool MakeSounds(const std::string& directory);
bool MakeMusic(const std::string& directory);
bool MakeNightSkin(const std::string& directory);
bool MakeDuskSkin(const std::string& directory);
// The window and desktop icon as PNGs with transparency: icon.png of 32 x 32, and icon48.png,
// icon64.png and icon128.png of their sides in pixels for desktop menus and the window's list.
bool MakeIcons(const std::string& directory);

// Writes the bytes as the whole file; prints why and returns false when it cannot.
bool WriteBytes(const char* path, const std::vector<unsigned char>& bytes);
// Opens an output for writing ("wb"): a new file, or an existing regular file, which is emptied.
// Anything else in its place (a FIFO would wait for a reader for ever, a device or a folder) is
// refused with one line on stderr, as is a file that does not open; null then.
FILE* OpenOutput(const char* path);
