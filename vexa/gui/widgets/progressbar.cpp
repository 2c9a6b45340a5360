// The progress bar: its blocks in a sunken frame.
#include "vexa/gui/widgets/progressbar.h"

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>

namespace {

void progress_paint(vxElementHeader* h)
{
    auto* p = static_cast<vxProgressBar*>(h->self);
    vxpxmap* pm = h->parentPxmap;
    const vxGeometry& g = h->geometry;
    // Grey fill, then a sunken frame 2 pixels outside the rectangle.
    vxpxmap_fillrect(pm, g.x, g.y, g.xs, g.ys, h->scheme[vxes_grey]);
    vxdecor_buttonframe(pm, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, -1, -1, -1, -1);
    // 45 per cent gives 9 blocks, 100 gives 20, 2 already gives 1, and 1 gives none.
    int blocks = (p->value + 3) / 5;   // 20 at 100 per cent
    // Each block spans a twentieth of the inside width, and the start is kept as a double so the
    // rounding spreads out. With a width of 200 the step is 9.9, and the first block runs from 1
    // to 10.9 and is 7 pixels wide, leaving a 2-pixel gap.
    double step = (g.xs - 2) * 0.05, at = 1.0;
    for (int i = 0; i < blocks; i++) {
        int left = int(at);
        double next = at + step;
        vxpxmap_fillrect(pm, g.x + left, g.y + 1, int(next) - left - 2, g.ys - 2, 0x000080);
        at = next;
    }
    vxelem_invalidate(h);
}

intptr_t progress_event(vxElementHeader* h, int code, const vxEventArgs&)
{
    auto* p = static_cast<vxProgressBar*>(h->self);
    switch (code) {
    case vxev_close: p->close(); break;
    case vxev_resize:
        // The new geometry comes first, then the paint that uses it.
        p->relayout();
        p->paint();
        break;
    case vxev_enable: p->enable(true); break;
    case vxev_disable: p->disable(); break;
    default: break;
    }
    return 0;
}

constexpr vxelem_ops progress_ops = {"progress bar", progress_event, progress_paint};

} // namespace

vxProgressBar::vxProgressBar() : head(&progress_ops, this)
{
    reset();
}

void vxProgressBar::reset()
{
    resetElement();
    value = 0;
}

VXELEM_OPEN(vxProgressBar)

bool vxProgressBar::openText(const char* text)
{
    close();
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    vxgeom_compute(&head.geometry);
    vxelem_guard g(&head);
    // Attached for no input at all: the bar takes no clicks, keys or focus.
    attach(false, false, false, false, false);
    if (!g.alive())
        return false;
    paint();
    return true;
}

void vxProgressBar::close()
{
    if (!head.isOpen)
        return;
    detach();
    reset();
}

void vxProgressBar::setValue(int percent)
{
    // An equal value returns without painting; the test is made before clamping.
    if (percent == value)
        return;
    value = std::clamp(percent, 0, 100);
    paint();
}
