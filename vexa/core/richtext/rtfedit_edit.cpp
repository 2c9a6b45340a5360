// The rich-text control's caret, selection, editing commands, keys, mouse and scrolling.
#include "vexa/core/richtext/rtfedit.h"

#include "vexa/core/services/desktop.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// 0 blank, 1 letter or digit, 2 anything else.
int charclass(unsigned char c)
{
    // The no-break space counts as blank and the underscore as a letter, so "a_b" is one word.
    if (c == ' ' || c == '\t' || c == 0xA0)
        return 0;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return 1;
    // The letters of Windows-1252: Š Œ Ž š œ ž Ÿ ª µ º and À-ÿ without × and ÷.
    if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F || c == 0xAA ||
        c == 0xB5 || c == 0xBA)
        return 1;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7)
        return 1;
    return 2;
}

}  // namespace

// Width 100 gives 96; a width of 5 or less gives 1, so callers never get 0 or less.
int vxllgui_rtfedit::viewwidth() const
{
    return std::max(1, width - 2 * vxrtf_insetx);
}

// Only the top inset is taken off; height 0 gives 1.
int vxllgui_rtfedit::viewheight() const
{
    return std::max(1, height - vxrtf_insety);
}

// The character before the caret decides: at index 2 after bold "ab" and plain "c", typing is
// bold. At a paragraph's start its first character decides.
void vxllgui_rtfedit::typingformat()
{
    vxrt_pos pos = vxrt_posof(&doc, caretpos);
    const vxrt_para* p = doc.paras[pos.para].get();
    typing = vxrt_fmtat(p, pos.index > 0 ? pos.index - 1 : 0);
}

// Offsets outside 0..chars are clamped, so callers may pass -1 or chars + 1. eol is always cleared
// and typing always recomputed; callers needing eol set it afterwards.
void vxllgui_rtfedit::setcaret(int64_t at, bool extend, bool keepx)
{
    caretpos = std::clamp<int64_t>(at, 0, doc.chars);
    if (!extend)
        anchorpos = caretpos;
    eol = false;
    if (!keepx)
        desiredx = -1;
    typingformat();
}

bool vxllgui_rtfedit::replace(const char* text, size_t n, uint16_t fmt)
{
    int64_t a = std::min(caretpos, anchorpos), b = std::max(caretpos, anchorpos);
    if (a == b && n == 0)
        return false;
    if (a < b) {
        vxrt_pos pa = vxrt_posof(&doc, a);
        fmt = vxrt_fmtat(doc.paras[pa.para].get(), pa.index);   // the text takes the selection's format
        vxrt_erase(&doc, a, b);
    }
    bool cut = false;
    // vxrt_insert returns the offset just after the inserted text; with nothing to insert the end
    // is a.
    int64_t end = n > 0 ? vxrt_insert(&doc, a, text, n, fmt, &cut) : a;
    if (a == b && end == a)
        return false;   // the text is full
    // An erase alone counts as a change, since a selection skips the early return above.
    version++;
    setcaret(end, false);
    return true;
}

// ---- positions -----------------------------------------------------------------------

int64_t vxllgui_rtfedit::hit(int cx, int cy, bool* ateol)
{
    *ateol = false;
    if (cy < 0)
        cy = 0;
    size_t k = vxrt_paraaty(&doc, cy);
    vxrt_para* p = doc.paras[k].get();
    if (!p->laidout)
        vxrt_layout(&doc, k);
    int64_t local = cy - vxrt_paray(&doc, k);
    size_t line = 0;
    while (line + 1 < p->lines.size() && p->lines[line + 1].top <= local)
        line++;
    size_t index = vxrt_indexatx(&doc, k, line, cx, ateol);
    return vxrt_parastart(&doc, k) + int64_t(index);
}

