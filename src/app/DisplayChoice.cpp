// The desktop window's choice file ./display.txt: a tiny guest read with a bound, written atomically.
#include "app/DisplayChoice.h"

#include "base/Files.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr char FullScreenKey[] = "FullScreen=";
constexpr char ScaleKey[] = "Scale=";

// Matches the key at *at and moves past it.
bool Skip(const char* bytes, size_t size, size_t& at, const char* key)
{
    const size_t length = strlen(key);
    if (size - at < length || memcmp(bytes + at, key, length) != 0)
        return false;
    at += length;
    return true;
}

// One to three decimal digits at *at, moved past, written as the game writes them: a longer
// number or a leading zero is garbage, not a big or a small one.
bool Number(const char* bytes, size_t size, size_t& at, int& value)
{
    value = 0;
    size_t digits = 0;
    if (size - at >= 2 && bytes[at] == '0' && bytes[at + 1] >= '0' && bytes[at + 1] <= '9')
        return false;
    while (at < size && bytes[at] >= '0' && bytes[at] <= '9') {
        if (++digits > 3)
            return false;
        value = value * 10 + (bytes[at] - '0');
        ++at;
    }
    return digits > 0;
}
}

SDisplayChoice DefaultDisplayChoice()
{
    SDisplayChoice choice;
    choice.FullScreen = false;
    choice.Scale = 0;
    return choice;
}

SDisplayChoice DisplayChoiceIn(const char* bytes, size_t size)
{
    const SDisplayChoice fallback = DefaultDisplayChoice();
    size_t at = 0;
    int fullScreen = 0, scale = 0;
    if (!Skip(bytes, size, at, FullScreenKey) || !Number(bytes, size, at, fullScreen) || fullScreen > 1)
        return fallback;
    if (!Skip(bytes, size, at, "\n") || !Skip(bytes, size, at, ScaleKey) || !Number(bytes, size, at, scale)
        || scale > LargestScale)
        return fallback;
    // The last line feed may be missing; nothing may follow it.
    if (at < size && bytes[at] == '\n')
        ++at;
    if (at != size)
        return fallback;
    SDisplayChoice choice;
    choice.FullScreen = fullScreen == 1;
    choice.Scale = scale;
    return choice;
}

SDisplayChoice LoadDisplayChoice()
{
    FILE* file = OpenRegularFile(DisplayChoicePath, "rb");
    if (!file)
        return DefaultDisplayChoice();
    // One byte past the limit tells an oversized file from one that fits.
    char bytes[DisplayChoiceLimit + 1];
    const size_t size = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    if (size > static_cast<size_t>(DisplayChoiceLimit))
        return DefaultDisplayChoice();
    return DisplayChoiceIn(bytes, size);
}

bool SaveDisplayChoice(const SDisplayChoice& choice)
{
    char text[DisplayChoiceLimit];
    const int length = snprintf(text, sizeof text, "%s%d\n%s%d\n", FullScreenKey, choice.FullScreen ? 1 : 0, ScaleKey,
        choice.Scale);
    if (length <= 0 || length >= static_cast<int>(sizeof text))
        return false;
    return WriteFileAtomically(DisplayChoicePath, text, static_cast<size_t>(length));
}

int FittingFactor(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 1;
    int factor = areaWidth / pictureWidth < areaHeight / pictureHeight ? areaWidth / pictureWidth
                                                                      : areaHeight / pictureHeight;
    if (factor > LargestScale)
        factor = LargestScale;
    return factor < 1 ? 1 : factor;
}

int DefaultFactor(int desktopWidth, int desktopHeight, int pictureWidth, int pictureHeight)
{
    return FittingFactor(desktopWidth * 9 / 10, desktopHeight * 9 / 10, pictureWidth, pictureHeight);
}
