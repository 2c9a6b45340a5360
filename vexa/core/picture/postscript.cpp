// vxPostScript: the page file with its prolog, font selection and hex colour images.
#include "vexa/core/picture/postscript.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/picture/pdf.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/process/tmpfiles.h"
#include "vexa/core/pixmap/merge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace {

// Width and height of a paper in inches; pageMetrics reads them with the paper code as the index.
struct paper_size {
    double w, h;
};

// Inches, portrait; index = paper code.
const paper_size papers[] = {
    {0, 0},           {8.26389, 11.6944}, {11.6944, 16.5417}, {16.5417, 23.3889}, {23.3889, 33.1111},
    {33.1111, 46.8056}, {5.83333, 8.26389}, {4.125, 5.83333},   {2.91667, 4.125},    {2.05556, 2.91667},
    {1.48611, 2.05556}, {8.5, 11},          {8.5, 14},
};

// Latin-1 glyph names of the codes 0242 to 0377.
const char* const latin1_names[] = {
    "cent", "sterling", "currency", "yen", "brokenbar", "section", "dieresis", "copyright", "ordfeminine",
    "guillemotleft", "logicalnot", "hyphen", "registered", "macron", "degree", "plusminus", "twosuperior",
    "threesuperior", "acute", "mu", "paragraph", "periodcentered", "cedilla", "onesuperior", "ordmasculine",
    "guillemotright", "onequarter", "onehalf", "threequarters", "questiondown", "Agrave", "Aacute",
    "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla", "Egrave", "Eacute", "Ecircumflex",
    "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis", "Eth", "Ntilde", "Ograve", "Oacute",
    "Ocircumflex", "Otilde", "Odieresis", "multiply", "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis",
    "Yacute", "Thorn", "germandbls", "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae",
    "ccedilla", "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide", "oslash", "ugrave",
    "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",
};
// Checks at compile time that the list has one name per code from 0242 to 0377, which is 94 names,
// so the prolog loop in openoptions that indexes it with c - 0242 stays inside the array.
static_assert(sizeof latin1_names / sizeof latin1_names[0] == 0377 - 0242 + 1);

// PostScript emitted once in the prolog. It copies every entry of the base font except FID and
// gives the copy its own copy of the Encoding array. It then stores each code and name pair of the
// vector into that array and defines the result under the new name.
const char reencode_proc[] =
    "/ReEncode { % base-font new-name vector\n"
    "  /vec exch def /newname exch def\n"
    "  findfont dup length dict /newfont exch def\n"
    "  { 1 index /FID ne { newfont 3 1 roll put } { pop pop } ifelse } forall\n"
    "  newfont /Encoding get dup length array copy newfont exch /Encoding exch put\n"
    "  0 2 vec length 1 sub { dup vec exch get exch 1 add vec exch get\n"
    "    newfont /Encoding get 3 1 roll put } for\n"
    "  newname newfont definefont pop\n"
    "} def\n";

// Reads the whole source into memory and writes it in one call. It returns false when reading,
// opening, writing or closing fails; an empty source gives an empty target and true.
bool copyfile(const char* from, const char* to)
{
    std::vector<uint8_t> data;
    if (!vxpicture_readfile(from, data))
        return false;
    FILE* f = vxfile_open(to, "wb");
    if (!f)
        return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

// Compares case-insensitively the text after the last dot, so "a.PS" matches "ps" and a name
// without a dot never matches.
bool has_extension(const char* name, const char* ext)
{
    const char* dot = std::strrchr(name, '.');
    return dot && strcasecmp(dot + 1, ext) == 0;
}

} // namespace

vxPostScript::~vxPostScript() { close(); }

// Does nothing while no page file is open, so every drawing call is silently dropped before open
// or after close.
void vxPostScript::print(const char* fmt, ...)
{
    if (!file)
        return;
    vxcnumeric c;
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(file, fmt, ap);
    va_end(ap);
}

