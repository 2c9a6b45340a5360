// Draw commands on a view: the shared switch on its content in its own font, with the
// view's own answers first and a scheduled repaint after every command that draws.
#include "vexa/gui/view/view_internal.h"

#include "vexa/core/image/drawcmd.h"

intptr_t vxview_drawcommand(vxView* v, int code, const vxEventArgs& a)
{
    switch (code) {
    case vxdc_refresh:
        v->paint();
        return 0;
    case vxdc_repaintrect:
        v->paintRect(int(a.a1), int(a.a2), int(a.a3), int(a.a4));
        return 0;
    case vxdc_save: {
        vxelem_guard g(&v->head);
        vxview_runpainters(v, 0, 0, -1, -1);   // the whole content is saved
        if (!g.alive())
            return 0;
        v->flushChildCaches();   // cursors and the like put back what they saved
        if (!g.alive())
            return 0;
        break;
    }
    case vxdc_getpixel: {
        vxview_runpainters(v, int(a.a1), int(a.a2), 1, 1);
        intptr_t value = vxdrawcmd_run(v->content, &v->head.fontId, code, a.a1, a.a2);
        vxview_schedule(v);
        return value;
    }
    case vxdc_view:
        return reinterpret_cast<intptr_t>(v);
    case vxdc_width:
        return v->getWidth();
    case vxdc_height:
        return v->getHeight();
    case vxdc_mousex:
        return v->mouseX;
    case vxdc_mousey:
        return v->mouseY;
    case vxdc_clear:
        vxview_droppainters(v);   // what was left for later is cleared away too
        break;
    default:
        break;
    }
    intptr_t r = vxdrawcmd_run(v->content, &v->head.fontId, code, a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8);
    if (vxdrawcmd_draws(code))
        vxview_schedule(v);
    return r;
}
