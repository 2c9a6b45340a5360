// vxTerminal: a text terminal element. A grid of character cells (80 x 25 unless the size
// says otherwise) in a bitmap font over a picture layer of its own, with a cursor, an
// optional scroll-back with a scroll bar, a small key ring, and a child program whose
// output it shows and to which it sends the typed keys. Written text passes through the
// ANSI decoder, so colours, cursor positions and screen clearing take effect.
//
//   vxTerminal t;
//   t.open("x=10,y=10,scrollback,wordbreak");   // 80 x 25 cells when no size is given
//   t.printf("\x1b[31mrot\x1b[m %d\n", 42);       // red, then the default colours again
//   char line[80];
//   if (t.getLine(line, sizeof line)) ...        // pumps messages while it waits
//   t.runProgram("ls -l %s", vxcfgstr_quote(folder).c_str());
//
// While open it is the console's handler (the library's console text appears in it) and,
// unless "nostandardview", the graphic target: draw commands go to its picture layer.
// Words: the element words, "scrollback" (300 lines) or "scrollback=" N, "lines=" N and
// "columns=" N (the default size), "logfile=" name, "wordbreak", "cursor" / "cursor=on" /
// "cursor=1" / "cursoron", "directdraw" / "drawdirect", "nostandardview".
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/terminal/ansidecoder.h"
#include "vexa/gui/widgets/scrollbar.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The commands a terminal answers besides the draw commands and events.
enum vxTerminalCommand {
    vxtc_putchar = 4001,     // character
    vxtc_getkey = 4002,      // → the key
    vxtc_getline = 4003,     // buffer, size
    vxtc_keywaiting = 4004,  // → 1 when a key waits
    vxtc_lines = 4005,
    vxtc_columns = 4006,
    vxtc_suspend = 4009,     // painting held back (the console sends it before a text)
    vxtc_resume = 4010,      // and restored after it
    vxtc_focus = 4011,
    vxtc_run = 4012,         // command line; → success
    vxtc_loadtail = 4013,    // file name; → success
    vxtc_top = 4014,
};

constexpr int vxterm_keyring = 32;
constexpr int vxterm_wordsize = 1000;
constexpr int vxterm_maxlines = 100000;   // scroll-back beyond this is cut to it

// One character cell: the character and its colour indexes (0: the element's text colour /
// no background).
struct vxTermCell {
    uint8_t ch = 0, fg = 0, bg = 0, unused = 0;
};

// What the last paint left on the parent: a cell per shown row and column (the cursor's
// cell is marked by unused = 1, so it is drawn again), and the state it was drawn with.
// A paint after writing draws only the cells that differ; anything else that changes the
// picture (the layer, the place, the parent, the font, the colours) makes it paint whole.
struct vxTermShown {
    vxTermCell* cells = nullptr;    // shownLines x columns
    bool valid = false;
    vxpxmap* parent = nullptr;
    int x = 0, y = 0, font = 0, textColor = 0, bar = -1, border = 0;
    int palette[16] = {};
    int scheme[vxes_count] = {};    // the frame's colours
};

// A cell waiting to be drawn with the others of its row: its ink bits per glyph row and its
// two colours, also as the four pixel pairs a pair of ink bits selects.
struct vxTermQueued {
    int column = 0;
    const uint16_t* rows = nullptr;
    uint32_t ink = 0, paper = 0;
    uint64_t pick[4] = {};
};

// What a whole paint learns of the layer and the font, so that a cell over one colour of
// the layer is drawn without reading the layer and without a branch per pixel.
struct vxTermFast {
    uint32_t* under = nullptr;      // per shown cell: the layer's one colour under it, else key
    bool layerKnown = false;        // cleared when the layer may have changed
    uint32_t key = 0;               // the layer's transparent colour then
    uint16_t* rows = nullptr;       // per code and glyph row: bit i set where pixel i is inked
    uint16_t* blank = nullptr;      // charH rows without ink
    uint8_t fits[256] = {};         // 1: the glyph fills the cell exactly, its rows are known;
                                    // 2: it does, its rows are learnt when first drawn
    bool overflow = false;          // a glyph of the font is larger than the cell
    int font = -2;                  // the font learnt (-2: none)
    vxTermQueued* queue = nullptr;  // one per column
};

struct vxTerminal {
    vxElementHeader head;
    vxpxmap pxmap;                  // the picture layer under the text
    vxAnsiDecoder decoder;
    vxScrollBar scrollBar;
    int scrollback = 0;             // lines kept; 0: no scroll-back
    int lines = 25, columns = 80;   // of the cell buffer
    int charW = 0, charH = 0;
    int cursorX = 0, cursorY = 0;   // column and stored line
    int shownLines = 0;
    int top = 0;                    // first stored line shown
    int savedW = 0, savedH = 0;
    bool logging = false;
    std::string logName;
    bool wordBreak = false;
    bool cursorOn = false;
    vxTermCell* cells = nullptr;    // lines x columns, a ring of lines
    int firstLine = 0;              // where stored line 0 lies in the ring
    // A clear blanks a line of the ring when it is next used: per line of the ring the
    // count of clears it has seen, blank when that is behind the terminal's count.
    uint32_t* lineClears = nullptr;
    uint32_t clears = 0;
    int cursorDrawnX = -1, cursorDrawnY = -1;
    int fgIndex = 0, bgIndex = 0;
    int palette[16] = {};
    bool refreshSaved = false;
    bool directDraw = false;
    char wordBuffer[vxterm_wordsize] = {};
    int wordLength = 0;
    int childSlot = -1;
    bool childRunning = false;
    bool fromChild = false;
    int mouseX = 0, mouseY = 0;
    int keys[vxterm_keyring] = {};
    int keyRead = 0, keyWrite = 0, keyCount = 0;
    int barShown = -1;              // the bar position last set
    vxTermShown shown;
    vxTermFast fast;
    FILE* logFile = nullptr;
    bool standardView = true;

