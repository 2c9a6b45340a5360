// The fake element of the tests.
#include "vexa/gui/tests/support/element.h"

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/options/parsers.h"

namespace {

// Counts the paint in paints, fills the element's own rectangle in the parent pixmap with
// paintColour, then invalidates the element, so a test can check both the count and the pixels.
void test_paint(vxElementHeader* h)
{
    auto* e = static_cast<vxtest_element*>(h->self);
    e->paints++;
    const vxGeometry& g = h->geometry;
    vxpxmap_fillrect(h->parentPxmap, g.x, g.y, g.xs, g.ys, e->paintColour);
    vxelem_invalidate(h);
}

intptr_t test_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* e = static_cast<vxtest_element*>(h->self);
    e->events.push_back({code, a});
    // A set hook decides the result alone: its return value is the event's answer and none of the
    // default reactions below run.
    if (e->react) {
        auto react = e->react;   // the element (and its hook) may be gone after the call
        return react(*e, code, a);
    }
    // Without a hook, the lifecycle codes go to the matching block members; every other code is
    // only recorded and answered with 0.
    switch (code) {
    case vxev_close: e->close(); return 0;
    case vxev_focusin: return e->focusIn();
    case vxev_focusout: e->focusOut(); return 0;
    case vxev_deferredredraw: e->deferredRedraw(); return 0;
    case vxev_enable: e->enable(true); return 0;
    case vxev_disable: e->disable(); return 0;
    default: return 0;
    }
}

constexpr vxelem_ops test_ops = {"test element", test_event, test_paint};

} // namespace

// The header gets the ops table and this element as self, which test_paint and test_event cast
// back.
vxtest_element::vxtest_element() : head(&test_ops, this)
{
    resetElement();
}

VXELEM_OPEN(vxtest_element)

bool vxtest_element::openText(const char* text)
{
    // Closing first means a second open on an open element detaches it before the new words are
    // parsed.
    close();
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, labelled))
        return false;
    label = o.label;
    // The 20 x 10 defaults only apply when the words gave no size; the geometry is computed after
    // them.
    vxgeom_defaultxs(&head.geometry, 20);
    vxgeom_defaultys(&head.geometry, 10);
    vxgeom_compute(&head.geometry);
    vxcfgstr_rest(&rest, o.words.v, o.start);
    // Attaches for mouse and hover, for key focus unless the words turned it off, and never for
    // its own scroll bar or tab.
    attach(true, !head.noKeyFocus, true, false, false);
    paint();
    return true;
}

void vxtest_element::close()
{
    // An element that is not open is left alone, so the destructor can call this after an earlier
    // close.
    if (!head.isOpen)
        return;
    detach();
    resetElement();
}

std::vector<int> vxtest_element::codes() const
{
    std::vector<int> out;
    for (const auto& e : events)
        out.push_back(e.code);
    return out;
}
