// The recording parent of element-level tests.
#include "vexa/gui/tests/support/parent.h"

#include "vexa/core/image/drawcmd.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/requests.h"

// The truecolor map is cleared to the background, so a pixel that no element drew reads as bg.
vxtest_parent::vxtest_parent(int width, int height, int background) : bg(background)
{
    vxpxmap_init(&pxmap);
    pxmap.width = width;
    pxmap.height = height;
    pxmap.format = vxpxmap_truecolor;
    vxpxmap_allocate(&pxmap);
    vxpxmap_clear(&pxmap, bg);
}

vxtest_parent::~vxtest_parent()
{
    // The parent leaves the current-parent registry before its pixel map is freed.
    vxcurwin_remove(this);
    vxpxmap_free(&pxmap);
}

void vxtest_parent::select(bool repaintAll)
{
    vxcurwin_set(&pxmap, callback, this, bg, repaintAll);
}

std::vector<std::vector<intptr_t>> vxtest_parent::paintRectCopies(void* element, int x, int y, int w, int h)
{
    // Earlier requests are dropped, so only the copies asked for by this repaint are returned; the
    // first four arguments of each copy are its rectangle.
    requests.clear();
    vxcall(vxelem_eventcallback, element, vxdc_repaintrect, x, y, w, h);
    std::vector<std::vector<intptr_t>> copies;
    for (const vxtest_request& r : of(vxreq_copy))
        copies.emplace_back(r.a, r.a + 4);
    return copies;
}

std::vector<vxtest_request> vxtest_parent::of(int code) const
{
    std::vector<vxtest_request> out;
    for (const auto& r : requests)
        if (r.code == code)
            out.push_back(r);
    return out;
}

int vxtest_parent::count(int code) const
{
    return (int)of(code).size();
}

int vxtest_parent::children_in_use() const
{
    int n = 0;
    for (const auto& c : children)
        n += c.inUse;
    return n;
}

// The child entry is copied before the call, so a handler that unregisters or reopens during the
// call cannot change the object and handler being used.
intptr_t vxtest_parent::send(int handle, int code, intptr_t a1, intptr_t a2)
{
    if (handle < 0 || handle >= (int)children.size() || !children[handle].inUse)
        return 0;
    const vxtest_child c = children[handle];
    return vxcall(c.handler, c.object, code, a1, a2);
}

intptr_t vxtest_parent::callback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                 intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    auto* p = static_cast<vxtest_parent*>(data);
    // Every request is recorded before it is answered, including codes that are answered with 0.
    p->requests.push_back({code, {a1, a2, a3, a4, a5, a6, a7, a8}});
    auto child = [p](intptr_t handle) -> vxtest_child* {
        return handle >= 0 && handle < (intptr_t)p->children.size() ? &p->children[(size_t)handle] : nullptr;
    };
    switch (code) {
    // a1 is the handler, a2 the object, a3 to a6 the rectangle and a7 the flags. The lowest free
    // entry is reused: a and b get 0 and 1, closing a frees 0, and a reopened a gets 0 again.
    case vxreq_register: {
        vxtest_child c{true, (int)a3, (int)a4, (int)a5, (int)a6, reinterpret_cast<void*>(a2),
                       reinterpret_cast<vxElementCallback>(a1), (int)a7};
        for (size_t i = 0; i < p->children.size(); i++)
            if (!p->children[i].inUse) {
                p->children[i] = c;
                return (intptr_t)i;
            }
        p->children.push_back(c);
        return (intptr_t)p->children.size() - 1;
    }
    // Entries are found by object address, not by handle, and reset to the default, which is not
    // in use.
    case vxreq_unregister:
        for (auto& c : p->children)
            if (c.inUse && c.object == reinterpret_cast<void*>(a1))
                c = vxtest_child{};
        return 0;
    case vxreq_move:
        // Handles outside the table are ignored; an entry not in use still takes the rectangle.
        if (vxtest_child* c = child(a1)) {
            c->x = (int)a2, c->y = (int)a3, c->xs = (int)a4, c->ys = (int)a5;
        }
        return 0;
    case vxreq_width: return p->pxmap.width;
    case vxreq_height: return p->pxmap.height;
    case vxreq_screenx: return p->screenX;
    case vxreq_screeny: return p->screenY;
    case vxreq_focus: return p->grantFocus ? 1 : 0;
    case vxreq_background: return p->bg;
    default: return 0;
    }
}
