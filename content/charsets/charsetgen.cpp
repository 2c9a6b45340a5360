// charsetgen OUT [REVIEW]: makes the shipped character sets "charset001" (48-pixel cells,
// D1 and D3), "charset002" (56, D1 and D2's small letters) and "charset003" (80, D2's
// large letters) into the program folder OUT.
//
// Each set is rendered by typeforge's own rendering, from the set's "script.txt" with the
// set's colours written before it, as the game does for a player's own set; the sheets
// are then given the names the game loads. The mask "verstuemmelt.pcx" holds seeded red
// strokes that keep every glyph readable as itself (glyphcheck.h). For the D1 sets,
// "drehspiegeltab.txt" is derived from the glyphs' ink: each glyph turned and mirrored is
// compared with every glyph (overlap of the cropped ink at least 0.9), and the corrections
// in drehspiegel_fixes.txt (made after looking at the review pictures) are applied. With
// REVIEW, the review pictures (the turned glyphs with what they were taken for, and the
// sheets) are written there as PNG.
#include "content/charsets/glyphcheck.h"
#include "tools/typeforge/typeforge.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/guiinit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CharsetSet {
    const char* folder;
    const char* name;      // "_name.txt", Windows-1252
    const char* compat;    // "_compat.txt"
    int cell;              // pixels of a glyph cell
    int points;            // Liberation Sans Bold at this size (rendered at twice the size)
    int yoffs;             // glyph offset at double size
    int block;             // bevel width
    int background, glyph; // the set's colours
    bool turnTable;        // D1 sets get "drehspiegeltab.txt"
    uint32_t seed;         // of the mask's strokes
};

const CharsetSet sets[] = {
    {"charset001", "Blau, 48 Pixel", "#D1#\r\n#D3#\r\n", 48, 26, 5, 2, 0x2850A0, 0xFFFFFF, true, 1001},
    {"charset002", "Gr\xfcn, 56 Pixel", "#D1#\r\n#D2#\r\n", 56, 30, 6, 2, 0x1E7828, 0xFFF046, true, 1002},
    {"charset003", "Lila, 80 Pixel", "#D2#\r\n", 80, 43, 9, 3, 0x6E2882, 0xFFFFFF, false, 1003},
};

// The generator's own random numbers (the C standard's sample generator).
struct Random {
    uint32_t next;
    int operator()(int n)
    {
        next = next * 1103515245u + 12345u;
        return int((next / 65536u) % 32768u) % n;
    }
};

std::string rgbText(int c)
{
    char t[40];
    std::snprintf(t, sizeof t, "(%d,%d,%d)", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    return t;
}

// The set's script: no colour line before the first sheet, so that a player's colours
// (written before the script) are the sheet's; the mark in those colours; pointer-over a
// little lighter, pressed darker with the bevel turned round and the glyph two pixels
// lower and to the right; the wrong and right sheets in red and green.
std::string script(const CharsetSet& s)
{
    std::ostringstream o;
    auto line = [&](const std::string& t) { o << t << "\r\n"; };
    line("font=Liberation Sans,points=" + std::to_string(s.points) + ",bold");
    line("xs=" + std::to_string(s.cell));
    line("ys=" + std::to_string(s.cell));
    line("block=" + std::to_string(s.block));
    line("blockhell=48,-48");
    line("xoffs=0");
    line("yoffs=" + std::to_string(s.yoffs));
    line("save=c1n.pcx");
    line("unterstrich");
    line("hgfarbechg=36");
    line("save=c1m.pcx");
    line("hgfarbechg=-72");
    line("blockhell=-48,48");
    line("xoffs=4");
    line("yoffs=" + std::to_string(s.yoffs + 4));
    line("save=c1p.pcx");
    line("blockhell=48,-48");
    line("xoffs=0");
    line("yoffs=" + std::to_string(s.yoffs));
    line("hgfarbe=(190,30,30)");
    line("save=c1w.pcx");
    line("hgfarbe=(30,140,50)");
    line("save=c1r.pcx");
    return o.str();
}

// A stroke of the mask: squares of thick pixels along a line, in cell coordinates.
struct Stroke {
    int x0, y0, x1, y1, thick;
    template <typename Paint> void each(Paint paint) const
    {
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int k = 0; k <= steps; k++)
            paint(x0 + (x1 - x0) * k / std::max(steps, 1) - thick / 2,
                  y0 + (y1 - y0) * k / std::max(steps, 1) - thick / 2);
    }
};

