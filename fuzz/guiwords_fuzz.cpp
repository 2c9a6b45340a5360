// Runs every element word parser and the geometry over the input as an option text, and
// the common steps of an element's open against a small parent. Checks that entries cut
// at '|' give the value back and that a computed size keeps to its limits.
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/options/geometry.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/options/words.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// For each word that starts with "entries=" or "contents=" (any case), parses that word alone and
// joins the entries it gives with '|'. The result must equal everything after the word's first
// '='. For example, "entries=a|b" gives {"a","b"}, which joins back to "a|b".
void check_entries(const char* text)
{
    vxWordList w(text);
    for (int i = 0; i < w.count(); i++) {
        std::string word = w.v[i];
        if (strncasecmp(word.c_str(), "entries=", 8) != 0 && strncasecmp(word.c_str(), "contents=", 9) != 0)
            continue;
        // The word alone, as the split gave it: a comma in it (from the comma mark) stays.
        std::string copy = word;
        // A null pointer ends the one-word list, so the parser, starting at index 0, sees only
        // this word.
        char* one[2] = {copy.data(), nullptr};
        std::vector<std::string> e;
        vxcfgstr_entries(one, 0, &e);
        std::string joined;
        for (size_t k = 0; k < e.size(); k++)
            joined += (k ? "|" : "") + e[k];
        if (joined != word.substr(word.find('=') + 1))
            std::abort();
    }
}

// Parses geometry words from index start against a parent of pxs x pys, sets a default height of
// 13, computes the size and checks it.
void check_geometry(const char* text, int pxs, int pys, int start)
{
    vxWordList w(text);
    vxGeometry g;
    vxgeom_setparent(&g, pxs, pys);
    vxgeom_parse(w.v, start, &g);
    vxgeom_defaultys(&g, 13);
    vxgeom_compute(&g);
    // With no maximum set, the limit is the larger of the parent size and the minimum. For
    // example, pxs 301 and minXs 20 give 301.
    if (g.maxXs > 0 ? g.xs > g.maxXs : g.xs > (pxs > g.minXs ? pxs : g.minXs))
        std::abort();
    if (g.maxYs > 0 ? g.ys > g.maxYs : g.ys > (pys > g.minYs ? pys : g.minYs))
        std::abort();
    vxgeom_keep(&g);
}

// Runs every parser over the same word list. Their results are mostly dropped, and only the checks
// below can fail.
void run_parsers(const char* text)
{
    vxWordList w(text);
    char** v = w.v;
    int n = 0, c = 0;
    bool f = false;
    (void)vxcfgstr_border(v, 1, 0);
    vxcfgstr_font(v, 1, &n);
    vxcfgstr_nokeyfocus(v, 1, &f);
    vxcfgstr_grey(v, 1, &f);
    (void)vxcfgstr_textcolor(v, 1, &c);
    vxcfgstr_transcolor(v, 1, &c);
    vxcfgstr_color(v, 0, &c);
    vxcfgstr_highlightcolor(v, 0, &c);
    vxcfgstr_activecolor(v, 0, &c);
    vxBtnAttr btn;
    vxcfgstr_btnattr(v, 0, &btn);
    vxCheckBoxAttr cb;
    vxcfgstr_checkbox(v, 0, &cb);
    std::vector<std::string> entries;
    vxcfgstr_entries(v, 0, &entries);
    vxcfgstr_rightalign(v, 0, &f);
    int style = 0, autonumber = 0;
    vxcfgstr_table(v, 0, &entries, &style, &autonumber);
    std::vector<vxMenuBarEntry> menu;
    vxcfgstr_menubar(v, 0, &menu);
    vxLineInputAttr li;
    vxcfgstr_lineinput(v, 0, &li);
    vxEditorAttr ed;
    vxcfgstr_editor(v, 0, &ed);
    vxTerminalAttr term;
    vxcfgstr_terminal(v, 0, &term);
    double value = 0;
    vxcfgstr_slide(v, 0, &value, &f);
    vxUpDownAttr ud;
    vxcfgstr_updown(v, 0, &ud);
    bool vert = true, horiz = true;
    vxcfgstr_scrollbars(v, 0, &vert, &horiz);
    vxPxmapAttr pm;
    vxcfgstr_pxmap(v, 0, &pm);
    // A format of 1 must not carry more than 256 colours.
    if (pm.format == 1 && pm.colours > 256)
        std::abort();
    vxWindowAttr win;
    vxcfgstr_window(v, 0, &win);
    int mh = 0, th = 0, sh = 0;
    vxcfgstr_bars(v, 0, &mh, &th, &sh);
    vxcfgstr_contentsize(v, 0, &mh, &th);
    vxFileDialogAttr fd;
    vxcfgstr_filedialog(v, 0, &fd);
    // Each filter must come with its own name.
    if (fd.filters.size() != fd.filterNames.size())
        std::abort();
    vxcfgstr_flag(v, 0, "standard view", &f);
    // These parsers take a single word, so each word is passed in turn.
    for (int i = 0; i < w.count(); i++) {
        (void)vxcfgstr_pxmapkeyword(v[i]);
        int code = 0, mods = 0;
        vxcfgstr_hotkey(v[i], &code, &mods);
    }
    std::string rest, value_text;
    vxcfgstr_rest(&rest, v, 0);
    (void)vxcfgstr_getstring(text, "url", &value_text);
    (void)vxcfgstr_getstring(rest.c_str(), text, &value_text);
}

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// The 64 x 48 map is made once and stays the parent for every input. Every request to it is
// answered with 0. Opening must accept any option text.
void open_element(const char* text)
{
    static vxpxmap pm = [] {
        vxpxmap p;
        p.width = 64;
        p.height = 48;
        p.format = vxpxmap_truecolor;
        vxpxmap_allocate(&p);
        return p;
    }();
    // Its address serves as the parent handle.
    static int parent;
    static const vxelem_ops ops = {"fuzz", nullptr, nullptr};
    vxcurwin_set(&pm, ignore, &parent, -1, false);
    vxElementHeader h(&ops, nullptr);
    vxelem_reset(&h);
    vxElementOpen o(text);
    if (!vxelem_openbegin(&h, &o, true))
        std::abort();
    vxgeom_compute(&h.geometry);
    vxelem_attach(&h, true, true, true, false, false);
    vxelem_invalidate(&h);
    // The element is marked closed before it goes out of scope.
    h.isOpen = false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text((const char*)data, size);
    text.resize(std::strlen(text.c_str()));   // option texts end at a NUL
    run_parsers(text.c_str());
    check_entries(text.c_str());
    // Three parents are used: an ordinary one, an empty one with parsing from word 1, and one
    // whose width is the largest int.
    check_geometry(text.c_str(), 301, 200, 0);
    check_geometry(text.c_str(), 0, 0, 1);
    check_geometry(text.c_str(), 2147483647, 1, 0);
    open_element(text.c_str());
    return 0;
}
