// Writing to the terminal: the decoder's commands, storing characters, line ends, the
// word-break mode and scrolling the stored lines.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/process/process.h"

#include <algorithm>
#include <cstring>

namespace {

// Past the last line (a line end waiting for the next character): scroll first, so that
// nothing is written past the buffer.
void scroll_if_past(vxTerminal* t)
{
    if (t->cursorY >= t->lines) {
        t->cursorY = t->lines - 1;
        vxterm_scrollup(t);
    }
}

// The cursor after n characters stored on its line: at the line's end it goes to the next.
void advance(vxTerminal* t, int n)
{
    t->cursorX += n;
    if (t->cursorX >= t->columns) {
        t->cursorX = 0;
        t->cursorY++;
    }
}

bool ends_word(int c)
{
    return c == ' ' || c == '\n' || (c && std::strchr("!,-.:;?", c));
}

// A new line at once, scrolling at the bottom.
void new_line_now(vxTerminal* t)
{
    t->cursorX = 0;
    t->cursorY++;
    if (t->cursorY >= t->lines) {
        t->cursorY = t->lines - 1;
        vxterm_scrollup(t);
    }
}

void store_word(vxTerminal* t)
{
    if (t->wordLength > t->columns - t->cursorX)
        new_line_now(t);
    for (int i = 0; i < t->wordLength; i++)
        vxterm_storechar(t, (unsigned char)t->wordBuffer[i]);
    t->wordLength = 0;
}

void word_char(vxTerminal* t, int c)
{
    if (!ends_word(c) || (c != ' ' && c != '\n')) {
        if (t->wordLength == vxterm_wordsize)   // a word longer than the buffer: its first part now
            store_word(t);
        t->wordBuffer[t->wordLength++] = char(c);
    }
    if (!ends_word(c))
        return;
    bool empty = t->wordLength == 0;
    store_word(t);
    if (c == ' ' && (t->cursorX != 0 || empty) && t->cursorX < t->columns)
        vxterm_storechar(t, ' ');
    if (c == '\n') {
        t->cursorX = 0;
        t->cursorY++;   // the scroll waits for the next character
    }
}

// With scroll-back the cursor's line is kept in view.
void follow_cursor(vxTerminal* t)
{
    if (!t->scrollback)
        return;
    int oldTop = t->top;
    if (t->cursorY < t->top || t->cursorY > t->top + t->shownLines - 1)
        t->top = t->cursorY - t->shownLines + 1;
    t->top = std::clamp(t->top, 0, t->lines - t->shownLines);
    if (t->top != oldTop)
        vxterm_setbar(t);
}

void show_char(vxTerminal* t, int c)
{
    int oldTop = t->top;
    follow_cursor(t);
    vxterm_logchar(t, c);
    if (t->childRunning && !t->fromChild && c >= 1 && c <= 255) {
        char one[2] = {char(c), 0};
        vxllgui_processwrite(t->childSlot, one);
    }
    if (t->cursorY >= t->lines) {
        t->cursorY = t->lines - 1;
        vxterm_scrollup(t);
    }
    if (t->wordBreak) {
        word_char(t, c);
    } else if (c == '\n') {
        t->cursorX = 0;
        t->cursorY++;
    } else if (c == '\r') {
        t->cursorX = 0;
    } else if (c >= 32) {
        vxterm_storechar(t, c);
    } else if (c == '\t') {
        do
            vxterm_storechar(t, ' ');
        while (t->cursorX % 4 != 0);
    }
    if (t->top != oldTop && t->head.refreshOn)
        t->paintChanges();
}

// True when printable characters (32 and above) may be stored as a run: no sequence is
// open, no line-drawing set, no word break and nothing goes to a child.
bool runs_allowed(const vxTerminal* t)
{
    const vxAnsiDecoder& d = t->decoder;
    return !d.inEscape && !d.altCharset && d.count == 0 && !t->wordBreak && !(t->childRunning && !t->fromChild);
}

// Printable characters stored as show_char stores them one by one, with painting held: the
// same steps once per piece that fits on the cursor's line.
void store_run(vxTerminal* t, const unsigned char* p, size_t n)
{
    while (n > 0) {
        follow_cursor(t);
        scroll_if_past(t);
        size_t k = std::min(n, size_t(t->columns - t->cursorX));
        if (t->logging && t->logFile)
            std::fwrite(p, 1, k, t->logFile);
        vxTermCell* c = t->line(t->cursorY) + t->cursorX;
        uint8_t fg = uint8_t(t->fgIndex), bg = uint8_t(t->bgIndex);
        for (size_t i = 0; i < k; i++)
            c[i] = vxTermCell{p[i], fg, bg, 0};
        advance(t, int(k));
        p += k;
        n -= k;
    }
}

// A 1-based position from a command: 0 and missing count as 1, and it stays in the buffer.
int position(int arg, int size)
{
    return std::clamp(arg - 1, 0, size - 1);
}

} // namespace