Stroke drawStroke(Random& rnd, int c, int thick)
{
    Stroke t{c / 5 + rnd(c * 3 / 5), c / 4 + rnd(c / 2), c / 5 + rnd(c * 3 / 5), c / 4 + rnd(c / 2), thick};
    if (std::abs(t.x1 - t.x0) + std::abs(t.y1 - t.y0) < c / 3)
        t.x1 = t.x0 < c / 2 ? t.x0 + c / 3 : t.x0 - c / 3;
    return t;
}

// The glyph's ink with the stroke's pixels taken away, the stroke moved by off pixels right
// and down (on the pressed sheet a stroke lands two pixels lower and to the right).
GlyphInk cut(const GlyphInk& ink, const Stroke& t, int c, int off)
{
    GlyphInk out = ink;
    t.each([&](int x, int y) {
        for (int v = std::max(0, y + off); v < std::min(c, y + off + t.thick); v++)
            for (int u = std::max(0, x + off); u < std::min(c, x + off + t.thick); u++)
                out[size_t(v) * c + u] = 0;
    });
    return out;
}

// The clean ink of a sheet the mask is laid on, and where the mask lands on it.
struct CleanSheet {
    std::vector<GlyphInk> ink;
    int off;
};

// Whether the stroke leaves glyph i of every sheet its marks (by two pixels) and passes the
// glyph check with a wider margin than the shipped sheets' check; cut: the ink it cuts
// from the normal sheet.
bool strokePasses(const std::vector<CleanSheet>& sheets, const Stroke& t, int i, int c, int* cut)
{
    for (const CleanSheet& s : sheets) {
        GlyphInk keep = GlyphGrown(GlyphMarks(s.ink, i, c), c, 2);
        GlyphInk band = ::cut(GlyphInk(size_t(c) * c, 1), t, c, s.off);
        for (size_t p = 0; p < band.size(); p++)
            if (!band[p] && keep[p])
                return false;
        GlyphInk left = ::cut(s.ink[size_t(i)], t, c, s.off);
        if (!GlyphMutilationFault(s.ink, left, i, c, 70).empty())
            return false;
        if (&s == &sheets.front()) {
            *cut = 0;
            for (size_t p = 0; p < left.size(); p++)
                *cut += s.ink[size_t(i)][p] && !left[p];
        }
    }
    return true;
}

// One thick red stroke across every glyph cell but the blank's, on black. A stroke never
// comes within two pixels of a glyph's marks (the dots of the umlauts, of i and j) and
// leaves the glyph of every sheet (normal, pointer-over, pressed) clearly nearer its clean
// twin than anything it could be taken for (the glyph check); of the seeded strokes the
// first that passes and cuts a tenth of the ink is taken, else the first that passes, else
// none.
bool writeMask(const CharsetSet& s, const std::string& path, const std::vector<CleanSheet>& sheets)
{
    int c = s.cell;
    vxImage mask("xs=%d,ys=%d,truecolor,nostdout", 16 * c, 4 * c);
    mask.clear(0);
    Random rnd{s.seed};
    int thick = std::max(2, c / 12);
    for (int i = 1; i < 64; i++) {
        int ink = 0;
        for (uint8_t v : sheets.front().ink[size_t(i)])
            ink += v;
        Stroke chosen{}, first{};
        bool haveChosen = false, haveFirst = false;
        for (int attempt = 0; attempt < 200 && !haveChosen; attempt++) {
            Stroke t = drawStroke(rnd, c, thick);
            int removed = 0;
            if (!strokePasses(sheets, t, i, c, &removed))
                continue;
            if (removed * 10 >= ink) {
                chosen = t;
                haveChosen = true;
            } else if (!haveFirst) {
                first = t;
                haveFirst = true;
            }
        }
        if (!haveChosen && !haveFirst)
            continue;
        const Stroke& t = haveChosen ? chosen : first;
        int ox = (i % 16) * c, oy = (i / 16) * c;
        t.each([&](int x, int y) { mask.fillRect(ox + x, oy + y, thick, thick, 0xE01010); });
    }
    return mask.save("%s", path.c_str());
}

