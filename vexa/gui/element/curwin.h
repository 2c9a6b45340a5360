// The current-parent registry: which window or view receives newly opened elements.
// A window's open enters the window (marked for the first full repaint); a view's select
// enters the view. Every element's open takes the current entry.
#pragma once

#include "vexa/core/app/codes.h"

struct vxpxmap;

constexpr int vxcurwin_entries = 100;

struct vxCurWinEntry {
    vxpxmap* pxmap = nullptr;
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    bool inUse = false;
    bool repaintAll = false;
    int bgColour = 0;
};

// What a save hands back and its own restore needs. Saves nest: a box opened inside a
// box (from the about hook or a timer) saves and restores its own.
struct vxCurWinSave {
    int index = -1;
    void* object = nullptr;
};

// Enters a parent and makes it current: its own entry again when it has one, else the
// first entry not in use, else a new one. The 100th new entry wraps round to entry 0 (so
// at most 99 parents are held). A background of -1 is the scheme's grey.
void vxcurwin_set(vxpxmap* pxmap, vxElementCallback handler, void* object, int bgColour, bool repaintAll);
// The current parent's values; false (outputs unchanged) when no entry is current.
bool vxcurwin_get(vxElementCallback* handler, void** object, vxpxmap** pxmap, int* bgColour);
// Takes every entry of the object out. When it was current, the nearest lower entry still
// in use becomes current (entry 0 included), else the highest one in use, else none.
void vxcurwin_remove(void* object);
// The current entry, for the matching restore. A restore makes that parent current again
// when it is still entered; otherwise the current parent stays.
[[nodiscard]] vxCurWinSave vxcurwin_save();
void vxcurwin_restore(const vxCurWinSave& saved);
// Sends request 8009 (repaint all) to every entry in use that is marked for it. The core
// calls it when a program first waits, so windows built before appear at once.
void vxcurwin_repaintall();

// The entries in use or once used, the current index (-1 for none) and an entry (null
// outside the table): for tests and traces.
int vxcurwin_count();
int vxcurwin_current();
const vxCurWinEntry* vxcurwin_entry(int index);
// Empties the registry (tests).
void vxcurwin_reset();
