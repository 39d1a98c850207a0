// Fuzz target of the skin colour reader: the input is a skin's colors.txt. The colours read must
// survive being written in the file's format and read back.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "ui/Skins.h"

namespace {
// Gives each channel its own value, so a reader that swaps two channels or sections shows up: base
// 1 sets the text to 1, 2, 3, the box to 4 to 7 and the border to 8 to 11.
void SetColors(Uint8 base)
{
    TextColor = {base, static_cast<Uint8>(base + 1), static_cast<Uint8>(base + 2), 0};
    MenuBoxColor = {static_cast<Uint8>(base + 3), static_cast<Uint8>(base + 4), static_cast<Uint8>(base + 5),
        static_cast<Uint8>(base + 6)};
    MenuBoxBorderColor = {static_cast<Uint8>(base + 7), static_cast<Uint8>(base + 8), static_cast<Uint8>(base + 9),
        static_cast<Uint8>(base + 10)};
}

void Read(const void* data, size_t size)
{
    FILE* file = OpenMemory(data, size);
    ReadSkinColors(file);
    fclose(file);
}

bool Same(const SRgba& a, const SRgba& b)
{
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    // A section reads in one fscanf, so whole sections go in as well as their pieces.
    static const char* const words[] = {"[TextColor]\nR=200\nG=-1\nB=300\n", "[MenuBoxColor]\nR=1\nG=2\nB=3\nA=4\n",
        "[MenuBoxBorderColor]\nR=5\nG=6\nB=7\nA=256\n", "[TextColor]\n", "[MenuBoxColor]\n", "R=200\n", "A=7\n"};
    return MutateWithWords(data, size, maxSize, seed, words, sizeof words / sizeof words[0]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetColors(1);
    Read(data, size);
    Require(TextColor.unused == 0, "the text colour has no alpha to read");
    // Copies, because the second round overwrites the globals.
    const SDL_Color text = TextColor;
    const SRgba box = MenuBoxColor, border = MenuBoxBorderColor;

    char file[256];
    int length = snprintf(file, sizeof file,
        "[TextColor]\nR=%d\nG=%d\nB=%d\n[MenuBoxColor]\nR=%d\nG=%d\nB=%d\nA=%d\n"
        "[MenuBoxBorderColor]\nR=%d\nG=%d\nB=%d\nA=%d\n",
        text.r, text.g, text.b, box.R, box.G, box.B, box.A, border.R, border.G, border.B, border.A);
    // snprintf returns the full length even when it cuts the text, so this must hold before the
    // length is used for reading; three-digit channels throughout give 114 characters.
    Require(length > 0 && length < static_cast<int>(sizeof file), "the colours fit their file");
    // A different base from the first round, so a colour the second read fails to set does not
    // match by having kept its old value.
    SetColors(100);
    Read(file, static_cast<size_t>(length));
    Require(TextColor.r == text.r && TextColor.g == text.g && TextColor.b == text.b && Same(MenuBoxColor, box)
            && Same(MenuBoxBorderColor, border),
        "colours written and read back are the same");
    return 0;
}