// ---- the turn-and-mirror table ----------------------------------------------------

struct Ink {
    int w = 0, h = 0;
    std::vector<uint8_t> bits;
    int count = 0;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && bits[size_t(y) * w + x]; }
};

int distance(int a, int b)
{
    return std::abs(((a >> 16) & 0xFF) - ((b >> 16) & 0xFF)) + std::abs(((a >> 8) & 0xFF) - ((b >> 8) & 0xFF)) +
           std::abs((a & 0xFF) - (b & 0xFF));
}

// The ink of a cell of the 64-glyph sheet, cropped to its bounding box.
Ink inkOf(vxImage& sheet, const CharsetSet& s, int index)
{
    int c = s.cell, ox = (index % 16) * c, oy = (index / 16) * c;
    int l = c, r = -1, t = c, b = -1;
    std::vector<uint8_t> full(size_t(c) * c);
    for (int y = s.block; y < c - s.block; y++)
        for (int x = s.block; x < c - s.block; x++) {
            int p = sheet.getPixel(ox + x, oy + y);
            if (distance(p, s.glyph) < distance(p, s.background)) {
                full[size_t(y) * c + x] = 1;
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        }
    Ink ink;
    if (r < 0)
        return ink;
    ink.w = r - l + 1;
    ink.h = b - t + 1;
    ink.bits.resize(size_t(ink.w) * ink.h);
    for (int y = 0; y < ink.h; y++)
        for (int x = 0; x < ink.w; x++) {
            ink.bits[size_t(y) * ink.w + x] = full[size_t(t + y) * c + l + x];
            ink.count += ink.bits[size_t(y) * ink.w + x];
        }
    return ink;
}

// A quarter turn clockwise, as the game turns its falling glyph: (x, y) goes to (h-1-y, x).
Ink turned(const Ink& a)
{
    Ink o;
    o.w = a.h;
    o.h = a.w;
    o.count = a.count;
    o.bits.resize(a.bits.size());
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++)
            o.bits[size_t(x) * o.w + (a.h - 1 - y)] = a.bits[size_t(y) * a.w + x];
    return o;
}

Ink mirrored(const Ink& a)
{
    Ink o = a;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++)
            o.bits[size_t(y) * a.w + (a.w - 1 - x)] = a.bits[size_t(y) * a.w + x];
    return o;
}

// Orientation k of the game: 1..3 turned, 4 mirrored, 5..7 mirrored and turned.
Ink oriented(const Ink& a, int k)
{
    Ink o = k >= 4 ? mirrored(a) : a;
    for (int i = 0; i < k % 4; i++)
        o = turned(o);
    return o;
}

// The overlap of two cropped inks: shared ink over the ink of either (the best of the
// placements their sizes allow); 0 when their sizes differ by more than slack.
double overlap(const Ink& a, const Ink& b, int slack)
{
    if (!a.count || !b.count || std::abs(a.w - b.w) > slack || std::abs(a.h - b.h) > slack)
        return 0;
    double best = 0;
    int sx = std::abs(a.w - b.w), sy = std::abs(a.h - b.h);
    for (int dy = -sy; dy <= sy; dy++)
        for (int dx = -sx; dx <= sx; dx++) {
            int both = 0;
            for (int y = 0; y < a.h; y++)
                for (int x = 0; x < a.w; x++)
                    both += a.bits[size_t(y) * a.w + x] && b.at(x + dx, y + dy);
            best = std::max(best, double(both) / double(a.count + b.count - both));
        }
    return best;
}

struct Form {
    char ch = 0;          // 0: none
    double score = 0;     // of the best glyph
    char best = 0;        // the best glyph even below the threshold (for the review)
    bool fixed = false;   // set by a correction
};

const char* glyphOrder()
{
    static std::string order = [] {
        std::string o(64, ' ');
        for (int c = 32; c < 256; c++) {
            int i = TypeforgeGlyphIndex((unsigned char)c);
            if (i >= 0)
                o[i] = char(c);
        }
        return o;
    }();
    return order.c_str();
}

