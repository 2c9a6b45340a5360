// The library's bitmap fonts: a table of registered fonts, each a set of one-byte-per-pixel
// glyphs for the codes 32..255 with a width per glyph and one line height.
//
// Font numbers (what elements, images and callers hold):
//   -1, -3        the default font "builtin 6x13" (registered on demand)
//   -2            "builtin variable 13" (registered on demand)
//   1000000 up    a font id
//   0..count-1    a table index
//   anything else no font: every query answers 0 or false.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int vxfont_maxglyphs = 224;     // codes 32..255
constexpr int vxfont_keysize = 64;        // room of a key, terminator included
constexpr int vxfont_namesize = 67;       // room of a family name, terminator included
constexpr int vxfont_foundrysize = 64;
constexpr int vxfont_maxside = 10000;     // widths and heights above this are refused

struct vxfont_entry {
    uint8_t inuse = 0;
    char key[vxfont_keysize] = {};
    char family[vxfont_namesize] = {};
    int32_t xsize = 0;                    // nominal character width
    int32_t ysize = 0;                    // line height: every glyph has this many rows
    int32_t widths[vxfont_maxglyphs] = {};  // advance of codes 32..255 (index = code - 32)
    int32_t ascent = 0, descent = 0, slant = 0, weight = 0, width = 0, pts = 0;
    char foundry[vxfont_foundrysize] = {};
    int32_t id = 0;
    int32_t kind = 0;                     // 1 monospace, 2 proportional
    uint8_t* data = nullptr;              // owned: the glyphs one after another, 1 = ink
    int32_t offsets[vxfont_maxglyphs] = {};
    int32_t count = vxfont_maxglyphs;     // number of glyphs from code 32 on
    size_t datasize = 0;                  // bytes in data
    uint16_t inktop[vxfont_maxglyphs] = {};   // first glyph row with ink (set at registration)
    uint16_t inkend[vxfont_maxglyphs] = {};   // one past the last row with ink; 0: no ink
};

// The glyph of a code in a registered entry: its bytes, width and the rows that hold ink
// (top, end). False as vxfont_glyph is false.
inline bool vxfont_entryglyph(const vxfont_entry* e, int code, const uint8_t** bits, int* width, int* top, int* end)
{
    if (code < 32 || code >= 255 || code - 32 >= e->count || !e->data)
        return false;
    int i = code - 32;
    if (e->widths[i] > vxfont_maxside || e->ysize > vxfont_maxside)
        return false;
    *bits = e->data + e->offsets[i];
    *width = e->widths[i];
    *top = e->inktop[i];
    *end = e->inkend[i];
    return true;
}

// ---- registration --------------------------------------------------------------

// Registers the eleven built-in fonts of the library's start, in their fixed order.
void vxfont_loadbuiltins();

// The font of a text-format line array (ended by a null pointer) under a key; the id of the
// font already registered under that key. 0 for malformed input.
int vxfont_parse(const char* const* lines, const char* key);
// vxfont_parse with the second line as key.
int vxfont_load(const char* const* lines);
// Reads a file of quoted text-format lines and parses them under the key "loaded";
// 0 when the file cannot be opened or the font is malformed.
int vxfont_loadfile(const char* name);
// The same for a font file's text of size bytes in memory, under a key.
int vxfont_parsefile(const char* text, size_t size, const char* key);
// A font of the system by a printf-style font description "face,bold,italic,points=12,...";
// 0 when it cannot be made. A description equal to a registered family name (any case) answers that
// font; any other description is rasterised and registered anew at each call.
int vxfont_system(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Frees a font's glyphs and clears its entry (the entry becomes free).
void vxfont_unload(int font);

// ---- built-in fonts (each registers on its first call and returns the same id later) --

int vxfont_builtin_6x13();
int vxfont_builtin_6x13bold();
int vxfont_builtin_12x24();
int vxfont_builtin_5x7();
int vxfont_builtin_8x8();
int vxfont_builtin_6x8();
int vxfont_builtin_8x16();
int vxfont_builtin_8x16bold();
int vxfont_builtin_9x15();
int vxfont_builtin_9x15bold();
int vxfont_builtin_var13();
int vxfont_arial10();
int vxfont_arial10b();
int vxfont_arial12();
int vxfont_arial12b();
int vxfont_arial14();
int vxfont_arial14b();
int vxfont_arial16();
int vxfont_arial16b();
int vxfont_arial18();
int vxfont_arial18b();
int vxfont_arial20();
int vxfont_arial20b();
int vxfont_arial22();
int vxfont_arial22b();
int vxfont_arial24();
int vxfont_arial24b();
int vxfont_arial26();
int vxfont_arial26b();
int vxfont_arial36();
int vxfont_arial36b();
int vxfont_arial48();
int vxfont_arial48b();
int vxfont_crnew10();
int vxfont_crnew10b();
int vxfont_crnew12();
int vxfont_crnew12b();
int vxfont_crnew14();
int vxfont_crnew14b();
// The built-in Arial (regular or bold) whose height is nearest thirds / 3 pixels, the
// smaller one on a tie.
int vxfont_nearestarial(int thirds, bool bold);

// ---- queries ---------------------------------------------------------------------

// The glyph's bytes (width x height, row by row), its width and the font's line height;
// false for an invalid font number, codes below 32, code 255, a code beyond the glyph count,
// or a width or height above 10000.
bool vxfont_glyph(int font, int code, const uint8_t** bits, int* width, int* height);
// Sum of the widths of the text's bytes (codes below 32 add nothing); 0 for a null text
// or an invalid font number.
int vxfont_textwidth(int font, const char* text);
// Width of one code; 0 below 32 and for an invalid font number.
int vxfont_charwidth(int font, int code);
// Line height; 0 for an invalid font number.
int vxfont_height(int font);

// ---- the table -------------------------------------------------------------------

// Table index of a font number, or -1.
int vxfont_resolve(int font);
// The entry of a font number, or null (valid until the font is unloaded).
const vxfont_entry* vxfont_get(int font);
// Table index of an id / an exact key / a family name (any case), or -1.
int vxfont_findid(int id);
int vxfont_findkey(const char* key);
int vxfont_findname(const char* family);
// Id of a table index, 0 when the index holds no font.
int vxfont_id(int index);
// Number of table entries (in use or free).
int vxfont_count();
// Sets up a cleared record: key empty, metrics 0, 224 glyphs, a new id.
void vxfont_clearentry(vxfont_entry* e);
// Installs a record (its glyph data passes to the table) in a free entry, growing the table
// by one when none is free; returns the id (0 when the table is full). With keyunique, when
// the key is registered meanwhile, the record's data is freed and that font's id is returned.
int vxfont_install(vxfont_entry* e, bool keyunique = true);
// Unloads every font and frees the table (the exit function).
void vxfont_freeall();
