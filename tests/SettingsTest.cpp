// The settings file: defaults, the fixed line order, the skin lookup and hostile contents.
#include "Harness.h"

#include "app/Globals.h"
#include "app/Settings.h"
#include "ui/Skins.h"

#include <cstring>
#include <string>

namespace {
// Writes settings.dat with chosen contents, loads it and checks which globals changed. Reset first
// fills those globals with marker values, so a marker that survives shows that the load did not
// reach that setting. The stored screen position is what the file holds, while StartScreenX and
// StartScreenY are worked out from the two surfaces. Since everything is global, the fixture keeps
// the sound and skin state it finds and puts it back afterwards.
class SettingsTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        SavedSoundEnabled = SoundEnabled;
        SavedSkinCount = SkinCount;
        // Three names are enough, because no test here fills more than the first three entries. A
        // test with more skins would need this count raised here and in TearDown.
        for (int i = 0; i < 3; ++i)
            SavedSkinNames[i] = SkinNames[i];
        // Keeps the volume away from the mixer: these tests run without an audio device.
        SoundEnabled = false;
        SkinCount = 0;
        Reset();
    }
    void TearDown() override
    {
        FreeSurfaces();
        SoundEnabled = SavedSoundEnabled;
        SkinCount = SavedSkinCount;
        for (int i = 0; i < 3; ++i)
            CopyText(SkinNames[i], SkinNamesSize, SavedSkinNames[i].c_str());
        // This puts the stored position back to 20 and 24. The lines after it replace the other
        // markers, which must not reach later tests.
        Reset();
        Volume = 128;
        StartScreenX = 0;
        StartScreenY = 0;
        SkinName[0] = '\0';
        SkinIndex = -1;
        GameDirTest::TearDown();
    }
    // Marker values that show which variables a load touched.
    static void Reset()
    {
        Volume = 40;
        StoredStartScreenX = 20;
        StoredStartScreenY = 24;
        StartScreenX = 9;
        StartScreenY = 9;
        CopyText(SkinName, SkinNameSize, "Keep");
        SkinIndex = 2;
    }
    static void UseSkins(std::initializer_list<const char*> names)
    {
        // The count restarts at zero and doubles as the write index, so the names replace the list
        // from its beginning.
        SkinCount = 0;
        for (const char* name : names)
            CopyText(SkinNames[SkinCount++], SkinNamesSize, name);
    }
    static SDL_Surface* MakeSurface(int width, int height)
    {
        // A software surface in 16-bit 5-6-5 layout. The tests hand it to VideoSurface or
        // BackBuffer, and FreeSurfaces releases it from there.
        return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    }
    static void FreeSurfaces()
    {
        if (VideoSurface)
            SDL_FreeSurface(VideoSurface);
        if (BackBuffer)
            SDL_FreeSurface(BackBuffer);
        // Cleared pointers keep a second call from freeing the same surface twice, and tell later
        // loads that there is nothing to centre on.
        VideoSurface = nullptr;
        BackBuffer = nullptr;
    }
    bool SavedSoundEnabled = true;
    int SavedSkinCount = 0;
    std::string SavedSkinNames[3];
};
}

TEST_F(SettingsTest, MissingFileCentresTheScreenAndWritesTheDefaults)
{
    LoadSettings();
    // A missing file replaces the marker 40 with full volume but leaves the skin name and index
    // untouched.
    EXPECT_EQ(Volume, 128);
    EXPECT_EQ(StartScreenX, 0);  // no surfaces yet
    EXPECT_EQ(StartScreenY, 0);
    EXPECT_STREQ(SkinName, "Keep");
    EXPECT_EQ(SkinIndex, 2);

    // The margins are 331 - 320 = 11 and 250 - 240 = 10. Halved as integers both give 5, so the
    // odd width also covers the rounding.
    VideoSurface = MakeSurface(331, 250);
    BackBuffer = MakeSurface(320, 240);
    ASSERT_TRUE(VideoSurface && BackBuffer);
    LoadSettings();
    EXPECT_EQ(StartScreenX, 5);
    EXPECT_EQ(StartScreenY, 5);
    EXPECT_EQ(StoredStartScreenX, 20);
    EXPECT_EQ(StoredStartScreenY, 24);

    SkinName[0] = '\0';
    SaveSettings();
    // The file receives the stored position 20 and 24, not the centred 5 and 5 in use.
    EXPECT_EQ(ReadTextFile("settings.dat"), "Volume=128\nStartScreenX=20\nStartScreenY=24\nSkin=\n");
}