// Corrections after review: "set char orientation form" per line, '-' for none (UTF-8).
void applyFixes(const std::string& fixes, const char* set, std::vector<std::array<Form, 8>>& table)
{
    std::istringstream in(fixes);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream w(line);
        std::string name, ch, k, form;
        if (!(w >> name >> ch >> k >> form) || name != set)
            continue;
        std::string c = vxplat_utf8_to_cp1252(ch.c_str()), f = vxplat_utf8_to_cp1252(form.c_str());
        int index = c.size() == 1 ? TypeforgeGlyphIndex((unsigned char)c[0]) : -1;
        int o = std::atoi(k.c_str());
        if (index < 1 || o < 1 || o > 7 || f.size() != 1) {
            std::fprintf(stderr, "drehspiegel_fixes.txt: %s\n", line.c_str());
            std::exit(1);
        }
        table[index][o].ch = f[0] == '-' ? 0 : f[0];
        table[index][o].fixed = true;
    }
}

std::vector<std::array<Form, 8>> turnTable(vxImage& sheet, const CharsetSet& s, const std::string& fixes)
{
    std::vector<Ink> inks;
    for (int i = 0; i < 64; i++)
        inks.push_back(inkOf(sheet, s, i));
    int slack = std::max(2, s.cell / 16);
    std::vector<std::array<Form, 8>> table(64);
    for (int i = 1; i < 64; i++)
        for (int k = 1; k < 8; k++) {
            Ink o = oriented(inks[i], k);
            Form& f = table[i][k];
            for (int j = 1; j < 64; j++) {
                double v = overlap(o, inks[j], slack);
                // The glyph itself wins a tie.
                if (v > f.score || (v == f.score && v > 0 && j == i)) {
                    f.score = v;
                    f.best = glyphOrder()[j];
                }
            }
            // The hyphen cannot be written as a form: '-' marks none.
            if (f.score >= 0.9 && f.best != '-')
                f.ch = f.best;
        }
    applyFixes(fixes, s.folder, table);
    return table;
}

std::string turnTableText(const std::vector<std::array<Form, 8>>& table)
{
    std::string out;
    for (int i = 1; i < 64; i++) {
        std::string row(1, glyphOrder()[i]);
        bool any = false;
        for (int k = 1; k < 8; k++) {
            row += ' ';
            row += table[i][k].ch ? table[i][k].ch : '-';
            any = any || table[i][k].ch;
        }
        if (any)
            out += row + "\r\n";
    }
    return out;
}

// The review picture: per glyph a row of the glyph and its seven orientations, each with
// the glyph taken for it (or the best one below the threshold in brackets) and the score.
void reviewPicture(vxImage& sheet, const CharsetSet& s, const std::vector<std::array<Form, 8>>& table,
                   const std::string& path)
{
    int c = s.cell, tw = c + 40, th = c + 16;
    vxImage pic("xs=%d,ys=%d,truecolor,nostdout", 8 * tw, 63 * th);
    pic.clear(0xFFFFFF);
    for (int i = 1; i < 64; i++) {
        Ink ink = inkOf(sheet, s, i);
        for (int k = 0; k < 8; k++) {
            Ink o = oriented(ink, k);
            int x0 = k * tw + 4, y0 = (i - 1) * th + 2;
            for (int y = 0; y < o.h; y++)
                for (int x = 0; x < o.w; x++)
                    if (o.bits[size_t(y) * o.w + x])
                        pic.setPixel(x0 + x, y0 + y, 0);
            char label[40];
            const Form& f = table[i][k];
            if (k == 0)
                std::snprintf(label, sizeof label, "%c", glyphOrder()[i]);
            else if (f.fixed)
                std::snprintf(label, sizeof label, "%c fix", f.ch ? f.ch : '-');
            else if (f.ch)
                std::snprintf(label, sizeof label, "%c %.2f", f.ch, f.score);
            else
                std::snprintf(label, sizeof label, "-(%c %.2f)", f.best ? f.best : '?', f.score);
            pic.text(x0, y0 + c + 1, f.fixed ? 0xC00000 : f.ch || k == 0 ? 0x0000C0 : 0x909090, label);
        }
    }
    pic.save("%s", path.c_str());
}

