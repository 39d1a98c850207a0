// The four sound effects: menu blip, select chime, error buzz and the stage-end fanfare.
#include "Assets.h"
#include "Synth.h"
#include "WavFile.h"

#include <cmath>

namespace {
constexpr float EffectPeak = 0.7f; // headroom: the effects never clip, also mixed with music

int Samples(double seconds)
{
    return static_cast<int>(seconds * WavSampleRate);
}

// A tone of the given frequency, length and decay rate (per second) added at start.
void AddTone(std::vector<float>& out, double start, double seconds, double frequency, double decay,
    float (*wave)(double), float level)
{
    int first = Samples(start);
    int count = Samples(seconds);
    if (static_cast<int>(out.size()) < first + count)
        out.resize(static_cast<size_t>(first + count), 0.0f);
    for (int i = 0; i < count; i++) {
        double t = static_cast<double>(i) / WavSampleRate;
        double envelope = std::exp(-decay * t) * std::fmin(1.0, t / 0.003);
        // A short fade at the tone's own end keeps joined tones from clicking.
        double left = seconds - t;
        if (left < 0.004)
            envelope *= left / 0.004;
        out[static_cast<size_t>(first + i)] += static_cast<float>(level * envelope * wave(frequency * t));
    }
}

float Pulse(double phase)
{
    return 0.6f * SquareWave(phase, 0.25) + 0.4f * SineWave(phase);
}

float Bell(double phase)
{
    return 0.75f * SineWave(phase) + 0.25f * SineWave(2.0 * phase);
}

float Buzz(double phase)
{
    return 0.5f * SquareWave(phase, 0.5) + 0.5f * TriangleWave(phase);
}

float Brass(double phase)
{
    return 0.5f * SquareWave(phase, 0.375) + 0.5f * TriangleWave(phase);
}

std::vector<float> MenuBlip()
{
    std::vector<float> out;
    AddTone(out, 0.0, 0.055, 1046.5, 40.0, Pulse, 1.0f);
    return out;
}

std::vector<float> SelectChime()
{
    std::vector<float> out;
    AddTone(out, 0.0, 0.09, 784.0, 18.0, Bell, 1.0f);
    AddTone(out, 0.06, 0.22, 1174.7, 12.0, Bell, 1.0f);
    return out;
}

std::vector<float> ErrorBuzz()
{
    std::vector<float> out;
    for (int pulse = 0; pulse < 2; pulse++) {
        double start = pulse * 0.17;
        AddTone(out, start, 0.13, 146.8, 4.0, Buzz, 0.6f);
        AddTone(out, start, 0.13, 155.6, 4.0, Buzz, 0.6f);
    }
    return out;
}

// A short rising call and a held major chord: the level is solved.
std::vector<float> StageEndFanfare()
{
    const double call[] = {392.0, 523.3, 659.3, 784.0};
    std::vector<float> out;
    for (int i = 0; i < 4; i++)
        AddTone(out, i * 0.09, 0.1, call[i], 4.0, Brass, 0.8f);
    const double chord[] = {523.3, 659.3, 784.0, 1046.5};
    for (double frequency : chord)
        AddTone(out, 0.36, 0.7, frequency, 3.2, Brass, 0.45f);
    AddTone(out, 0.36, 0.7, 1046.5, 3.0, Bell, 0.35f);
    return out;
}

bool Save(const std::string& directory, const char* name, std::vector<float> samples)
{
    Normalize(samples, EffectPeak);
    SoftenEdges(samples, 32);
    std::string path = directory + "/" + name;
    return WriteWav(path.c_str(), samples);
}
}

bool MakeSounds(const std::string& directory)
{
    return Save(directory, "menu.wav", MenuBlip()) && Save(directory, "select.wav", SelectChime())
        && Save(directory, "error.wav", ErrorBuzz()) && Save(directory, "stageend.wav", StageEndFanfare());
}
