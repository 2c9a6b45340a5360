// PDF conversion: reads the PostScript of vxPostScript back line by line and writes the
// 13 standard fonts, a page object, contents stream and length object per page, an
// image object per picture, and the cross-reference table.
#include "vexa/core/picture/pdf.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/files/files.h"
#include "vexa/core/picture/filedata.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Digits kept per colour component of a colour image: 8 keeps both hex digits, 4 only the first.
// Set per thread by vxpdf_set8bit and vxpdf_set4bit and read by later conversions on that thread.
thread_local int image_depth = 4;

// Index f becomes font object 4 + f with resource name /F(f + 1), so this order fixes the numbers
// used below: /F5 is Helvetica, each page's starting font, and /F9 is Times-Roman, which the bare
// name "Times" also selects.
const char* const font_names[13] = {
    "Courier",   "Courier-Bold",  "Courier-BoldOblique", "Courier-Oblique", "Helvetica",
    "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique", "Times-Roman", "Times-Bold",
    "Times-Italic", "Times-BoldItalic", "Symbol",
};

// Bounds of one line inside ps; a carriage return before the line feed stays outside.
struct line_ref {
    size_t start, end; // end: before the line end
};

// Object numbers follow from the page count: 1 catalog, 2 outlines, 3 page tree, 4 to 16 fonts,
// then page p is 3p + 14, its contents 3p + 15 and that stream's length 3p + 16. Images follow
// from 3 * pages + 17. With 2 pages: 17 to 19, 20 to 22, images from 23.
struct pdf_state {
    std::string ps;
    std::vector<line_ref> lines;
    std::string out;
    // Grown 1000 past the marked object; an object never marked keeps offset 0 in the
    // cross-reference table.
    std::vector<size_t> offsets;   // offset of object i (index i)
    int pages = 0;
    // Filled by the pre-pass with the gsave lines before each showpage, index page - 1, so a page
    // object can name its images before they are read.
    std::vector<int> images;       // images per page
    // Each entry is the line after a gsave. That line holds the translation, the next the scale,
    // the third after it width and height, the fifth the image operator, and the hex digits start
    // on the sixth.
    std::vector<size_t> imagepos;  // line index after each "gsave" of the current page
    int bbox[4] = {0, 0, 595, 842};
    int nextobj = 0;
    int page = 1;
    bool pageopen = false;
    int pagesdone = 0;
    // Td moves relative to the last text position, so the last moveto's absolute point is kept;
    // reset to 0, 0 at each page start.
    double prevx = 0, prevy = 0;
    // First line of the open page; strokes between it and the showpage line are replayed when the
    // page ends.
    size_t pagestartline = 0;
    // Output offset just after "stream", from which the contents length is measured.
    size_t streamstart = 0;
    // run-length coder
    uint8_t lit[128];
    // lit holds up to 128 pending literal bytes. repcount is nonzero only while a repeat of
    // repbyte is counted, and litn is then 0, so a literal and a repeat are never pending
    // together. coded counts bytes emitted since the start.
    int litn = 0;
    int repcount = 0;
    uint8_t repbyte = 0;
    size_t coded = 0;

    // Formats into 512 bytes and, when the text is longer, formats again into a string of exact
    // size; va_start is repeated because the first pass used up the list. A formatting error
    // appends nothing.
    void add(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        char buf[512];
        va_list ap;
        va_start(ap, fmt);
        int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        if (n < 0)
            return;
        if (size_t(n) < sizeof buf) {
            out.append(buf, size_t(n));
            return;
        }
        std::string big(size_t(n) + 1, '\0');
        va_start(ap, fmt);
        std::vsnprintf(big.data(), big.size(), fmt, ap);
        va_end(ap);
        out.append(big.data(), size_t(n));
    }
    // The offset is the output length now, so this must come just before the object's "N 0 obj" is
    // added.
    void mark(int obj)
    {
        if (size_t(obj) >= offsets.size())
            offsets.resize(size_t(obj) + 1000, 0);
        offsets[size_t(obj)] = out.size();
    }
    // An index past the last line gives an empty view, from which numbers() reads nothing; callers
    // look a few lines ahead without checking.
    std::string_view line(size_t i) const
    {
        if (i >= lines.size())
            return {};
        return std::string_view(ps).substr(lines[i].start, lines[i].end - lines[i].start);
    }
};