    vxTerminal();
    ~vxTerminal();
    vxTerminal(const vxTerminal&) = delete;
    vxTerminal& operator=(const vxTerminal&) = delete;

    void reset();
    // Opens over the current parent; true when it got the keyboard focus. An open terminal
    // is closed first.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();

    // Every character through putChar, painted once at the end.
    void print(const char* text);
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void putChar(int ch);
    // Every cell blank, cursor home, paint.
    void clear();
    void gotoXY(int x, int y);
    // Waits for a key (pumping messages); 0 when the run flag clears or the terminal closes.
    int getKey();
    int getKeyEcho();
    // Reads a line of at most size - 1 characters into buffer; null when the run flag
    // clears or the terminal closes while it waits.
    char* getLine(char* buffer, int size);
    bool keyAvailable() const { return keyCount > 0; }
    int getLines() const { return lines; }
    int getColumns() const { return columns; }
    int getWidth() const { return pxmap.width; }
    int getHeight() const { return pxmap.height; }
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }
    // The layer; whoever draws on it gets a whole paint next.
    vxpxmap* getPixmap()
    {
        shown.valid = fast.layerKnown = false;
        return &pxmap;
    }
    // The cells of a stored line (0 .. lines - 1), blank when a clear came since its use.
    vxTermCell* line(int y) const
    {
        int at = firstLine + y;   // both below lines
        if (at >= lines)
            at -= lines;
        vxTermCell* c = cells + size_t(at) * size_t(columns);
        if (lineClears[at] != clears) {
            lineClears[at] = clears;
            for (int x = 0; x < columns; x++)
                c[x] = vxTermCell{' ', 0, 0, 0};
        }
        return c;
    }

    void scrollToTop();
    void scrollBack(int n);
    void scrollForward(int n);
    void pageUp();
    void pageDown();
    void scrollToPercent(int percent);
    void startRefresh();
    void stopRefresh() { head.refreshOn = false; }
    void setFocus();
    bool startLog(const char* name);
    bool loadTail(const char* file);
    // Starts a child; false when the terminal is closed, a child still runs, or it cannot
    // start. Closing the terminal ends its child.
    bool runProgram(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool runProgramText(const char* commandline);
    // The page's text of a terminal: cleared, printed, scrolled to the top.
    void setText(const char* text);
    void bindConsole();
    void selectAsTarget();

    void paint() { vxelem_paint(&head); }
    // The cells that changed since the last paint; a whole paint when anything else that
    // shows changed since (the layer, the place, the parent, the font, the colours).
    void paintChanges();
    void paintCell(int column, int line, bool copy, bool restore);
    // The rectangle's part on the picture layer copied onto the parent, the shown cells
    // drawn again, the copy asked for; nothing when no part lies on the layer.
    void paintRect(int x, int y, int w, int h);
    void blinkCursor(bool force);
    void cursorOff();
    intptr_t handleEvent(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0,
                         intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0)
    {
        return vxelem_handleevent(&head, code, vxEventArgs{a1, a2, a3, a4, a5, a6, a7, a8});
    }

    // The element block.
    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void relayout() { vxelem_relayout(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void requestRedraw() { vxelem_requestredraw(&head); }
    void deferredRedraw() { vxelem_deferredredraw(&head); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    void scrollIntoView() { vxelem_scrollintoview(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    void focusOut() { vxelem_focusout(&head); }
    bool focusIn() { return vxelem_focusin(&head); }
    void setFontId(int font) { vxelem_setfontid(&head, font); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
};
static_assert(vxelem_has_members<vxTerminal, vxrow_terminal>);

// Shared steps of the terminal's files.
void vxterm_scrollup(vxTerminal* t);
void vxterm_storechar(vxTerminal* t, int c);
void vxterm_newline(vxTerminal* t);
void vxterm_logchar(vxTerminal* t, int c);
void vxterm_setbar(vxTerminal* t);
intptr_t vxterm_event(vxElementHeader* h, int code, const vxEventArgs& a);
void vxterm_paint(vxElementHeader* h);
// Learns the layer under the cells and the font's glyph rows (before a whole paint).
void vxterm_learn(vxTerminal* t);
void vxterm_freefast(vxTerminal* t);
// Draws a cell at (x, y) of the parent onto a truecolor parent in one pass: with restore the
// layer under it, then unless draw is false the glyph in fg on bg (-1: none); false when it
// must be drawn the general way (other formats, clipped cells).
bool vxterm_composecell(vxTerminal* t, int x, int y, int fg, int bg, int code, bool restore, bool draw);
// True when the maps, the learnt layer and font let vxterm_composefast draw every shown cell.
bool vxterm_composeready(const vxTerminal* t);
// The cell c at screen row and column, with the layer restored under it, when the layer is
// one colour there and the glyph fills the cell; false (nothing drawn) otherwise.
bool vxterm_composefast(vxTerminal* t, int row, int column, const vxTermCell& c);
// The same for many cells of a screen row: each is queued (false when it cannot be), then
// the queued ones are drawn together, a row of pixels across them at a time.
bool vxterm_queuefast(vxTerminal* t, int row, int column, const vxTermCell& c, int* queued);
void vxterm_drawqueued(vxTerminal* t, int row, int queued);