void vxPostScript::pageMetrics()
{
    // A paper code outside 1 to 12 only prints a message and keeps the previous paperw and paperh,
    // which are zero after close, and the sizes below are derived from them.
    if (paper < 1 || paper > 12) {
        std::printf("vxPostScript: unsupported format %d\n", paper);
    } else {
        paperw = papers[paper].w;
        paperh = papers[paper].h;
        if (landscape) {
            double t = paperw;
            paperw = paperh;
            paperh = t;
        }
    }
    // Pixels per point; drawImage divides pixel sizes by these to get points.
    xppp = xdpi / 72.0;
    yppp = ydpi / 72.0;
    // For example, paper 11 at 300 dpi in portrait gives 2550 by 3300 pixels and 612 by 792
    // points.
    pagewpx = int32_t(paperw * xdpi);
    pagehpx = int32_t(paperh * ydpi);
    pagewpt = paperw * 72;
    pagehpt = paperh * 72;
}

void vxPostScript::open(const char* fmt, ...)
{
    // Closing first removes the temporary file of any earlier page before the new one is created.
    close();
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    openoptions(text.c_str());
}

void vxPostScript::openoptions(const char* text)
{
    options = text;
    // The defaults apply where the text leaves them unset: 300 dpi, paper code 1, portrait, no
    // borders, and 4-bit PDF colour.
    int dpi = 300, xd = 0, yd = 0, pap = 1;
    bool land = false, tc = false;
    double top = 0, bottom = 0, left = 0, right = 0;
    {
        vxcnumeric c;
        vxps_pageoptions(text, &dpi, &xd, &yd, &pap, &land, &top, &bottom, &left, &right, &tc);
    }
    // A separate x or y resolution overrides the common one only when it is positive.
    xdpi = xd > 0 ? xd : dpi;
    ydpi = yd > 0 ? yd : dpi;
    landscape = land;
    paper = pap;
    topborder = top;
    bottomborder = bottom;
    leftborder = left;
    rightborder = right;
    truecolor = tc;
    pageMetrics();

    // If there is no temporary name or it cannot be opened, isopen stays 0 and file stays null, so
    // print and save do nothing.
    const char* tmp = vxllgui_tmpfile();
    if (!tmp)
        return;
    file = vxfile_open(tmp, "w+b");
    if (!file) {
        unlink(vxpath_resolve(tmp).c_str());
        return;
    }
    tmpname = tmp;
    isopen = 1;

    print("%%!PS-Adobe-3.0\n");
    print("%%%%BoundingBox: 0 0 %d %d\n", int(std::lround(pagewpt)), int(std::lround(pagehpt)));
    // ISOvec pairs each code 0242 to 0377, written as an octal literal, with its glyph name for
    // ReEncode.
    print("/ISOvec [\n");
    for (int c = 0242; c <= 0377; c++)
        print("8#%o /%s\n", c, latin1_names[c - 0242]);
    print("] def\n");
    print("%s", reencode_proc);
    print("%%%%Page: 1 1\n");
    if (landscape)
        print("%%vx landscape\n/pagelevel save def\n%d 0 translate 90 rotate\n", int(std::lround(pagehpt)));
    setFont("Helvetica", 12);
}

void vxPostScript::setFont(const char* name, int size)
{
    // Each call re-encodes the named font as ISOfont and selects it, so Latin-1 codes print with
    // their glyphs.
    print("/%s /ISOfont ISOvec ReEncode /ISOfont findfont\n%d scalefont\nsetfont\n", name, size);
    fontname = name;
    fontsize = size;
}

void vxPostScript::putPxmap(double x, double y, int xoffset, int yoffset, vxpxmap* pxmap)
{
    if (!pxmap)
        return;
    // Draws from the offset to the right and bottom edges of the map.
    drawImage(pxmap, x, y, xoffset, yoffset, pxmap->width - xoffset, pxmap->height - yoffset);
}

