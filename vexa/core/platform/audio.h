// The one audio device and what plays on it: sound buffers of PCM held in memory (each
// with its own volume) and one piece of music (MP3 or MIDI) from a file. The device
// opens with the first sound that plays, so a machine without sound output is not asked
// for it at every start. Safe from any thread: one lock guards it, held only while a
// call runs. The headless backend plays nothing; it records each sound (tag, length,
// volume, start and stop on the virtual clock, headless.h) and a buffer plays for the
// time its samples last.
#pragma once

#include "vexa/core/platform/services.h"

// The device's format when it opens (44100 Hz, 16 bits, 2 channels unless set); bits
// 8 or 16, channels 1 or 2. Takes effect at the next open (vxplat_audio_close first).
void vxplat_audio_setformat(int rate, int bits, int channels);
// Closes the device and frees what plays on it; buffers stay and play again after the
// next open.
void vxplat_audio_close();
// Why the last call of this thread failed ("" when none did).
const char* vxplat_audio_error();

// Volumes of buffers are attenuations in hundredths of a decibel (0 = full,
// -10000 = silent), as sound cards take them; the mixer's scale is 0..128.
int vxplat_volume_fromhdb(int hundredthDb);

// Sound buffers. A handle > 0, or 0 when the samples cannot play (bad format, too long).
int vxplat_buffer_create(const vxplat_pcm& pcm, int tag);
void vxplat_buffer_free(int buffer);
// Plays the buffer once from its start at the volume; false when it cannot play.
bool vxplat_buffer_play(int buffer, int hundredthDb);
void vxplat_buffer_setvolume(int buffer, int hundredthDb);
void vxplat_buffer_stop(int buffer);
// The buffer still plays.
bool vxplat_buffer_playing(int buffer);

// Music: one piece at a time. Opening closes the piece before. An MP3 or MIDI file
// (path in Windows-1252, relative to the thread's folder); a MIDI piece needs a sound
// font (SDL_SOUNDFONTS, else the system's), without one it does not open. False with
// vxplat_audio_error() set when it does not open.
bool vxplat_music_open(const char* path, int tag);
bool vxplat_music_play();
// Volume 0..1000 (linear, the media players' scale); 1000 until set.
void vxplat_music_setvolume(int volume);
int vxplat_music_volume();
void vxplat_music_close();
// A piece is open and still plays.
bool vxplat_music_playing();

// The master volume of the speakers, 0..65535: a value the program keeps, never the
// system's (settable in tests through this call). 65535 at start.
int vxplat_mastervolume_get();
void vxplat_mastervolume_set(int value);
