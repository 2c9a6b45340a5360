// Option-string parsers over a word vector: background colour, rectangle, picture,
// pixel-map type, print page, font attributes and file search.
#include "vexa/core/options/cfgstr.h"

#include "vexa/core/options/cfgstr_text.h"

#include <strings.h>

using namespace vxcfgtext;

namespace {

// Calls fn(word, squeezed) for every word from start on.
template <typename F>
void each_word(char** vector, int start, F fn)
{
    // A null vector is a no-op. The count is taken once, a negative start counts as 0, and words
    // already emptied by take still reach fn as "".
    if (!vector)
        return;
    int n = vxcfgstr_count(vector);
    for (int i = start < 0 ? 0 : start; i < n; i++)
        fn(vector[i], squeeze(vector[i]));
}

// Empties the word in place so that later parsers over the same vector pass over it. The slot
// stays, so counts and indexes do not shift.
void take(char* word)
{
    word[0] = 0;
}

// The int after the first '=' of a squeezed word.
int int_value(const std::string& s)
{
    // Reads the int after the first '=' of the squeezed word, for example "dpi=300" gives 300. A
    // word without '=' gives 0.
    size_t eq = s.find('=');
    return eq == std::string::npos ? 0 : parse_int(s.c_str() + eq + 1);
}

double number_value(const std::string& s)
{
    size_t eq = s.find('=');
    return eq == std::string::npos ? 0 : parse_number(s.c_str() + eq + 1, nullptr);
}

template <typename T>
void set(T* out, T value)
{
    if (out)
        *out = value;
}

} // namespace

// Every matching word is handled, so the last one sets the colour. vxcfgstr_colorvalue gets the
// whole squeezed word and itself drops the part up to '='.
void vxcfgstr_bgcolor(char** vector, int start, int* colour)
{
    each_word(vector, start, [&](char* word, const std::string& s) {
        if (begins(s, "bgcol=") || begins(s, "bgcolor=") || begins(s, "backgroundcolor=") ||
            begins(s, "background=")) {
            vxcfgstr_colorvalue(s.c_str(), colour);
            take(word);
        }
    });
}

void vxcfgstr_rect(char** vector, int start, int* x, int* y, int* xs, int* ys)
{
    // Entries that are 0 become -1 first, marking "not given". A nonzero value from the caller
    // survives when no word sets it.
    for (int* p : {x, y, xs, ys})
        if (p && *p == 0)
            *p = -1;
    each_word(vector, start, [&](char* word, const std::string& s) {
        int code = vxcfgstr_geomkeyword(s.c_str());
        int* out = code == vxgeom_x ? x : code == vxgeom_y ? y : code == vxgeom_xsize ? xs
                 : code == vxgeom_ysize ? ys : nullptr;
        // Only codes from vxgeom_x to vxgeom_ysize are taken here. Other geometry keywords, such
        // as the minimum and maximum sizes, stay in the vector untouched.
        if (code < vxgeom_x || code > vxgeom_ysize)
            return;
        int v = 0;
        // The unit is ignored and the number truncated. For example, "x = 12.7" squeezes to
        // "x=12.7" and sets x to 12.
        vxcfgstr_int(s.c_str(), &v, nullptr);
        set(out, v);
        take(word);
    });
}

// Keys are matched against the raw word, ignoring case, so the name keeps its blanks and capitals.
// Only the first matching word is used, and the name is copied out before take empties it.
bool vxcfgstr_image(char** vector, int start, std::string* out)
{
    if (out)
        out->clear();
    if (!vector)
        return false;
    int n = vxcfgstr_count(vector);
    for (int i = start < 0 ? 0 : start; i < n; i++) {
        char* word = vector[i];
        for (const char* key : {"load=", "image=", "img="}) {
            size_t k = std::char_traits<char>::length(key);
            if (strncasecmp(word, key, k) == 0) {
                if (out)
                    *out = word + k;
                take(word);
                return true;
            }
        }
    }
    return false;
}

int vxcfgstr_palettecode(char** vector, int start)
{
    int code = 0;
    each_word(vector, start, [&](char* word, const std::string& s) {
        // The last "palettecode=" word wins. The result is 0 when none is present.
        if (begins(s, "palettecode=")) {
            code = int_value(s);
            take(word);
        }
    });
    return code;
}

