// Fonts of the system through fontconfig and FreeType.
#include "vexa/core/platform/fontraster.h"

#include "vexa/core/platform/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A code's glyph as rendered once: its advance and its ink, one byte per pixel, placed
// at (left, -top) from the pen on the baseline.
struct vxplat_glyph {
    bool done = false;       // looked up (ok tells whether the font has it)
    bool ok = false;
    bool rendered = false;   // ink below is the glyph's
    int advance = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> ink;
};

struct vxplat_font {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    FT_StreamRec stream = {};   // the font file, open close-on-exec while the face lives
    void* map = nullptr;        // or the font file mapped whole (the descriptor closed)
    size_t mapsize = 0;
    bool embolden = false;
    bool underline = false;
    int ascent = 0, descent = 0;
    int ulrow = 0, ulrows = 1;   // underline: first row below the baseline, thickness
    std::string family;
    vxplat_glyph glyphs[256];    // each code loaded once, rendered once when drawn
    bool renderfirst = false;    // small sizes: rendered already at the first look-up
    vxplat_font() { stream.descriptor.value = -1; }
};

namespace {

// Loads the glyph of a Windows-1252 code for one-bit output; false when there is none.
bool loadglyph(vxplat_font* f, int code)
{
    if (code < 0 || code > 255)
        return false;
    uint32_t ch = vxplat_cp1252_codepoint(static_cast<unsigned char>(code));
    if (!ch)
        return false;
    FT_UInt index = FT_Get_Char_Index(f->face, ch);
    if (!index)
        return false;
    if (FT_Load_Glyph(f->face, index, FT_LOAD_TARGET_MONO))
        return false;
    if (f->embolden)
        FT_GlyphSlot_Embolden(f->face->glyph);
    return true;
}

// Renders the loaded glyph of the slot into g; false when it cannot be rendered.
bool renderslot(vxplat_font* f, vxplat_glyph& g)
{
    FT_GlyphSlot slot = f->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO))
        return false;
    // Bitmap faces may hold glyphs of 2, 4 or 32 bits per pixel, or LCD ones: those are
    // read through a copy of one byte per pixel, so that no row is read past its end.
    FT_Bitmap gray;
    FT_Bitmap_Init(&gray);
    const FT_Bitmap* src = &slot->bitmap;
    if (src->pixel_mode != FT_PIXEL_MODE_MONO && src->pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (FT_Bitmap_Convert(f->lib, src, &gray, 1)) {
            FT_Bitmap_Done(f->lib, &gray);
            return false;
        }
        src = &gray;
    }
    const FT_Bitmap& bm = *src;
    int levels = bm.num_grays >= 2 ? bm.num_grays : 256;
    // A negative pitch runs upward: the top row is then the last one in memory.
    const unsigned char* first = bm.pitch < 0 && bm.rows > 0 ? bm.buffer - ptrdiff_t(bm.pitch) * (bm.rows - 1) : bm.buffer;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = first ? int(bm.width) : 0;
    g.rows = first ? int(bm.rows) : 0;
    g.ink.assign(size_t(g.width) * g.rows, 0);
    for (int r = 0; r < g.rows; r++) {
        const unsigned char* row = first + ptrdiff_t(r) * bm.pitch;
        uint8_t* out = g.ink.data() + size_t(r) * g.width;
        for (int c = 0; c < g.width; c++)
            out[c] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c >> 3] >> (7 - (c & 7))) & 1
                                                         : 2 * int(row[c]) >= levels;
    }
    FT_Bitmap_Done(f->lib, &gray);
    g.rendered = true;
    return true;
}

// The code's glyph: loaded once (its advance kept), its ink rendered once when render is
// asked, or already at the first look-up for small sizes (the metrics look at every code
// before anything is drawn; large sizes are not kept rendered for codes never drawn).
const vxplat_glyph& glyph(vxplat_font* f, int code, bool render)
{
    static const vxplat_glyph none;
    if (code < 0 || code > 255)
        return none;
    vxplat_glyph& g = f->glyphs[code];
    if (g.done && (g.rendered || !render || !g.ok))
        return g;
    if (!loadglyph(f, code)) {
        g.done = true;
        g.ok = false;
        return g;
    }
    g.done = g.ok = true;
    g.advance = int((f->face->glyph->advance.x + 32) >> 6);
    if ((render || f->renderfirst) && !renderslot(f, g))
        g.ok = false;
    return g;
}

// fontconfig is started once and its caches are released when the process ends.
bool startfontconfig()
{
    static bool ok = [] {
        if (!FcInit())
            return false;
        std::atexit(FcFini);
        return true;
    }();
    return ok;
}

