// Writing tracker modules: header, sample table, order list, patterns and sample data.
#include "ModuleFile.h"

#include "Assets.h"

#include <cstdio>

namespace {
// Rows are octaves 1 to 3, columns the semitones from C to B. A smaller period sounds higher, and
// an octave up roughly halves it: C is 856, 428, 214.
const int Periods[3][12] = {
    {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453},
    {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226},
    {214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113},
};

// High byte first: 0x1234 is stored as 0x12, 0x34. Bits above the low 16 are dropped, so values
// must be range-checked beforehand.
void PutBig16(std::vector<unsigned char>& bytes, int value)
{
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
}

// Always adds exactly size bytes; a longer name is cut, and one that fills the field gets no
// terminating zero.
void PutName(std::vector<unsigned char>& bytes, const std::string& name, size_t size)
{
    for (size_t i = 0; i < size; i++)
        bytes.push_back(i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
}

// Rounds up to an even count, 5 to 6, because lengths are stored in 16-bit words. It must agree
// with the zero byte WriteModule appends after odd data.
size_t PaddedLength(const SModuleSample& sample)
{
    return (sample.Data.size() + 1) / 2 * 2;
}

bool Refuse(const char* path, const char* reason, int number)
{
    fprintf(stderr, "stackwit-assets: %s: %s (%d)\n", path, reason, number);
    return false;
}

// Has to pass before any byte is built: WriteModule narrows these values with casts and masks that
// would silently drop excess bits. The first broken limit is the one reported.
bool CheckModule(const char* path, const CModule& module)
{
    if (module.Patterns.empty() || static_cast<int>(module.Patterns.size()) > ModuleMaxPatterns)
        return Refuse(path, "pattern count out of range", static_cast<int>(module.Patterns.size()));
    if (module.Order.empty() || static_cast<int>(module.Order.size()) > ModuleMaxOrder)
        return Refuse(path, "song length out of range", static_cast<int>(module.Order.size()));
    for (int pattern : module.Order) {
        // WriteModule indexes Patterns up to the highest number in the order, so this also keeps
        // that access in bounds.
        if (pattern < 0 || pattern >= static_cast<int>(module.Patterns.size()))
            return Refuse(path, "order names a missing pattern", pattern);
    }
    for (int i = 0; i < ModuleSampleCount; i++) {
        const SModuleSample& sample = module.Samples[i];
        int length = static_cast<int>(PaddedLength(sample));
        if (length > ModuleMaxSampleBytes)
            return Refuse(path, "sample too long", i + 1);
        if (sample.Volume < 0 || sample.Volume > 64)
            return Refuse(path, "sample volume out of range", i + 1);
        // The end is compared with the padded length, so a loop may take in the padding byte: 5
        // bytes of data allow start 4, length 2. Without a loop the start is not checked, as it is
        // not written either.
        if (sample.LoopLength != 0
            && (sample.LoopStart % 2 != 0 || sample.LoopLength % 2 != 0 || sample.LoopStart < 0
                || sample.LoopLength < 2 || sample.LoopStart + sample.LoopLength > length))
            return Refuse(path, "sample loop outside the sample", i + 1);
    }
    for (const SModulePattern& pattern : module.Patterns) {
        for (const auto& row : pattern.Notes) {
            for (const SModuleNote& note : row) {
                if (note.Period < 0 || note.Period > 0xFFF)
                    return Refuse(path, "period out of range", note.Period);
                if (note.Sample < 0 || note.Sample > ModuleSampleCount)
                    return Refuse(path, "sample number out of range", note.Sample);
                if (note.Effect < 0 || note.Effect > 0xF || note.Parameter < 0 || note.Parameter > 0xFF)
                    return Refuse(path, "effect out of range", note.Effect);
            }
        }
    }
    return true;
}
}

int NotePeriod(int octave, int semitone)
{
    if (octave < 1 || octave > 3 || semitone < 0 || semitone > 11)
        return 0;
    return Periods[octave - 1][semitone];
}

// The whole file is built in memory after the check, so a refused module never reaches WriteBytes.
// The parts must keep this order, since readers locate them by position.
bool WriteModule(const char* path, const CModule& module)
{
    if (!CheckModule(path, module))
        return false;

    std::vector<unsigned char> bytes;
    PutName(bytes, module.Title, 20);
    for (const SModuleSample& sample : module.Samples) {
        PutName(bytes, sample.Name, 22);
        PutBig16(bytes, static_cast<int>(PaddedLength(sample) / 2));
        bytes.push_back(0); // finetune
        bytes.push_back(static_cast<unsigned char>(sample.Volume));
        if (sample.LoopLength > 0) {
            PutBig16(bytes, sample.LoopStart / 2);
            PutBig16(bytes, sample.LoopLength / 2);
        } else {
            PutBig16(bytes, 0);
            PutBig16(bytes, 1); // one word: no loop
        }
    }
    bytes.push_back(static_cast<unsigned char>(module.Order.size()));
    bytes.push_back(127); // restart byte, as trackers of this format write it
    // The table is always filled to 128 entries, which puts the tag below at byte 1080: 20 for the
    // title, 31 * 30 for the sample headers, 2 and 128.
    for (int i = 0; i < ModuleMaxOrder; i++)
        bytes.push_back(i < static_cast<int>(module.Order.size()) ? static_cast<unsigned char>(module.Order[i]) : 0);
    for (const char* c = "M.K."; *c; c++)
        bytes.push_back(static_cast<unsigned char>(*c));

    // Every stored pattern up to the highest one the order names is written.
    int highest = 0;
    // The format stores no pattern count; readers derive it from the highest order entry. An order
    // of 0, 2 therefore writes patterns 0, 1 and 2, while later ones are left out.
    for (int pattern : module.Order)
        highest = pattern > highest ? pattern : highest;
    for (int p = 0; p <= highest; p++) {
        for (const auto& row : module.Patterns[p].Notes) {
            for (const SModuleNote& note : row) {
                // The sample number is split over two bytes around the 12-bit period. Sample 17
                // (0x11), period 428 (0x1AC), effect 0xC and parameter 0 become 0x11, 0xAC, 0x1C,
                // 0x00.
                bytes.push_back(static_cast<unsigned char>((note.Sample & 0xF0) | ((note.Period >> 8) & 0x0F)));
                bytes.push_back(static_cast<unsigned char>(note.Period & 0xFF));
                bytes.push_back(static_cast<unsigned char>(((note.Sample & 0x0F) << 4) | note.Effect));
                bytes.push_back(static_cast<unsigned char>(note.Parameter));
            }
        }
    }
    // Sample data follows in header order with no offsets stored, so one length that disagreed
    // with its header would shift every later sample.
    for (const SModuleSample& sample : module.Samples) {
        for (int8_t value : sample.Data)
            bytes.push_back(static_cast<unsigned char>(value));
        if (sample.Data.size() % 2 != 0)
            bytes.push_back(0);
    }

    return WriteBytes(path, bytes);
}
