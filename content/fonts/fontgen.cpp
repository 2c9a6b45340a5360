// fontgen: makes the glyph files of the 39 built-in fonts.
//
// The monospace fonts come from the X11 misc-fixed bitmap fonts (public domain, Debian
// package xfonts-base), the proportional ones from Liberation Sans (SIL Open Font License,
// Debian package fonts-liberation2). Each font is written as a font file of the library's
// text format (quoted lines, <family>.fnt): the build embeds these files, and each loads with
// vxfont_loadfile too.
//
//   fontgen OUTDIR [MISCDIR [LIBERATIONDIR]]
//
// A second mode writes one proportional font of a Liberation face into a named file (the
// menu colour sets' name font):
//
//   fontgen --one FILE NAME XSIZE YSIZE ASCENT DESCENT PTS FACE [LIBERATIONDIR]
#include "vexa/core/platform/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct fontdesc {
    const char* family;     // "name=" value; also names the file and the array
    bool mono;
    int xsize, ysize, ascent, descent, count;
    const char* source;     // misc-fixed file or Liberation face file
    int baseline;           // row of the baseline in the cell (misc-fixed)
    int xoffset;            // first column of the source cell (misc-fixed)
    bool embolden;          // widen every stroke by one column to the right
    int pts;
};

// clang-format off
const fontdesc fontdescs[] = {
    {"6x13",   true, 6, 13, 11, 2, 224, "6x13.pcf.gz",  11, 0, false, 13},
    {"6x13b",  true, 6, 13, 11, 2, 224, "6x13B.pcf.gz", 11, 0, false, 13},
    {"12x24",  true, 12, 24, 22, 2, 223, "10x20.pcf.gz", 20, 1, false, 24},
    {"5x7",    true, 5, 7, 6, 1, 224,   "5x7.pcf.gz",    6, 0, false, 7},
    {"8x8",    true, 8, 8, 7, 1, 224,   "5x8.pcf.gz",    7, 1, true, 8},
    {"6x8",    true, 6, 8, 7, 1, 224,   "5x8.pcf.gz",    7, 0, false, 8},
    {"8x16",   true, 8, 16, 14, 2, 223, "8x13.pcf.gz",  14, 0, false, 16},
    {"8x16b",  true, 8, 16, 14, 2, 223, "8x13B.pcf.gz", 14, 0, false, 16},
    {"9x15",   true, 9, 15, 12, 3, 224, "9x15.pcf.gz",  12, 0, false, 15},
    {"9x15b",  true, 9, 15, 12, 3, 224, "9x15B.pcf.gz", 12, 0, false, 15},
    {"var13",  false, 11, 13, 11, 2, 223, "LiberationSans-Regular.ttf", 0, 0, false, 10},
    {"Arial10",  false, 10, 10, 8, 2, 224, "LiberationSans-Regular.ttf", 0, 0, false, 10},
    {"Arial10b", false, 10, 10, 8, 2, 224, "LiberationSans-Bold.ttf",    0, 0, false, 10},
    {"Arial12",  false, 12, 12, 9, 3, 224, "LiberationSans-Regular.ttf", 0, 0, false, 12},
    {"Arial12b", false, 12, 12, 10, 2, 224, "LiberationSans-Bold.ttf",   0, 0, false, 12},
    {"Arial14",  false, 14, 14, 11, 3, 224, "LiberationSans-Regular.ttf", 0, 0, false, 14},
    {"Arial14b", false, 14, 14, 11, 3, 224, "LiberationSans-Bold.ttf",    0, 0, false, 14},
    {"Arial16",  false, 17, 16, 13, 3, 224, "LiberationSans-Regular.ttf", 0, 0, false, 16},
    {"Arial16b", false, 16, 16, 13, 3, 224, "LiberationSans-Bold.ttf",    0, 0, false, 16},
    {"Arial18",  false, 21, 18, 15, 3, 224, "LiberationSans-Regular.ttf", 0, 0, false, 18},
    {"Arial18b", false, 8, 18, 14, 4, 224,  "LiberationSans-Bold.ttf",    0, 0, false, 18},
    {"Arial20",  false, 22, 19, 15, 4, 224, "LiberationSans-Regular.ttf", 0, 0, false, 20},
    {"Arial20b", false, 21, 19, 15, 4, 224, "LiberationSans-Bold.ttf",    0, 0, false, 20},
    {"Arial22",  false, 25, 22, 18, 4, 224, "LiberationSans-Regular.ttf", 0, 0, false, 22},
    {"Arial22b", false, 24, 22, 18, 4, 224, "LiberationSans-Bold.ttf",    0, 0, false, 22},
    {"Arial24",  false, 27, 24, 19, 5, 224, "LiberationSans-Regular.ttf", 0, 0, false, 24},
    {"Arial24b", false, 25, 24, 19, 5, 224, "LiberationSans-Bold.ttf",    0, 0, false, 24},
    {"Arial26",  false, 30, 26, 21, 5, 224, "LiberationSans-Regular.ttf", 0, 0, false, 26},
    {"Arial26b", false, 27, 26, 21, 5, 224, "LiberationSans-Bold.ttf",    0, 0, false, 26},
    {"Arial36",  false, 41, 36, 29, 7, 224, "LiberationSans-Regular.ttf", 0, 0, false, 36},
    {"Arial36b", false, 39, 36, 29, 7, 224, "LiberationSans-Bold.ttf",    0, 0, false, 36},
    {"Arial48",  false, 54, 47, 38, 9, 224, "LiberationSans-Regular.ttf", 0, 0, false, 48},
    {"Arial48b", false, 51, 47, 38, 9, 224, "LiberationSans-Bold.ttf",    0, 0, false, 48},
    {"crnew10",  true, 5, 8, 6, 2, 224,   "5x8.pcf.gz",    7, 0, false, 10},
    {"crnew10b", true, 5, 10, 7, 3, 224,  "5x8.pcf.gz",    7, 0, true, 10},
    {"crnew12",  true, 6, 12, 9, 3, 224,  "6x12.pcf.gz",  10, 0, false, 12},
    {"crnew12b", true, 7, 12, 9, 3, 224,  "6x12.pcf.gz",  10, 0, true, 12},
    {"crnew14",  true, 7, 14, 11, 3, 224, "7x14.pcf.gz",  11, 0, false, 14},
    {"crnew14b", true, 8, 14, 11, 3, 224, "7x14B.pcf.gz", 11, 0, false, 14},
};
// clang-format on

