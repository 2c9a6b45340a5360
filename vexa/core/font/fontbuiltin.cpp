// The 39 built-in fonts. Their glyphs are generated into builtin/ (see content/fonts/)
// and held as arrays of text-format lines.
#include "vexa/core/font/font.h"

#include <cstring>

extern const char* const vxfontsrc_6x13[];
extern const char* const vxfontsrc_6x13b[];
extern const char* const vxfontsrc_12x24[];
extern const char* const vxfontsrc_5x7[];
extern const char* const vxfontsrc_8x8[];
extern const char* const vxfontsrc_6x8[];
extern const char* const vxfontsrc_8x16[];
extern const char* const vxfontsrc_8x16b[];
extern const char* const vxfontsrc_9x15[];
extern const char* const vxfontsrc_9x15b[];
extern const char* const vxfontsrc_var13[];
extern const char* const vxfontsrc_arial10[];
extern const char* const vxfontsrc_arial10b[];
extern const char* const vxfontsrc_arial12[];
extern const char* const vxfontsrc_arial12b[];
extern const char* const vxfontsrc_arial14[];
extern const char* const vxfontsrc_arial14b[];
extern const char* const vxfontsrc_arial16[];
extern const char* const vxfontsrc_arial16b[];
extern const char* const vxfontsrc_arial18[];
extern const char* const vxfontsrc_arial18b[];
extern const char* const vxfontsrc_arial20[];
extern const char* const vxfontsrc_arial20b[];
extern const char* const vxfontsrc_arial22[];
extern const char* const vxfontsrc_arial22b[];
extern const char* const vxfontsrc_arial24[];
extern const char* const vxfontsrc_arial24b[];
extern const char* const vxfontsrc_arial26[];
extern const char* const vxfontsrc_arial26b[];
extern const char* const vxfontsrc_arial36[];
extern const char* const vxfontsrc_arial36b[];
extern const char* const vxfontsrc_arial48[];
extern const char* const vxfontsrc_arial48b[];
extern const char* const vxfontsrc_crnew10[];
extern const char* const vxfontsrc_crnew10b[];
extern const char* const vxfontsrc_crnew12[];
extern const char* const vxfontsrc_crnew12b[];
extern const char* const vxfontsrc_crnew14[];
extern const char* const vxfontsrc_crnew14b[];

namespace {

struct builtin_font {
    const char* key;              // registration key; null: the second line is the key
    const char* name;             // the second line
    const char* const* lines;
};

const builtin_font builtins[] = {
    {"builtin 6x13", "name=6x13", vxfontsrc_6x13},
    {"builtin 6x13 bold", "name=6x13b", vxfontsrc_6x13b},
    {"builtin 12x24", "name=12x24", vxfontsrc_12x24},
    {"builtin 5x7", "name=5x7", vxfontsrc_5x7},
    {"builtin 8x8", "name=8x8", vxfontsrc_8x8},
    {"builtin 6x8", "name=6x8", vxfontsrc_6x8},
    {"builtin 8x16", "name=8x16", vxfontsrc_8x16},
    {"builtin 8x16 bold", "name=8x16b", vxfontsrc_8x16b},
    {"builtin 9x15", "name=9x15", vxfontsrc_9x15},
    {"builtin 9x15 bold", "name=9x15b", vxfontsrc_9x15b},
    {"builtin variable 13", "name=var13", vxfontsrc_var13},
    {nullptr, "name=Arial10", vxfontsrc_arial10},
    {nullptr, "name=Arial10b", vxfontsrc_arial10b},
    {nullptr, "name=Arial12", vxfontsrc_arial12},
    {nullptr, "name=Arial12b", vxfontsrc_arial12b},
    {nullptr, "name=Arial14", vxfontsrc_arial14},
    {nullptr, "name=Arial14b", vxfontsrc_arial14b},
    {nullptr, "name=Arial16", vxfontsrc_arial16},
    {nullptr, "name=Arial16b", vxfontsrc_arial16b},
    {nullptr, "name=Arial18", vxfontsrc_arial18},
    {nullptr, "name=Arial18b", vxfontsrc_arial18b},
    {nullptr, "name=Arial20", vxfontsrc_arial20},
    {nullptr, "name=Arial20b", vxfontsrc_arial20b},
    {nullptr, "name=Arial22", vxfontsrc_arial22},
    {nullptr, "name=Arial22b", vxfontsrc_arial22b},
    {nullptr, "name=Arial24", vxfontsrc_arial24},
    {nullptr, "name=Arial24b", vxfontsrc_arial24b},
    {nullptr, "name=Arial26", vxfontsrc_arial26},
    {nullptr, "name=Arial26b", vxfontsrc_arial26b},
    {nullptr, "name=Arial36", vxfontsrc_arial36},
    {nullptr, "name=Arial36b", vxfontsrc_arial36b},
    {nullptr, "name=Arial48", vxfontsrc_arial48},
    {nullptr, "name=Arial48b", vxfontsrc_arial48b},
    {nullptr, "name=crnew10", vxfontsrc_crnew10},
    {nullptr, "name=crnew10b", vxfontsrc_crnew10b},
    {nullptr, "name=crnew12", vxfontsrc_crnew12},
    {nullptr, "name=crnew12b", vxfontsrc_crnew12b},
    {nullptr, "name=crnew14", vxfontsrc_crnew14},
    {nullptr, "name=crnew14b", vxfontsrc_crnew14b},
};

int registerfont(int index)
{
    const builtin_font& b = builtins[index];
    return b.key ? vxfont_parse(b.lines, b.key) : vxfont_load(b.lines);
}

}  // namespace

const char* const* vxfont_builtinlines(const char* key)
{
    if (!key)
        return nullptr;
    for (const builtin_font& b : builtins)
        if (strcmp(b.key ? b.key : b.name, key) == 0)
            return b.lines;
    return nullptr;
}

void vxfont_loadbuiltins()
{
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