bool begins(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// Reads up to n numbers from the text; returns how many were read.
int numbers(std::string_view s, double* v, int n)
{
    // Copied so strtod sees a terminating zero. Characters that start no number are skipped one by
    // one: "10,20,30,40,2)" gives 10, 20, 30, 40 and 2.
    std::string t(s);
    const char* p = t.c_str();
    int k = 0;
    while (k < n) {
        char* end;
        double d = std::strtod(p, &end);
        if (end == p) {
            // Skip one character that starts no number.
            if (!*p)
                break;
            p++;
            continue;
        }
        v[k++] = d;
        p = end;
    }
    return k;
}

// A length byte n - 1 (0 to 127) followed by n bytes copied as they stand; n of 0 writes nothing.
void rl_write_literal(pdf_state& s, int n)
{
    if (n <= 0)
        return;
    s.out += char(n - 1);
    s.out.append(reinterpret_cast<const char*>(s.lit), size_t(n));
    s.coded += size_t(n) + 1;
}

void rl_write_repeat(pdf_state& s)
{
    // A length byte 257 - count (129 for 128 copies, 255 for 2) repeats the next byte; count is 2
    // to 128 here.
    s.out += char(257 - s.repcount);
    s.out += char(s.repbyte);
    s.coded += 2;
    s.repcount = 0;
}

// Run-length coding of the RunLengthDecode filter.
void vxpdf_runlength(pdf_state& s, int mode, uint8_t b)
{
    // Mode 0 starts, 2 flushes what is pending, anything else adds b. The end marker 128 is
    // written by the caller.
    if (mode == 0) { // start
        s.litn = 0;
        s.repcount = 0;
        s.coded = 0;
        return;
    }
    if (mode == 2) { // end
        if (s.repcount)
            rl_write_repeat(s);
        else
            rl_write_literal(s, s.litn);
        s.litn = 0;
        return;
    }
    if (s.repcount) {
        if (b == s.repbyte) {
            if (++s.repcount == 128)
                rl_write_repeat(s);
            return;
        }
        rl_write_repeat(s);
        s.lit[0] = b;
        s.litn = 1;
        return;
    }
    // Two equal bytes in a row: the earlier one is taken back from the literal, the bytes before
    // it are written, and a repeat of 2 starts. A B B gives the literal (0, A), then a repeat.
    if (s.litn > 0 && s.lit[s.litn - 1] == b) {
        rl_write_literal(s, s.litn - 1);
        s.litn = 0;
        s.repbyte = b;
        s.repcount = 2;
        return;
    }
    s.lit[s.litn++] = b;
    if (s.litn == 128) {
        rl_write_literal(s, 128);
        s.litn = 0;
    }
}

// Feeds n equal bytes b to the coder, as n calls of mode 1 would; a repeat of that byte
// is counted up to 128 at once instead of byte by byte.
void vxpdf_runlength_same(pdf_state& s, uint8_t b, uint64_t n)
{
    // The bulk step applies only while a repeat of b is counted; until one starts, bytes take the
    // single-byte path. 300 bytes from an empty coder become two written repeats of 128 and a
    // pending repeat of 44.
    while (n > 0) {
        if (s.repcount && s.repbyte == b) {
            uint64_t take = std::min<uint64_t>(n, uint64_t(128 - s.repcount));
            s.repcount += int(take);
            n -= take;
            if (s.repcount == 128)
                rl_write_repeat(s);
            continue;
        }
        vxpdf_runlength(s, 1, b);
        n--;
    }
}

// Pre-pass: one page per showpage line (at least one), the gsave count per page, and the last
// "%%BoundingBox:" as every MediaBox. images has one entry more than pages; with showpage lines
// present, gsaves after the last one land there and are never written.
void vxpdf_scan(pdf_state& s)
{
    s.images.assign(1, 0);
    int showpages = 0;
    for (size_t i = 0; i < s.lines.size(); i++) {
        std::string_view l = s.line(i);
        if (begins(l, "showpage")) {
            showpages++;
            s.images.push_back(0);
        } else if (begins(l, "gsave")) {
            s.images.back()++;
        } else if (begins(l, "%%BoundingBox: ")) {
            double v[4];
            if (numbers(l.substr(15), v, 4) == 4)
                for (int k = 0; k < 4; k++)   // capped to the int range (and NaN taken as 0)
                    s.bbox[k] = !(v[k] == v[k]) ? 0 : v[k] <= -2147483648.0 ? INT32_MIN
                                : v[k] >= 2147483647.0 ? INT32_MAX : int(v[k]);
        }
    }
    s.pages = showpages > 0 ? showpages : 1;
    s.images.resize(size_t(s.pages) + 1, 0);
}

void vxpdf_header(pdf_state& s)
{
    // The doubled percent sign is a printf escape: the file gets "%PDF-1.0".
    s.add("%%PDF-1.0\n");
    s.mark(1);
    s.add("1 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n/Outlines 2 0 R\n>>\nendobj\n");
    s.mark(2);
    s.add("2 0 obj\n<<\n/Type /Outlines\n/Count 0\n>>\nendobj\n");
    s.mark(3);
    s.add("3 0 obj\n<<\n/Type /Pages\n/Count %d\n", s.pages);
    s.add("/Kids [");
    for (int p = 1; p <= s.pages; p++)
        s.add("%d 0 R ", 3 * p + 14);
    s.add("] >>\nendobj\n");
    for (int f = 0; f < 13; f++) {
        s.mark(4 + f);
        s.add("%d 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/Name /F%d\n/BaseFont /%s\n/Encoding /WinAnsiEncoding\n>>\n"
              "endobj\n",
              4 + f, f + 1, font_names[f]);
    }
    s.nextobj = 3 * s.pages + 17;
}

int pageimages(const pdf_state& s) { return s.images[size_t(s.page - 1)]; }

// Writes the page dictionary and opens its contents stream. /XO1 to /XOn point at objects nextobj
// onward, which vxpdf_images writes in that order when the page ends; /Length is indirect because
// the length is known only then. Text starts inside BT with /F5 at size 10.
void vxpdf_page(pdf_state& s, size_t lineindex)
{
    s.pageopen = true;
    s.pagestartline = lineindex;
    s.prevx = s.prevy = 0;
    s.imagepos.clear();
    int p = s.page;
    s.mark(3 * p + 14);
    s.add("%d 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Resources << /ProcSet[/PDF /ImageB /ImageC /Text]\n/Font <<\n",
          3 * p + 14);
    for (int f = 1; f <= 13; f++)
        s.add("/F%d %d 0 R\n", f, f + 3);
    s.add(">>\n");
    int n = pageimages(s);
    if (n > 0) {
        s.add("/XObject <<\n");
        for (int k = 1; k <= n; k++)
            s.add("/XO%d %d 0 R\n", k, s.nextobj + k - 1);
        s.add(">>\n");
    }
    s.add(">>\n/MediaBox [%d %d %d %d]\n/Contents %d 0 R\n>>\nendobj\n", s.bbox[0], s.bbox[1], s.bbox[2], s.bbox[3],
          3 * p + 15);
    s.mark(3 * p + 15);
    s.add("%d 0 obj\n<< /Length %d 0 R >>\nstream\n", 3 * p + 15, 3 * p + 16);
    s.streamstart = s.out.size();
    s.add("BT\n");
    s.add("/F%d %f Tf\n", 5, 10.0);
}

// Stroke colours (RG) and "%%drawline(x1,y1,x2,y2,width)" lines are replayed after ET, each line
// inside q/Q so its width does not carry over; fill colours come from the main loop in reading
// order.
void vxpdf_lines(pdf_state& s, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < s.lines.size(); i++) {
        std::string_view l = s.line(i);
        double v[5];
        if (contains(l, " setrgbcolor")) {
            if (numbers(l, v, 3) == 3)
                s.add("%f %f %f RG\n", v[0], v[1], v[2]);
        } else if (begins(l, "%%drawline(")) {
            if (numbers(l.substr(11), v, 5) == 5)
                s.add("q\n%f w\n%f %f m\n%f %f l\nS\nQ\n", v[4], v[0], v[1], v[2], v[3]);
        }
    }
}