void vxllgui_rtfedit::caretpoint(int64_t offset, bool ateol, int* cx, int* cy, int* ch)
{
    vxrt_pos pos = vxrt_posof(&doc, offset);
    // ateol picks between the two lines an offset at a wrap boundary belongs to, so the caret can
    // stand at a line's end.
    size_t line = vxrt_lineof(&doc, pos.para, pos.index, ateol);
    const vxrt_line& l = doc.paras[pos.para]->lines[line];
    *cx = vxrt_xof(&doc, pos.para, line, pos.index);
    // Paragraph tops are 64-bit; the caret's y is capped at INT_MAX.
    int64_t top = vxrt_paray(&doc, pos.para) + l.top;
    *cy = int(std::min<int64_t>(top, INT_MAX));
    *ch = l.height;
}

// Map to content: with x 10, the inset 2 and sx 5, mx 20 becomes 20 - 10 - 2 + 5 = 13.
int64_t vxllgui_rtfedit::offsetAt(int mx, int my)
{
    bool ateol;
    return hit(mx - x - vxrtf_insetx + sx, my - y - vxrtf_insety + sy, &ateol);
}

void vxllgui_rtfedit::pointOf(int64_t offset, int* px, int* py, int* ph)
{
    int cx, cy, ch;
    // The end-of-line flag applies only at the caret's own offset; other offsets are placed with
    // it false.
    caretpoint(offset, offset == caretpos && eol, &cx, &cy, &ch);
    if (px)
        *px = x + vxrtf_insetx + cx - sx;
    if (py)
        *py = y + vxrtf_insety + cy - sy;
    if (ph)
        *ph = ch;
}

int vxllgui_rtfedit::contentHeight()
{
    // Every paragraph is laid out before the height is read.
    vxrt_layoutall(&doc);
    return int(std::min<int64_t>(doc.height, INT_MAX));
}

int vxllgui_rtfedit::contentWidth()
{
    // While wrapping, the content is as wide as the view and nothing is laid out.
    if (wrap)
        return viewwidth();
    vxrt_layoutall(&doc);
    return doc.maxwidth;
}

void vxllgui_rtfedit::clampscroll()
{
    // Content 500 high in a view of 200 allows sy from 0 to 300; content shorter than the view
    // pins it to 0.
    sy = std::clamp(sy, 0, std::max(0, contentHeight() - viewheight()));
    // Without wrapping, room for the caret after the widest line.
    sx = wrap ? 0 : std::clamp(sx, 0, std::max(0, contentWidth() + 2 - viewwidth()));
}

void vxllgui_rtfedit::reveal()
{
    int cx, cy, ch;
    caretpoint(caretpos, eol, &cx, &cy, &ch);
    int vh = viewheight();
    // A caret above the view, or taller than it, puts its top at the view's top; a caret below
    // puts its bottom at the view's bottom.
    if (cy < sy || ch > vh)
        sy = cy;
    else if (cy + ch > sy + vh)
        sy = cy + ch - vh;
    if (!wrap) {
        int vw = viewwidth();
        // Sideways the view jumps by a quarter view, so not every typed character scrolls: view
        // 200, caret at 250 and sx 0 give sx = 250 - 150 = 100.
        if (cx < sx)
            sx = std::max(0, cx - vw / 4);
        else if (cx >= sx + vw)
            sx = cx - vw * 3 / 4;
    }
    clampscroll();
}

void vxllgui_rtfedit::setScroll(int px, int py)
{
    // Only the scroll can change here, so a report carries at most the scroll bit.
    snap s = snapshot();
    sx = px;
    sy = py;
    clampscroll();
    finish(s);
}

// ---- caret and selection -------------------------------------------------------------

void vxllgui_rtfedit::selectAll()
{
    select(0, doc.chars);
}

void vxllgui_rtfedit::selectNone()
{
    select(0, 0);
}

void vxllgui_rtfedit::select(int64_t from, int64_t to)
{
    snap s = snapshot();
    // The first call collapses both ends at from; the second moves only the caret. One report
    // covers both.
    setcaret(from, false);
    setcaret(to, true);
    reveal();
    finish(s);
}