void vxPostScript::drawImage(vxpxmap* pxmap, double x, double y, int srcx, int srcy, int w, int h)
{
    if (!file || !pxmap || srcx < 0 || srcy < 0 || w <= 0 || h <= 0)
        return;
    vxpxmap copy;
    vxpxmap_init(&copy);
    vxpxmap* m = pxmap;
    // Other formats are converted on a copy, so the caller's map is left unchanged. The copy is
    // freed on every path after init.
    if (m->format != vxpxmap_palette && m->format != vxpxmap_truecolor) {
        if (!vxpxmap_duplicate(&copy, pxmap, 0, 0, pxmap->width, pxmap->height) ||
            !vxpxmap_convert2truecolor(&copy, -1)) {
            vxpxmap_free(&copy);
            return;
        }
        m = &copy;
    }
    // An even number of columns that fits.
    // (In 64 bits: a rectangle may reach past the int range.)
    int64_t even = (int64_t(w) + 1) / 2 * 2, room = (int64_t(m->width) - srcx) / 2 * 2;
    // The width is rounded up to even, then cut to the even number of columns left after srcx. For
    // example, w 5 gives 6 columns; with map width 10 and srcx 5, room is 4, so n is 4.
    int n = int(std::min(even, room));
    // The rows are cut at the bottom edge of the map.
    int rows = h < m->height - srcy ? h : m->height - srcy;
    if (n > 0 && rows > 0 && m->pixels) {
        // The size in points uses the requested w and h rather than the clipped n and rows, so a
        // clipped image is stretched over the full box.
        double wpt = w / xppp, hpt = h / yppp;
        // Here y is measured down from the top. The matrix [n 0 0 -rows 0 rows] flips the rows so
        // the first data row lands at the top, and each row is read as 3*n bytes of hex.
        print("gsave\n%g %g translate\n%g %g scale\n/picture %d string def\n%d %d 8\n[ %d 0 0 %d 0 %d ]\n"
              "{currentfile picture readhexstring pop} false 3 colorimage\n",
              x + leftborder, pagehpt - hpt - (y + topborder), wpt, hpt, 3 * n, n, rows, n, -rows, rows);
        static const char hex[] = "0123456789ABCDEF";
        std::vector<char> line(size_t(n) * 6 + 1);
        for (int r = 0; r < rows; r++) {
            char* o = line.data();
            for (int j = 0; j < n; j++) {
                uint32_t c;
                if (m->format == vxpxmap_palette)
                    c = m->palette[static_cast<uint8_t*>(m->pixels)[size_t(srcy + r) * m->width + srcx + j]];
                else
                    c = vxpicture_row(m, srcy + r)[srcx + j];
                // Writes the low 24 bits as six hex digits, most significant first: 0x00FF8000
                // becomes "FF8000".
                for (int k = 5; k >= 0; k--, c >>= 4)
                    o[k] = hex[c & 15];
                o += 6;
            }
            *o = '\n';
            // Each line holds n*6 digits and the newline.
            std::fwrite(line.data(), 1, line.size(), file);
        }
        print("grestore\n\n");
    }
    vxpxmap_free(&copy);
}

bool vxPostScript::save(const char* name)
{
    if (!isopen || !name)
        return false;
    bool ok = false;
    // The trailer goes only into the copy. The temporary file is reopened for appending, so
    // drawing can continue and be saved again.
    if (has_extension(name, "ps")) {
        std::fclose(file);
        file = nullptr;
        ok = copyfile(tmpname.c_str(), name);
        if (ok) {
            FILE* f = vxfile_open(name, "ab");
            ok = f && std::fputs("showpage\n%%EOF\n", f) >= 0;
            if (f && std::fclose(f) != 0)
                ok = false;
        }
        file = vxfile_open(tmpname.c_str(), "ab");
    } else if (has_extension(name, "pdf")) {
        // Unlike the .ps path, the trailer is written into the temporary file itself and stays
        // there for later saves. Names with other extensions return false.
        print("showpage\n%%%%EOF\n");
        std::fclose(file);
        if (truecolor)
            vxpdf_set8bit();
        else
            vxpdf_set4bit();
        ok = vxpdf_frompostscript(tmpname.c_str(), name);
        file = vxfile_open(tmpname.c_str(), "ab");
    }
    return ok;
}

// Resets every field so the next open starts from zero state; it does nothing when nothing is
// open.
void vxPostScript::close()
{
    if (!isopen)
        return;
    if (file)
        std::fclose(file);
    if (!tmpname.empty())
        unlink(vxpath_resolve(tmpname.c_str()).c_str());
    file = nullptr;
    tmpname.clear();
    isopen = 0;
    options.clear();
    fontname.clear();
    xdpi = ydpi = paper = pagewpx = pagehpx = fontsize = 0;
    landscape = truecolor = 0;
    xppp = yppp = paperw = paperh = pagewpt = pagehpt = 0;
    topborder = bottomborder = leftborder = rightborder = 0;
}
