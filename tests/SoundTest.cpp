// Sound effects, the music directory scan, track choice and the volume steps.
#include "FifoGuard.h"
#include "Harness.h"

#include "app/Globals.h"
#include "audio/Sound.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {
// Starts the game with the audio device refused, as on a machine without sound.
class NoSoundStart {
public:
    // No SDL driver has this name, so opening the audio device fails. The variable is read when
    // audio starts, so the object has to exist before StartGame.
    NoSoundStart() { setenv("SDL_AUDIODRIVER", "none_such", 1); }
    // Sets the silent driver again for the tests that follow, which expect a working device.
    ~NoSoundStart() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Leaves ./music holding only the title music.
void KeepOnlyTitleMusic()
{
    for (const auto& entry : fs::directory_iterator("music")) {
        if (entry.path().filename() != "title.mod")
            fs::remove_all(entry.path());
    }
}

// MusicCount includes files that took a number but could not be loaded. This counts only the
// numbers that have music behind them.
int LoadedTracks()
{
    int loaded = 0;
    for (int i = 0; i < MusicCount; i++)
        loaded += MusicTracks[i] != nullptr;
    return loaded;
}
}

TEST(SoundVolume, StepsStayWithinRange)
{
    bool sound = SoundEnabled;
    SoundEnabled = false; // the volume number changes also without an audio device
    Volume = 128;
    // A step is 8, so 16 steps lead from 128 exactly to 0, and the next one must not go below it.
    for (int i = 0; i < 16; i++)
        VolumeStepDown();
    EXPECT_EQ(Volume, 0);
    VolumeStepDown();
    EXPECT_EQ(Volume, 0);
    Volume = 120;
    VolumeStepUp();
    EXPECT_EQ(Volume, 128);
    VolumeStepUp();
    EXPECT_EQ(Volume, 128);
    SoundEnabled = sound;
}

TEST_F(GameDirTest, VolumeReachesTheFirstTwoChannelsAndTheMusic)
{
    StartGame();
    ASSERT_TRUE(SoundEnabled);
    Volume = 64;
    VolumeStepDown();
    // An argument of -1 asks for the volume without changing it. One step down from 64 gives 56,
    // while the third channel keeps the mixer's full volume.
    EXPECT_EQ(Mix_Volume(0, -1), 56);
    EXPECT_EQ(Mix_Volume(1, -1), 56);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), 56);
}

TEST_F(GameDirTest, EffectsLoadAndCountTheirPlays)
{
    // Effects are loaded during StartGame, so the file has to be gone before it.
    fs::remove("sound/error.wav");
    StartGame();
    EXPECT_NE(Sounds[SoundMenu], nullptr);
    EXPECT_NE(Sounds[SoundSelect], nullptr);
    EXPECT_NE(Sounds[SoundStageEnd], nullptr);
    EXPECT_EQ(Sounds[SoundError], nullptr);
    // The counters are compared with their values from before the calls, since start-up or earlier
    // tests may have raised them.
    unsigned select = SoundPlays[SoundSelect];
    unsigned error = SoundPlays[SoundError];
    PlaySound(SoundSelect);
    PlaySound(SoundError); // a missing file stays silent but was still asked for
    EXPECT_EQ(SoundPlays[SoundSelect], select + 1);
    EXPECT_EQ(SoundPlays[SoundError], error + 1);
    EXPECT_GE(Mix_Playing(-1), 1);
}

TEST_F(GameDirTest, MusicDirectoryTakesPlainFilesOnly)
{
    KeepOnlyTitleMusic();
    fs::copy_file("music/title.mod", "music/second");   // no extension needed
    WriteTextFile("music/broken.mod", "not music at all"); // takes a number without loading
    WriteTextFile("music/.hidden", "x");
    fs::create_directory("music/sub");
    fs::copy_file("music/title.mod", "music/sub/inner.mod");
    StartGame();
    // The title, the file without extension and the broken one take numbers. The hidden file and
    // the directory do not, and only two of the three load.
    EXPECT_EQ(MusicCount, 3);
    EXPECT_NE(MusicTracks[0], nullptr);
    EXPECT_EQ(LoadedTracks(), 2);
}

TEST_F(GameDirTest, FifosAmongTheMusicAndSoundsLoadAsNothingWithoutStallingStartUp)
{
    KeepOnlyTitleMusic();
    // The copy has to come before the removal, because the title music is the only source left.
    fs::copy_file("music/title.mod", "music/one.mod");
    fs::remove("music/title.mod");
    fs::remove("sound/menu.wav");
    // Opening a FIFO for reading normally waits until somebody writes to it. The names must be
    // free before the FIFOs are made, hence the removals above.
    CFifoGuard fifos({"music/title.mod", "music/stream.mod", "sound/menu.wav"});
    StartGame();
    EXPECT_FALSE(fifos.Rescued()) << "start-up waited on a FIFO";
    EXPECT_EQ(MusicCount, 3); // the FIFO still takes a track number
    // Slot 0 stays reserved for the title even when it cannot be loaded; the one real file gets a
    // later number.
    EXPECT_EQ(MusicTracks[0], nullptr);
    EXPECT_EQ(LoadedTracks(), 1);
    EXPECT_EQ(Sounds[SoundMenu], nullptr);
    EXPECT_NE(Sounds[SoundSelect], nullptr);
}

