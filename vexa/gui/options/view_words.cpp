// The words of views and windows: scroll bars, the content pixel map, window styles,
// bars and the content size.
#include "vexa/gui/options/parsers.h"

#include "vexa/gui/options/geometry.h"
#include "vexa/gui/options/wordscan.h"

using namespace vxwordscan;

namespace {

// A pixel map of more than 256 colours cannot be an 8-bit palette map.
void fit_palette(vxPxmapAttr* a)
{
    // Only format 1 (the "palette" names) moves, and it moves to format 2 (the "palette16" names).
    // For example, palette with colors=1000 gives 2.
    if (a->format == 1 && a->colours > 256)
        a->format = 2;
}

// Looks up the squeezed, lower-case name exactly. An unknown name gives 0, which vxcfgstr_pxmap
// treats as no change.
int format_of(const std::string& value)
{
    static const struct {
        const char* name;
        int format;
    } formats[] = {
        {"palette", 1}, {"palette8", 1}, {"palette_8", 1}, {"indexed", 1}, {"palette16", 2},
        {"palette_16", 2}, {"truecolor", 3}, {"server", 4}, {"screen", 5},
    };
    for (const auto& f : formats)
        if (value == f.name)
            return f.format;
    return 0;
}

} // namespace

// Only the two "no…" words are read, and both clear a flag, so the caller's starting values are
// the defaults. A null pointer skips the setting, but the word is still taken.
void vxcfgstr_scrollbars(char** words, int start, bool* vertical, bool* horizontal)
{
    each(words, start, [&](char* word, const std::string& s) {
        if (s == "nohorizontalscrollbar")
            set(horizontal, false);
        else if (s == "noverticalscrollbar")
            set(vertical, false);
        else
            return true;
        take(word);
        return true;
    });
}

// Squeezes the word and returns the code of the first key it begins with, or vxpk_none for an
// empty or unknown word. Spellings with and without underscores, and the pxmap, pixmap, bitmap and
// bmp forms, give the same code.
int vxcfgstr_pxmapkeyword(const char* word)
{
    static const struct {
        const char* key;
        int code;
    } table[] = {
        {"pxmapxs=", 1},      {"pxmap_xs=", 1},       {"pixmapxs=", 1},    {"pixmap_xs=", 1},
        {"bitmapxs=", 1},     {"bitmap_xs=", 1},      {"bmpxs=", 1},       {"bmp_xs=", 1},
        {"pxs=", 1},          {"pxmapys=", 2},        {"pxmap_ys=", 2},    {"pixmapys=", 2},
        {"pixmap_ys=", 2},    {"bitmapys=", 2},       {"bitmap_ys=", 2},   {"bmpys=", 2},
        {"bmp_ys=", 2},       {"pys=", 2},            {"stretch=", 3},     {"xstretch=", 4},
        {"x_stretch=", 4},    {"stretchx=", 4},       {"stretch_x=", 4},   {"ystretch=", 5},
        {"y_stretch=", 5},    {"stretchy=", 5},       {"stretch_y=", 5},   {"colors=", 6},
        {"pxmapcolors=", 6},  {"pixmapcolors=", 6},   {"pxmap_colors=", 6}, {"pixmap_colors=", 6},
        {"bitmapcolors=", 6}, {"bitmap_colors=", 6},  {"bmpcolors=", 6},   {"bmp_colors=", 6},
        {"pxmap=", 7},        {"pixmap=", 7},         {"bmp=", 7},         {"bitmap=", 7},
        {"pxmaptype=", 7},    {"pixmaptype=", 7},     {"bmptype=", 7},     {"bitmaptype=", 7},
    };
    std::string s = squeeze(word);
    // A word of blanks only squeezes to empty and is matched by no key.
    if (s.empty())
        return vxpk_none;
    for (const auto& t : table)
        if (begins(s, t.key))
            return t.code;
    return vxpk_none;
}