void vxllgui_rtfedit::selectWord(int64_t offset)
{
    snap s = snapshot();
    vxrt_pos pos = vxrt_posof(&doc, offset);
    const std::string& t = doc.paras[pos.para]->text;
    // In an empty paragraph a and b stay at the offset and nothing is selected; an offset at the
    // paragraph's end selects around its last character.
    size_t i = pos.index, a = i, b = i;
    if (!t.empty()) {
        if (i >= t.size())
            i = t.size() - 1;
        int cls = charclass(static_cast<unsigned char>(t[i]));
        a = i;
        b = i + 1;
        // A blank or word run grows both ways; any other character is selected alone. In "ab  cd",
        // offset 3 selects the two blanks, 2 to 4.
        if (cls != 2) {
            while (a > 0 && charclass(static_cast<unsigned char>(t[a - 1])) == cls)
                a--;
            while (b < t.size() && charclass(static_cast<unsigned char>(t[b])) == cls)
                b++;
        }
    }
    int64_t start = vxrt_parastart(&doc, pos.para);
    setcaret(start + int64_t(a), false);
    setcaret(start + int64_t(b), true);
    reveal();
    finish(s);
}

int64_t vxllgui_rtfedit::wordedge(int64_t from, bool forward)
{
    vxrt_pos pos = vxrt_posof(&doc, from);
    const std::string& t = doc.paras[pos.para]->text;
    size_t i = pos.index;
    auto cls = [&](size_t k) { return charclass(static_cast<unsigned char>(t[k])); };
    // Forward skips the run of the caret's class, unless it is blank, and then blanks: in "foo
    // bar" from 0 it stops at 5.
    if (forward) {
        if (i >= t.size())
            return from + 1;   // over the paragraph break
        int c = cls(i);
        if (c != 0)
            while (i < t.size() && cls(i) == c)
                i++;
        while (i < t.size() && cls(i) == 0)
            i++;
    } else {
        // At a paragraph's start one step back crosses the break; at offset 0 this gives -1, which
        // setcaret() clamps.
        if (i == 0)
            return from - 1;
        // Blanks are skipped first, then the run of the class before them, landing at a word's
        // start.
        while (i > 0 && cls(i - 1) == 0)
            i--;
        if (i > 0) {
            int c = cls(i - 1);
            while (i > 0 && cls(i - 1) == c)
                i--;
        }
    }
    return vxrt_parastart(&doc, pos.para) + int64_t(i);
}