int vxcfgstr_pxmaptype(char** vector, int start, int def)
{
    static const struct {
        const char* word;
        int format;
    } table[] = {
        {"palette", 1}, {"palette8", 1}, {"palette_8", 1}, {"indexed", 1}, {"palette16", 2},
        {"palette_16", 2}, {"truecolor", 3}, {"server", 4}, {"screen", 5}, {"directx", 6},
    };
    int format = def;
    // A word must equal a table entry exactly once squeezed. The last matching word decides, and
    // def is returned when none matches.
    each_word(vector, start, [&](char* word, const std::string& s) {
        for (auto& t : table)
            if (s == t.word) {
                format = t.format;
                take(word);
                return;
            }
    });
    return format;
}

void vxcfgstr_page(char** vector, int start, int* dpi, int* xdpi, int* ydpi, int* paper,
                   bool* landscape, double* top, double* bottom, double* left, double* right,
                   bool* truecolour)
{
    static const char* papers[] = {"a4", "a3", "a2", "a1", "a0", "a5", "a6",
                                   "a7", "a8", "a9", "letter", "legal"};
    // Recognised words are emptied and the rest stay for other parsers. Only matched outputs are
    // written, so the caller's values stand as defaults.
    each_word(vector, start, [&](char* word, const std::string& s) {
        bool taken = true;
        if (begins(s, "dpi="))
            set(dpi, int_value(s));
        else if (begins(s, "xdpi=") || begins(s, "x-dpi="))
            set(xdpi, int_value(s));
        else if (begins(s, "ydpi=") || begins(s, "y-dpi="))
            set(ydpi, int_value(s));
        else if (begins(s, "topborder="))
            set(top, number_value(s));
        else if (begins(s, "bottomborder="))
            set(bottom, number_value(s));
        else if (begins(s, "leftborder="))
            set(left, number_value(s));
        else if (begins(s, "rightborder="))
            set(right, number_value(s));
        else if (s == "portrait")
            set(landscape, false);
        else if (s == "landscape")
            set(landscape, true);
        else if (s == "truecolor" || s == "truecolors" || s == "hicolor" || s == "highcolor")
            set(truecolour, true);
        else {
            taken = false;
            // The paper code is the table index plus one, so "a4" sets 1 and "legal" sets 12.
            for (int i = 0; i < 12; i++)
                if (s == papers[i]) {
                    set(paper, i + 1);
                    taken = true;
                }
        }
        if (taken)
            take(word);
    });
}

void vxcfgstr_fontattr(char** vector, int start, int* points, int* xs, int* ys, bool* bold,
                       bool* italic, bool* underline, int* ascent, int* descent, int* xsextra)
{
    // Flags are only ever set to true, never cleared, and sizes take the int after '='. For
    // example, "Height = 20" sets ys to 20.
    each_word(vector, start, [&](char* word, const std::string& s) {
        bool taken = true;
        if (s == "bold")
            set(bold, true);
        else if (s == "italic")
            set(italic, true);
        else if (s == "underlined" || s == "understriked")
            set(underline, true);
        else if (begins(s, "xs=") || begins(s, "width="))
            set(xs, int_value(s));
        else if (begins(s, "ys=") || begins(s, "height="))
            set(ys, int_value(s));
        else if (begins(s, "ascent="))
            set(ascent, int_value(s));
        else if (begins(s, "descent="))
            set(descent, int_value(s));
        else if (begins(s, "points="))
            set(points, int_value(s));
        else if (begins(s, "xsextra="))
            set(xsextra, int_value(s));
        else
            taken = false;
        if (taken)
            take(word);
    });
}

void vxcfgstr_dirsearch(char** vector, int start, bool* recursive, bool* dirs, bool* hidden,
                        bool* casesensitive)
{
    // Matching words set their flag to true and are emptied. A flag with no word keeps its value
    // from the caller.
    each_word(vector, start, [&](char* word, const std::string& s) {
        bool taken = true;
        if (s == "recursive")
            set(recursive, true);
        else if (s == "dirs" || s == "showdirs")
            set(dirs, true);
        else if (s == "hidden" || s == "showhidden")
            set(hidden, true);
        else if (s == "casesensitive")
            set(casesensitive, true);
        else
            taken = false;
        if (taken)
            take(word);
    });
}
