// Oscillators, noise and level helpers shared by the sound effects and the music samples.
#pragma once

#include <cstdint>
#include <vector>

// Waveforms of one period; phase counts cycles, only its fraction matters. Results run -1..1.
float SineWave(double phase);
float SquareWave(double phase, double duty);
float TriangleWave(double phase);

// A repeatable noise source, so that every build makes the same files.
class CNoise {
public:
    explicit CNoise(uint32_t seed) : State(seed) {}
    float Next(); // -1..1
    uint32_t State;
};

// Scales the samples so that the loudest one reaches peak (below 1 keeps them from clipping).
void Normalize(std::vector<float>& samples, float peak);
// Ramps the first and last count samples in and out, so that a sound starts and ends without a click.
void SoftenEdges(std::vector<float>& samples, int count);
// Converts -1..1 samples into signed 8-bit ones.
std::vector<int8_t> ToEightBit(const std::vector<float>& samples);
