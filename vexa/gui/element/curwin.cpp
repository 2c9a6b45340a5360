// The current-parent registry.
#include "vexa/gui/element/curwin.h"

#include "vexa/gui/element/requests.h"
#include "vexa/gui/scheme/color.h"

namespace {

vxCurWinEntry g_entries[vxcurwin_entries];
// g_count is a high-water mark: loops stop there, while vxcurwin_entry still reads up to
// vxcurwin_entries.
int g_count = 0;     // entries in use or once used
int g_current = -1;  // -1: no parent is current

bool in_use(int i)
{
    return i >= 0 && i < g_count && g_entries[i].inUse;
}

} // namespace

void vxcurwin_set(vxpxmap* pxmap, vxElementCallback handler, void* object, int bgColour, bool repaintAll)
{
    int i = 0;
    // The scan stops at the first entry not in use or the first entry already holding the object,
    // whichever comes first.
    while (i < g_count && g_entries[i].inUse && g_entries[i].object != object)
        i++;
    // A new entry that would make the count 100 resets the count to 1 and overwrites entry 0.
    if (i == g_count && ++g_count == vxcurwin_entries) {
        g_count = 1;
        i = 0;
    }
    if (bgColour == -1)
        bgColour = vxcolor_get(vxcolor_grey);
    // The whole entry is replaced, which marks it in use.
    g_entries[i] = vxCurWinEntry{pxmap, handler, object, true, repaintAll, bgColour};
    g_current = i;
}

bool vxcurwin_get(vxElementCallback* handler, void** object, vxpxmap** pxmap, int* bgColour)
{
    if (!in_use(g_current))
        return false;
    const vxCurWinEntry& e = g_entries[g_current];
    if (handler)
        *handler = e.handler;
    if (object)
        *object = e.object;
    if (pxmap)
        *pxmap = e.pxmap;
    if (bgColour)
        *bgColour = e.bgColour;
    return true;
}

void vxcurwin_remove(void* object)
{
    // This is checked before any entry is cleared, since clearing would hide the current one.
    bool wasCurrent = in_use(g_current) && g_entries[g_current].object == object;
    int n = -1;
    for (int i = 0; i < g_count; i++)
        if (g_entries[i].inUse && g_entries[i].object == object) {
            g_entries[i].inUse = false;
            // After the loop, n is the highest index that held the object.
            n = i;
        }
    if (!wasCurrent)
        return;
    // The current parent was taken out: its entry is never handed out again.
    int i = n - 1;
    // Example: with entries 0 and 2 in use and current 3 removed, entry 2 becomes current; with
    // none left in use, the result is -1.
    while (i >= 0 && !g_entries[i].inUse)
        i--;
    if (i < 0) {
        i = g_count - 1;
        while (i >= 0 && !g_entries[i].inUse)
            i--;
    }
    g_current = i;
}

vxCurWinSave vxcurwin_save()
{
    // An empty save has a null object, which restore ignores.
    if (!in_use(g_current))
        return vxCurWinSave{};
    return vxCurWinSave{g_current, g_entries[g_current].object};
}

void vxcurwin_restore(const vxCurWinSave& saved)
{
    if (!saved.object)
        return;
    if (in_use(saved.index) && g_entries[saved.index].object == saved.object) {
        g_current = saved.index;
        return;
    }
    // The object may have been entered again at another index, so the table is scanned for it; if
    // it is absent, the current entry stays.
    for (int i = 0; i < g_count; i++)
        if (g_entries[i].inUse && g_entries[i].object == saved.object) {
            g_current = i;
            return;
        }
}

void vxcurwin_repaintall()
{
    // Entries are read anew after each call: a repaint may close windows.
    for (int i = 0; i < g_count; i++) {
        // The entry is copied so the handler and object stay fixed for the call even if the
        // repaint rewrites the table.
        const vxCurWinEntry e = g_entries[i];
        if (e.inUse && e.repaintAll)
            vxcall(e.handler, e.object, vxreq_repaintall);
    }
}

int vxcurwin_count()
{
    return g_count;
}

int vxcurwin_current()
{
    return in_use(g_current) ? g_current : -1;
}

const vxCurWinEntry* vxcurwin_entry(int index)
{
    return index >= 0 && index < vxcurwin_entries ? &g_entries[index] : nullptr;
}

void vxcurwin_reset()
{
    for (auto& e : g_entries)
        e = vxCurWinEntry{};
    g_count = 0;
    g_current = -1;
}