void vxterm_scrollup(vxTerminal* t)
{
    t->firstLine = t->firstLine + 1 == t->lines ? 0 : t->firstLine + 1;   // the old first line becomes the last
    vxTermCell* last = t->line(t->lines - 1);
    std::fill(last, last + t->columns, vxTermCell{' ', 0, 0, 0});
    if (t->head.refreshOn)
        t->paintChanges();
}

void vxterm_storechar(vxTerminal* t, int c)
{
    if (c < 32)
        return;
    scroll_if_past(t);
    int x = t->cursorX, y = t->cursorY;
    t->line(y)[x] = vxTermCell{uint8_t(c), uint8_t(t->fgIndex), uint8_t(t->bgIndex), 0};
    advance(t, 1);
    if (t->head.refreshOn) {
        t->paintCell(x, y, true, true);
        if (t->cursorOn)
            t->blinkCursor(true);
    }
}

void vxTerminal::putChar(int ch)
{
    if (!head.isOpen)
        return;
    decoder.feed(ch);
    int arg = 0;
    for (int cmd = decoder.pop(&arg); cmd; cmd = decoder.pop(&arg)) {
        switch (cmd) {
        case vxansi_char:
            show_char(this, arg);
            break;
        case vxansi_reset:
        case vxansi_resetlater:
            fgIndex = bgIndex = 0;
            break;
        case vxansi_foreground:
            fgIndex = arg & 15;
            break;
        case vxansi_background:
            bgIndex = arg & 15;
            break;
        case vxansi_defaultfg:
            fgIndex = 0;
            break;
        case vxansi_defaultbg:
            bgIndex = 0;
            break;
        case vxansi_erasescreen:
            clear();
            break;
        case vxansi_column:
            cursorX = position(arg, columns);
            break;
        case vxansi_line:
            cursorY = position(arg, lines);
            break;
        default:
            break;
        }
    }
}

void vxTerminal::print(const char* text)
{
    if (!text || !head.isOpen)
        return;
    bool was = head.refreshOn;
    head.refreshOn = false;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char* end = p;
        if (*p >= 32 && runs_allowed(this))
            while (*end >= 32)
                end++;
        if (end != p) {
            store_run(this, p, size_t(end - p));
            p = end;
        } else {
            putChar(*p++);
        }
    }
    head.refreshOn = was;
    if (was)
        paintChanges();
}

void vxTerminal::printf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    print(text.c_str());
}

void vxTerminal::clear()
{
    if (!cells)
        return;
    // Every line is blanked when it is next used (line()), so that a clear costs what the
    // paint after it draws, whatever the scroll-back.
    if (++clears == 0) {   // the count wrapped: every line behind it once more
        std::fill(lineClears, lineClears + lines, 0u);
        clears = 1;
    }
    firstLine = 0;
    cursorX = cursorY = 0;
    paintChanges();
}

void vxTerminal::gotoXY(int x, int y)
{
    cursorX = std::clamp(x, 0, columns - 1);
    cursorY = std::clamp(y, 0, lines - 1);
}

void vxterm_setbar(vxTerminal* t)
{
    if (t->lines <= t->shownLines)
        return;
    int pos = (t->top * 100 + 100) / (t->lines - t->shownLines);
    if (pos != t->barShown) {   // laying the bar out is dear: only when it moves
        t->barShown = pos;
        t->scrollBar.setVPos(pos);
    }
}

void vxTerminal::scrollToTop()
{
    top = 0;
    if (lines > shownLines) {
        barShown = 100 / (lines - shownLines);
        scrollBar.setVPos(barShown);
    }
    paintChanges();
}

void vxTerminal::scrollBack(int n)
{
    if (top == 0)
        return;
    top = std::max(0, top - n);
    vxterm_setbar(this);
    paintChanges();
}

void vxTerminal::scrollForward(int n)
{
    int last = std::max(0, lines - shownLines);
    if (top >= last)
        return;
    top = std::min(last, top + n);
    vxterm_setbar(this);
    paintChanges();
}

void vxTerminal::pageUp()
{
    int was = top;
    top = std::max(0, top - shownLines);
    if (top != was) {
        vxterm_setbar(this);
        paintChanges();
    }
}

void vxTerminal::pageDown()
{
    int was = top;
    top = std::max(was, std::min(top + shownLines, lines - shownLines - 1));   // never back
    if (top != was) {
        vxterm_setbar(this);
        paintChanges();
    }
}

void vxTerminal::scrollToPercent(int percent)
{
    int was = top;
    top = std::clamp(int(int64_t(percent) * (lines - shownLines) / 100), 0, std::max(0, lines - shownLines));
    if (top != was)
        paintChanges();
}
