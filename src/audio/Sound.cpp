// PLACEHOLDER - replaced by the real sound and music.
#include "audio/Sound.h"
Mix_Chunk* Sounds[SoundCount] = {};
unsigned SoundPlays[SoundCount] = {};
Mix_Music* MusicTracks[MaxMusicTracks] = {};
int MusicCount = 1;
int CurrentMusic = 0;
void LoadSounds() {}
void FreeSounds() {}
void PlaySound(SoundEffect) {}
void LoadMusic() {}
void FreeMusic() {}
void ApplyVolume(int) {}
void VolumeStepUp() {}
void VolumeStepDown() {}
void KeepTitleMusic() {}
void KeepCurrentMusic() {}
void PlayRandomTrack() {}
void PlayNextTrack() {}
