// Fuzz target of the credits.dat reader: the input is a pack's credits.dat as far as the game
// reads it. A creator read must be 1 to 20 characters without an apostrophe, none must leave the
// name empty, and a creator must survive being written and read back.
#include "FuzzSupport.h"
#include "packs/Packs.h"

#include <algorithm>
#include <cstring>

namespace {
bool Read(const void* data, size_t size, char creator[CreatorSize])
{
    FILE* file = OpenMemory(data, size);
    memset(creator, 'x', CreatorSize);
    bool named = ReadPackCreatorFrom(file, creator);
    fclose(file);
    return named;
}
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    static const char* const words[] = {"[Credits]\nCreator='Ann'\n", "[Credits]\n", "Creator='", "'\n"};
    return MutateWithWords(data, size, maxSize, seed, words, sizeof words / sizeof words[0]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char creator[CreatorSize];
    // The game reads no more of the file than this.
    bool named = Read(data, std::min(size, static_cast<size_t>(CreditsFileLimit)), creator);
    Require(Terminated(creator, CreatorSize), "the creator ends within its buffer");
    if (!named) {
        Require(creator[0] == '\0', "a file naming no creator leaves the name empty");
        return 0;
    }
    Require(creator[0] != '\0' && !strchr(creator, '\''), "a creator is 1 to 20 characters without an apostrophe");

    char text[CreditsFileLimit];
    int length = snprintf(text, sizeof text, "[Credits]\nCreator='%s'\n", creator);
    char again[CreatorSize];
    Require(Read(text, static_cast<size_t>(length), again) && strcmp(again, creator) == 0,
        "a creator written and read back is the same");
    return 0;
}