int ceil26(FT_Pos v)
{
    return int((v + 63) >> 6);
}

// A size in pixels, kept within 0..limit whatever the request (any int may come in).
int pixels(double v, int limit)
{
    if (!(v > 0))
        return 0;
    return v >= limit ? limit : int(std::lround(v));
}

// Pixels per em of a size in points at 96 dots per inch.
double points96(int points)
{
    return std::fabs(double(points)) * 96.0 / 72.0;
}

// The face reads its file through a descriptor of our own, opened close-on-exec, so that no
// child program may inherit it: mapped whole (the descriptor closed at once), or when it
// cannot be mapped read through the descriptor, which stays open while the font lives.
unsigned long stream_read(FT_Stream s, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset <= s->size ? 0 : 1;   // a seek: 0 when it lands inside the file
    ssize_t n = pread(int(s->descriptor.value), buffer, count, off_t(offset));
    return n > 0 ? (unsigned long)n : 0;
}

void stream_close(FT_Stream s)
{
    if (s->descriptor.value >= 0)
        close(int(s->descriptor.value));
    s->descriptor.value = -1;
}

void unmap(vxplat_font* f)
{
    if (f->map)
        munmap(f->map, f->mapsize);
    f->map = nullptr;
}

bool open_face(vxplat_font* f, const char* file, int index)
{
    f->stream.descriptor.value = -1;
    int fd = open(file, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    FT_Open_Args args = {};
    void* map = st.st_size > 0 ? mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    if (map != MAP_FAILED) {
        close(fd);
        f->map = map;
        f->mapsize = size_t(st.st_size);
        args.flags = FT_OPEN_MEMORY;
        args.memory_base = static_cast<const FT_Byte*>(map);
        args.memory_size = FT_Long(st.st_size);
    } else {
        f->stream.size = (unsigned long)st.st_size;
        f->stream.descriptor.value = fd;
        f->stream.read = stream_read;
        f->stream.close = stream_close;
        args.flags = FT_OPEN_STREAM;
        args.stream = &f->stream;
    }
    if (FT_Open_Face(f->lib, &args, index, &f->face) == 0)
        return true;
    f->face = nullptr;
    stream_close(&f->stream);
    unmap(f);
    return false;
}

}  // namespace

vxplat_font* vxplat_font_create(const char* face, int points, int width, int height, bool bold,
                                bool italic, bool underline)
{
    if (!face || !*face || !startfontconfig())
        return nullptr;
    FcPattern* pat = FcPatternCreate();
    std::string name = vxplat_cp1252_to_utf8(face);
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match)
        return nullptr;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);

    auto* f = new vxplat_font;
    f->family = family ? reinterpret_cast<const char*>(family) : "";
    bool ok = file && FT_Init_FreeType(&f->lib) == 0 && open_face(f, reinterpret_cast<const char*>(file), index);
    FcPatternDestroy(match);
    if (!ok) {
        vxplat_font_free(f);
        return nullptr;
    }
    FT_Face ft = f->face;
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (FT_IS_SCALABLE(ft)) {
        int em;
        if (points)
            em = pixels(points96(points), 2000);
        else if (height < 0)
            em = pixels(-double(height), 2000);
        else if (height > 0)
            em = pixels(height * double(ft->units_per_EM) /
                            (os2 ? double(os2->usWinAscent) + os2->usWinDescent : double(ft->height)),
                        2000);
        else
            em = 16;
        if (em < 1)
            em = 1;
        int emx = 0;
        if (width > 0 && os2 && os2->xAvgCharWidth > 0)
            emx = pixels(width * double(ft->units_per_EM) / os2->xAvgCharWidth, 2000);
        if (FT_Set_Pixel_Sizes(ft, FT_UInt(emx), FT_UInt(em))) {
            vxplat_font_free(f);
            return nullptr;
        }
    } else if (ft->num_fixed_sizes > 0) {
        // A bitmap face: the strike nearest to the size asked for.
        int want = pixels(points ? points96(points) : std::fabs(double(height)), 100000);
        int best = 0;
        for (int i = 1; i < ft->num_fixed_sizes; i++)
            if (std::abs(ft->available_sizes[i].height - want) < std::abs(ft->available_sizes[best].height - want))
                best = i;
        FT_Select_Size(ft, best);
    }
    f->embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    if (italic && slant == FC_SLANT_ROMAN) {
        FT_Matrix shear = {0x10000, 0x3000, 0, 0x10000};
        FT_Set_Transform(ft, &shear, nullptr);
    }
    f->underline = underline;
    f->renderfirst = ft->size && ft->size->metrics.y_ppem <= 256;
    const FT_Size_Metrics& m = ft->size->metrics;
    if (os2 && FT_IS_SCALABLE(ft) && os2->usWinAscent + os2->usWinDescent > 0) {
        f->ascent = ceil26(FT_MulFix(os2->usWinAscent, m.y_scale));
        f->descent = ceil26(FT_MulFix(os2->usWinDescent, m.y_scale));
    } else {
        f->ascent = ceil26(m.ascender);
        f->descent = ceil26(-m.descender);
    }
    if (f->ascent < 1)
        f->ascent = 1;
    if (f->descent < 0)
        f->descent = 0;
    if (FT_IS_SCALABLE(ft)) {
        f->ulrow = int(std::lround(-ft->underline_position * double(m.y_ppem) / ft->units_per_EM));
        f->ulrows = int(std::lround(ft->underline_thickness * double(m.y_ppem) / ft->units_per_EM));
    } else {
        f->ulrow = 1;
    }
    if (f->ulrows < 1)
        f->ulrows = 1;
    if (f->ulrow < 1)
        f->ulrow = 1;
    if (f->ulrow + f->ulrows > f->descent)
        f->ulrow = f->descent - f->ulrows > 0 ? f->descent - f->ulrows : 0;
    return f;
}