void vxpdf_images(pdf_state& s)
{
    int n = pageimages(s);
    for (int k = 1; k <= n; k++) {
        int obj = s.nextobj + k - 1;
        // With fewer recorded gsave positions than counted, the position falls past the last line:
        // nothing is read and the picture becomes 1 x 1 of zeros.
        size_t at = k - 1 < int(s.imagepos.size()) ? s.imagepos[size_t(k - 1)] : s.lines.size();
        double v[3] = {0, 0, 0};
        numbers(s.line(at + 3), v, 3);
        // A side outside 1 to maxside becomes 1; a product over the pixel cap makes both 1.
        int cols = v[0] >= 1 && v[0] <= vxpicture_maxside ? int(v[0]) : 1;
        int rows = v[1] >= 1 && v[1] <= vxpicture_maxside ? int(v[1]) : 1;
        if (!vxpicture_sizeok(cols, rows))
            cols = rows = 1;
        bool colour = contains(s.line(at + 5), "colorimage");
        // The hex rows follow the operator line; digits missing from a damaged file read as 0.
        size_t data = at + 6 < s.lines.size() ? s.lines[at + 6].start : s.ps.size();
        size_t pos = data;
        // Once a digit is missing, every later one is too (the reader stops there): the
        // rest of the picture is then written in bulk, with the same bytes as one by one.
        bool missing = false;
        auto digit = [&]() -> char {
            while (pos < s.ps.size() && (s.ps[pos] == '\n' || s.ps[pos] == '\r'))
                pos++;
            if (pos < s.ps.size() && vxchar_hexvalue(s.ps[pos]) >= 0)
                return s.ps[pos++];
            missing = true;
            return '0';
        };
        s.mark(obj);
        if (colour) {
            // The stream is hex text run-length coded, hence RunLengthDecode before
            // ASCIIHexDecode. At depth 4 a pixel keeps the first digit of each pair: "FF8000"
            // becomes "F80", 12 bits. /Length starts as 12 spaces, overwritten later.
            s.add("%d 0 obj\n<<\n/Type /XObject /Subtype /Image\n/Width %d /Height %d /BitsPerComponent %d /ColorSpace\n"
                  "/DeviceRGB /Filter [/RunLengthDecode /ASCIIHexDecode]\n/Name /XO%d\n/Length ",
                  obj, cols, rows, image_depth, k);
            size_t lengthat = s.out.size();
            s.add("            \n>>\nstream\n");
            vxpdf_runlength(s, 0, 0);
            for (int r = 0; r < rows; r++) {
                for (int j = 0; j < cols; j++) {
                    if (missing) {
                        // Pixels left including this one: 2 rows of 3 with the gap at row 0,
                        // column 1 give 2 * 3 - 1 = 5, at depth 4 15 '0' digits.
                        uint64_t left = uint64_t(rows - r) * uint64_t(cols) - uint64_t(j);
                        vxpdf_runlength_same(s, '0', left * (image_depth == 8 ? 6 : 3));
                        r = rows;
                        break;
                    }
                    char d[6];
                    for (char& c : d)
                        c = digit();
                    if (image_depth == 8) {
                        for (char c : d)
                            vxpdf_runlength(s, 1, uint8_t(c));
                    } else {
                        vxpdf_runlength(s, 1, uint8_t(d[0]));
                        vxpdf_runlength(s, 1, uint8_t(d[2]));
                        vxpdf_runlength(s, 1, uint8_t(d[4]));
                    }
                }
            }
            vxpdf_runlength(s, 2, 0);
            s.out += char(128);
            s.add("\nendstream\nendobj\n");
            char len[16];
            // The coded bytes plus two, written over the start of the reserved spaces; the rest
            // stay as padding.
            int m = std::snprintf(len, sizeof len, "%d", int(s.coded + 2));
            s.out.replace(lengthat, size_t(m), len, size_t(m));
        } else {
            // Grey pictures keep the first digit of each pair (4 bits per pixel) as plain hex
            // text, breaking after every 200 digits and each row, so the length is known before
            // the dictionary.
            std::string body;
            int count = 0;
            for (int r = 0; r < rows; r++) {
                for (int j = 0; j < cols;) {
                    if (missing) {
                        // Zeros up to the next line end, or to the row's end.
                        int n = std::min(cols - j, 200 - count % 200);
                        body.append(size_t(n), '0');
                        j += n;
                        count += n;
                        if (count % 200 == 0)
                            body += '\n';
                        continue;
                    }
                    body += digit();
                    digit();
                    j++;
                    if (++count % 200 == 0)
                        body += '\n';
                }
                body += '\n';
            }
            s.add("%d 0 obj\n<<\n/Type /XObject /Subtype /Image\n/Width %d /Height %d /BitsPerComponent 4 /ColorSpace\n"
                  "/DeviceGray /Filter /ASCIIHexDecode\n/Name /XO%d\n/Length %d\n>>\nstream\n",
                  obj, cols, rows, k, int(body.size()));
            s.out += body;
            s.add("endstream\nendobj\n");
        }
    }
    // The next page's images are numbered after these, matching the names its vxpdf_page gives
    // them.
    s.nextobj += n;
}

