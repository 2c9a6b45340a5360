// The editor over outside text: the input up to its first NUL goes in through setText (the
// first byte also picks wordbreak, autoindent and the tab width), the bytes after it are
// typed as keys (bytes from 0xF0 up as the cursor, editing and clipboard keys). Checks
// that the text reads back line by line without wordbreak, that every row leaves a blank
// cell at its end, and that the cursor and the selection stay inside the grid. Painting
// and rewrapping are the costly parts: the editor paints (and scrolls to the cursor) at
// every 64th key and after the last, and an input types at most 600 keys, 8 of them
// pastes. The rows are checked with the paints.
#include "vexa/core/platform/plat.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/editor/edit.h"
#include "vexa/gui/element/curwin.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

void start()
{
    static bool started = [] {
        setenv("VEXA_BACKEND", "headless", 0);
        vxplat_start();
        return true;
    }();
    (void)started;
    static vxpxmap pm = [] {
        vxpxmap p;
        p.width = 160;
        p.height = 90;
        p.format = vxpxmap_truecolor;
        vxpxmap_allocate(&p);
        return p;
    }();
    static int parent;
    vxcurwin_set(&pm, ignore, &parent, -1, false);
}

// The cursor and the selection after every key; every row (which costs as much as the
// text) with the paints and at the end.
void check(const vxEdit& e, bool rows = true)
{
    if (e.lineCount() < 1 || e.columns < 2)
        std::abort();
    for (size_t i = 0; rows && i < e.rows.size(); i++) {
        const std::string& r = e.rows[i];
        if ((int64_t)r.size() >= e.columns || (!r.empty() && r.back() == ' ')) {
            std::fprintf(stderr, "row of %zu cells in %d columns\n", r.size(), e.columns);
            std::abort();
        }
    }
    if (e.cursorLine < 0 || e.cursorLine >= e.lineCount() || e.cursorColumn < 0 || e.cursorColumn >= e.columns) {
        std::fprintf(stderr, "cursor %d,%d outside %d x %d\n", e.cursorColumn, e.cursorLine, e.columns, e.lineCount());
        std::abort();
    }
    if (e.selectionActive && (e.anchorLine >= e.lineCount() || e.endLine >= e.lineCount()))
        std::abort();
}

constexpr int keys[16] = {vxkey_left,   vxkey_right,  vxkey_up,     vxkey_down, vxkey_home,   vxkey_end,
                          vxkey_pageup, vxkey_pagedown, vxkey_delete, vxkey_backspace, vxkey_return, vxkey_tab,
                          vxkey_selectall, vxkey_shift, vxkey_ctrl, 0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start();
    std::string input((const char*)data, size);
    size_t nul = input.find('\0');
    std::string text = input.substr(0, nul);
    std::string typed = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    unsigned mode = text.empty() ? 0 : (unsigned char)text[0];

    vxEdit e;
    std::string options = "xs=150,ys=80";
    if (mode & 1)
        options += ",wordbreak";
    if (mode & 2)
        options += ",autoindent";
    options += ",tabs=" + std::to_string((int)(mode >> 2) - 8);
    if (!e.openText(options.c_str()))
        std::abort();
    e.head.userCallback = ignore;
    e.setText(text);
    check(e);
    if (!(mode & 1)) {
        std::string expected;   // the text with CR before LF dropped, trailing blanks and lines gone
        std::string line;
        for (size_t i = 0; i <= text.size(); i++) {
            if (i < text.size() && text[i] != '\n') {
                line += text[i];
                continue;
            }
            if (i < text.size() && !line.empty() && line.back() == '\r')
                line.pop_back();
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            expected += line + '\n';
            line.clear();
        }
        while (!expected.empty() && expected.back() == '\n')
            expected.pop_back();
        if (e.getText() != expected + '\n')
            std::abort();
    }
    int mods = 0, pastes = 0;
    for (size_t i = 0; i < typed.size() && i < 600; i++) {
        unsigned char b = (unsigned char)typed[i];
        int key = b >= 0xF0 ? keys[b - 0xF0] : b;
        if (key == vxkey_shift || key == vxkey_ctrl) {
            int bit = key == vxkey_shift ? vxmod_shift : vxmod_ctrl;
            mods ^= bit;
            vxllgui_keystate(mods & bit ? vxev_keydown : vxev_keyup, key);
            continue;
        }
        e.head.refreshOn = i % 64 == 0;
        if (key == 0) {   // a paste of the text so far
            if (++pastes > 8)
                continue;
            vxllgui_clipboardput(text.substr(0, 64).c_str());
            e.handleEvent(vxev_paste);
        } else if (b == 0x03) {
            e.handleEvent(vxev_copy);
        } else if (b == 0x18) {
            e.handleEvent(vxev_cut);
        } else {
            e.handleEvent(vxev_keydown, key);
        }
        check(e, e.head.refreshOn);
    }
    e.head.refreshOn = true;
    e.keepCursorVisible();
    e.paint();
    check(e);
    vxllgui_keystate(vxev_keyup, vxkey_shift);
    vxllgui_keystate(vxev_keyup, vxkey_ctrl);
    (void)e.getText();
    return 0;
}
