// The colour scheme. The colours are atomics: the frame timer's thread draws engraved text
// while the main thread may change a colour.
#include "vexa/gui/scheme/color.h"

#include "vexa/core/services/screen.h"
#include "vexa/gui/guiinit.h"

#include <atomic>
#include <mutex>

namespace {

// Holds the scheme's eleven colours in atomics and fills them lazily from the system colours or
// built-in defaults. A second atomic table keeps a saved copy. ensure does a fast acquire load,
// then takes init_lock and checks again, so fill runs once unless vxcolor_init runs it again under
// the same lock. vxcolor_set derives three shades from grey with channels.
std::atomic<int> scheme[vxcolor_count];
std::atomic<int> saved[vxcolor_count];
std::atomic<bool> initialised{false};
std::mutex init_lock;

const char* const names[vxcolor_count] = {
    "grey", "light", "dark", "white", "black", "textsel", "text", "textgrey", "darkc0", "blue", "verylight",
};

void fill();

void ensure()
{
    if (initialised.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> g(init_lock);
    if (!initialised.load(std::memory_order_relaxed))
        fill();
}

int channels(int colour, int delta, bool up)
{
    int out = 0;
    // Each 8-bit channel moves by delta and is clamped to 0-255 on its own, so nothing carries
    // into the next channel. For example, 0xD0D0D0 up 16 gives 0xE0E0E0, and down 80 gives
    // 0x808080.
    for (int shift = 0; shift < 24; shift += 8) {
        int c = (colour >> shift) & 0xFF;
        c = up ? (c + delta > 255 ? 255 : c + delta) : (c - delta < 0 ? 0 : c - delta);
        out |= c << shift;
    }
    return out;
}

void fill()
{
    // At 8 bits per pixel or fewer, textsel and blue take other defaults.
    bool lowdepth = vxllgui_screenbits() <= 8;
    const int defaults[vxcolor_count] = {
        0xD0D0D0, 0xE0E0E0, 0x808080, 0xFFFFFF, 0x000000, lowdepth ? 0xFFFFFF : 0x000000,
        0x000000, 0x787878, 0xC0C0C0, lowdepth ? 0x000080 : 0xC0D8FF, 0xF0F0F0,
    };
    for (int i = 0; i < vxcolor_count; i++) {
        int c = vxllgui_systemcolor(names[i]);
        // A system colour of -1 means none is given, so the default stands.
        scheme[i].store(c == -1 ? defaults[i] : c);
    }
    // The flag is released only after every colour is stored, so a thread that passes ensure's
    // acquire load sees them all.
    initialised.store(true, std::memory_order_release);
    vxgui_init();
}

}  // namespace

void vxcolor_init()
{
    std::lock_guard<std::mutex> g(init_lock);
    fill();
}

int vxcolor_get(int index)
{
    ensure();
    if (index < 0 || index >= vxcolor_count)
        return -1;
    return scheme[index].load();
}

void vxcolor_set(int index, int colour)
{
    ensure();
    // textsel is skipped, so it keeps its system or depth-based value.
    if (index < 0 || index >= vxcolor_count || index == vxcolor_textsel)
        return;
    scheme[index].store(colour);
    if (index == vxcolor_grey) {
        scheme[vxcolor_light].store(channels(colour, 16, true));
        scheme[vxcolor_dark].store(channels(colour, 80, false));
        scheme[vxcolor_darkc0].store(channels(colour, 16, false));
    }
}

void vxcolor_save()
{
    ensure();
    for (int i = 0; i < vxcolor_count; i++)
        saved[i].store(scheme[i].load());
}

// Reads without ensure. Before any vxcolor_save, the table holds its zero-initialised values.
int vxcolor_saved(int index)
{
    if (index < 0 || index >= vxcolor_count)
        return -1;
    return saved[index].load();
}