struct glyph {
    int width = 0;
    std::vector<char> px;   // ysize rows of width pixels, 1 = ink
};

// Copies a rendered glyph into a cell of width w and height h with its origin at (ox, baseline);
// a glyph that sticks out at the top or bottom is moved into the cell when it fits.
void place(const FT_Bitmap& bm, int left, int top, int ox, int baseline, glyph& g, int h)
{
    int rows = int(bm.rows), cols = int(bm.width);
    int y0 = baseline - top;
    if (y0 < 0 && rows <= h)
        y0 = 0;
    if (y0 + rows > h && rows <= h)
        y0 = h - rows;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            const unsigned char* row = bm.buffer + r * bm.pitch;
            bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c >> 3] >> (7 - (c & 7))) & 1 : row[c] >= 128;
            int x = ox + left + c, y = y0 + r;
            if (ink && x >= 0 && x < g.width && y >= 0 && y < h)
                g.px[size_t(y) * g.width + x] = 1;
        }
}

void embolden(glyph& g, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = g.width - 1; x > 0; x--)
            if (g.px[size_t(y) * g.width + x - 1])
                g.px[size_t(y) * g.width + x] = 1;
}

// Pixel size whose line (the face's Windows ascent plus descent) fills the cell.
int cellppem(FT_Face face, int height)
{
    TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double line = os2 ? double(os2->usWinAscent) + os2->usWinDescent : double(face->height);
    return std::max(1, int(std::lround(height * double(face->units_per_EM) / line)));
}

