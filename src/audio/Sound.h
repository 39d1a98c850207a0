// Sound effects, music tracks and the volume.
#pragma once

#include <SDL/SDL_mixer.h>

struct SEntrySource;

enum SoundEffect { SoundMenu, SoundSelect, SoundError, SoundStageEnd, SoundCount };

extern Mix_Chunk* Sounds[SoundCount];
// How often each effect was asked to play while sound was enabled (tests read it).
extern unsigned SoundPlays[SoundCount];

constexpr int MaxMusicTracks = 26;
extern Mix_Music* MusicTracks[MaxMusicTracks];  // 0 is the title music
extern int MusicCount;                          // entries in use, the title music included
extern int CurrentMusic;                        // the track last started

void LoadSounds();
void FreeSounds();
void PlaySound(SoundEffect sound);
void LoadMusic();
// LoadMusic's listing of a music directory: hands take the track numbers 1, 2, ... and the
// paths of the play tracks it holds, at most MaxMusicTracks - 1; the number taken.
int ScanMusicFiles(const char* musicDir, void (*take)(int track, const char* path));
// The same over the entries of a music directory, in their order; paths are built on musicDir.
int ScanMusicFrom(SEntrySource entries, const char* musicDir, void (*take)(int track, const char* path));
void FreeMusic();
void ApplyVolume(int volume);
void VolumeStepUp();
void VolumeStepDown();
void KeepTitleMusic();
void KeepCurrentMusic();
void PlayRandomTrack();
void PlayNextTrack();
// The play screen's rule: when the music has stopped, a random play track, or the title
// music when there is no other.
void KeepPlayMusic();
