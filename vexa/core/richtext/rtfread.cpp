// A small RTF reader: the text of the document with its character formats.
#include "vexa/core/richtext/rtread.h"

#include "vexa/core/files/strings.h"
#include "vexa/core/platform/text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Longest face name kept from the font table, and the most entries it holds.
constexpr size_t max_facename = 300;
constexpr size_t max_fonts = 4096;
// The largest size in half points (1638 points).
constexpr int max_halfpoints = 3276;

// Destinations whose content is not text; "fonttbl" is read, any group that starts with
// "\*" is skipped as well.
const char* const skipped[] = {
    "author", "buptim", "colortbl", "comment", "company", "creatim", "datastore", "doccomm",
    "fldinst", "filetbl", "footer", "footerf", "footerl", "footerr", "footnote", "generator",
    "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles", "listoverridetable",
    "listtable", "mmathPr", "nonshppict", "object", "objdata", "operator", "pgdsctbl", "pict",
    "printim", "revtbl", "revtim", "rsidtbl", "rxe", "stylesheet", "subject", "tc", "template",
    "themedata", "title", "txe", "xe", "xmlnstbl", "colorschememapping",
};

enum { dest_text = 0, dest_fonts = 1, dest_skip = 2 };

struct groupstate {
    vxrt_format f;
    int uc = 1;
    int dest = dest_text;
};

struct reader {
    vxrt_doc* d = nullptr;
    const unsigned char* s = nullptr;
    size_t n = 0;
    size_t i = 0;
    std::vector<groupstate> stack;   // the enclosing groups' states
    groupstate cur;
    int overflow = 0;                // groups opened beyond the depth limit (skipped)
    int ucskip = 0;                  // fallback characters of a \u still to skip
    std::map<int, std::string> fonts;
    int deff = 0;
    int fontnum = 0;                 // the font table entry being read
    std::string fontname;
    std::string pending;             // text not yet stored, in format pendingfmt
    uint16_t pendingfmt = 0;
    bool fmtknown = false;
    uint16_t fmt = 0;                // index of cur.f while fmtknown
    bool cut = false;
    bool done = false;
    int cellgaps = 0;                // cells ended by \cell: tabs before the next text

    bool skipping() const { return overflow > 0 || cur.dest == dest_skip; }

    vxrt_format plain() const
    {
        vxrt_format f = d->formats[0];
        auto it = fonts.find(deff);
        if (it != fonts.end())
            f.face = it->second;
        f.halfpoints = 24;
        f.bold = f.italic = f.underline = false;
        return f;
    }

    void flush()
    {
        if (!pending.empty())
            vxrt_appendchars(d, pending.data(), pending.size(), pendingfmt);
        pending.clear();
    }

    uint16_t format()
    {
        if (!fmtknown) {
            fmt = vxrt_addformat(d, cur.f);
            fmtknown = true;
        }
        return fmt;
    }

    void emit(unsigned char c)
    {
        for (; cellgaps > 0; cellgaps--)
            emit_one('\t');
        emit_one(c);
    }

    void emit_one(unsigned char c)
    {
        if (d->chars + int64_t(pending.size()) >= vxrt_maxchars) {
            cut = true;
            return;
        }
        uint16_t f = format();
        if (!pending.empty() && f != pendingfmt)
            flush();
        pendingfmt = f;
        pending += char(c);
    }

    void paragraph()
    {
        if (skipping() || cur.dest != dest_text)
            return;
        cellgaps = 0;
        flush();
        if (d->chars >= vxrt_maxchars) {
            cut = true;
            return;
        }
        vxrt_appendbreak(d, format());
    }

    void endfont()
    {
        size_t a = fontname.find_first_not_of(' ');
        size_t b = fontname.find_last_not_of(' ');
        if (a != std::string::npos && (fonts.size() < max_fonts || fonts.count(fontnum)))
            fonts[fontnum] = fontname.substr(a, b - a + 1);
        fontname.clear();
    }

    // True for a unit of a \u's fallback, which is skipped.
    bool fallback()
    {
        if (ucskip == 0)
            return false;
        ucskip--;
        return true;
    }

    // One character of text (a byte, a \'hh or a control symbol that stands for one).
    // Control bytes other than the tab are no text: a line break inside a paragraph would
    // come back as a paragraph of its own once the text is saved.
    void character(unsigned char c)
    {
        if (fallback() || skipping())
            return;
        if (c < 32 && c != '\t')
            return;
        if (cur.dest == dest_fonts) {
            if (c == ';')
                endfont();
            else if (fontname.size() < max_facename)
                fontname += char(c);
            return;
        }
        emit(c);
    }

    void opengroup()
    {
        ucskip = 0;
        if (overflow > 0 || stack.size() >= size_t(vxrt_maxdepth)) {
            overflow++;
            return;
        }
        stack.push_back(cur);
    }

    void closegroup()
    {
        ucskip = 0;
        if (overflow > 0) {
            overflow--;
            return;
        }
        if (stack.empty()) {
            done = true;   // a brace that closes nothing ends the text
            return;
        }
        bool fonttable = cur.dest == dest_fonts;
        if (fonttable && !fontname.empty())
            endfont();
        cur = stack.back();
        stack.pop_back();
        fmtknown = false;
        if (fonttable && cur.dest == dest_text) {
            // The font table is known now: the text so far takes the default font.
            auto it = fonts.find(deff);
            if (it != fonts.end())
                cur.f.face = it->second;
        }
        if (stack.empty())
            done = true;   // the outermost group is closed
    }