bool render(FT_Face face, uint32_t ch)
{
    FT_UInt index = FT_Get_Char_Index(face, ch);
    if (!index)
        return false;
    return FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
}

// Renders the font s and writes it to the file name; note is the first comment line.
bool makefont(FT_Library lib, const fontdesc& s, const std::string& miscdir, const std::string& libdir,
              const std::string& name, const std::string& note, const char* foundry)
{
    std::string path = (s.mono ? miscdir : libdir) + "/" + s.source;
    FT_Face face;
    if (FT_New_Face(lib, path.c_str(), 0, &face)) {
        fprintf(stderr, "fontgen: cannot open %s\n", path.c_str());
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (s.mono) {
        if (face->num_fixed_sizes > 0)
            FT_Select_Size(face, 0);
    } else {
        FT_Set_Pixel_Sizes(face, 0, cellppem(face, s.ysize));
    }

    std::vector<glyph> glyphs(s.count);
    int missing = 0;
    for (int j = 0; j < s.count; j++) {
        unsigned char code = static_cast<unsigned char>(32 + j);
        uint32_t ch = vxplat_cp1252_codepoint(code);
        glyph& g = glyphs[j];
        if (!ch || code == 127) {   // no character: the glyph of '@' (filled in below)
            g.width = -1;
            continue;
        }
        if (!render(face, ch)) {
            missing++;
            g.width = -1;
            continue;
        }
        FT_GlyphSlot slot = face->glyph;
        if (s.mono) {
            g.width = s.xsize;
            g.px.assign(size_t(g.width) * s.ysize, 0);
            place(slot->bitmap, slot->bitmap_left, slot->bitmap_top, s.xoffset, s.baseline, g, s.ysize);
        } else {
            int advance = int((slot->advance.x + 32) >> 6);
            int left = slot->bitmap_left;
            int x0 = std::min(0, left);
            int x1 = std::max(advance, left + int(slot->bitmap.width));
            g.width = x1 - x0;
            g.px.assign(size_t(g.width) * s.ysize, 0);
            place(slot->bitmap, left, slot->bitmap_top, -x0, s.ascent, g, s.ysize);
        }
        if (s.embolden)
            embolden(g, s.ysize);
    }
    for (glyph& g : glyphs)
        if (g.width < 0)
            g = glyphs['@' - 32];
    FT_Done_Face(face);
    if (missing)
        fprintf(stderr, "fontgen: %s: %d characters missing, drawn as '@'\n", s.family, missing);

    FILE* f = fopen(name.c_str(), "w");
    if (!f) {
        fprintf(stderr, "fontgen: cannot write %s\n", name.c_str());
        return false;
    }
    // Only the quoted lines are the font; the two lines above them are a note.
    fprintf(f, "%s\n# Do not edit: run the generator again.\n", note.c_str());
    fprintf(f, "\"header:\"\n\"name=%s\"\n\"%s\"\n", s.family, s.mono ? "monospace" : "proportional");
    fprintf(f, "\"xsize=%d\"\n\"ysize=%d\"\n", s.xsize, s.ysize);
    if (s.mono)
        fprintf(f, "\"colors=2\"\n");
    fprintf(f, "\"chars=%d\"\n\"ascent=%d\"\n\"descent=%d\"\n\"slant=0\"\n", s.count, s.ascent, s.descent);
    bool bold = s.embolden || strstr(s.source, "Bold") || strstr(s.source, "B.pcf");
    fprintf(f, "\"weight=%d\"\n\"width=0\"\n\"pts=%d\"\n", bold ? 700 : 400, s.pts);
    fprintf(f, "\"foundry=%s\"\n", foundry);
    fprintf(f, "\"desiredxs=%d\"\n\"desiredys=%d\"\n", s.xsize, s.ysize);
    fprintf(f, "\"propxs=");
    for (int j = 0; j < s.count; j++)
        fprintf(f, j ? " %d" : "%d", glyphs[j].width);
    fprintf(f, "\"\n\"propdataoffset=");
    long offset = 0;
    for (int j = 0; j < s.count; j++) {
        fprintf(f, j ? " %ld" : "%ld", offset);
        offset += long(glyphs[j].width) * s.ysize;
    }
    fprintf(f, "\"\n\"data:\"\n");
    for (const glyph& g : glyphs)
        for (int y = 0; y < s.ysize; y++) {
            std::string row;
            for (int x = 0; x < g.width; x++)
                row += g.px[size_t(y) * g.width + x] ? '*' : '.';
            fprintf(f, "\"%s\"\n", row.c_str());
        }
    return fclose(f) == 0;
}

}  // namespace

