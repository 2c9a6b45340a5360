// Option strings: a printf-style format whose result is a comma-separated list of
// words such as "load=x.pcx,x=10,y=50%,bgcolor=ff0000,bold".
//
// The life of an option string in a creator:
//   1. vxcfgstr_escapepercent on the format (vxcfgstr_printf does 1 and 2),
//   2. format it with the arguments,
//   3. vxcfgstr_split the result into a word vector,
//   4. run the parsers over the vector from index 1 (word 0 is a title or label);
//      each parser empties the words it takes, so the first parser wins,
//   5. look up further flags and values with vxcfgstr_has and vxcfgstr_getint.
//
// Text that comes from data (a user's name, a file name, a table cell) goes into an
// option string through vxcfgstr_quote: its commas and per cent signs then neither
// split the word nor act as conversions, and the split gives them back.
#pragma once

#include <string>

// ---- the option string and its words -------------------------------------------

// The marks that vxcfgstr_quote puts for ',' and '%'; the split turns them back.
constexpr char vxcfgstr_commamark = '\x1f';
constexpr char vxcfgstr_percentmark = '\x1e';
// Marks for '>' and the line feed, which would end a field of a mark-up page's tag
// (the page's field helper puts them); the split turns them back too.
constexpr char vxcfgstr_gtmark = '\x1d';
constexpr char vxcfgstr_linemark = '\x1c';
// Before a mark byte or before itself, this byte makes the next byte stand for itself
// (data that holds the mark bytes as they are goes in so); anywhere else it is itself.
constexpr char vxcfgstr_escapemark = '\x1b';
constexpr bool vxcfgstr_ismarkbyte(char c) { return c >= vxcfgstr_escapemark && c <= vxcfgstr_commamark; }

// Copies format, doubling every '%' that is followed by a character below '0' (the
// end, a blank, a comma, ...) or by '>', so that such a '%' prints itself; "%d",
// "%s", "%06x" are kept. The char form cuts the copy to fit outsize.
std::string vxcfgstr_escapepercent(const char* format);
void vxcfgstr_escapepercent(char* out, int outsize, const char* format);
// Escapes the format, then formats it with the arguments (so it carries no printf
// format check: a stray "50%," is allowed).
std::string vxcfgstr_printf(const char* format, ...);
// A value from data, safe to place into an option string or its format as one word
// (or part of one): ',' and '%' become marks that the split turns back. Marks and
// escaped bytes already in the value pass as they are, so the split gives back what it
// would give for the value itself.
std::string vxcfgstr_quote(const char* value);

// Turns every mark of the four above back into its character and every escaped byte into
// itself, in place (the word may get shorter).
void vxcfgstr_unmark(char* word);
// Splits text at every comma (no trimming) into a vector of word pointers ended by a
// null pointer, every word unmarked, made in the caller's buffer of room bytes: the
// pointers first, the words behind them. An empty text gives an empty vector. False
// (and an empty vector) when the words do not fit.
bool vxcfgstr_split(const char* text, char*** vector, void* buffer, int room);
// The same on the heap; free with vxcfgstr_free.
void vxcfgstr_split_alloc(const char* text, char*** vector);
void vxcfgstr_free(char*** vector);
// Number of words of a vector.
int vxcfgstr_count(char** vector);

// In the whole text, case-insensitive: when name followed by '=' occurs anywhere, the
// decimal int after it; else def.
int vxcfgstr_getint(const char* text, const char* name, int def);
// The word occurs anywhere in the text, case-insensitive (a plain substring test).
bool vxcfgstr_has(const char* text, const char* word);

// ---- values -------------------------------------------------------------------------

// Colour values are 0x00RRGGBB; -1 means none.
// Parses a colour: only the part after the first '=' when there is one (nothing
// changes when it is empty); "0x" and hex digits; a colour name; bare hex digits.
// Anything else leaves colour unchanged.
void vxcfgstr_colorvalue(const char* text, int* colour);

