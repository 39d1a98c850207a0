// Sound effects, music tracks and the volume.
#pragma once

#include <SDL/SDL_mixer.h>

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