// Closes the text object, draws each image with a cm of its scale and translation filling the unit
// square, then the replayed strokes. The length, taken before "endstream", becomes object 3p + 16,
// followed by the page's image objects.
void vxpdf_endpage(pdf_state& s, size_t showpageline)
{
    int p = s.page;
    s.add("ET\n");
    for (size_t k = 0; k < s.imagepos.size() && int(k) < pageimages(s); k++) {
        double t[2] = {0, 0}, sc[2] = {0, 0};
        numbers(s.line(s.imagepos[k]), t, 2);
        numbers(s.line(s.imagepos[k] + 1), sc, 2);
        s.add("q\n%f 0 0 %f %f %f cm\n/XO%d Do\nQ\n", sc[0], sc[1], t[0], t[1], int(k + 1));
    }
    vxpdf_lines(s, s.pagestartline, showpageline);
    size_t length = s.out.size() - s.streamstart;
    s.add("endstream\nendobj\n");
    s.mark(3 * p + 16);
    s.add("%d 0 obj\n%d\nendobj\n", 3 * p + 16, int(length));
    vxpdf_images(s);
    s.pageopen = false;
    s.pagesdone++;
}

void vxpdf_trailer(pdf_state& s)
{
    // x, the table's offset, is given after startxref. Each entry is 20 bytes; object 0 is the
    // free head, and "%%%%EOF" writes "%%EOF".
    size_t x = s.out.size();
    s.add("xref\n0 %d\n", s.nextobj);
    s.add("0000000000 65535 f \n");
    for (int i = 1; i < s.nextobj; i++)
        s.add("%010u 00000 n \n", unsigned(size_t(i) < s.offsets.size() ? s.offsets[size_t(i)] : 0));
    s.add("trailer\n<<\n/Size %d\n/Root 1 0 R\n>>\nstartxref\n%d\n", s.nextobj, int(x));
    s.add("%%%%EOF\n");
}

} // namespace

