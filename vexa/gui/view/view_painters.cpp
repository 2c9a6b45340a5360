// The painters of content a helper left for later: a small table of (view, painter).
#include "vexa/gui/view/view.h"

#include <algorithm>
#include <vector>

namespace {

struct Painter {
    vxView* view;
    vxview_painter fn;
    void* object;
};

std::vector<Painter> g_painters;

} // namespace

void vxview_addpainter(vxView* v, vxview_painter fn, void* object)
{
    if (!v || !fn || !object)
        return;
    vxview_removepainter(object);
    g_painters.push_back(Painter{v, fn, object});
}

void vxview_removepainter(void* object)
{
    std::erase_if(g_painters, [&](const Painter& p) { return p.object == object; });
}

void vxview_droppainters(vxView* v)
{
    std::erase_if(g_painters, [&](const Painter& p) { return p.view == v; });
}

void vxview_runpainters(vxView* v, int x, int y, int w, int h)
{
    if (g_painters.empty())
        return;
    // A painter may remove itself or others while it draws: the table is read afresh for
    // each, and every painter of the view runs at most once.
    std::vector<void*> objects;
    for (const Painter& p : g_painters)
        if (p.view == v)
            objects.push_back(p.object);
    for (void* o : objects) {
        auto it = std::find_if(g_painters.begin(), g_painters.end(),
                               [&](const Painter& p) { return p.object == o && p.view == v; });
        if (it != g_painters.end())
            it->fn(o, x, y, w, h);
    }
}
