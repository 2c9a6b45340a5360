// The text store of the rich-text control: paragraphs of Windows-1252 text, each with its
// runs of character formats and its laid-out lines.
//
// Offsets count characters over the whole text, each paragraph break as one character.
// Every paragraph caches its first offset and its top in content pixels; those caches are
// right below `vstart` and `vy` and are brought up to date on demand, so an edit near the
// top of a long text costs nothing until a later paragraph is asked for. A paragraph is
// laid out when it is first needed and again after each change to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The most characters the control holds (paragraph breaks count one each).
constexpr int64_t vxrt_maxchars = 5242880;
// Formats beyond this many distinct ones take the default format.
constexpr int vxrt_maxformats = 65535;
// Pixels between tab stops.
constexpr int vxrt_tabwidth = 48;

struct vxrt_format {
    std::string face = "Arial";
    int halfpoints = 20;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const vxrt_format&) const = default;
};

// What drawing and layout need of a format: its font and the advance of every code.
struct vxrt_metrics {
    bool ready = false;
    int font = 0;          // font number of the font table
    int ascent = 0;        // rows above the baseline
    int height = 0;        // glyph cell height
    int32_t widths[256] = {};   // 0 below 32; the tab is measured at its place
};

struct vxrt_run {
    uint32_t start;        // first character of the run in its paragraph
    uint16_t fmt;
};

struct vxrt_line {
    uint32_t start = 0;    // first character of the line in its paragraph
    int32_t top = 0;       // in the paragraph
    int32_t height = 0;
    int32_t ascent = 0;    // baseline below the line's top
    int32_t width = 0;     // pixels, trailing blanks included
};

// The lines of a paragraph: the first in place (most paragraphs have one line), the others
// in a vector.
struct vxrt_lines {
    vxrt_line first;
    std::vector<vxrt_line> more;
    size_t size() const { return 1 + more.size(); }
    const vxrt_line& operator[](size_t i) const { return i == 0 ? first : more[i - 1]; }
    vxrt_line& operator[](size_t i) { return i == 0 ? first : more[i - 1]; }
};

struct vxrt_para {
    std::string text;
    std::vector<vxrt_run> runs;    // empty: every character has format fmt; else the first starts at 0
    uint16_t fmt = 0;              // the uniform format, else the format of the paragraph's end
    bool laidout = false;
    vxrt_lines lines;              // right once laid out
    int32_t height = 0;            // sum of the lines' heights once laid out
    int32_t width = 0;             // widest line
    int64_t start = 0;             // cached first offset (right below vxrt_doc::vstart)
    int64_t y = 0;                 // cached top (right below vxrt_doc::vy)
};

struct vxrt_doc {
    std::vector<std::unique_ptr<vxrt_para>> paras;   // never empty
    std::vector<vxrt_format> formats;                // never empty; 0 is the default
    std::unordered_map<std::string, uint16_t> formatindex;
    std::vector<vxrt_metrics> metrics;               // one per format, filled on first use
    int64_t chars = 0;        // characters and breaks
    size_t vstart = 0;        // paragraphs whose start cache is right
    size_t vy = 0;            // paragraphs whose y cache is right (all of them laid out)
    int wrapwidth = 0;        // pixels; 0 or less: lines end only at paragraph ends
    int64_t height = 0;       // sum of the heights of the laid-out paragraphs
    int32_t maxwidth = 0;     // widest line seen since the last full layout
    size_t unlaid = 0;        // paragraphs not laid out
};

// A place in the text: paragraph and character in it.
struct vxrt_pos {
    size_t para = 0;
    size_t index = 0;
};

// ---- the store -----------------------------------------------------------------------

// One empty paragraph; the formats reduced to `deflt` as format 0.
void vxrt_reset(vxrt_doc* d, const vxrt_format& deflt);
// The index of a format, added when new; 0 once the table is full.
uint16_t vxrt_addformat(vxrt_doc* d, const vxrt_format& f);
// The format of character i of a paragraph (the paragraph end's format at its length).
uint16_t vxrt_fmtat(const vxrt_para* p, size_t i);
// Appends text in one format to the last paragraph (loading; no limit checked).
void vxrt_appendchars(vxrt_doc* d, const char* s, size_t n, uint16_t fmt);
// Starts a new last paragraph whose end has format fmt (loading).
void vxrt_appendbreak(vxrt_doc* d, uint16_t fmt);