void vxcfgstr_pxmap(char** words, int start, vxPxmapAttr* attr)
{
    using P = vxPxmapAttr;
    // Each spelling sets its field to true; no row clears one.
    static const FlagWord<P> table[] = {
        {"drawoff", &P::noRedraw},    {"noredraw", &P::noRedraw},      {"norefresh", &P::noRedraw},
        {"redraw=0", &P::noRedraw},   {"refresh=0", &P::noRedraw},     {"redraw=off", &P::noRedraw},
        {"refresh=off", &P::noRedraw}, {"directdraw", &P::directDraw}, {"nostandardview", &P::noStandardView},
        {"opengl", &P::openGl},
    };
    if (!attr)
        return;
    // The format comes first from vxcfgstr_pxmaptype; a format word in the walk below can still
    // replace it.
    attr->format = vxcfgstr_pxmaptype(words, start, 3);
    fit_palette(attr);
    each(words, start, [&](char* word, const std::string& s) {
        bool taken = true;
        switch (vxcfgstr_pxmapkeyword(s.c_str())) {
        case vxpk_width: attr->width = int_after(s); break;
        case vxpk_height: attr->height = int_after(s); break;
        case vxpk_colours: attr->colours = int_after(s); break;
        case vxpk_format:
            // Every key of this table ends in '=', so find succeeds. An unknown name returns 0 and
            // leaves the format as it was.
            if (int f = format_of(s.substr(s.find('=') + 1)))
                attr->format = f;
            break;
        case vxpk_stretch:
        case vxpk_xstretch:
        // Left untaken so another parser can read them, and kept away from the flag table below.
        case vxpk_ystretch: taken = false; break;   // known, but not a view's
        // Any other word is taken only when the flag table knows it.
        default: taken = flag_word(s, attr, table); break;
        }
        if (taken)
            take(word);
        // fit_palette runs after the format is first read and again after every word, so the
        // colour count may come before or after the format: "colors=1000,pxmap=palette" still ends
        // at format 2.
        fit_palette(attr);
        return true;
    });
}

// Words apply in their order, so "sysmenu,nosysmenu" leaves sysMenu false. "noquit" has two rows
// and clears both quitOnClose and closeOnClose, and "resize" clears noResize.
void vxcfgstr_window(char** words, int start, vxWindowAttr* attr)
{
    using W = vxWindowAttr;
    static const FlagWord<W> table[] = {
        {"fullscreen", &W::fullScreen},
        {"modal", &W::modal},
        {"nosysmenu", &W::sysMenu, false},   {"sysmenu=0", &W::sysMenu, false},
        {"nosystemmenu", &W::sysMenu, false}, {"systemmenu=0", &W::sysMenu, false},
        {"sysmenu", &W::sysMenu},            {"sysmenu=1", &W::sysMenu},
        {"systemmenu", &W::sysMenu},         {"systemmenu=1", &W::sysMenu},
        {"noresize", &W::noResize},          {"resize", &W::noResize, false},
        {"maximized", &W::maximized},        {"max", &W::maximized},
        {"maximal", &W::maximized},
        {"noquit", &W::quitOnClose, false},  {"noquit", &W::closeOnClose, false},
        {"popup", &W::popup},
        {"notitle", &W::noTitle},
        {"noclose", &W::closeOnClose, false},
        {"noredraw", &W::redraw, false},     {"drawoff", &W::redraw, false},
        {"norepaint", &W::redraw, false},    {"paintoff", &W::redraw, false},
        {"nopaint", &W::redraw, false},
        {"nostandardview", &W::noStandardView},
    };
    if (!attr)
        return;
    flag_words(words, start, attr, table);
    // Read after the flags, from the same start. The flag words are empty by then, so the colour
    // parser does not see them.
    vxcfgstr_bgcolor(words, start, &attr->bgColour);
}

// A bare name takes its height from guimetrics, and toolbar=N or statusbar=N passes N through
// vxgeom_bounded. The menu has no sized form, so "menu=20" stays untaken.
void vxcfgstr_bars(char** words, int start, int* menuHeight, int* toolbarHeight, int* statusbarHeight)
{
    each(words, start, [&](char* word, const std::string& s) {
        if (s == "menu")
            set(menuHeight, guimetrics("menuheight"));
        else if (s == "toolbar")
            set(toolbarHeight, guimetrics("toolbarheight"));
        else if (s == "statusbar")
            set(statusbarHeight, guimetrics("statusbarheight"));
        else if (begins(s, "toolbar="))
            set(toolbarHeight, vxgeom_bounded(int_after(s)));
        else if (begins(s, "statusbar="))
            set(statusbarHeight, vxgeom_bounded(int_after(s)));
        else
            return true;
        take(word);
        return true;
    });
}

void vxcfgstr_contentsize(char** words, int start, int* width, int* height)
{
    // Null-ended key lists for begins_any; every spelling in a list sets the same field.
    static const char* const widths[] = {"cxs=", "pxs=", "contentxs=", "contentwidth=", "cwidth=", nullptr};
    static const char* const heights[] = {"cys=", "pys=", "contentys=", "contentheight=", "cheight=", nullptr};
    each(words, start, [&](char* word, const std::string& s) {
        if (begins_any(s, widths))
            set(width, int_after(s));
        else if (begins_any(s, heights))
            set(height, int_after(s));
        else
            return true;
        take(word);
        return true;
    });
}
