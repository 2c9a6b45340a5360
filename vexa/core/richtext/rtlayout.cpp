// Laying paragraphs out into lines: wrapping at the width after blanks (inside a word only
// when the word alone is wider), line heights from the fonts on each line, and the
// positions of characters on a line.
#include "vexa/core/richtext/rtdoc.h"

#include "vexa/core/font/font.h"
#include "vexa/core/richtext/rtfont.h"

#include <algorithm>

namespace {

// The distance from x to the next tab stop, always a full tab when x is on one: with a width of
// 32, x at 32 gives 32 and x at 40 gives 24. A negative x counts as 0.
int tabadvance(int x)
{
    if (x < 0)
        x = 0;
    return (x / vxrt_tabwidth + 1) * vxrt_tabwidth - x;
}

// Walks the characters of a paragraph with the metrics of their formats.
struct cursor {
    vxrt_doc* d;
    const vxrt_para* p;
    size_t runend = 0;         // the current format holds up to here
    const vxrt_metrics* m = nullptr;

    void seek(size_t i)
    {
        m = &vxrt_metricsof(d, vxrt_fmtat(p, i));
        runend = vxrt_runend(p, i);
    }
    // The advance of character i at x.
    int advance(size_t i, int x)
    {
        // Metrics are looked up only on first use or on leaving the run, so callers must walk
        // indexes forward.
        if (i >= runend || !m)
            seek(i);
        unsigned char c = static_cast<unsigned char>(p->text[i]);
        return c == '\t' ? tabadvance(x) : m->widths[c];
    }
};

// The height and ascent of a line from the formats of its characters [a, b).
void measure(vxrt_doc* d, const vxrt_para* p, size_t a, size_t b, vxrt_line* line)
{
    int ascent = 0, descent = 0;
    // An empty line takes the paragraph's own format, so it still has a height.
    if (a >= b) {
        const vxrt_metrics& m = vxrt_metricsof(d, p->fmt);
        ascent = m.ascent;
        descent = m.height - m.ascent;
    }
    for (size_t i = a; i < b;) {
        const vxrt_metrics& m = vxrt_metricsof(d, vxrt_fmtat(p, i));
        ascent = std::max(ascent, m.ascent);
        descent = std::max(descent, m.height - m.ascent);
        // Steps a whole run at a time; the max with i + 1 keeps the loop moving even if runend is
        // not past i.
        i = std::max(i + 1, vxrt_runend(p, i));
    }
    line->ascent = ascent;
    line->height = std::max(1, ascent + descent);
}

}  // namespace

const vxrt_metrics& vxrt_metricsof(vxrt_doc* d, uint16_t fmt)
{
    // Format numbers out of range fall back to format 0.
    if (fmt >= d->metrics.size())
        fmt = 0;
    vxrt_metrics& m = d->metrics[fmt];
    // Metrics are computed once for each format and kept; ready is set before the work.
    if (m.ready)
        return m;
    m.ready = true;
    m.font = vxrt_fontfor(d->formats[fmt]);
    const vxfont_entry* e = vxfont_get(m.font);
    // A font that does not resolve falls back to the built-in 6x13. If even that fails, 13 and 11
    // are used.
    if (!e) {
        m.font = vxfont_builtin_6x13();
        e = vxfont_get(m.font);
    }
    m.height = e ? std::max(1, int(e->ysize)) : 13;
    m.ascent = e ? e->ascent : 11;
    // An ascent outside 1..height is taken as the full height.
    if (m.ascent <= 0 || m.ascent > m.height)
        m.ascent = m.height;
    for (int c = 0; c < 256; c++)
        m.widths[c] = c < 32 ? 0 : vxfont_charwidth(m.font, c);
    return m;
}

