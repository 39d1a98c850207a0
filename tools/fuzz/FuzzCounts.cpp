// Fuzz target of the readers of a pack's par.dat and of a best counts file. The input's first
// byte picks the level asked for and the next four give the digest its level file has; the rest
// is the file, read by both. A par found must lie within the counts' bounds, every best count
// read must too, and a par line written for the level must read back as itself.
#include "FuzzSupport.h"
#include "packs/Par.h"

#include <cstring>

namespace {
int Counts[MaxCountedLevel + 1];

int ReadPar(const void* data, size_t size, int level, unsigned digest)
{
    FILE* file = OpenMemory(data, size);
    int par = ReadParFrom(file, level, digest);
    fclose(file);
    return par;
}
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    static const char* const words[] = {"1 10 0000abcd\n", "12 99999 ffffffff\n", "3 40\n", "1001 7\n", " ", "\n"};
    return MutateWithWords(data, size, maxSize, seed, words, sizeof words / sizeof words[0]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Missing header bytes read as zero, so that even the shortest input reaches the readers.
    uint8_t header[5] = {};
    const size_t at = size < sizeof header ? size : sizeof header;
    memcpy(header, data, at);
    const int level = 1 + header[0] % 16;
    const unsigned digest = static_cast<unsigned>(header[1]) | static_cast<unsigned>(header[2]) << 8
        | static_cast<unsigned>(header[3]) << 16 | static_cast<unsigned>(header[4]) << 24;

    const int par = ReadPar(data + at, size - at, level, digest);
    Require(par == 0 || (par >= 1 && par <= MaxActionCount), "a par is none or within the counts' bounds");

    FILE* file = OpenMemory(data + at, size - at);
    ReadBestCountsFrom(file, Counts);
    fclose(file);
    for (int n = 0; n <= MaxCountedLevel; ++n)
        Require(Counts[n] == 0 || (n >= 1 && Counts[n] >= 1 && Counts[n] <= MaxActionCount),
            "a best count is none or within the bounds, and only for a level");

    char line[48];
    const int length = 1 + static_cast<int>(size % MaxActionCount);
    snprintf(line, sizeof line, "%d %d %08x\n", level, length, digest);
    Require(ReadPar(line, strlen(line), level, digest) == length, "a par line written reads back as itself");
    return 0;
}