void vxllgui_rtfedit::moveCaret(vxrtf_move how, bool extend)
{
    snap s = snapshot();
    int64_t a = std::min(caretpos, anchorpos), b = std::max(caretpos, anchorpos);
    vxrt_pos pos = vxrt_posof(&doc, caretpos);
    int64_t at = caretpos;
    bool ateol = false, keepx = false;
    switch (how) {
    case vxrtf_charleft:
        // Without extending, a selection collapses to its edge instead of the caret moving.
        at = !extend && a < b ? a : caretpos - 1;
        break;
    case vxrtf_charright:
        at = !extend && a < b ? b : caretpos + 1;
        break;
    case vxrtf_wordleft:
        at = wordedge(caretpos, false);
        break;
    case vxrtf_wordright:
        at = wordedge(caretpos, true);
        break;
    case vxrtf_lineup:
    case vxrtf_linedown:
    case vxrtf_pageup:
    case vxrtf_pagedown: {
        int cx, cy, ch;
        caretpoint(caretpos, eol, &cx, &cy, &ch);
        // The column comes from the first vertical move and is kept across those after it, so
        // passing a short line does not pull the caret left for good.
        if (desiredx < 0)
            desiredx = cx;
        keepx = true;
        int total = contentHeight();
        int64_t ty;
        if (how == vxrtf_lineup || how == vxrtf_linedown) {
            // One pixel above the caret's line, or the first pixel below it.
            ty = how == vxrtf_lineup ? int64_t(cy) - 1 : int64_t(cy) + ch;
        } else {
            int page = how == vxrtf_pageup ? -viewheight() : viewheight();
            // A page move aims at the middle of the caret's line one view away and scrolls as far;
            // reveal() later clamps the scroll. View 200, cy 300, ch 16 give ty 508.
            ty = int64_t(cy) + ch / 2 + page;
            sy += page;
        }
        if (ty < 0 || ty >= total) {
            // No line above the first or below the last: a page move goes to the text's end.
            if (how == vxrtf_pageup)
                at = 0;
            else if (how == vxrtf_pagedown)
                at = doc.chars;
            break;
        }
        at = hit(desiredx, int(ty), &ateol);
        break;
    }
    case vxrtf_paraup:
        // Inside a paragraph this goes to its start; at a start, to the previous paragraph's
        // start.
        at = pos.index > 0 || pos.para == 0 ? vxrt_parastart(&doc, pos.para) : vxrt_parastart(&doc, pos.para - 1);
        break;
    case vxrtf_paradown:
        at = pos.para + 1 < doc.paras.size() ? vxrt_parastart(&doc, pos.para + 1) : doc.chars;
        break;
    case vxrtf_linehome:
    case vxrtf_lineend: {
        size_t line = vxrt_lineof(&doc, pos.para, pos.index, eol);
        const vxrt_para* p = doc.paras[pos.para].get();
        size_t i = how == vxrtf_linehome ? p->lines[line].start : vxrt_lineend(p, line);
        // As an offset, the end of a wrapped line other than the last equals the next line's
        // start, so eol keeps the caret drawn at this line's end.
        ateol = how == vxrtf_lineend && line + 1 < p->lines.size();
        at = vxrt_parastart(&doc, pos.para) + int64_t(i);
        break;
    }
    case vxrtf_texthome:
        at = 0;
        break;
    case vxrtf_textend:
        at = doc.chars;
        break;
    }
    int keptx = desiredx;
    setcaret(at, extend, keepx);
    if (keepx)
        desiredx = keptx;
    // Set after setcaret(), which clears it.
    eol = ateol;
    reveal();
    finish(s);
}

// ---- editing -------------------------------------------------------------------------

bool vxllgui_rtfedit::insertChar(int ch)
{
    // Return and line feed become a paragraph break, and newLine() does the read-only check.
    if (ch == '\r' || ch == '\n')
        return newLine();
    // NUL, values outside one byte and control characters other than tab are refused.
    if (isreadonly || ch <= 0 || ch > 255 || (ch < 32 && ch != '\t'))
        return false;
    char c = char(ch);
    snap s = snapshot();
    bool changed = replace(&c, 1, typing);
    reveal();
    finish(s);
    return changed;
}

bool vxllgui_rtfedit::insertText(const char* text)
{
    if (isreadonly || !text)
        return false;
    snap s = snapshot();
    bool changed = replace(text, strlen(text), typing);
    reveal();
    finish(s);
    return changed;
}

bool vxllgui_rtfedit::newLine()
{
    if (isreadonly)
        return false;
    snap s = snapshot();
    bool changed = replace("\n", 1, typing);
    reveal();
    finish(s);
    return changed;
}

bool vxllgui_rtfedit::deleteChar()
{
    if (isreadonly)
        return false;
    snap s = snapshot();
    // Without a selection the next character, a paragraph break included, is selected; at the
    // text's end replace() finds nothing and returns false.
    if (!hasSelection() && caretpos < doc.chars)
        anchorpos = caretpos + 1;
    bool changed = replace("", 0, typing);
    reveal();
    finish(s);
    return changed;
}

bool vxllgui_rtfedit::backspace()
{
    if (isreadonly)
        return false;
    snap s = snapshot();
    // Likewise with the character before the caret; at offset 0 nothing is removed.
    if (!hasSelection() && caretpos > 0)
        anchorpos = caretpos - 1;
    bool changed = replace("", 0, typing);
    reveal();
    finish(s);
    return changed;
}

void vxllgui_rtfedit::copy()
{
    if (!hasSelection())
        return;
    std::string text;
    // Works while read-only; paragraphs are joined with "\n".
    vxrt_text(&doc, std::min(caretpos, anchorpos), std::max(caretpos, anchorpos), "\n", &text);
    vxllgui_clipboardput(text.c_str());
}

