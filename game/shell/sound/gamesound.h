// The game's sounds: one sound at a time, WAV files held in memory as sound buffers,
// MP3 and MIDI files played as music. Slots 1 to 9 are the game's sound roles, slot 10
// the animal's effect. A poll every 10 ms ends a sound when it has finished and after
// 100 seconds fades it out over one second.
//
// Threads: PlayGameSound, PlaySoundSlot and StopSound run on the main thread and on the
// frame timer's; PollSound on the main thread. The sound state takes one lock, held only
// while the state changes (never across a wait, nor while the log is written).
#pragma once

#include <atomic>

constexpr int SoundSlotCount = 20;
constexpr int SoundPathMax = 807;        // bytes of a slot's path
constexpr int SoundTickLimit = 10000;    // ticks of 10 ms before a sound fades out
constexpr int SoundFadeLength = 100;     // ticks of the fade-out
constexpr int SoundAnimalSlot = 10;

enum SoundKind { SoundNone = 0, SoundWav = 1, SoundMp3 = 2, SoundMidi = 3 };

// The sound buffers could be set up; without them WAV files go to the library's slot
// player and MP3 and MIDI are not played.
extern std::atomic<bool> DirectSoundAvailable;

// Sets up sound output once at start-up (logged).
bool PlaySoundInit();
// Sets up the sound buffers for the window and empties the 20 slots.
bool InitDirectSound(int window);
// Loads a sound file into a slot: the path is kept, a WAV file also gives a buffer. A
// slot out of range or a path longer than 807 bytes is refused (logged); false.
bool LoadWave(int slot, const char* path);
// Reads a PCM WAV file into a new buffer of the slot; on failure the slot has none.
bool LoadWaveBuffer(int slot, const char* path);
// Fills slots 1 to 9 from the sound sets chosen for the roles; a role whose set is 0
// stays off.
void LoadGameSounds();
// Plays a role's sound when sound is on and the role is loaded (logged).
void PlayGameSound(int role);
// Stops the sound in play and plays the slot. Queued events are left alone.
void PlaySoundSlot(int slot);
void StopSound();
// One 10 ms step of the sound in play.
void PollSound();
// A sound plays.
bool GameSoundPlaying();
// True while PollSound has steps to take: a sound plays, or the mixer's volume waits to be
// given back.
bool SoundNeedsPolling();
// While the main loop polls the sound seldom (rests is true), the next sound's start posts
// SoundStartCode once, so that the loop polls that sound from its start on.
void SoundPollingRests(bool rests);
int SoundStartCode();

// Attenuation in hundredths of a decibel for a volume of 0..100 per cent.
int VolumeToHundredthDb(int percent);
// The speakers' master volume in per cent.
int GetMixerVolume();
void SetMixerVolume(int percent);

// Frees every slot and forgets the sound in play (tests).
void ForgetGameSound();
