// The current graphic target and the functions that draw through it.
#include "vexa/core/image/target.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/picture/bytype.h"

#include <cstdarg>
#include <string>

namespace {

struct Target {
    vxElementCallback handler = nullptr;
    void* object = nullptr;
};

thread_local Target current;

} // namespace

void vxgraphic_select(vxElementCallback handler, void* object)
{
    current.handler = handler;
    current.object = object;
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

vxGraphicSave vxgraphic_save() { return vxGraphicSave{current.handler, current.object}; }
void vxgraphic_restore(const vxGraphicSave& saved) { current = Target{saved.handler, saved.object}; }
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
