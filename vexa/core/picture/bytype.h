// Pictures loaded and saved by file type (the name's extension), the picture-size query
// by type, and XPM pictures held as strings put onto a map.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstdarg>
#include <cstdint>
#include <string>

// The format escaped (a stray '%' prints itself) and formatted with the arguments.
std::string vxpicture_vformat(const char* fmt, va_list ap);

// The formatted text is the file name followed by option words, separated by commas;
// "x=", "y=", "xs="/"width=", "ys="/"height=" place the picture. At 0, 0 or at (x, y).
bool vxgraphic_gload(vxpxmap* pxmap, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
bool vxgraphic_gloadat(vxpxmap* pxmap, int x, int y, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
// The same with the text as it stands (no formatting): loads bmp, xpm, ppm and pcx files.
bool vxgraphic_gloadintern_file(vxpxmap* pxmap, int x, int y, int w, int h, const char* text);

// Width and height of a bmp, xpm, ppm or pcx file.
bool vxgetpicturesizes(const char* name, int* w, int* h);

// Writes the rectangle given by "x=", "y=", "xs=", "ys=" (the whole map when not given)
// as png, bmp, xpm, ppm or pcx, or places the whole map on a PostScript page saved as
// ps or pdf. The caller's map is never changed.
bool vxpxmap_savetofile(vxpxmap* pxmap, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The same with the text as it stands (no formatting).
bool vxpxmap_savetofile_text(vxpxmap* pxmap, const char* text);

// XPM strings put onto a map at (x, y) (negative counts as 0): "x=", "y=", "xs=", "ys="
// in the options replace x, y, w, h (0 or -1: the whole picture); a colour table, when
// given, replaces all 256 palette entries; merged with the palette code.
bool vxgraphic_putxpmopts(vxpxmap* pxmap, const char* const* lines, int x, int y, int w, int h, const char* options,
                          int palettecode, const uint32_t* colourtable);
bool vxgraphic_putxpm(vxpxmap* pxmap, const char* const* lines, int x, int y, const uint32_t* colourtable);
// The palette code comes from the "palettecode=" word of the format itself.
bool vxgraphic_putxpmf(vxpxmap* pxmap, const char* const* lines, int x, int y, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
// The same with an option text as it stands (may be null).
bool vxgraphic_putxpmtext(vxpxmap* pxmap, const char* const* lines, int x, int y, const char* options);
