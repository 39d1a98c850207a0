// Sound synthesis helpers.
#include "Synth.h"

#include <cmath>

namespace {
constexpr double TwoPi = 6.283185307179586;

double Fraction(double phase)
{
    // Subtracting the floor keeps negative phases in range too: -0.25 gives 0.75.
    return phase - std::floor(phase);
}
}

float SineWave(double phase)
{
    return static_cast<float>(std::sin(TwoPi * Fraction(phase)));
}

float SquareWave(double phase, double duty)
{
    return Fraction(phase) < duty ? 1.0f : -1.0f;
}

float TriangleWave(double phase)
{
    double f = Fraction(phase);
    // Rises from -1 at the start of the cycle to 1 at its middle, then falls back; 0.25 and 0.75
    // both give 0.
    return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}

float CNoise::Next()
{
    State = State * 1664525u + 1013904223u;
    // Takes bits 8 to 23, since the lowest bits of such a generator repeat soonest; 0 maps to -1
    // and 65535 to 1.
    return static_cast<float>((State >> 8) & 0xFFFF) / 32767.5f - 1.0f;
}

void Normalize(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::fabs(sample) > loudest ? std::fabs(sample) : loudest;
    // Empty or silent input stays as it is; scaling it would divide by zero.
    if (loudest <= 0.0f)
        return;
    for (float& sample : samples)
        sample = sample * peak / loudest;
}

void SoftenEdges(std::vector<float>& samples, int count)
{
    int size = static_cast<int>(samples.size());
    // In a sound shorter than twice count the two ramps overlap, and samples there are scaled by
    // both.
    for (int i = 0; i < count && i < size; i++) {
        float ramp = static_cast<float>(i) / static_cast<float>(count);
        samples[i] *= ramp;
        samples[size - 1 - i] *= ramp;
    }
}

std::vector<int8_t> ToEightBit(const std::vector<float>& samples)
{
    std::vector<int8_t> bytes;
    bytes.reserve(samples.size());
    for (float sample : samples) {
        float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : sample);
        bytes.push_back(static_cast<int8_t>(std::lrint(clamped * 127.0f)));
    }
    return bytes;
}