std::string vxplat_font_glyphname(vxplat_font* f, int code)
{
    if (!f || !f->face || !FT_HAS_GLYPH_NAMES(f->face) || code < 0 || code > 255)
        return std::string();
    uint32_t ch = vxplat_cp1252_codepoint(static_cast<unsigned char>(code));
    FT_UInt index = ch ? FT_Get_Char_Index(f->face, ch) : 0;
    char name[128] = {};
    if (!index || FT_Get_Glyph_Name(f->face, index, name, sizeof name) != 0)
        return std::string();
    return name;
}

void vxplat_font_free(vxplat_font* f)
{
    if (!f)
        return;
    if (f->face)
        FT_Done_Face(f->face);
    if (f->lib)
        FT_Done_FreeType(f->lib);
    stream_close(&f->stream);
    unmap(f);
    delete f;
}

vxplat_fontmetrics vxplat_font_metrics(vxplat_font* f)
{
    vxplat_fontmetrics m;
    if (!f)
        return m;
    m.ascent = f->ascent;
    m.descent = f->descent;
    m.height = f->ascent + f->descent;
    for (int c = 32; c < 256; c++) {
        int a = vxplat_font_advance(f, c);
        if (a > m.maxwidth)
            m.maxwidth = a;
    }
    return m;
}

int vxplat_font_advance(vxplat_font* f, int code)
{
    return f ? glyph(f, code, false).advance : 0;
}

bool vxplat_font_draw(vxplat_font* f, uint8_t* bitmap, int w, int h, int x, int y, int code)
{
    if (!f || !bitmap)
        return false;
    const vxplat_glyph& g = glyph(f, code, true);
    if (!g.ok || !g.rendered)
        return false;
    int left = x + g.left;
    int top = y + f->ascent - g.top;
    for (int r = 0; r < g.rows; r++) {
        int py = top + r;
        if (py < 0 || py >= h)
            continue;
        const uint8_t* row = g.ink.data() + size_t(r) * g.width;
        uint8_t* out = bitmap + size_t(py) * w;
        for (int c = 0; c < g.width; c++) {
            int px = left + c;
            if (row[c] && px >= 0 && px < w)
                out[px] = 1;
        }
    }
    if (f->underline) {
        for (int r = 0; r < f->ulrows; r++) {
            int py = y + f->ascent + f->ulrow + r;
            if (py < 0 || py >= h)
                continue;
            for (int px = x; px < x + g.advance; px++)
                if (px >= 0 && px < w)
                    bitmap[size_t(py) * w + px] = 1;
        }
    }
    return true;
}

bool vxplat_font_ink(vxplat_font* f, int code, vxplat_fontink* out)
{
    if (!f || !out)
        return false;
    const vxplat_glyph& g = glyph(f, code, true);
    if (!g.ok || !g.rendered)
        return false;
    out->ink = g.ink.data();
    out->left = g.left;
    out->top = g.top;
    out->width = g.width;
    out->rows = g.rows;
    out->advance = g.advance;
    out->ulrow = f->ulrow;
    out->ulrows = f->underline ? f->ulrows : 0;
    return true;
}

const char* vxplat_font_family(vxplat_font* f)
{
    return f ? f->family.c_str() : "";
}
