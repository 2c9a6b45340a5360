// The rich-text editor element: its life, and what the program asks of it.
#include "vexa/gui/richtext/rtfedit_internal.h"

#include "vexa/core/app/events.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/options/cfgstr_text.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"

#include <cstdio>

namespace {

// The width of its bars.
constexpr int bar_thickness = 15;

// Takes the word "readonly" (blanks and case aside); true when it was there.
bool take_readonly(char** words, int start)
{
    bool found = false;
    int n = vxcfgstr_count(words);
    // Walks every word from start itself and takes each "readonly", skipping words that other
    // parsers have already emptied.
    for (int i = start < 0 ? 0 : start; i < n; i++) {
        if (words[i][0] && vxcfgtext::squeeze(words[i]) == "readonly") {
            words[i][0] = 0;
            found = true;
        }
    }
    return found;
}

} // namespace

// The text area is the geometry less the vertical bar on the right and, unless wordBreak is set,
// less the horizontal bar at the bottom. For example, xs=250 and ys=420 give 235 x 405, or 235 x
// 420 with wordbreak.
void vxrtfedit_place(vxRTFEdit* e, int* x, int* y, int* w, int* h)
{
    const vxGeometry& g = e->head.geometry;
    *x = g.x;
    *y = g.y;
    *w = g.xs - bar_thickness;
    *h = g.ys - (e->wordBreak ? 0 : bar_thickness);
}

// The header gets the ops table and this; the event handler casts this back to reach the editor.
vxRTFEdit::vxRTFEdit() : head(&vxrtfedit_ops, this)
{
    reset();
}

VXELEM_OPENCONSTRUCTOR(vxRTFEdit)

void vxRTFEdit::reset()
{
    vxelem_reset(&head);
    head.border = 1;
    control.destroy();
    bold = italic = underline = false;
    snprintf(face, sizeof face, "%s", "Arial");
    points = 10;
    wordBreak = readOnly = dragging = userInput = false;
}

VXELEM_OPEN(vxRTFEdit)

bool vxRTFEdit::openText(const char* text)
{
    // Opening again closes first, so the old control and bar go before the new ones are made.
    close();
    head.bgColor = vxcolor_get(vxcolor_white);
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    vxEditorAttr attr;
    // Only wordBreak is kept, but every editor word is taken, so none of them reaches the
    // leftovers.
    vxcfgstr_editor(o.words.v, o.start, &attr);
    wordBreak = attr.wordBreak;
    readOnly = take_readonly(o.words.v, o.start);
    // The 200 x 100 default applies only where the words gave no size, and the geometry is
    // computed before place reads it.
    vxgeom_defaultxs(&head.geometry, 200);
    vxgeom_defaultys(&head.geometry, 100);
    vxgeom_compute(&head.geometry);
    // attach and the bar's opening can call out; the guard tells whether the element survived
    // before its members are used again.
    vxelem_guard g(&head);
    // Mouse and hover too: the control is drawn by the library and gets its clicks from here.
    attach(true, !head.noKeyFocus, true, false, true);
    if (!g.alive())
        return false;
    vxevent_setscreenoutput(true);
    int x, y, w, h;
    vxrtfedit_place(this, &x, &y, &w, &h);
    control.create(vxelem_eventcallback, &head, x, y, w, h, head.parentPxmap, wordBreak, readOnly);
    const vxGeometry& geo = head.geometry;
    // The bar covers the whole geometry. It is always vertical, horizontal only without wordbreak,
    // and has the same thickness that place subtracts.
    bar.open(nullptr, nullptr, head.parentCallback, head.parentData, head.parentPxmap, geo.x, geo.y, geo.xs, geo.ys,
             true, !wordBreak, bar_thickness);
    bar.head.userCallback = vxelem_eventcallback;   // the bar reports to this element
    bar.head.userData = &head;
    if (!g.alive())
        return false;
    paint();
    return true;
}

// The mouse goes first, then the bar, the control and the parent's hold. Each call-out is followed
// by a liveness check, and reset runs only on an element that survived.
void vxRTFEdit::close()
{
    if (!head.isOpen)
        return;
    vxelem_guard g(&head);
    if (head.captured)
        releaseMouse();
    if (!g.alive())
        return;
    bar.close();
    if (!g.alive())
        return;
    control.destroy();
    detach();
    if (g.alive())
        reset();
}

bool vxRTFEdit::loadFile(const char* name)
{
    vxelem_guard g(&head);
    // The load can report changes through the callback, so paint waits on the guard.
    bool ok = control.load(name);
    if (g.alive())
        paint();
    return ok;
}

bool vxRTFEdit::saveFile(const char* name)
{
    return control.save(name);
}

void vxRTFEdit::insertText(const char* text)
{
    control.append(text ? text : "");
}

void vxRTFEdit::clear()
{
    control.clearText();
}

void vxRTFEdit::setFont(const char* faceName, int size)
{
    control.setFont(faceName, size);
}

void vxRTFEdit::selectAll()
{
    control.selectAll();
}

void vxRTFEdit::selectNone()
{
    control.selectNone();
}

void vxRTFEdit::setFocus()
{
    if (!head.isOpen)
        return;
    vxelem_guard g(&head);
    requestFocus();   // the parent makes it its focused element and sends 2018
    // When the parent granted the focus, its focus-in already set head.focused and focused the
    // control, so nothing more is done.
    if (!g.alive() || head.focused)
        return;
    head.focused = true;   // no parent granted it: the control takes the keys anyway
    control.focus();
    paint();
}

void vxRTFEdit::releaseFocus()
{
    // Nothing is done when neither the element nor the control holds the focus.
    if (!head.focused && !control.focused())
        return;
    head.focused = false;
    control.unfocus();
    paint();
}

void vxRTFEdit::readFormat()
{
    bool b = false, i = false, u = false;
    int size = 10;
    control.getFormat(&b, &i, &u, face, int(sizeof face), &size);
    bold = b;
    italic = i;
    underline = u;
    // A size that is not positive falls back to 10 points.
    points = size > 0 ? size : 10;
}
