// The 39 built-in fonts. Their glyphs are font files of the library's text format in
// builtin/ (made by content/fonts/fontgen), which the build embeds whole.
#include "vexa/core/font/builtintext.h"
#include "vexa/core/font/font.h"

#include <cstring>

namespace {

// A built-in font: the key it is registered and found under, and the embedded file it is parsed
// from.
struct builtin_font {
    const char* key;    // registration key: a built-in key, or the font's "name=" line
    const char* file;   // its font file, builtin/<file>.fnt
};

// The row index is the font's number for registerfont. Rows 0..10 are the ones vxfont_loadbuiltins
// registers, and each font function below passes its own row, so inserting a row shifts every
// index after it.
const builtin_font builtins[] = {
    {"builtin 6x13", "6x13"},
    {"builtin 6x13 bold", "6x13b"},
    {"builtin 12x24", "12x24"},
    {"builtin 5x7", "5x7"},
    {"builtin 8x8", "8x8"},
    {"builtin 6x8", "6x8"},
    {"builtin 8x16", "8x16"},
    {"builtin 8x16 bold", "8x16b"},
    {"builtin 9x15", "9x15"},
    {"builtin 9x15 bold", "9x15b"},
    {"builtin variable 13", "var13"},
    {"name=Arial10", "arial10"},
    {"name=Arial10b", "arial10b"},
    {"name=Arial12", "arial12"},
    {"name=Arial12b", "arial12b"},
    {"name=Arial14", "arial14"},
    {"name=Arial14b", "arial14b"},
    {"name=Arial16", "arial16"},
    {"name=Arial16b", "arial16b"},
    {"name=Arial18", "arial18"},
    {"name=Arial18b", "arial18b"},
    {"name=Arial20", "arial20"},
    {"name=Arial20b", "arial20b"},
    {"name=Arial22", "arial22"},
    {"name=Arial22b", "arial22b"},
    {"name=Arial24", "arial24"},
    {"name=Arial24b", "arial24b"},
    {"name=Arial26", "arial26"},
    {"name=Arial26b", "arial26b"},
    {"name=Arial36", "arial36"},
    {"name=Arial36b", "arial36b"},
    {"name=Arial48", "arial48"},
    {"name=Arial48b", "arial48b"},
    {"name=crnew10", "crnew10"},
    {"name=crnew10b", "crnew10b"},
    {"name=crnew12", "crnew12"},
    {"name=crnew12b", "crnew12b"},
    {"name=crnew14", "crnew14"},
    {"name=crnew14b", "crnew14b"},
};

// A font is parsed from its embedded file when it is first asked for; later calls find it
// registered under its key.
int registerfont(int index)
{
    // index must lie in 0..38; it is not checked.
    const builtin_font& b = builtins[index];
    // A font already registered under the key, by an earlier call or any other registration under
    // that key, is answered with its id and not parsed again.
    int have = vxfont_findkey(b.key);
    if (have >= 0)
        return vxfont_id(have);
    // Looks the file up by base name among the embedded texts.
    for (int i = 0; i < vxfont_builtintextcount; i++) {
        const vxfont_builtintext& t = vxfont_builtintexts[i];
        // Parsed under b.key, so the next call finds it at the lookup above.
        if (strcmp(t.name, b.file) == 0)
            return vxfont_parsefile(t.text, strlen(t.text), b.key);
    }
    // No embedded file by that name gives 0, the same as a malformed font, and a later call tries
    // again.
    return 0;
}

}  // namespace

void vxfont_loadbuiltins()
{
    // The first 11 rows are the fixed-size fonts and the variable one; the Arial and crnew rows
    // wait until they are first asked for.
    for (int i = 0; i < 11; i++)
        registerfont(i);
}

int vxfont_builtin_6x13() { return registerfont(0); }
int vxfont_builtin_6x13bold() { return registerfont(1); }
int vxfont_builtin_12x24() { return registerfont(2); }
int vxfont_builtin_5x7() { return registerfont(3); }
int vxfont_builtin_8x8() { return registerfont(4); }
int vxfont_builtin_6x8() { return registerfont(5); }
int vxfont_builtin_8x16() { return registerfont(6); }
int vxfont_builtin_8x16bold() { return registerfont(7); }
int vxfont_builtin_9x15() { return registerfont(8); }
int vxfont_builtin_9x15bold() { return registerfont(9); }
int vxfont_builtin_var13() { return registerfont(10); }
// Each function passes its row of builtins; the Arial and crnew ones start at row 11.
int vxfont_arial10() { return registerfont(11); }
int vxfont_arial10b() { return registerfont(12); }
int vxfont_arial12() { return registerfont(13); }
int vxfont_arial12b() { return registerfont(14); }
int vxfont_arial14() { return registerfont(15); }
int vxfont_arial14b() { return registerfont(16); }
int vxfont_arial16() { return registerfont(17); }
int vxfont_arial16b() { return registerfont(18); }
int vxfont_arial18() { return registerfont(19); }
int vxfont_arial18b() { return registerfont(20); }
int vxfont_arial20() { return registerfont(21); }
int vxfont_arial20b() { return registerfont(22); }
int vxfont_arial22() { return registerfont(23); }
int vxfont_arial22b() { return registerfont(24); }
int vxfont_arial24() { return registerfont(25); }
int vxfont_arial24b() { return registerfont(26); }
int vxfont_arial26() { return registerfont(27); }
int vxfont_arial26b() { return registerfont(28); }
int vxfont_arial36() { return registerfont(29); }
int vxfont_arial36b() { return registerfont(30); }
int vxfont_arial48() { return registerfont(31); }
int vxfont_arial48b() { return registerfont(32); }
int vxfont_crnew10() { return registerfont(33); }
int vxfont_crnew10b() { return registerfont(34); }
int vxfont_crnew12() { return registerfont(35); }
int vxfont_crnew12b() { return registerfont(36); }
int vxfont_crnew14() { return registerfont(37); }
int vxfont_crnew14b() { return registerfont(38); }

int vxfont_nearestarial(int thirds, bool bold)
{
    struct Size {
        int pixels;
        int (*regular)();
        int (*bold)();
    };
    static const Size sizes[] = {
        {10, vxfont_arial10, vxfont_arial10b}, {12, vxfont_arial12, vxfont_arial12b},
        {14, vxfont_arial14, vxfont_arial14b}, {16, vxfont_arial16, vxfont_arial16b},
        {18, vxfont_arial18, vxfont_arial18b}, {20, vxfont_arial20, vxfont_arial20b},
        {22, vxfont_arial22, vxfont_arial22b}, {24, vxfont_arial24, vxfont_arial24b},
        {26, vxfont_arial26, vxfont_arial26b}, {36, vxfont_arial36, vxfont_arial36b},
        {48, vxfont_arial48, vxfont_arial48b},
    };
    // bestdiff -1 marks that no size has been tried yet, so the first size always becomes best.
    const Size* best = &sizes[0];
    int64_t bestdiff = -1;
    for (const Size& s : sizes) {
        // Compares in thirds of a pixel, in 64 bits so that extreme thirds cannot overflow. Thirds
        // 45 (15 pixels) is 3 from both 14 (42) and 16 (48).
        int64_t diff = int64_t(s.pixels) * 3 - thirds;
        if (diff < 0)
            diff = -diff;
        // Only a strictly smaller distance replaces best, so of equal distances the earlier,
        // smaller size stays: thirds 45 gives Arial14.
        if (bestdiff < 0 || diff < bestdiff) {
            best = &s;
            bestdiff = diff;
        }
    }
    // Calls the size's function, which registers the font on its first use.
    return bold ? best->bold() : best->regular();
}
