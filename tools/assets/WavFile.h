// Saving synthesized sound as a WAV file.
#pragma once

#include <vector>

constexpr int WavSampleRate = 22050;

// Writes 16-bit mono PCM at WavSampleRate; samples run from -1 to 1 and are clamped.
// Prints the reason and returns false when the file cannot be written.
bool WriteWav(const char* path, const std::vector<float>& samples);
