// A four-channel tracker module ("M.K." layout, 31 samples) and its file writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int ModuleSampleCount = 31;
constexpr int ModuleChannelCount = 4;
constexpr int ModuleRowCount = 64;      // rows per pattern
constexpr int ModuleMaxPatterns = 64;
constexpr int ModuleMaxOrder = 128;     // song positions
constexpr int ModuleMaxSampleBytes = 131070;

// Effect numbers the music uses.
constexpr int EffectSetVolume = 0xC;    // parameter 0..64
constexpr int EffectSetSpeed = 0xF;     // parameter below 32: ticks per row, else beats per minute

struct SModuleSample {
    std::string Name;          // up to 22 characters are stored
    std::vector<int8_t> Data;  // signed 8-bit; an odd length is padded by one zero
    int Volume = 64;           // 0..64
    int LoopStart = 0;         // bytes, even
    int LoopLength = 0;        // bytes, even; 0 plays the sample once
};

struct SModuleNote {
    int Period = 0;    // 0 for no new note
    int Sample = 0;    // 1..31, 0 keeps the channel's sample
    int Effect = 0;
    int Parameter = 0;
};

struct SModulePattern {
    SModuleNote Notes[ModuleRowCount][ModuleChannelCount];
};

class CModule {
public:
    std::string Title;                        // up to 20 characters are stored
    SModuleSample Samples[ModuleSampleCount]; // sample n is Samples[n - 1]
    std::vector<SModulePattern> Patterns;
    std::vector<int> Order;                   // pattern numbers in playing order
};

// Period of a note in octave 1..3 (semitone 0 = C .. 11 = B); 0 when out of range.
int NotePeriod(int octave, int semitone);

// Checks the module's limits, prints the reason and returns false when it breaks one or the
// file cannot be written.
bool WriteModule(const char* path, const CModule& module);