TEST_F(SettingsTest, LinesAreReadInOrderUntilOneDoesNotMatch)
{
    struct Case {
        const char* Contents;
        int Volume, StoredX, StoredY;
        const char* Skin;
    };
    // Whitespace between settings is optional and may be of any kind, and a skin name ends at the
    // first space. Volume is taken as written, even 500. An existing file without a readable
    // volume leaves the marker 40, unlike a missing file, which sets 128.
    const Case cases[] = {
        {"Volume=64\nStartScreenX=3\nStartScreenY=-7\nSkin=Forest\n", 64, 3, -7, "Forest"},
        {"Volume=96\n", 96, 20, 24, "Keep"},
        {"Volume=8\nStartScreenX=1\nStartScreenY=2\nSkin=\n", 8, 1, 2, ""},
        {"Volume=8\nStartScreenX=1\nStartScreenY=2\nSkin=", 8, 1, 2, ""},
        {"Volume=8\nStartScreenX=1\nStartScreenY=2\nSkin=My Skin\n", 8, 1, 2, "My"},
        {"Volume=8\nStartScreenX=1\nStartScreenY=2\nSkins=Forest\n", 8, 1, 2, "Keep"},
        {"Volume=16StartScreenX=2 StartScreenY=3\r\n\n  Skin=Sea", 16, 2, 3, "Sea"},
        {"Volume=500\nStartScreenX=1\nStartScreenY=2\nSkin=A\n", 500, 1, 2, "A"},
        // A failed line stops the read even where a later line would match on its own.
        {"Volume=\nStartScreenX=5\nStartScreenY=6\nSkin=Forest\n", 40, 20, 24, "Keep"},
        {"Volume=8\nStartScreenY=6\nStartScreenX=5\nSkin=Forest\n", 8, 20, 24, "Keep"},
        {"volume=8\n", 40, 20, 24, "Keep"},
        {"", 40, 20, 24, "Keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Contents);
        Reset();
        WriteTextFile("settings.dat", c.Contents);
        LoadSettings();
        EXPECT_EQ(Volume, c.Volume);
        EXPECT_EQ(StoredStartScreenX, c.StoredX);
        EXPECT_EQ(StoredStartScreenY, c.StoredY);
        EXPECT_STREQ(SkinName, c.Skin);
        // With no surfaces the position in use becomes 0, whatever the file says. The marker 9
        // would mean it was not worked out at all.
        EXPECT_EQ(StartScreenX, 0);
        EXPECT_EQ(StartScreenY, 0);
    }
}

TEST_F(SettingsTest, TheSkinNameFindsItsIndex)
{
    struct Case {
        const char* Skin;
        int Count;
        int Index;
    };
    const Case cases[] = {
        {"Beta", 3, 1},
        {"Alpha", 3, 0},
        {"Nope", 3, -1},
        {"", 3, -1},
        {"My Skin", 3, -1},  // read as "My"
        {"Beta", 0, 2},      // an empty skin list keeps the index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Skin);
        UseSkins({"Alpha", "Beta", "My Skin"});
        // This overrides the count UseSkins has just set. For the last row the names stay in the
        // array but the list counts as empty, so the marker index 2 survives.
        SkinCount = c.Count;
        Reset();
        WriteTextFile("settings.dat", std::string("Volume=8\nStartScreenX=1\nStartScreenY=2\nSkin=") + c.Skin + "\n");
        LoadSettings();
        EXPECT_EQ(SkinIndex, c.Index);
    }
}

TEST_F(SettingsTest, SavedValuesComeBackAndHostileFilesStayInBounds)
{
    Volume = 72;
    StoredStartScreenX = -11;
    StoredStartScreenY = 12;
    CopyText(SkinName, SkinNameSize, "Dusk");
    SaveSettings();
    EXPECT_EQ(ReadTextFile("settings.dat"), "Volume=72\nStartScreenX=-11\nStartScreenY=12\nSkin=Dusk\n");
    // The markers wipe the values just saved, so the ones checked below must have come from the
    // file.
    Reset();
    LoadSettings();
    EXPECT_EQ(Volume, 72);
    EXPECT_EQ(StoredStartScreenX, -11);
    EXPECT_EQ(StoredStartScreenY, 12);
    EXPECT_STREQ(SkinName, "Dusk");

    // A skin name beyond the buffer is cut to its 4095 characters and saved as such.
    std::string longName(10000, 'x');
    WriteTextFile("settings.dat", "Volume=1\nStartScreenX=1\nStartScreenY=1\nSkin=" + longName + "\n");
    LoadSettings();
    // One place in the buffer goes to the terminator. The shortened name then has to survive a
    // save unchanged.
    EXPECT_EQ(strlen(SkinName), static_cast<size_t>(SkinNameSize - 1));
    SaveSettings();
    EXPECT_EQ(ReadTextFile("settings.dat"),
              "Volume=1\nStartScreenX=1\nStartScreenY=1\nSkin=" + longName.substr(0, SkinNameSize - 1) + "\n");

    std::string garbage;
    // 131 is odd, so the sequence runs through all 256 byte values before it repeats, starting 7,
    // 138, 13. Control characters and zero bytes are among them.
    for (int i = 0; i < 200000; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256);
    // Besides the noise there are a number far too long for an int, format specifiers as plain
    // data and a zero byte in mid-file. The last string states its length of 25, as it would
    // otherwise end at that zero.
    const std::string hostile[] = {
        garbage,
        "Volume=" + std::string(5000, '9') + "\n",
        "Volume=%s%s%n\nStartScreenX=%x\n",
        std::string("Volume=8\0\nStartScreenX=1\n", 25),
    };
    for (const std::string& contents : hostile) {
        Reset();
        WriteTextFile("settings.dat", contents);
        LoadSettings();
        // strnlen returns the full size if it finds no terminator, so a smaller result means the
        // name still ends inside its buffer. The numbers such files produce are not checked.
        EXPECT_LT(strnlen(SkinName, SkinNameSize), static_cast<size_t>(SkinNameSize));
    }
}
