// WAV sounds from memory and the 1000 sound slots.
#pragma once

#include <cstddef>

constexpr int vxsound_slots = 1000;

// Stops the sound that plays, then plays the WAV image of n bytes asynchronously; an
// image that cannot be read plays nothing (false).
bool vxllgui_soundplay(const void* wav, size_t n);
void vxllgui_soundstop();
// Reads the whole file into the slot (a block of its size plus 100 bytes), freeing the
// slot's old image; a missing file leaves the slot as it was. False then.
bool vxsound_load(int slot, const char* name);
// Plays the slot's image; a slot without image plays nothing.
void vxsound_play(int slot);
// The slot's image and its length (null when empty).
const void* vxsound_image(int slot, size_t* n);
// Frees every slot.
void vxsound_freeall();
