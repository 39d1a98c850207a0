// The settings file ./settings.dat: volume, stored screen position and skin, four text lines.
#include "app/Settings.h"

#include "base/Files.h"
#include "app/Globals.h"
#include "audio/Sound.h"
#include "ui/Skins.h"

#include <cstdio>
#include <cstring>

namespace {
void CentreScreen()
{
    StartScreenX = 0;
    StartScreenY = 0;
    if (!VideoSurface || !BackBuffer)
        return;
    StartScreenX = (VideoSurface->w - BackBuffer->w) / 2;
    StartScreenY = (VideoSurface->h - BackBuffer->h) / 2;
}

// Reads the four lines in their fixed order; the first line that does not match ends the read.
void ReadSettingLines(FILE* file)
{
    bool matched = fscanf(file, "Volume=%d\n", &Volume) == 1;
    matched = matched && fscanf(file, "StartScreenX=%d\n", &StoredStartScreenX) == 1;
    matched = matched && fscanf(file, "StartScreenY=%d\n", &StoredStartScreenY) == 1;
    StartScreenX = 0;
    StartScreenY = 0;
    if (!matched)
        return;
    int keyEnd = -1;
    if (fscanf(file, "Skin=%n", &keyEnd) < 0 || keyEnd < 0)
        return;
    // "Skin=" with nothing after it names the default graphics.
    SkinName[0] = '\0';
    if (fscanf(file, "%4095s", SkinName) != 1)
        SkinName[0] = '\0';
}

void FindSkinIndex()
{
    int count = SkinCount < MaxSkins ? SkinCount : MaxSkins;
    for (int i = 0; i < count; ++i) {
        if (strncmp(SkinNames[i], SkinName, SkinNamesSize) == 0) {
            SkinIndex = i;
            break;
        }
        SkinIndex = -1;
    }
}
}

void LoadSettings()
{
    char text[SettingsFileLimit];
    FILE* file = OpenFileStart("./settings.dat", text, sizeof text);
    if (!file) {
        CentreScreen();
        Volume = 128;
    } else {
        ReadSettings(file);
        fclose(file);
    }
    ApplyVolume(Volume);
}

void ReadSettings(FILE* file)
{
    ReadSettingLines(file);
    FindSkinIndex();
}

void SaveSettings()
{
    char text[SettingsTextSize];
    int length = snprintf(text, sizeof text, "Volume=%d\nStartScreenX=%d\nStartScreenY=%d\nSkin=%.4095s\n",
                          Volume, StoredStartScreenX, StoredStartScreenY, SkinName);
    if (length < 0 || length >= static_cast<int>(sizeof text))
        return;
    WriteFileAtomically("./settings.dat", text, static_cast<size_t>(length));
}