enum vxCfgUnit { vxunit_none = 0, vxunit_percent = 1, vxunit_pixel = 2 };
// The number after the word's first '=' (blanks removed) and its unit: what follows
// the last digit: nothing → none, a text beginning with '%' or "percent" → percent,
// "pix" or "pixel" → pixel, anything else → none. No '=' or no number: 0, none.
void vxcfgstr_number(const char* word, double* value, int* unit);
// The same, the value truncated to an int.
void vxcfgstr_int(const char* word, int* value, int* unit);

enum vxGeomKeyword {
    vxgeom_none = 0,
    vxgeom_sizepixel = 1,
    vxgeom_xsizepixel = 2,
    vxgeom_ysizepixel = 3,
    vxgeom_pospixel = 4,
    vxgeom_xpospixel = 5,
    vxgeom_ypospixel = 6,
    vxgeom_minxsize = 7,
    vxgeom_minysize = 8,
    vxgeom_maxxsize = 9,
    vxgeom_maxysize = 10,
    vxgeom_x = 11,
    vxgeom_y = 12,
    vxgeom_xsize = 13,
    vxgeom_ysize = 14,
};
// The geometry code of a word: the first keyword of the table that begins it
// (case-insensitive, blanks and tabs removed); 0 for none.
int vxcfgstr_geomkeyword(const char* word);

// ---- parsers over a word vector -----------------------------------------------------
// Each walks the words from start to the end, compares each without its blanks and
// tabs (case-insensitive), empties the words it takes and keeps the last value of a
// kind. Outputs not given by a word keep their value; null outputs are allowed.

// "bgcol=", "bgcolor=", "backgroundcolor=", "background=" with a colour value.
void vxcfgstr_bgcolor(char** vector, int start, int* colour);
// Each of x, y, xs, ys that holds 0 on entry becomes -1 (not given); then the words
// of geometry codes 11-14 set them from their integer value (the unit is dropped).
void vxcfgstr_rect(char** vector, int start, int* x, int* y, int* xs, int* ys);
// The first word (blanks kept) that begins with "load=", "image=" or "img=": the rest
// goes to out, the word is emptied, true; else out = "" and false.
bool vxcfgstr_image(char** vector, int start, std::string* out);
// The value of "palettecode=" as a decimal int; 0 when absent.
int vxcfgstr_palettecode(char** vector, int start);
// "palette", "palette8", "palette_8", "indexed" → 1; "palette16", "palette_16" → 2;
// "truecolor" → 3; "server" → 4; "screen" → 5; "directx" → 6; else def.
int vxcfgstr_pxmaptype(char** vector, int start, int def);

enum vxPaper {
    vxpaper_a4 = 1, vxpaper_a3, vxpaper_a2, vxpaper_a1, vxpaper_a0, vxpaper_a5, vxpaper_a6,
    vxpaper_a7, vxpaper_a8, vxpaper_a9, vxpaper_letter, vxpaper_legal,
};
// The print-page words: "dpi=", "xdpi="/"x-dpi=", "ydpi="/"y-dpi=" (ints);
// "topborder=", "bottomborder=", "leftborder=", "rightborder=" (numbers);
// "portrait", "landscape"; the paper names "a4" ... "legal"; "truecolor",
// "truecolors", "hicolor", "highcolor" set truecolour.
void vxcfgstr_page(char** vector, int start, int* dpi, int* xdpi, int* ydpi, int* paper,
                   bool* landscape, double* top, double* bottom, double* left, double* right,
                   bool* truecolour);
// The words of a font description: "bold", "italic", "underlined"/"understriked" (flags);
// "xs="/"width=", "ys="/"height=", "ascent=", "descent=", "points=", "xsextra=" (ints).
void vxcfgstr_fontattr(char** vector, int start, int* points, int* xs, int* ys, bool* bold,
                       bool* italic, bool* underline, int* ascent, int* descent, int* xsextra);
// The file-search words: "recursive"; "dirs"/"showdirs"; "hidden"/"showhidden";
// "casesensitive" (each sets its flag).
void vxcfgstr_dirsearch(char** vector, int start, bool* recursive, bool* dirs, bool* hidden,
                        bool* casesensitive);