bool writeText(const std::string& path, const std::string& text)
{
    std::ofstream o(path, std::ios::binary);
    o << text;
    return bool(o);
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool makeSet(const CharsetSet& s, const std::string& out, const std::string& review, const std::string& fixes)
{
    std::string dir = out + "/" + s.folder;
    fs::create_directories(dir);
    char tmpl[] = "/tmp/charsetgen_XXXXXX";
    if (!mkdtemp(tmpl))
        return false;
    std::string work = tmpl;
    std::string text = script(s);
    auto run = [&] {
        vxdir_setcurrent(work.c_str());
        bool done = TypeforgeRun() == 0;
        vxdir_clearcurrent();
        return done;
    };
    // The clean sheet first: the mask's strokes are chosen by the glyph check against it.
    bool ok = writeText(work + "/script.txt", "hgfarbe=" + rgbText(s.background) + "\r\nzeichenfarbe=" +
                                                  rgbText(s.glyph) + "\r\n" + text) &&
              run();
    if (ok) {
        std::vector<CleanSheet> sheets;
        for (const char* name : {"c1n.pcx", "c1m.pcx", "c1p.pcx"}) {
            vxImage clean("load=%s,nostdout", (work + "/" + name).c_str());
            sheets.push_back({GlyphSheetInk(clean, s.cell, s.block), name[2] == 'p' ? 2 : 0});
        }
        ok = writeMask(s, work + "/verstuemmelt.pcx", sheets) && run();
    }
    static const char* const names[][2] = {
        {"c1n.pcx", "chs01.pcx"},   {"c1m.pcx", "chs01_m.pcx"}, {"c1p.pcx", "chs01_p.pcx"},
        {"c2n.pcx", "chs02.pcx"},   {"c2m.pcx", "chs02_m.pcx"}, {"c2p.pcx", "chs02_p.pcx"},
        {"c1w.pcx", "wrong.pcx"},   {"c1r.pcx", "right.pcx"},   {"unterstrich.pcx", "unterstrich.pcx"},
        {"verstuemmelt.pcx", "verstuemmelt.pcx"},
    };
    for (auto& n : names) {
        std::error_code ec;
        if (ok)
            fs::copy_file(work + "/" + n[0], dir + "/" + n[1], fs::copy_options::overwrite_existing, ec);
        ok = ok && !ec;
    }
    ok = ok && writeText(dir + "/script.txt", text) && writeText(dir + "/_name.txt", std::string(s.name) + "\r\n") &&
         writeText(dir + "/_compat.txt", s.compat);
    if (ok) {
        vxImage sheet("load=%s,nostdout", (dir + "/chs01.pcx").c_str());
        std::vector<std::array<Form, 8>> table = turnTable(sheet, s, fixes);
        if (s.turnTable)
            ok = writeText(dir + "/drehspiegeltab.txt", turnTableText(table));
        if (!review.empty()) {
            reviewPicture(sheet, s, table, review + "/" + s.folder + "-drehspiegel.png");
            sheet.save("%s", (review + "/" + s.folder + "-chs01.png").c_str());
            vxImage wrong("load=%s,nostdout", (dir + "/chs02_p.pcx").c_str());
            wrong.save("%s", (review + "/" + s.folder + "-chs02_p.png").c_str());
        }
    }
    fs::remove_all(work);
    if (!ok)
        std::fprintf(stderr, "charsetgen: %s not made\n", s.folder);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: charsetgen OUT [REVIEW]\n");
        return 2;
    }
    setenv("VEXA_BACKEND", "headless", 1);
    vxplat_start();
    vxgui_init();
    vxsethaswaited(true);
    std::string out = fs::absolute(argv[1]).string();
    std::string review = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    std::string fixes = readText(std::string(CHARSETS_SOURCE_DIR) + "/drehspiegel_fixes.txt");
    for (const CharsetSet& s : sets)
        if (!makeSet(s, out, review, fixes))
            return 1;
    return 0;
}