void vxpdf_set8bit() { image_depth = 8; }
void vxpdf_set4bit() { image_depth = 4; }

bool vxpdf_frompostscript(const char* psname, const char* pdfname)
{
    // The output is created or emptied before the PostScript is read, so a failed read leaves it
    // empty.
    FILE* f = pdfname ? vxfile_open(pdfname, "w+b") : nullptr;
    if (!f)
        return false;
    std::vector<uint8_t> raw;
    if (!vxpicture_readfile(psname, raw)) {
        std::fclose(f);
        return false;
    }
    // strtod in numbers() and %f in add() then use '.', as PostScript and PDF numbers do.
    vxcnumeric c;
    pdf_state s;
    s.ps.assign(raw.begin(), raw.end());
    // Lines end at '\n' with an optional '\r' before it; a last line without one is kept, and a
    // final '\n' adds no empty line: "a\r\nb" gives "a" and "b".
    for (size_t i = 0; i < s.ps.size();) {
        size_t e = s.ps.find('\n', i);
        size_t next = e == std::string::npos ? s.ps.size() : e + 1;
        size_t end = e == std::string::npos ? s.ps.size() : e;
        if (end > i && s.ps[end - 1] == '\r')
            end--;
        s.lines.push_back({i, end});
        i = next;
    }
    vxpdf_scan(s);
    vxpdf_header(s);
    for (size_t i = 0; i < s.lines.size(); i++) {
        std::string_view l = s.line(i);
        if (begins(l, "showpage")) {
            // A page with nothing on it still gets its objects.
            if (s.page <= s.pages) {
                if (!s.pageopen)
                    vxpdf_page(s, i);
                vxpdf_endpage(s, i);
            }
            s.page++;
            continue;
        }
        // A line is at most one kind, tried in order: text, moveto, font, gsave, fill colour. "(a
        // moveto) show" is text only.
        bool text = contains(l, "(") && contains(l, ")") && contains(l, "show");
        bool move = !text && contains(l, " moveto");
        bool font = !text && !move && contains(l, "/ISOfont findfont");
        bool image = !text && !move && !font && begins(l, "gsave");
        bool colour = !text && !move && !font && !image && contains(l, " setrgbcolor");
        if (!(text || move || font || image || colour))
            continue;
        if (s.page > s.pages)
            continue;
        if (!s.pageopen)
            vxpdf_page(s, i);
        // Text between the first '(' and the last ')' is copied as it stands, escapes included.
        if (text) {
            size_t a = l.find('('), b = l.rfind(')');
            std::string_view inner = b > a ? l.substr(a + 1, b - a - 1) : std::string_view();
            s.add("(");
            s.out.append(inner.data(), inner.size());
            s.add(") Tj\n");
        } else if (move) {
            std::string_view before = l.substr(0, l.find(" moveto"));
            double v[64];
            // The last two numbers before " moveto" are x and y; Td gets their difference from the
            // previous point.
            int k = numbers(before, v, 64);
            if (k >= 2) {
                double x = v[k - 2], y = v[k - 1];
                s.add("%f %f Td\n", x - s.prevx, y - s.prevy);
                s.prevx = x;
                s.prevy = y;
            }
        } else if (font) {
            // The first word without a leading '/' names the font; unknown names fall back to /F1
            // (Courier) with a message, and the size is the next line's first number, 0 when none.
            std::string_view name = l.substr(0, l.find(' '));
            if (begins(name, "/"))
                name.remove_prefix(1);
            std::string nm(name);
            int number = 0;
            for (int f = 0; f < 13; f++)
                if (nm == font_names[f])
                    number = f + 1;
            if (nm == "Times")
                number = 9;
            if (!number) {
                std::printf("vxpdf: unsupported font (%s)\n", nm.c_str());
                number = 1;
            }
            double size = 0;
            numbers(s.line(i + 1), &size, 1);
            s.add("/F%d %f Tf\n", number, size);
        } else if (image) {
            s.imagepos.push_back(i + 1);
        } else if (colour) {
            double v[3];
            if (numbers(l, v, 3) == 3)
                s.add("%f %f %f rg\n", v[0], v[1], v[2]);
        }
    }
    // A page left open at the end, and pages of the tree never started, are finished.
    while (s.page <= s.pages) {
        // A file without showpage has its single page finished here, its stroke replay running
        // from the page's start line to the end.
        if (!s.pageopen)
            vxpdf_page(s, s.lines.size());
        vxpdf_endpage(s, s.lines.size());
        s.page++;
    }
    vxpdf_trailer(s);
    bool ok = std::fwrite(s.out.data(), 1, s.out.size(), f) == s.out.size();
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}
