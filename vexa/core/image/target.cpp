// The current graphic target and the functions that draw through it.
#include "vexa/core/image/target.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/picture/bytype.h"

#include <cstdarg>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct Target {
    vxElementCallback handler = nullptr;
    void* object = nullptr;
};

thread_local Target current;

// Every object that was ever selected and is not gone, with the serial it got when it
// first became a target: a save of an object that went and a new one at the same address
// differ by their serial. Shared by every thread (a target may end on another thread than
// the one that selected it) and never destroyed, so objects that end at exit still find it.
struct LiveTargets {
    std::mutex lock;
    std::unordered_map<void*, uint64_t> serials;
    uint64_t next = 1;
};

LiveTargets& live()
{
    static LiveTargets* l = new LiveTargets;
    return *l;
}

uint64_t serial_of(void* object, bool enter)
{
    if (!object)
        return 0;
    LiveTargets& l = live();
    std::lock_guard<std::mutex> hold(l.lock);
    auto it = l.serials.find(object);
    if (it != l.serials.end())
        return it->second;
    if (!enter)
        return 0;
    uint64_t s = l.next++;
    l.serials.emplace(object, s);
    return s;
}

} // namespace

void vxgraphic_select(vxElementCallback handler, void* object)
{
    serial_of(object, true);
    current.handler = handler;
    current.object = object;
}

void vxgraphic_forget(vxElementCallback handler, void* object)
{
    vxgraphic_deselect(handler, object);
    if (!object)
        return;
    LiveTargets& l = live();
    std::lock_guard<std::mutex> hold(l.lock);
    l.serials.erase(object);
}

void vxgraphic_deselect(vxElementCallback handler, void* object)
{
    if (current.handler == handler && current.object == object)
        current = Target{};
}

intptr_t vxgraphic_command(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                           intptr_t a7, intptr_t a8)
{
    if (!current.handler)
        return 0;
    return current.handler(current.object, code, a1, a2, a3, a4, a5, a6, a7, a8);
}

vxGraphicSave vxgraphic_save()
{
    return vxGraphicSave{current.handler, current.object, serial_of(current.object, false)};
}

void vxgraphic_restore(const vxGraphicSave& saved)
{
    // A target that went (or was closed) meanwhile is never current again.
    if (saved.object && (saved.serial == 0 || serial_of(saved.object, false) != saved.serial)) {
        current = Target{};
        return;
    }
    current = Target{saved.handler, saved.object};
}
vxElementCallback vxgraphic_handler() { return current.handler; }
void* vxgraphic_object() { return current.object; }

void vxg_setpixel(int x, int y, int colour) { vxgraphic_command(vxdc_setpixel, x, y, colour); }
int vxg_getpixel(int x, int y) { return int(vxgraphic_command(vxdc_getpixel, x, y)); }
void vxg_line(int x1, int y1, int x2, int y2, int colour) { vxgraphic_command(vxdc_line, x1, y1, x2, y2, colour); }

void vxg_doubleline(int x1, int y1, int x2, int y2, int colour1, int colour2)
{
    vxgraphic_command(vxdc_line, x1, y1, x2, y2, colour1);
    if (x1 == x2)
        vxgraphic_command(vxdc_line, x1 + 1, y1, x2 + 1, y2, colour2);
    else
        vxgraphic_command(vxdc_line, x1, y1 + 1, x2, y2 + 1, colour2);
}

void vxg_fillrect(int x, int y, int w, int h, int colour) { vxgraphic_command(vxdc_fillrect, x, y, w, h, colour); }
void vxg_setfont(int font) { vxgraphic_command(vxdc_font, font); }
void vxg_setsystemfont(const char* fontdesc) { vxgraphic_command(vxdc_systemfont, intptr_t(fontdesc)); }
void vxg_text(int x, int y, int colour, const char* text) { vxgraphic_command(vxdc_text, x, y, colour, intptr_t(text)); }

void vxg_printf(int x, int y, int colour, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    vxgraphic_command(vxdc_text, x, y, colour, intptr_t(text.c_str()));
}

void vxg_char(int x, int y, int colour, int c) { vxgraphic_command(vxdc_char, x, y, colour, c); }

bool vxg_putxpm(const char* const* lines, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string options = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxgraphic_command(vxdc_putxpm, 0, 0, intptr_t(lines), intptr_t(options.c_str())) != 0;
}

bool vxg_loadfile(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string name = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxgraphic_command(vxdc_load, 0, 0, intptr_t(name.c_str())) != 0;
}

void vxg_put(int x, int y, vxpxmap* pxmap) { vxgraphic_command(vxdc_putpxmap, x, y, intptr_t(pxmap)); }
int vxg_textwidth(const char* text) { return int(vxgraphic_command(vxdc_textwidth, intptr_t(text))); }
int vxg_fontheight() { return int(vxgraphic_command(vxdc_fontheight)); }
vxpxmap* vxg_pxmap() { return reinterpret_cast<vxpxmap*>(vxgraphic_command(vxdc_pxmap)); }
void* vxg_view() { return reinterpret_cast<void*>(vxgraphic_command(vxdc_view)); }
int vxg_width() { return int(vxgraphic_command(vxdc_width)); }
int vxg_height() { return int(vxgraphic_command(vxdc_height)); }