// The bytes of the paragraph break at s[j] (a CR or LF): CR LF (NUL bytes between them
// dropped as everywhere) counts as one break.
inline size_t vxrt_breaklen(const char* s, size_t j, size_t n)
{
    if (s[j] != '\r')
        return 1;
    size_t k = j + 1;
    while (k < n && s[k] == '\0')
        k++;
    return k < n && s[k] == '\n' ? k + 1 - j : 1;
}

// Inserts text at an offset: CR LF, CR and LF each break the paragraph, NUL bytes are
// dropped, every other byte is a character of format fmt. Stops where the text would pass
// vxrt_maxchars; *cut tells whether it did. Returns the offset after the inserted text.
int64_t vxrt_insert(vxrt_doc* d, int64_t at, const char* s, size_t n, uint16_t fmt, bool* cut);
// Removes the characters from a to b (offsets, a <= b).
void vxrt_erase(vxrt_doc* d, int64_t a, int64_t b);
// Changes the format of the characters from a to b through fn (format in, format out).
template <typename Fn> void vxrt_reformat(vxrt_doc* d, int64_t a, int64_t b, Fn fn);
void vxrt_setrange(vxrt_doc* d, size_t para, size_t a, size_t b, uint16_t fmt);

// ---- positions -----------------------------------------------------------------------

vxrt_pos vxrt_posof(vxrt_doc* d, int64_t offset);
int64_t vxrt_offsetof(vxrt_doc* d, vxrt_pos p);
// The first offset / top of a paragraph (the caches are brought up to it).
int64_t vxrt_parastart(vxrt_doc* d, size_t para);
int64_t vxrt_paray(vxrt_doc* d, size_t para);
// The paragraph that holds content pixel row y (the last one below the text).
size_t vxrt_paraaty(vxrt_doc* d, int64_t y);
// Marks the caches from paragraph i on as out of date.
void vxrt_invalidate(vxrt_doc* d, size_t i);
// Lays a changed paragraph out again (one not laid out yet waits for its first use) and
// marks the caches after it.
void vxrt_touch(vxrt_doc* d, size_t para);

// ---- text ----------------------------------------------------------------------------

// The characters from a to b, paragraphs separated by sep.
void vxrt_text(vxrt_doc* d, int64_t a, int64_t b, const char* sep, std::string* out);

// ---- layout (rtlayout.cpp) -----------------------------------------------------------

const vxrt_metrics& vxrt_metricsof(vxrt_doc* d, uint16_t fmt);
// Lays out one paragraph (again) and keeps the document's height.
void vxrt_layout(vxrt_doc* d, size_t para);
// Lays out every paragraph not laid out.
void vxrt_layoutall(vxrt_doc* d);
// The line of a paragraph that holds character i; at a soft break, eol picks the line that
// ends there over the one that starts there.
size_t vxrt_lineof(vxrt_doc* d, size_t para, size_t i, bool eol);
// The x of character i of a line (from the line's left).
int vxrt_xof(vxrt_doc* d, size_t para, size_t line, size_t i);
// The character of a line nearest to x; *eol when it is the line's soft end.
size_t vxrt_indexatx(vxrt_doc* d, size_t para, size_t line, int x, bool* eol);
// The end of a line: where the next line starts, or the paragraph's length.
size_t vxrt_lineend(const vxrt_para* p, size_t line);

// ---- template body -------------------------------------------------------------------

// One past the last character of the run that holds character i.
size_t vxrt_runend(const vxrt_para* p, size_t i);
// Sets the format of the paragraph's end (the break after it).
void vxrt_setmark(vxrt_doc* d, size_t para, uint16_t fmt);

template <typename Fn> void vxrt_reformat(vxrt_doc* d, int64_t a, int64_t b, Fn fn)
{
    if (a >= b)
        return;
    vxrt_pos pa = vxrt_posof(d, a), pb = vxrt_posof(d, b);
    for (size_t k = pa.para; k <= pb.para; k++) {
        vxrt_para* p = d->paras[k].get();
        size_t from = k == pa.para ? pa.index : 0;
        size_t to = k == pb.para ? pb.index : p->text.size();
        for (size_t i = from; i < to;) {
            size_t j = vxrt_runend(p, i);
            if (j > to)
                j = to;
            vxrt_format nf = d->formats[vxrt_fmtat(p, i)];
            fn(nf);
            vxrt_setrange(d, k, i, j, vxrt_addformat(d, nf));
            i = j;
        }
        // A break inside the range carries the format of the paragraph's end.
        if (k < pb.para) {
            vxrt_format nf = d->formats[p->fmt];
            fn(nf);
            vxrt_setmark(d, k, vxrt_addformat(d, nf));
        }
        vxrt_touch(d, k);
    }
}
