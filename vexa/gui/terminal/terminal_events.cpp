// The terminal's handler: draw commands on its picture layer, pointer and key events, the
// child program's notices, scroll codes and the terminal commands; and waiting for keys.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/gui/view/view.h"

namespace {

// The header's self pointer is cast without a check, so only headers that belong to a vxTerminal
// may be passed here.
vxTerminal* self(vxElementHeader* h)
{
    return static_cast<vxTerminal*>(h->self);
}

// Four codes are answered from the terminal's own state: refresh, rectangle repaint, mouse
// position and view. Every other code goes to vxdrawcmd_run with the terminal's pixel map and font
// id, and its result is returned unchanged.
intptr_t draw_command(vxTerminal* t, int code, const vxEventArgs& a)
{
    switch (code) {
    case vxdc_refresh:
        t->paint();
        return 0;
    case vxdc_repaintrect:
        t->paintRect(int(a.a1), int(a.a2), int(a.a3), int(a.a4));
        return 0;
    // These are the pointer coordinates relative to the element, as last stored by vxev_mousemove.
    case vxdc_mousex:
        return t->mouseX;
    case vxdc_mousey:
        return t->mouseY;
    case vxdc_view:
        return 0;
    default:
        break;
    }
    t->shown.valid = t->fast.layerKnown = false;   // the layer may change (or be handed out): the next paint is whole
    intptr_t r = vxdrawcmd_run(&t->pxmap, &t->head.fontId, code, a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8);
    // While vxtc_suspend has cleared refreshOn, drawing builds up in the pixel map until
    // vxtc_resume asks for the redraw.
    if (vxdrawcmd_draws(code) && t->head.refreshOn)
        t->requestRedraw();
    return r;
}

// While a child runs, a key is handed to putChar rather than queued. Otherwise it is queued in the
// ring that getKey reads. The ring takes only 1 to 254, because getKey returns 0 for a closed or
// quitting terminal, and a stored 0 would look the same.
void key_pressed(vxTerminal* t, int key)
{
    if (t->childRunning) {
        if (key >= 1 && key <= 255)   // keys beyond a byte mean nothing to a child
            t->putChar(key);
        return;
    }
    // A full ring keeps the keys that wait and drops the new one.
    if (key < 1 || key > 254 || t->keyCount >= vxterm_keyring)
        return;
    // keyWrite wraps modulo vxterm_keyring and keyCount counts the waiting keys. getKey takes keys
    // from keyRead in the order they came.
    t->keys[t->keyWrite] = key;
    t->keyWrite = (t->keyWrite + 1) % vxterm_keyring;
    t->keyCount++;
}

// Steps back one cell and wraps to the last column of the line above. At (0,0) the cursor stays
// where it is.
void step_left(vxTerminal* t)
{
    if (t->cursorX > 0) {
        t->cursorX--;
    } else if (t->cursorY > 0) {
        t->cursorY--;
        t->cursorX = t->columns - 1;
    }
}

// Left, a blank, left: the character before the cursor is gone from the screen.
void erase_back(vxTerminal* t)
{
    step_left(t);
    // Writing the blank moves the cursor forward again, so a second step is needed to leave it on
    // the cleared cell.
    t->putChar(' ');
    step_left(t);
}

// Handles the codes from vxtc_putchar to vxtc_top. Any code in that range without a case returns
// 0.
intptr_t terminal_command(vxTerminal* t, int code, const vxEventArgs& a)
{
    switch (code) {
    case vxtc_putchar:
        t->putChar(int(a.a1));
        return 0;
    case vxtc_getkey:
        return t->getKey();
    case vxtc_getline:
        // a1 is the buffer and a2 its size. getLine's result is dropped, so 0 is returned even
        // when the terminal closed during input.
        t->getLine(reinterpret_cast<char*>(a.a1), int(a.a2));
        return 0;
    case vxtc_keywaiting:
        return t->keyAvailable();
    case vxtc_lines:
        return t->lines;
    case vxtc_columns:
        return t->columns;
    // With directDraw set, suspend and resume do nothing. Otherwise refreshOn is saved to
    // refreshSaved and restored from it.
    case vxtc_suspend:
        if (!t->directDraw) {
            t->refreshSaved = t->head.refreshOn;
            t->head.refreshOn = false;
        }
        return 0;
    case vxtc_resume:
        if (!t->directDraw) {
            t->head.refreshOn = t->refreshSaved;
            if (t->head.refreshOn)
                t->requestRedraw();
        }
        return 0;
    case vxtc_focus:
        t->setFocus();
        return 0;
    case vxtc_run:   // the command line as it stands
        // A null text returns 0 without running anything. Otherwise the result is runProgramText's
        // success as 0 or 1.
        return a.a1 && t->runProgramText(reinterpret_cast<const char*>(a.a1));
    case vxtc_loadtail:
        return t->loadTail(reinterpret_cast<const char*>(a.a1));
    case vxtc_top:
        t->scrollToTop();
        return 0;
    default:
        return 0;
    }
}

} // namespace

