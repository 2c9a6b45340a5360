// Drawing the rich-text control: the visible lines only, with the selection and the caret,
// into the control's own picture, which then goes into its rectangle of the target map.
#include "vexa/core/richtext/rtfedit.h"

#include "vexa/core/app/hooks.h"
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/text/text.h"

#include <algorithm>

namespace {

// Indexes of the scheme's selection colours and their defaults.
constexpr int scheme_selection = 9, scheme_selectedtext = 5;
constexpr int default_selection = 0xC0D8FF, default_selectedtext = 0x000000;

// The scheme's colour at index, or fallback when the hook returns -1.
int scheme(int index, int fallback)
{
    int c = vxhook_schemecolor(index);
    return c == -1 ? fallback : c;
}

} // namespace

int vxrtf_selbackground()
{
    return scheme(scheme_selection, default_selection);
}

int vxrtf_seltext()
{
    return scheme(scheme_selectedtext, default_selectedtext);
}

// Draws one laid-out line of paragraph para with its top at canvas row top. The selection is the
// document offsets [sela, selb), so a character at offset start + i inside it gets the selection
// background and text colour.
void vxllgui_rtfedit::paintline(size_t para, size_t line, int top, int64_t sela, int64_t selb)
{
    const vxrt_para* p = doc.paras[para].get();
    const vxrt_line& l = p->lines[line];
    size_t end = vxrt_lineend(p, line);
    int64_t start = vxrt_parastart(&doc, para);
    int left = vxrtf_insetx - sx;
    int lx = 0;   // x from the line's start
    size_t runend = 0;
    const vxrt_metrics* m = nullptr;
    const vxrt_format* f = nullptr;
    int font = -1;
    int selback = vxrtf_selbackground(), seltext = vxrtf_seltext();
    for (size_t i = l.start; i < end; i++) {
        // Format, metrics and font are looked up again only when i reaches the end of the current
        // run, so each run costs one lookup; a null m forces the first one.
        if (i >= runend || !m) {
            uint16_t fmt = vxrt_fmtat(p, i);
            m = &vxrt_metricsof(&doc, fmt);
            f = &doc.formats[fmt];
            font = vxfont_resolve(m->font);
            runend = vxrt_runend(p, i);
        }
        unsigned char c = static_cast<unsigned char>(p->text[i]);
        // A tab reaches the next multiple of vxrt_tabwidth from the line's start: with a tab width
        // of 32 and lx at 10, w is 22.
        int w = c == '\t' ? vxrt_tabwidth - lx % vxrt_tabwidth : m->widths[c];
        int px = left + lx;
        // lx advances before the clipping tests, so characters skipped at the left edge still push
        // later ones right.
        lx += w;
        // The character lies wholly left of the control once scrolled by sx.
        if (px + w <= 0)
            continue;
        // The first character starting past the right edge ends the line, since every later one
        // lies further right.
        if (px >= width)
            break;
        int64_t off = start + int64_t(i);
        bool selected = off >= sela && off < selb;
        if (selected)
            vxpxmap_fillrect(&canvas, px, top, w, l.height, selback);
        int colour = selected ? seltext : vxrtf_textcolour;
        // Printable bytes share the line's baseline: a smaller font is lowered by the line's
        // ascent less its own. A control byte (the tab) draws nothing but, when underlined, a
        // one-pixel line on the bottom row of its font's cell.
        if (c >= 32)
            vxtext_drawchar(&canvas, font, px, top + l.ascent - m->ascent, colour, false, f->underline, -1, c);
        else if (f->underline && w > 0)
            vxpxmap_fillrect(&canvas, px, top + l.ascent - m->ascent + m->height - 1, w, 1, colour);
    }
    // A selected paragraph break shows as a blank's width of selection after the last line.
    int64_t brk = start + int64_t(p->text.size());
    // Only the paragraph's last line shows the break, and an offset at or past doc.chars is never
    // marked.
    if (line + 1 == p->lines.size() && brk >= sela && brk < selb && brk < doc.chars) {
        const vxrt_metrics& mark = vxrt_metricsof(&doc, p->fmt);
        vxpxmap_fillrect(&canvas, left + lx, top, std::max(1, int(mark.widths[(unsigned char)' '])), l.height,
                         selback);
    }
}

// Repaints the whole picture and copies it to the target at x, y. It does nothing while closed,
// without a target or with an empty size.
void vxllgui_rtfedit::redraw()
{
    if (!isopen || !target || width <= 0 || height <= 0)
        return;
    // The picture is made again only when the size changed or it has no pixels. If allocation
    // fails it is reset and nothing is drawn.
    if (canvas.width != width || canvas.height != height || !canvas.pixels) {
        vxpxmap_free(&canvas);
        canvas.width = width;
        canvas.height = height;
        canvas.format = vxpxmap_truecolor;
        if (!vxpxmap_allocate(&canvas)) {
            vxpxmap_init(&canvas);
            return;
        }
        // No pixel value has the high byte set: every pixel of the picture is copied.
        canvas.palette[vxpxmap_transparent] = 0xFF000000u;
    }
    vxpxmap_clear(&canvas, vxrtf_background);
    // The scroll is clamped first, so sx and sy below are in range.
    clampscroll();
    int64_t sela = std::min(caretpos, anchorpos), selb = std::max(caretpos, anchorpos);
    // Starts at the paragraph at scroll offset sy and stops at the first one below the bottom.
    // Paragraphs not yet laid out are laid out as they are reached.
    for (size_t k = vxrt_paraaty(&doc, sy); k < doc.paras.size(); k++) {
        int64_t py = vxrt_paray(&doc, k) - sy + vxrtf_insety;
        if (py >= height)
            break;
        vxrt_para* p = doc.paras[k].get();
        if (!p->laidout)
            vxrt_layout(&doc, k);
        for (size_t line = 0; line < p->lines.size(); line++) {
            int64_t top = py + p->lines[line].top;
            if (top >= height)
                break;
            if (top + p->lines[line].height <= 0)
                continue;
            paintline(k, line, int(top), sela, selb);
        }
    }
    // The caret is a one-pixel bar, shown only with focus and an empty selection. eol puts a caret
    // at a soft wrap on the end of the earlier line.
    if (hasfocus && sela == selb) {
        int cx, cy, ch;
        caretpoint(caretpos, eol, &cx, &cy, &ch);
        vxpxmap_fillrect(&canvas, vxrtf_insetx + cx - sx, vxrtf_insety + cy - sy, 1, ch, vxrtf_textcolour);
    }
    vxpxmap_merge4(target, &canvas, x, y, 0, 0, width, height, vxpc_indexes);
}