void vxrt_layout(vxrt_doc* d, size_t para)
{
    vxrt_para* p = d->paras[para].get();
    // A relayout takes the old height off the document total before the new one is added; a first
    // layout lowers the count of unlaid paragraphs instead.
    if (p->laidout)
        d->height -= p->height;
    else
        d->unlaid--;
    // The buffer is reused across calls on the thread, so its capacity is kept.
    thread_local std::vector<vxrt_line> lines;
    lines.clear();
    size_t n = p->text.size();
    int wrap = d->wrapwidth;
    cursor cur{d, p};
    size_t start = 0;
    // A do-while loop gives an empty paragraph one line.
    do {
        vxrt_line line;
        line.start = uint32_t(start);
        size_t i = start, lastbreak = start;
        int x = 0, xatbreak = 0;
        while (i < n) {
            char c = p->text[i];
            int w = cur.advance(i, x);
            // A non-blank character that would pass the wrap width ends the line. The line's first
            // character is the exception, so each line takes at least one character and the loop
            // ends. Blanks never wrap and may hang past the width.
            if (wrap > 0 && c != ' ' && x + w > wrap && i > start)
                break;
            x += w;
            i++;
            if (c == ' ' || c == '\t') {
                lastbreak = i;
                xatbreak = x;
            }
        }
        size_t end = i;
        // After a wrap, the line ends just after the last blank or tab. Without one, the word
        // alone is too wide and is cut at i. For "ab cd" with widths of 10 and a wrap of 35, c
        // breaks at i = 3, lastbreak is 3, and the lines are "ab " and "cd".
        if (i < n && lastbreak > start) {
            end = lastbreak;
            x = xatbreak;
        }
        line.width = x;
        measure(d, p, start, end, &line);
        lines.push_back(line);
        start = end;
    } while (start < n);
    // Line tops are the running sum of the heights above them.
    int32_t top = 0, width = 0;
    for (vxrt_line& l : lines) {
        l.top = top;
        top += l.height;
        width = std::max(width, l.width);
    }
    p->lines.first = lines[0];
    p->lines.more.assign(lines.begin() + 1, lines.end());
    p->height = top;
    p->width = width;
    p->laidout = true;
    d->height += p->height;
    d->maxwidth = std::max(d->maxwidth, width);
    // The positions of later paragraphs follow this height, so what is kept from para + 1 on is
    // invalidated.
    vxrt_invalidate(d, para + 1);
}

void vxrt_layoutall(vxrt_doc* d)
{
    // The unlaid count lets a fully laid-out document return at once.
    if (d->unlaid == 0)
        return;
    for (size_t k = 0; k < d->paras.size(); k++)
        if (!d->paras[k]->laidout)
            vxrt_layout(d, k);
}

size_t vxrt_lineend(const vxrt_para* p, size_t line)
{
    return line + 1 < p->lines.size() ? p->lines[line + 1].start : p->text.size();
}

size_t vxrt_lineof(vxrt_doc* d, size_t para, size_t i, bool eol)
{
    vxrt_para* p = d->paras[para].get();
    if (!p->laidout)
        vxrt_layout(d, para);
    // A binary search over line starts; lo ends on the last line starting at or before i.
    size_t lo = 0, hi = p->lines.size();   // the last line starting at or before i
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (p->lines[mid].start <= i)
            lo = mid;
        else
            hi = mid;
    }
    size_t line = lo;
    // With eol, an index at a wrapped line's start belongs to the end of the line before, so a
    // caret after a soft line's last character stays there.
    if (eol && line > 0 && p->lines[line].start == i)
        line--;
    return line;
}

int vxrt_xof(vxrt_doc* d, size_t para, size_t line, size_t i)
{
    vxrt_para* p = d->paras[para].get();
    if (!p->laidout)
        vxrt_layout(d, para);
    cursor cur{d, p};
    size_t end = std::min(i, vxrt_lineend(p, line));
    int x = 0;
    for (size_t k = p->lines[line].start; k < end; k++)
        x += cur.advance(k, x);
    return x;
}

size_t vxrt_indexatx(vxrt_doc* d, size_t para, size_t line, int x, bool* eol)
{
    vxrt_para* p = d->paras[para].get();
    if (!p->laidout)
        vxrt_layout(d, para);
    *eol = false;
    cursor cur{d, p};
    size_t end = vxrt_lineend(p, line);
    int cx = 0;
    for (size_t k = p->lines[line].start; k < end; k++) {
        int w = cur.advance(k, cx);
        // Picks the character whose left half holds x: with widths of 10, x = 14 passes index 0
        // (14 >= 5) and returns 1 (14 < 15).
        if (x < cx + (w + 1) / 2)
            return k;
        cx += w;
    }
    // Past the line's last character: its soft end, or the paragraph's end.
    *eol = line + 1 < p->lines.size();
    return end;
}
