// Bytes into a small terminal: the first byte picks word break and scroll-back, the rest
// is written character by character and, cut at NULs, as texts. The cursor and the first
// shown line must stay within the cells whatever the bytes say.
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/terminal/terminal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

void check(const vxTerminal& t)
{
    if (t.cursorX < 0 || t.cursorX >= t.columns || t.cursorY < 0 || t.cursorY > t.lines || t.top < 0 ||
        t.top > t.lines - t.shownLines || t.wordLength > vxterm_wordsize)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = (vxplat_start(), true);
    static vxpxmap pm = [] {
        vxpxmap p;
        p.width = 120;
        p.height = 90;
        p.format = vxpxmap_truecolor;
        vxpxmap_allocate(&p);
        return p;
    }();
    static int parent;
    (void)started;
    if (size == 0)
        return 0;
    vxcurwin_set(&pm, ignore, &parent, -1, false);
    vxTerminal t;
    t.open("x=2,y=2,xs=100,ys=80%s%s", data[0] & 1 ? ",wordbreak" : "", data[0] & 2 ? ",scrollback=12" : "");
    if (!t.head.isOpen)
        std::abort();
    size_t half = 1 + (size - 1) / 2;
    for (size_t i = 1; i < half; i++) {
        t.putChar(data[i]);
        check(t);
    }
    std::string rest(reinterpret_cast<const char*>(data) + half, size - half);
    for (size_t at = 0;;) {
        t.print(rest.c_str() + at);
        check(t);
        size_t nul = rest.find('\0', at);
        if (nul == std::string::npos)
            break;
        at = nul + 1;
    }
    t.scrollToPercent(data[0]);
    t.pageDown();
    check(t);
    t.close();
    vxcurwin_remove(&parent);
    return 0;
}
