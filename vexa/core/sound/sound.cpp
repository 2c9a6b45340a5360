// Sound slots and playing WAV images.
#include "vexa/core/sound/sound.h"
#include "vexa/core/files/files.h"

#include "vexa/core/platform/services.h"
#include "vexa/core/sound/wav.h"

#include <cstdio>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// One file read into memory. image holds the file plus 100 zero bytes, but only length bytes are
// handed to the WAV parser.
struct Slot {
    std::vector<uint8_t> image;   // file size plus 100 bytes
    size_t length = 0;            // the file's size
    bool loaded = false;
};

// g_lock guards every slot.
std::mutex g_lock;
Slot g_slots[vxsound_slots];

bool play(const void* wav, size_t n, int tag)
{
    // The sound is stopped before parsing, so an image that cannot be read still ends the current
    // sound.
    vxplat_sound_stop();
    vxwav_info info;
    if (!vxwav_parse(static_cast<const uint8_t*>(wav), n, &info))
        return false;
    // The tag is the slot number, or -1 for an image played straight from the caller's memory.
    return vxplat_sound_play(vxwav_pcm(info), tag);
}

} // namespace

bool vxllgui_soundplay(const void* wav, size_t n)
{
    return play(wav, n, -1);
}

void vxllgui_soundstop()
{
    vxplat_sound_stop();
}

bool vxsound_load(int slot, const char* name)
{
    if (slot < 0 || slot >= vxsound_slots || !name)
        return false;
    std::FILE* f = vxfile_open(name, "rb");
    if (!f)
        return false;
    std::vector<uint8_t> buf;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        buf.insert(buf.end(), chunk, chunk + got);
    std::fclose(f);
    size_t length = buf.size();
    // The padding bytes are zero, and length keeps the real file size.
    buf.resize(length + 100, 0);
    // The file is read before the lock is taken. After the swap, buf holds the old image; it is
    // destroyed after the lock guard, so the old block is freed once the lock is released.
    std::lock_guard<std::mutex> g(g_lock);
    g_slots[slot].image.swap(buf);
    g_slots[slot].length = length;
    g_slots[slot].loaded = true;
    return true;
}

void vxsound_play(int slot)
{
    if (slot < 0 || slot >= vxsound_slots)
        return;
    // Held while the sound starts, so that a load from another thread waits for it.
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_slots[slot].loaded)
        return;
    play(g_slots[slot].image.data(), g_slots[slot].length, slot);
}

const void* vxsound_image(int slot, size_t* n)
{
    if (slot < 0 || slot >= vxsound_slots)
        return nullptr;
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_slots[slot].loaded)
        return nullptr;
    if (n)
        *n = g_slots[slot].length;
    // The pointer is into the slot's vector. It stays valid only until the slot is loaded again or
    // freed, because the lock ends on return.
    return g_slots[slot].image.data();
}

void vxsound_freeall()
{
    std::lock_guard<std::mutex> g(g_lock);
    // Assigning Slot{} releases the image and clears length and loaded.
    for (auto& s : g_slots)
        s = Slot{};
}