// The open scroll bar sees every event first. Then draw codes and terminal commands are sent on by
// range, and the rest are GUI events. Events that break out of the switch go on to fire the
// element code that vxview_codeindex maps them to; an index of 0 fires nothing.
intptr_t vxterm_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxTerminal* t = self(h);
    // The guard lets the handler find out whether a callback freed the element. It is checked
    // before the header is touched again.
    vxelem_guard g(h);
    if (t->scrollBar.head.isOpen) {
        t->scrollBar.handleEvent(code, a);
        if (!g.alive())
            return 0;
    }
    // Both range tests need the draw codes and the terminal codes to be numbered contiguously,
    // from vxdc_setpixel to vxdc_mousey and from vxtc_putchar to vxtc_top.
    if (code >= vxdc_setpixel && code <= vxdc_mousey)
        return draw_command(t, code, a);
    if (code >= vxtc_putchar && code <= vxtc_top)
        return terminal_command(t, code, a);
    // Example: a1=110 with geometry.x=100 gives rx=10. It is computed for every event but only
    // used by the mouse-move and fire paths.
    int rx = int(a.a1) - h->geometry.x, ry = int(a.a2) - h->geometry.y;
    switch (code) {
    case vxev_close:
        t->close();
        return 0;
    // Layout is redone first, so savedW and savedH hold the new size. After that the whole
    // terminal is painted.
    case vxev_resize:
        t->relayout();
        t->savedW = h->geometry.xs;
        t->savedH = h->geometry.ys;
        t->paint();
        return 0;
    case vxev_leftdown:
    case vxev_leftdouble:
        t->requestFocus();
        break;
    // The wheel scrolls one line and then breaks, so the wheel's own element code can fire as
    // well.
    case vxev_wheelup:
        t->scrollBack(1);
        break;
    case vxev_wheeldown:
        t->scrollForward(1);
        break;
    case vxev_mousemove:
        t->mouseX = rx;
        t->mouseY = ry;
        break;
    case vxev_keydown:
        key_pressed(t, int(a.a1));
        return 0;
    case vxev_focusin:
        t->focusIn();
        return 0;
    case vxev_focusout:
        t->focusOut();
        return 0;
    case vxev_pointerleft:
        t->scrollBar.cancel();
        return 0;
    case vxev_deferredredraw:
        t->deferredRedraw();
        return 0;
    case vxev_timer:
        t->blinkCursor(false);
        return 0;
    case vxev_childtext:
        t->fromChild = true;
        t->print(reinterpret_cast<const char*>(a.a1));
        t->fromChild = false;
        return 0;
    // fromChild stays set while the child's text is stored, so show_char does not write it back to
    // the child.
    case vxev_childtext + 1:   // one character of the child
        t->fromChild = true;
        t->putChar(int(a.a1));
        t->fromChild = false;
        return 0;
    // Once childRunning is false, key_pressed queues keys in the ring again instead of passing
    // them on.
    case vxev_childexit:
        t->childRunning = false;
        t->childSlot = -1;
        t->cursorOff();
        return 0;
    case vxscroll_lineup:
        t->scrollBack(1);
        return 0;
    case vxscroll_linedown:
        t->scrollForward(1);
        return 0;
    case vxscroll_pageup:
        t->pageUp();
        return 0;
    case vxscroll_pagedown:
        t->pageDown();
        return 0;
    case vxscroll_vpos:
        t->scrollToPercent(int(a.a1));
        return 0;
    default:
        break;
    }
    // The handlers above may have freed the element, so the header is not read after that.
    if (!g.alive())
        return 0;
    int index = vxview_codeindex(code);
    if (index)
        t->fire(h->codes[index], rx, ry);
    return 0;
}

// Returns 0 at once when the app is not running or the terminal is closed. Otherwise it shows the
// cursor and runs vxllgui_idle until a key arrives. The cursor is turned off again only if it was
// off before.
int vxTerminal::getKey()
{
    if (!vxrunning() || !head.isOpen)
        return 0;
    bool was = cursorOn;
    cursorOn = true;
    vxelem_guard g(&head);
    while (keyCount == 0) {
        vxllgui_idle();
        if (!g.alive() || !head.isOpen || !vxrunning())   // closed, freed or quitting meanwhile
            return 0;
    }
    if (!was)
        cursorOff();
    // The oldest waiting key comes out first.
    int key = keys[keyRead];
    keyRead = (keyRead + 1) % vxterm_keyring;
    keyCount--;
    return key;
}

// Echoes 32 to 254 and '\n' only. Backspace (8) is not echoed, so getLine does the screen erase
// itself.
int vxTerminal::getKeyEcho()
{
    int key = getKey();
    if ((key >= 32 && key <= 254) || key == '\n')
        putChar(key);
    return key;
}

// Returns nullptr for a null buffer, a size of 0 or less, or when getKey returns 0. Callers must
// check for nullptr before they read the buffer.
char* vxTerminal::getLine(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return nullptr;
    int n = 0;
    for (;;) {
        int key = getKeyEcho();
        if (key == 0)
            return nullptr;
        if (key == '\n') {
            buffer[n] = 0;
            return buffer;
        }
        // Backspace removes a character both from the buffer and from the screen. With nothing
        // typed it does nothing.
        if (key == 8) {
            if (n > 0) {
                n--;
                erase_back(this);
            }
        } else if (key >= 32 && key <= 254) {
            // One byte is kept for the terminator. Example: with size=4, after "abc" a typed 'd'
            // has already been echoed, so erase_back removes it from the screen and the buffer
            // stays "abc".
            if (n < size - 1)
                buffer[n++] = char(key);
            else
                erase_back(this);
        }
    }
}
