// The four sound effects, the music tracks of ./music, the volume and the rules that keep music playing.
#include "audio/Sound.h"

#include "base/Files.h"
#include "app/Globals.h"
#include "platform/Platform.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

Mix_Chunk* Sounds[SoundCount] = {};
unsigned SoundPlays[SoundCount] = {};
Mix_Music* MusicTracks[MaxMusicTracks] = {};
int MusicCount = 1;
int CurrentMusic = 0;

namespace {
const char* const SoundFiles[SoundCount] = {
    "./sound/menu.wav",
    "./sound/select.wav",
    "./sound/error.wav",
    "./sound/stageend.wav",
};

constexpr int VolumeStep = 8;
constexpr int MaxVolume = MIX_MAX_VOLUME;

// The track at index, or null when the index lies outside the table in use.
Mix_Music* TrackAt(int index)
{
    if (index < 0 || index >= MusicCount || index >= MaxMusicTracks)
        return nullptr;
    return MusicTracks[index];
}

void PlayTrackOnce(int index)
{
    Mix_Music* track = TrackAt(index);
    if (track)
        Mix_PlayMusic(track, 0);
}

// SDL_mixer opens music by name, and a FIFO or device would hold start-up in its open or its
// reads for ever: only regular files are handed to it.
Mix_Music* LoadTrack(const char* path)
{
    return IsRegularFile(path) ? Mix_LoadMUS(path) : nullptr;
}

// A sound effect decoded from a regular file; anything else stays silent.
Mix_Chunk* LoadEffect(const char* path)
{
    FILE* file = OpenRegularFile(path, "rb");
    return file ? DecodeEffectStream(file) : nullptr;
}

void TakeTrack(int track, const char* path)
{
    MusicTracks[track] = LoadTrack(path);
}
}

void LoadSounds()
{
    if (!SoundEnabled)
        return;
    for (int i = 0; i < SoundCount; i++) {
        if (!Sounds[i])
            Sounds[i] = LoadEffect(SoundFiles[i]);
    }
}

void FreeSounds()
{
    for (Mix_Chunk*& sound : Sounds) {
        if (sound)
            Mix_FreeChunk(sound);
        sound = nullptr;
    }
}

void PlaySound(SoundEffect sound)
{
    if (!SoundEnabled || sound < 0 || sound >= SoundCount)
        return;
    SoundPlays[sound]++;
    if (Sounds[sound])
        Mix_PlayChannel(-1, Sounds[sound], 0);
}

void LoadMusic()
{
    for (Mix_Music*& track : MusicTracks)
        track = nullptr;
    MusicCount = 1;
    if (!SoundEnabled)
        return;
    char title[64];
    snprintf(title, sizeof title, "./music/%s", TitleMusicFile);
    MusicTracks[0] = LoadTrack(title);
    MusicCount = 1 + ScanMusicFiles("./music", TakeTrack);
}

int ScanMusicFiles(const char* musicDir, void (*take)(int track, const char* path))
{
    CDirectoryReader directory(musicDir);
    return ScanMusicFrom(directory.Entries(), musicDir, take);
}

int ScanMusicFrom(SEntrySource entries, const char* musicDir, void (*take)(int track, const char* path))
{
    int taken = 0;
    const char* name;
    mode_t type;
    while (entries.Next(entries.Context, &name, &type)) {
        // Anything but a directory plays: a file that does not load (a FIFO among them) still
        // takes its number, and choosing it later plays nothing.
        if (name[0] == '.' || strcmp(name, TitleMusicFile) == 0 || type == 0 || type == S_IFDIR)
            continue;
        if (1 + taken >= MaxMusicTracks)
            continue;
        char path[4096];
        int length = snprintf(path, sizeof path, "%s/%s", musicDir, name);
        if (length < 0 || length >= static_cast<int>(sizeof path))
            continue;
        take(1 + taken, path);
        taken++;
    }
    return taken;
}

void FreeMusic()
{
    if (!SoundEnabled)
        return;
    Mix_HaltMusic();
    for (int i = 0; i < MusicCount && i < MaxMusicTracks; i++) {
        if (MusicTracks[i])
            Mix_FreeMusic(MusicTracks[i]);
        MusicTracks[i] = nullptr;
    }
}

void ApplyVolume(int volume)
{
    if (!SoundEnabled)
        return;
    // Only the first two mixing channels follow the volume; an effect that lands on a later
    // channel plays at full volume.
    Mix_Volume(0, volume);
    Mix_Volume(1, volume);
    Mix_VolumeMusic(volume);
}

void VolumeStepUp()
{
    if (Volume < MaxVolume) {
        Volume += VolumeStep;
        ApplyVolume(Volume);
    }
}

void VolumeStepDown()
{
    if (Volume > 0) {
        Volume -= VolumeStep;
        ApplyVolume(Volume);
    }
}

void KeepTitleMusic()
{
    if (!SoundEnabled || Mix_PlayingMusic())
        return;
    CurrentMusic = 0;
    PlayTrackOnce(0);
    ApplyVolume(Volume);
}

void KeepCurrentMusic()
{
    if (!SoundEnabled || Mix_PlayingMusic())
        return;
    PlayTrackOnce(CurrentMusic);
    ApplyVolume(Volume);
}

void PlayRandomTrack()
{
    if (MusicCount < 2)
        return;
    // The title music is never chosen.
    CurrentMusic = 1 + rand() % (MusicCount - 1);
    if (!SoundEnabled)
        return;
    PlayTrackOnce(CurrentMusic);
    ApplyVolume(Volume);
}

void PlayNextTrack()
{
    if (MusicCount < 2)
        return;
    CurrentMusic++;
    if (CurrentMusic >= MusicCount || CurrentMusic < 1)
        CurrentMusic = 1;
    if (!SoundEnabled)
        return;
    Mix_HaltMusic();
    PlayTrackOnce(CurrentMusic);
    ApplyVolume(Volume);
}

void KeepPlayMusic()
{
    if (!SoundEnabled || Mix_PlayingMusic())
        return;
    if (MusicCount >= 2) {
        PlayRandomTrack();
        return;
    }
    CurrentMusic = 0;
    PlayTrackOnce(0);
    ApplyVolume(Volume);
}
