// The current graphic target: the one handler (with its object) that the graphic-target
// functions send draw commands to. One per thread.
#pragma once

#include "vexa/core/app/codes.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstdint>

void vxgraphic_select(vxElementCallback handler, void* object);
// Clears the current target when it is exactly this pair.
void vxgraphic_deselect(vxElementCallback handler, void* object);
// The object is gone or closed: it stops being the current target (as deselect) and no
// save made of it is restored any more. A target's end and close call it.
void vxgraphic_forget(vxElementCallback handler, void* object);
// The current target's answer; 0 when none is set.
intptr_t vxgraphic_command(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0,
                           intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0);
// The current target, for the matching restore. Saves nest: a box opened inside a box
// saves and restores its own. A saved target that was forgotten (it ended or closed)
// since is not restored: no target is current after that restore.
struct vxGraphicSave {
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    uint64_t serial = 0;
};
[[nodiscard]] vxGraphicSave vxgraphic_save();
void vxgraphic_restore(const vxGraphicSave& saved);
// The current handler and object (null when none).
vxElementCallback vxgraphic_handler();
void* vxgraphic_object();

// One draw command each to the current target.
void vxg_setpixel(int x, int y, int colour);
int vxg_getpixel(int x, int y);
void vxg_line(int x1, int y1, int x2, int y2, int colour);
// The line in colour1, then in colour2 one pixel right when x1 = x2, else one pixel down.
void vxg_doubleline(int x1, int y1, int x2, int y2, int colour1, int colour2);
void vxg_fillrect(int x, int y, int w, int h, int colour);
void vxg_setfont(int font);
void vxg_setsystemfont(const char* fontdesc);
void vxg_text(int x, int y, int colour, const char* text);
void vxg_printf(int x, int y, int colour, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
void vxg_char(int x, int y, int colour, int c);
// The formatted option words with the XPM at 0, 0; true when the target answers non-zero.
bool vxg_putxpm(const char* const* lines, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The formatted file name (with options) loaded at 0, 0; true when the target answers non-zero.
bool vxg_loadfile(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vxg_put(int x, int y, vxpxmap* pxmap);
int vxg_textwidth(const char* text);
int vxg_fontheight();
vxpxmap* vxg_pxmap();
void* vxg_view();
int vxg_width();
int vxg_height();