TEST_F(GameDirTest, MusicDirectoryHoldsAtMostTwentySixTracks)
{
    KeepOnlyTitleMusic();
    // With the title music this makes 41 files, more than the table takes.
    for (int i = 0; i < 40; i++)
        fs::copy_file("music/title.mod", "music/track" + std::to_string(i) + ".mod");
    StartGame();
    EXPECT_EQ(MusicCount, MaxMusicTracks);
    EXPECT_EQ(LoadedTracks(), MaxMusicTracks);
}

TEST_F(GameDirTest, MissingMusicDirectoryLeavesOnlyTheTitleSlot)
{
    fs::remove_all("music");
    StartGame();
    // The title's slot is counted even when there is no music at all.
    EXPECT_EQ(MusicCount, 1);
    EXPECT_EQ(MusicTracks[0], nullptr);
    KeepTitleMusic(); // tries every frame without effect
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(CurrentMusic, 0);
}

TEST_F(GameDirTest, KeepRulesStartTheMusicAgain)
{
    StartGame();
    // Track 2 is used below, so the table needs at least three entries.
    ASSERT_GE(MusicCount, 3);
    EXPECT_FALSE(Mix_PlayingMusic()); // nothing plays before a screen keeps it going
    CurrentMusic = 2;
    KeepTitleMusic();
    EXPECT_EQ(CurrentMusic, 0);
    EXPECT_TRUE(Mix_PlayingMusic());

    // Without the halt the music already playing would satisfy the check below, whether or not the
    // call starts anything.
    Mix_HaltMusic();
    CurrentMusic = 2;
    KeepCurrentMusic();
    EXPECT_EQ(CurrentMusic, 2);
    EXPECT_TRUE(Mix_PlayingMusic());

    Mix_HaltMusic();
    CurrentMusic = 99; // outside the table: plays nothing and does not crash
    KeepCurrentMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(GameDirTest, TrackChoiceSkipsTheTitleMusic)
{
    KeepOnlyTitleMusic();
    fs::copy_file("music/title.mod", "music/one.mod");
    fs::copy_file("music/title.mod", "music/two.mod");
    StartGame();
    ASSERT_EQ(MusicCount, 3);

    CurrentMusic = 0;
    int cycle[4];
    for (int& track : cycle) {
        PlayNextTrack();
        track = CurrentMusic;
        EXPECT_TRUE(Mix_PlayingMusic());
    }
    // After the last track the choice goes back to 1 and not to 0, which belongs to the title.
    EXPECT_EQ(cycle[0], 1);
    EXPECT_EQ(cycle[1], 2);
    EXPECT_EQ(cycle[2], 1);
    EXPECT_EQ(cycle[3], 2);

    std::set<int> chosen;
    // Repeated draws give both tracks ample chance to appear, and the set would also reveal a 0.
    for (int i = 0; i < 60; i++) {
        PlayRandomTrack();
        chosen.insert(CurrentMusic);
    }
    EXPECT_EQ(chosen, (std::set<int>{1, 2}));
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(GameDirTest, OnlyTitleMusicMeansNoTrackChoice)
{
    KeepOnlyTitleMusic();
    StartGame();
    ASSERT_EQ(MusicCount, 1);
    // With no track besides the title, both calls must leave the number alone and start nothing.
    CurrentMusic = 0;
    PlayNextTrack();
    PlayRandomTrack();
    EXPECT_EQ(CurrentMusic, 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(GameDirTest, WithoutSoundNothingLoadsButVolumeStillSteps)
{
    NoSoundStart noSound;
    StartGame();
    ASSERT_FALSE(SoundEnabled);
    EXPECT_EQ(MusicCount, 1);
    EXPECT_EQ(MusicTracks[0], nullptr);
    for (Mix_Chunk* sound : Sounds)
        EXPECT_EQ(sound, nullptr);
    // With sound off a request is not even counted, unlike that for a missing file while sound is
    // on.
    unsigned menu = SoundPlays[SoundMenu];
    PlaySound(SoundMenu);
    EXPECT_EQ(SoundPlays[SoundMenu], menu);
    KeepTitleMusic();
    PlayNextTrack();
    EXPECT_EQ(CurrentMusic, 0);
    Volume = 128;
    VolumeStepDown();
    EXPECT_EQ(Volume, 120);
}
