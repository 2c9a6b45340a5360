// Runs the option-string machinery over the input as an option string, and checks that
// a quoted value always stays one word.
#include "vexa/core/options/cfgstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Splits the text into a null-ended array of words and passes each word, then the array from word
// 1 (word 0 for font and search attributes), to every reader; results are not checked, only the
// calls are run.
void parse_all(const char* text)
{
    char** v = nullptr;
    vxcfgstr_split_alloc(text, &v);
    if (!v)
        return;
    // The loop stops at the first null entry, so the array from the split must end with one.
    for (char** p = v; *p; p++) {
        double d;
        int i, u, c = 0;
        vxcfgstr_number(*p, &d, &u);
        vxcfgstr_int(*p, &i, &u);
        vxcfgstr_colorvalue(*p, &c);
        (void)vxcfgstr_geomkeyword(*p);
    }
    int colour = 0, x = 0, y = 0, xs = 0, ys = 0;
    vxcfgstr_bgcolor(v, 1, &colour);
    vxcfgstr_rect(v, 1, &x, &y, &xs, &ys);
    std::string image;
    vxcfgstr_image(v, 1, &image);
    (void)vxcfgstr_palettecode(v, 1);
    (void)vxcfgstr_pxmaptype(v, 1, 3);
    int dpi = 0, xdpi = 0, ydpi = 0, paper = 0;
    bool landscape = false, truecolour = false;
    double top = 0, bottom = 0, left = 0, right = 0;
    vxcfgstr_page(v, 1, &dpi, &xdpi, &ydpi, &paper, &landscape, &top, &bottom, &left, &right, &truecolour);
    int points = 0, fxs = 0, fys = 0, ascent = 0, descent = 0, xsextra = 0;
    bool bold = false, italic = false, underline = false;
    vxcfgstr_fontattr(v, 0, &points, &fxs, &fys, &bold, &italic, &underline, &ascent, &descent, &xsextra);
    bool rec = false, dirs = false, hidden = false, cs = false;
    vxcfgstr_dirsearch(v, 0, &rec, &dirs, &hidden, &cs);
    // Each vxcfgstr_split_alloc here and below is paired with vxcfgstr_free.
    vxcfgstr_free(&v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text((const char*)data, size);
    // Example: the bytes "a\0b" become "a", since strlen stops at the first NUL.
    text.resize(std::strlen(text.c_str()));   // option strings end at a NUL

    std::string escaped = vxcfgstr_escapepercent(text.c_str());
    parse_all(text.c_str());
    // The percent-escaped form goes through the same readers as the raw text.
    parse_all(escaped.c_str());
    (void)vxcfgstr_getint(text.c_str(), "xs", 1);
    (void)vxcfgstr_getint(text.c_str(), text.substr(0, 3).c_str(), 1);
    (void)vxcfgstr_has(text.c_str(), "bold");

    alignas(8) char buffer[512];
    char** v = nullptr;
    // The buffer given starts 3 bytes past an 8-byte boundary, with 509 bytes of room.
    vxcfgstr_split(text.c_str(), &v, buffer + 3, (int)sizeof buffer - 3);
    // This split must give an array for any text, including empty text or text too long for the
    // buffer.
    if (!v)
        std::abort();

    // A quoted value is one word, whatever it holds, as an argument and in the format.
    std::string want = text;
    // The expected word: the text after vxcfgstr_unmark, cut at the first NUL that leaves.
    vxcfgstr_unmark(want.data());
    want.resize(std::strlen(want.c_str()));
    std::string q = vxcfgstr_quote(text.c_str());
    std::string fmt = "t=" + q + ",x=%d";
    // The %d becomes 5, so s must split into exactly "t=" plus want, and "x=5".
    std::string s = vxcfgstr_printf(fmt.c_str(), 5);
    char** w = nullptr;
    vxcfgstr_split_alloc(s.c_str(), &w);
    if (vxcfgstr_count(w) != 2 || std::string(w[0]) != "t=" + want || std::string(w[1]) != "x=5")
        std::abort();
    vxcfgstr_free(&w);
    // Here the quoted text comes in through %s rather than the format, and must still split into
    // want and "bold".
    s = vxcfgstr_printf("%s,bold", q.c_str());
    vxcfgstr_split_alloc(s.c_str(), &w);
    if (vxcfgstr_count(w) != 2 || std::string(w[0]) != want)
        std::abort();
    vxcfgstr_free(&w);
    return 0;
}
