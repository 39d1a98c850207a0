// Fuzz target of the desktop window's choice file: the input is display.txt as far as the game
// reads it. A choice read is the default or one the file spells exactly, and it writes back
// as the same bytes.
#include "FuzzSupport.h"
#include "app/DisplayChoice.h"

#include <cstdio>
#include <cstring>

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    static const char* const words[] = {"FullScreen=1\n", "FullScreen=0\n", "Scale=3\n", "Scale=16", "Scale=017\n"};
    return MutateWithWords(data, size, maxSize, seed, words, sizeof words / sizeof words[0]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The game refuses a file longer than this whole.
    if (size > static_cast<size_t>(DisplayChoiceLimit))
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const SDisplayChoice choice = DisplayChoiceIn(bytes, size);
    Require(choice.Scale >= 0 && choice.Scale <= LargestScale, "a scale read is 0 or a factor the window takes");
    if (choice.FullScreen || choice.Scale != 0) {
        char text[DisplayChoiceLimit];
        const int length = snprintf(text, sizeof text, "FullScreen=%d\nScale=%d\n", choice.FullScreen ? 1 : 0,
            choice.Scale);
        // What was read is what the file says, give or take its last line feed.
        Require(length > 0 && (static_cast<size_t>(length) == size || static_cast<size_t>(length) == size + 1)
                && memcmp(text, bytes, size) == 0,
            "a choice other than the default is spelt out by the whole file");
    }
    return 0;
}
