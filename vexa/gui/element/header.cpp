// The element header: its defaults, its guard frames and its end.
#include "vexa/gui/element/element.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/image/target.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/scheme/color.h"

namespace {

// Every frame of a call in progress on h is dead from now on.
void kill_frames(vxElementHeader* h)
{
    vxelem_guard* g = h->guards;
    h->guards = nullptr;
    while (g) {
        vxelem_guard* next = g->next;
        g->header = nullptr;
        g->next = nullptr;
        g = next;
    }
}

} // namespace

vxelem_guard::vxelem_guard(vxElementHeader* h) : header(h), next(nullptr)
{
    if (h) {
        next = h->guards;
        h->guards = this;
    }
}

vxelem_guard::~vxelem_guard()
{
    if (!header)
        return;
    for (vxelem_guard** p = &header->guards; *p; p = &(*p)->next)
        if (*p == this) {
            *p = next;
            return;
        }
}

vxElementHeader::vxElementHeader(const vxelem_ops* o, void* s) : ops(o), self(s) {}

vxElementHeader::~vxElementHeader()
{
    kill_frames(this);
    if (isOpen)
        vxelem_detach(this);   // a class that did not close: the parent still lets go
    vxredraw_unregister(this);
    vxtimer_removeobject(this);
    vxcurwin_remove(this);
    vxgraphic_forget(vxelem_eventcallback, this);
}

void vxelem_reset(vxElementHeader* h)
{
    kill_frames(h);
    for (int& c : h->codes)
        c = vxnewid();
    h->fontId = vxgui_defaultfont();
    h->border = 0;
    h->bgColor = vxcolor_get(vxcolor_grey);
    h->textColor = vxcolor_get(vxcolor_text);
    h->xpm = nullptr;
    h->parentCallback = nullptr;
    h->parentData = nullptr;
    h->parentPxmap = nullptr;
    h->userCallback = nullptr;
    h->notify = nullptr;
    h->refreshOn = true;
    h->hover = h->greyed = h->isOpen = h->focused = false;
    h->enabled = true;
    h->noKeyFocus = h->captured = false;
}