    // A decimal parameter, saturated to the int range.
    void number(bool* has, int* value)
    {
        bool neg = false;
        if (i < n && s[i] == '-' && i + 1 < n && s[i + 1] >= '0' && s[i + 1] <= '9') {
            neg = true;
            i++;
        }
        long long v = 0;
        *has = false;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            *has = true;
            if (v < 10000000000LL)
                v = v * 10 + (s[i] - '0');
            i++;
        }
        if (neg)
            v = -v;
        *value = int(std::clamp<long long>(v, INT_MIN, INT_MAX));
    }

    void skipbinary(bool has, int value)
    {
        if (has && value > 0)
            i += std::min<size_t>(size_t(value), n - i);
    }

    void unicode(int value)
    {
        unsigned u = value < 0 ? unsigned(value + 65536) : unsigned(value);
        if (!skipping()) {
            int b = u == 0 ? 0 : vxplat_codepoint_to_cp1252(u);
            if (cur.dest == dest_fonts) {
                if (b > 0 && fontname.size() < max_facename)
                    fontname += char(b);
            } else if (b != 0) {
                emit(b < 0 ? '?' : static_cast<unsigned char>(b));
            }
        }
        ucskip = cur.uc;
    }

    void setformat(bool vxrt_format::*flag, bool has, int value)
    {
        cur.f.*flag = !has || value != 0;
        fmtknown = false;
    }

    void word(const std::string& w, bool has, int value)
    {
        if (w == "bin") {
            skipbinary(has, value);
            fallback();
            return;
        }
        if (fallback() || skipping())
            return;
        if (cur.dest == dest_fonts) {
            if (w == "f") {
                if (!fontname.empty())
                    endfont();
                fontnum = value;
            } else if (w == "u") {
                unicode(value);
            }
            return;
        }
        if (w == "fonttbl") {
            cur.dest = dest_fonts;
            fontname.clear();
            return;
        }
        for (const char* k : skipped)
            if (w == k) {
                cur.dest = dest_skip;
                return;
            }
        static const struct {
            const char* word;
            unsigned char c;
        } symbols[] = {{"tab", '\t'},     {"emdash", 0x97},    {"endash", 0x96},    {"bullet", 0x95},
                       {"lquote", 0x91},  {"rquote", 0x92},    {"ldblquote", 0x93}, {"rdblquote", 0x94},
                       {"emspace", ' '},  {"enspace", ' '}};
        for (const auto& sym : symbols)
            if (w == sym.word) {
                character(sym.c);
                return;
            }
        if (w == "par" || w == "line" || w == "row" || w == "nestrow") {
            // A table's row ends a paragraph; its cells stand apart by tabs.
            paragraph();
        } else if (w == "cell" || w == "nestcell") {
            if (cur.dest == dest_text)
                cellgaps++;
        } else if (w == "plain") {
            cur.f = plain();
            fmtknown = false;
        } else if (w == "b") {
            setformat(&vxrt_format::bold, has, value);
        } else if (w == "i") {
            setformat(&vxrt_format::italic, has, value);
        } else if (w == "ul") {
            setformat(&vxrt_format::underline, has, value);
        } else if (w == "ulnone") {
            setformat(&vxrt_format::underline, true, 0);
        } else if (w == "f") {
            auto it = fonts.find(value);
            if (it != fonts.end()) {
                cur.f.face = it->second;
                fmtknown = false;
            }
        } else if (w == "fs") {
            cur.f.halfpoints = has && value > 0 ? std::min(value, max_halfpoints) : 24;
            if (cur.f.halfpoints < 2)
                cur.f.halfpoints = 2;
            fmtknown = false;
        } else if (w == "deff") {
            deff = value;
        } else if (w == "uc") {
            cur.uc = std::max(0, value);
        } else if (w == "u") {
            unicode(value);
        }
    }

    void control()
    {
        if (i >= n)
            return;
        unsigned char c = s[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            std::string w;
            while (i < n && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) {
                if (w.size() < 32)
                    w += char(s[i]);
                i++;
            }
            bool has;
            int value;
            number(&has, &value);
            if (i < n && s[i] == ' ')
                i++;
            word(w, has, value);
            return;
        }
        i++;
        switch (c) {
        case '\'': {
            // Two hex digits; with fewer the escape stands for nothing (its digit is read).
            int v = 0, digits = 0;
            for (; digits < 2 && i < n; digits++) {
                int h = vxchar_hexvalue(s[i]);
                if (h < 0)
                    break;
                v = v * 16 + h;
                i++;
            }
            if (digits == 2)
                character(static_cast<unsigned char>(v));
            else
                fallback();
            break;
        }
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        case '~':
            character(0xA0);
            break;
        case '_':
            character('-');
            break;
        case '*':
            if (!fallback() && !stack.empty())
                cur.dest = dest_skip;
            break;
        case '\r':
        case '\n':
            if (!fallback())
                paragraph();
            break;
        default:   // "\-" and the other control symbols stand for nothing here
            fallback();
            break;
        }
    }

    void run()
    {
        cur.f = plain();
        while (i < n && !done && !cut) {
            unsigned char c = s[i++];
            if (c == '{')
                opengroup();
            else if (c == '}')
                closegroup();
            else if (c == '\\')
                control();
            else if (c == '\t')
                character('\t');
            else if (c >= 32)
                character(c);
        }
        flush();
    }
};

}  // namespace

bool vxrt_readrtf(vxrt_doc* d, const char* data, size_t n)
{
    if (n < 5 || memcmp(data, "{\\rtf", 5) != 0)
        return vxrt_readplain(d, data, n);
    reader r;
    r.d = d;
    r.s = reinterpret_cast<const unsigned char*>(data);
    r.n = n;
    r.run();
    return !r.cut;
}
