// Fuzz target of the readers of a pack's par.dat, its solutions.dat, a best counts file and a hint
// marks file. The input's first byte picks the level asked for and the next four give the digest
// its level file has; the rest is the file, read by all four. A par found must lie within the
// counts' bounds, every best count read must too, a recording must be actions only and of a
// length the hint can follow, and a par line and a solutions line written for the level must read
// back as themselves.
#include "FuzzSupport.h"
#include "packs/Par.h"
#include "packs/Solutions.h"

#include <cstring>

namespace {
int Counts[MaxCountedLevel + 1];
bool Marks[MaxCountedLevel + 1];
char Actions[MaxSolutionLength + 1];

bool ReadSolution(const void* data, size_t size, int level, unsigned digest)
{
    FILE* file = OpenMemory(data, size);
    const bool found = ReadSolutionFrom(file, level, digest, Actions, sizeof Actions);
    fclose(file);
    return found;
}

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
    static const char* const words[] = {"1 10 0000abcd\n", "12 99999 ffffffff\n", "3 40\n", "1001 7\n", " ", "\n",
        "1 0000abcd RRJP\n", "LRJP", "5\n"};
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

    const bool found = ReadSolution(data + at, size - at, level, digest);
    const size_t actions = strlen(Actions);
    Require(found ? actions >= 1 && actions <= static_cast<size_t>(MaxSolutionLength) : actions == 0,
        "a recording is found whole or not at all");
    Require(strspn(Actions, "LRJP") == actions, "a recording holds actions only");

    file = OpenMemory(data + at, size - at);
    ReadHintMarksFrom(file, Marks);
    fclose(file);
    Require(!Marks[0], "no level 0 is marked");

    static char written[MaxSolutionLength + 32];
    const int steps = 1 + static_cast<int>(size % MaxSolutionLength);
    const int used = snprintf(written, sizeof written, "%d %08x ", level, digest);
    for (int k = 0; k < steps; ++k)
        written[used + k] = "LRJP"[k % 4];
    written[used + steps] = '\n';
    Require(ReadSolution(written, static_cast<size_t>(used + steps + 1), level, digest)
            && strlen(Actions) == static_cast<size_t>(steps),
        "a solutions line written reads back as itself");

    char line[48];
    const int length = 1 + static_cast<int>(size % MaxActionCount);
    snprintf(line, sizeof line, "%d %d %08x\n", level, length, digest);
    Require(ReadPar(line, strlen(line), level, digest) == length, "a par line written reads back as itself");
    return 0;
}