bool vxllgui_rtfedit::cut()
{
    if (isreadonly || !hasSelection())
        return false;
    // copy() changes no state, so the snapshot after it still holds the selection about to be
    // erased.
    copy();
    snap s = snapshot();
    bool changed = replace("", 0, typing);
    reveal();
    finish(s);
    return changed;
}

bool vxllgui_rtfedit::paste()
{
    if (isreadonly)
        return false;
    const char* text = vxllgui_clipboardget();
    // No clipboard text gives false.
    return text && insertText(text);
}

bool vxllgui_rtfedit::key(int code, bool shift, bool ctrl)
{
    // Every recognised key answers true, even when its command was refused as read-only or changed
    // nothing; codes 32 to 255 are typed, and any other code answers false.
    switch (code) {
    case vxkey_selectall:
        selectAll();
        return true;
    case vxkey_copy:
        copy();
        return true;
    case vxkey_paste:
        paste();
        return true;
    case vxkey_cut:
        cut();
        return true;
    case vxkey_backspace:
        backspace();
        return true;
    case vxkey_tab:
        insertChar('\t');
        return true;
    case vxkey_return:
        newLine();
        return true;
    case vxkey_delete:
        deleteChar();
        return true;
    case vxkey_left:
        moveCaret(ctrl ? vxrtf_wordleft : vxrtf_charleft, shift);
        return true;
    case vxkey_right:
        moveCaret(ctrl ? vxrtf_wordright : vxrtf_charright, shift);
        return true;
    case vxkey_up:
        moveCaret(ctrl ? vxrtf_paraup : vxrtf_lineup, shift);
        return true;
    case vxkey_down:
        moveCaret(ctrl ? vxrtf_paradown : vxrtf_linedown, shift);
        return true;
    case vxkey_home:
        moveCaret(ctrl ? vxrtf_texthome : vxrtf_linehome, shift);
        return true;
    case vxkey_end:
        moveCaret(ctrl ? vxrtf_textend : vxrtf_lineend, shift);
        return true;
    case vxkey_pageup:
        moveCaret(vxrtf_pageup, shift);
        return true;
    case vxkey_pagedown:
        moveCaret(vxrtf_pagedown, shift);
        return true;
    default:
        if (code >= 32 && code <= 255) {
            insertChar(code);
            return true;
        }
        return false;
    }
}

// ---- mouse ---------------------------------------------------------------------------

void vxllgui_rtfedit::mouseDown(int mx, int my, bool shift)
{
    snap s = snapshot();
    // When the focus is newly gained, a focus-in with 99 is reported before the change report; if
    // the handler closed the control, nothing more is done.
    bool gained = !hasfocus;
    hasfocus = true;
    bool ateol;
    int64_t at = hit(mx - x - vxrtf_insetx + sx, my - y - vxrtf_insety + sy, &ateol);
    // Shift keeps the old anchor, so the click extends the selection.
    setcaret(at, shift);
    eol = ateol;
    dragging = true;
    reveal();
    if (gained && !call(vxev_focusin, 99))
        return;
    finish(s);
}

void vxllgui_rtfedit::mouseMove(int mx, int my)
{
    // Only between mouseDown and mouseUp, unfocus or a double click; the anchor stays where the
    // button went down.
    if (!dragging)
        return;
    snap s = snapshot();
    bool ateol;
    int64_t at = hit(mx - x - vxrtf_insetx + sx, my - y - vxrtf_insety + sy, &ateol);
    setcaret(at, true);
    eol = ateol;
    reveal();   // dragging past an edge scrolls
    finish(s);
}

void vxllgui_rtfedit::mouseUp()
{
    // The selection stays and nothing is reported.
    dragging = false;
}

void vxllgui_rtfedit::doubleClick(int mx, int my)
{
    // The drag ends so that moves after the double click do not replace the word's selection.
    dragging = false;
    selectWord(offsetAt(mx, my));
}
