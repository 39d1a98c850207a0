// WAV output: a RIFF header and 16-bit little-endian samples.
#include "WavFile.h"

#include "Assets.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
void PutLittle(std::vector<unsigned char>& bytes, uint32_t value, int count)
{
    // Shifting the value puts the lowest byte first whatever the host's byte order: 22050 is
    // 0x5622 and goes out as 22 56.
    for (int i = 0; i < count; i++)
        bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::vector<unsigned char>& bytes, const char* text)
{
    // The terminating zero is left out, because a chunk name takes exactly four bytes.
    for (const char* c = text; *c; c++)
        bytes.push_back(static_cast<unsigned char>(*c));
}
}

bool WriteWav(const char* path, const std::vector<float>& samples)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataSize);
    PutText(bytes, "RIFF");
    // The RIFF size leaves out its own eight bytes of name and size, so the 44-byte header counts
    // as 36.
    PutLittle(bytes, 36 + dataSize, 4);
    PutText(bytes, "WAVE");
    PutText(bytes, "fmt ");
    PutLittle(bytes, 16, 4);              // format chunk size
    PutLittle(bytes, 1, 2);               // PCM
    PutLittle(bytes, 1, 2);               // mono
    PutLittle(bytes, WavSampleRate, 4);
    PutLittle(bytes, WavSampleRate * 2, 4); // bytes per second
    PutLittle(bytes, 2, 2);               // bytes per sample frame
    PutLittle(bytes, 16, 2);              // bits per sample
    PutText(bytes, "data");
    PutLittle(bytes, dataSize, 4);
    for (float sample : samples) {
        float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : sample);
        // The clamp before this keeps the product within 16 bits; -1 becomes -32767, so both
        // directions scale alike.
        int16_t value = static_cast<int16_t>(lrintf(clamped * 32767.0f));
        PutLittle(bytes, static_cast<uint16_t>(value), 2);
    }

    return WriteBytes(path, bytes);
}
