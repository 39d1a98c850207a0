// Fuzz target of the settings reader: the input is "./settings.dat" as far as the game reads it.
// The skin name must end within its buffer, the skin index name the first skin of that name or
// none, and the settings read must survive being written and read back.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "app/Settings.h"
#include "ui/Skins.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
void ResetSettings()
{
    Volume = 128;
    StoredStartScreenX = 20;
    StoredStartScreenY = 24;
    StartScreenX = 5;
    StartScreenY = 6;
    SkinName[0] = '\0';
    SkinIndex = 1;
    // Two skins and the longest name a skin scan takes.
    SkinCount = 3;
    CopyText(SkinNames[0], SkinNamesSize, "Alpha");
    CopyText(SkinNames[1], SkinNamesSize, "Beta_2");
    memset(SkinNames[2], 's', SkinNamesSize - 2);
    SkinNames[2][SkinNamesSize - 2] = '\0';
}

int FirstSkinNamed(const char* name)
{
    for (int i = 0; i < SkinCount; ++i)
        if (strcmp(SkinNames[i], name) == 0)
            return i;
    return -1;
}

void ReadText(const std::string& text)
{
    FILE* file = OpenMemory(text.data(), text.size());
    ReadSettings(file);
    fclose(file);
}
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    static const char* const words[] = {"Volume=7\n", "StartScreenX=-3\n", "StartScreenY=12\n", "Skin=Alpha\n",
        "Skin=\n", "Skin=Beta_2 x\n"};
    return MutateWithWords(data, size, maxSize, seed, words, sizeof words / sizeof words[0]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetSettings();
    // The game reads no more of the file than this.
    ReadText(std::string(reinterpret_cast<const char*>(data), std::min(size, static_cast<size_t>(SettingsFileLimit))));
    Require(Terminated(SkinName, sizeof SkinName), "the skin name ends within its buffer");
    Require(strcspn(SkinName, " \t\n\v\f\r") == strlen(SkinName), "the skin name is one word");
    Require(StartScreenX == 0 && StartScreenY == 0, "a settings file puts the screen at 0, 0");
    Require(SkinIndex == FirstSkinNamed(SkinName), "the skin index names the first skin of that name, or none");

    const int volume = Volume, x = StoredStartScreenX, y = StoredStartScreenY;
    const std::string skin = SkinName;
    char text[SettingsTextSize];
    int length = snprintf(text, sizeof text, "Volume=%d\nStartScreenX=%d\nStartScreenY=%d\nSkin=%s\n", volume, x, y,
        skin.c_str());
    Require(length > 0 && length < static_cast<int>(sizeof text), "the settings fit their file");
    ResetSettings();
    ReadText(std::string(text, static_cast<size_t>(length)));
    Require(Volume == volume && StoredStartScreenX == x && StoredStartScreenY == y && skin == SkinName,
        "settings written and read back are the same");
    return 0;
}