// The built-in font s into OUTDIR/<family in lower case>.fnt.
bool makebuiltin(FT_Library lib, const fontdesc& s, const std::string& miscdir, const std::string& libdir,
                 const std::string& outdir)
{
    std::string ident;
    for (const char* p = s.family; *p; p++)
        ident += char(tolower(static_cast<unsigned char>(*p)));
    std::string note = std::string("# Built-in font ") + s.family + ", made by content/fonts/fontgen from " + s.source;
    note += s.mono ? " (X11 misc-fixed, public domain)." : " (Liberation, SIL Open Font License: see LICENSE-Liberation.txt).";
    return makefont(lib, s, miscdir, libdir, outdir + "/" + ident + ".fnt", note, s.mono ? "Misc" : "Liberation");
}

// --one FILE NAME XSIZE YSIZE ASCENT DESCENT PTS FACE [LIBERATIONDIR]
int makeone(FT_Library lib, int argc, char** argv)
{
    if (argc < 10) {
        fprintf(stderr, "usage: fontgen --one FILE NAME XSIZE YSIZE ASCENT DESCENT PTS FACE [LIBERATIONDIR]\n");
        return 2;
    }
    fontdesc s = {argv[3], false, atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), atoi(argv[7]), 224, argv[9], 0, 0,
                  false, atoi(argv[8])};
    if (s.xsize < 1 || s.ysize < 1 || s.ascent < 1 || s.descent < 0 || s.ascent + s.descent > s.ysize || s.pts < 1) {
        fprintf(stderr, "fontgen: sizes out of range\n");
        return 2;
    }
    std::string libdir = argc > 10 ? argv[10] : "/usr/share/fonts/truetype/liberation2";
    // A font made from Liberation is a modified version under the SIL Open Font License,
    // which keeps the name "Liberation" for the original.
    std::string note = std::string("# Font ") + s.family + ", made by content/fonts/fontgen from " + s.source +
                       " (SIL Open Font License: see licenses/README).";
    return makefont(lib, s, "", libdir, argv[2], note, "quorbel") ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--one") == 0) {
        FT_Library lib;
        if (FT_Init_FreeType(&lib))
            return 1;
        int rc = makeone(lib, argc, argv);
        FT_Done_FreeType(lib);
        return rc;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: fontgen OUTDIR [MISCDIR [LIBERATIONDIR]]\n");
        return 2;
    }
    std::string outdir = argv[1];
    std::string miscdir = argc > 2 ? argv[2] : "/usr/share/fonts/X11/misc";
    std::string libdir = argc > 3 ? argv[3] : "/usr/share/fonts/truetype/liberation2";
    FT_Library lib;
    if (FT_Init_FreeType(&lib))
        return 1;
    int failed = 0;
    for (const fontdesc& s : fontdescs)
        failed += !makebuiltin(lib, s, miscdir, libdir, outdir);
    FT_Done_FreeType(lib);
    return failed ? 1 : 0;
}
