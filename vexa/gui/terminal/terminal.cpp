// The terminal's life: reset, open, close, the log, the tail of a file, the child program,
// the console and graphic-target bindings.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/console/console.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/process/process.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/options/parsers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The element kind's name with its event and paint handlers, which head is bound to in the
// constructor.
constexpr vxelem_ops terminal_ops = {"terminal", vxterm_event, vxterm_paint};

// Sixteen colours as 0xRRGGBB values, copied into palette by each reset.
constexpr int default_palette[16] = {
    0,        0xC00000, 0x00FF00, 0xFFFF00, 0x0000C0, 0xC000C0, 0x00C0C0, 0xFFFFFF,
    0x000000, 0x0000C0, 0x00C000, 0x00C0C0, 0xC00000, 0xC000C0, 0xC0C000, 0xC0C0C0,
};

// The timer interval, in milliseconds, that openText registers for the element's events.
constexpr int blink_ms = 250;

} // namespace

// The pixmap is set up before reset, because reset frees it and allocates it again.
vxTerminal::vxTerminal() : head(&terminal_ops, this)
{
    vxpxmap_init(&pxmap);
    reset();
}

// Closing first stops the timer, the child program and the bindings while head is still
// registered. Only then is the redraw entry dropped and the pixmap freed.
vxTerminal::~vxTerminal()
{
    close();
    vxredraw_unregister(&head);
    vxpxmap_free(&pxmap);
}

// Puts every field back to its closed state and frees the cell buffers and the fast-paint data. A
// 10x10 server-format pixmap remains, so a closed terminal still has a layer.
void vxTerminal::reset()
{
    vxelem_reset(&head);
    head.bgColor = 0xFFFFFF;
    head.textColor = 0x40;
    head.fontId = -1;
    head.border = 1;
    vxpxmap_free(&pxmap);
    pxmap.width = 10;
    pxmap.height = 10;
    pxmap.format = vxpxmap_server;
    vxpxmap_allocate(&pxmap);
    decoder.clear();
    scrollBar.reset();
    scrollback = 0;
    lines = 25;
    columns = 80;
    charW = charH = 0;
    cursorX = cursorY = 0;
    shownLines = 0;
    top = 0;
    savedW = savedH = 0;
    logging = false;
    logName.clear();
    wordBreak = false;
    cursorOn = false;
    std::free(cells);
    cells = nullptr;
    std::free(lineClears);
    lineClears = nullptr;
    clears = 0;
    std::free(shown.cells);
    shown = vxTermShown{};
    vxterm_freefast(this);
    firstLine = 0;
    barShown = -1;
    cursorDrawnX = cursorDrawnY = -1;
    fgIndex = bgIndex = 0;
    std::copy(std::begin(default_palette), std::end(default_palette), palette);
    refreshSaved = false;
    directDraw = false;
    wordLength = 0;
    childSlot = -1;
    childRunning = false;
    fromChild = false;
    mouseX = mouseY = 0;
    keyRead = keyWrite = keyCount = 0;
    // The log file is closed here as well, which makes close end any running log.
    if (logFile)
        std::fclose(logFile);
    logFile = nullptr;
    standardView = true;
}

// Expands to the element's open entry point.
VXELEM_OPEN(vxTerminal)

bool vxTerminal::openText(const char* text)
{
    close();
    vxElementOpen o(text);
    // The terminal keeps its own font and white background unless the words give others.
    int font = -1;
    // The font is read before the open sequence so it can be put back afterwards. If the words
    // name no font, the built-in one (-1) is used.
    vxcfgstr_font(o.words.v, 0, &font);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    head.fontId = font;

    vxTerminalAttr attr;
    vxcfgstr_terminal(o.words.v, o.start, &attr);
    // The requested lines and columns only set the default size of the element. Both are worked
    // out again below from the size it actually gets.
    if (attr.lines > 0)
        lines = std::min(attr.lines, vxterm_maxlines);
    if (attr.columns > 0)
        columns = std::min(attr.columns, 10000);
    logName = attr.logFile;
    wordBreak = attr.wordBreak;
    cursorOn = attr.cursor;
    directDraw = attr.drawDirect;
    standardView = !attr.noStandardView;

    // The width of "w" is used as the cell width, and both sizes are at least 1 because the
    // divisions below use them.
    charW = std::max(1, vxfont_textwidth(head.fontId, "w"));
    charH = std::max(1, vxfont_height(head.fontId));
    // The default width is the columns' pixels plus 4 for the frame, which the division below
    // takes off again. 80 columns of 6 pixels give 484 pixels, and (484 - 4) / 6 gives 80 columns
    // back.
    vxgeom_defaultxs(&head.geometry, columns * charW + 4);
    vxgeom_defaultys(&head.geometry, lines * charH + 4);
    vxgeom_compute(&head.geometry);
    const vxGeometry& g = head.geometry;

    // At least one cell, whatever the size; a scroll-back that holds no more than what is
    // shown is none, and a huge one is cut.
    shownLines = std::max(1, (g.ys - 4) / charH);
    // With 25 lines shown, a scroll-back of 200 gives 200 buffer lines. A scroll-back of 20 gives
    // none, and the buffer holds only the 25 lines shown.
    scrollback = attr.scrollback > shownLines ? std::min(attr.scrollback, vxterm_maxlines) : 0;
    lines = scrollback ? scrollback : shownLines;
    columns = (g.xs - 4) / charW;
    // The scroll bar takes whole columns plus one. A 16-pixel bar with 6-pixel cells costs 16 / 6
    // + 1 = 3 columns.
    if (scrollback)
        columns -= scrollBar.vThickness / charW + 1;
    columns = std::max(1, columns);

    // attach calls out to other code, so the guard is checked after it. Open stops with false when
    // the guard reports head is no longer alive.
    vxelem_guard guard(&head);
    attach(true, true, true, true, false);
    if (!guard.alive())
        return false;
    // The size the buffers are built for is kept.
    savedW = g.xs;
    savedH = g.ys;

    // The product is taken in size_t, so the cell count cannot overflow int. calloc gives zeroed
    // cells to start from.
    cells = static_cast<vxTermCell*>(std::calloc(size_t(lines) * size_t(columns), sizeof(vxTermCell)));
    if (!cells && scrollback) {   // no room for the scroll-back: without it
        scrollback = 0;
        lines = shownLines;
        cells = static_cast<vxTermCell*>(std::calloc(size_t(lines) * size_t(columns), sizeof(vxTermCell)));
    }
    if (cells)
        lineClears = static_cast<uint32_t*>(std::calloc(size_t(lines), sizeof(uint32_t)));
    // close releases whatever was allocated, through reset.
    if (!cells || !lineClears) {
        close();
        return false;
    }
    // Without room for what is shown every paint is a whole one.
    shown.cells = static_cast<vxTermCell*>(std::calloc(size_t(shownLines) * size_t(columns), sizeof(vxTermCell)));
    fast.under = static_cast<uint32_t*>(std::calloc(size_t(shownLines) * size_t(columns), sizeof(uint32_t)));
    fast.blank = static_cast<uint16_t*>(std::calloc(size_t(charH), sizeof(uint16_t)));
    fast.queue = static_cast<vxTermQueued*>(std::calloc(size_t(columns), sizeof(vxTermQueued)));
    // The layer is merged onto the parent: a palette or truecolor parent gets a truecolor
    // layer, any other the server format.
    int parentFormat = head.parentPxmap ? int(head.parentPxmap->format) : 0;
    int layerFormat = parentFormat >= int(vxpxmap_palette) && parentFormat <= int(vxpxmap_truecolor) ? vxpxmap_truecolor
                                                                                          : vxpxmap_server;
    // A layer in the wrong format is freed, so the allocate below makes it in the new format. A
    // layer in the right format is only resized.
    if (int(pxmap.format) != layerFormat) {
        vxpxmap_free(&pxmap);
        pxmap.format = uint32_t(layerFormat);
    }
    pxmap.width = g.xs;
    pxmap.height = g.ys;
    if (!pxmap.pixels)
        vxpxmap_allocate(&pxmap);
    else
        vxpxmap_resize(&pxmap, g.xs, g.ys);
    vxpxmap_clear(&pxmap, head.bgColor);
    head.refreshOn = false;   // the clear paints once, below
    clear();
    head.refreshOn = true;

    if (scrollback) {
        scrollBar.open(vxelem_eventcallback, &head, head.parentCallback, head.parentData, head.parentPxmap, g.x, g.y,
                       g.xs, g.ys, true, false, 0);
        // The thumb is the shown share of the buffer in percent: 25 shown of 200 lines gives 12.
        scrollBar.setVSize(shownLines * 100 / lines);
        barShown = 0;
        scrollBar.setVPos(0);
    }
    paint();
    if (!logName.empty())
        startLog(logName.c_str());
    // The timer is registered with id 0, and close removes it with that id.
    vxtimer_add(vxelem_eventcallback, &head, blink_ms, 0);
    // Console output is routed to this terminal's event callback. Selecting it as the graphic
    // target is optional, controlled by standardView.
    bindConsole();
    if (standardView)
        selectAsTarget();
    return requestFocus();
}

void vxTerminal::close()
{
    // Only an open terminal is closed, so calling close twice is harmless, including from the
    // destructor after an earlier close.
    if (!head.isOpen)
        return;
    scrollBar.close();
    vxtimer_remove(&head, 0);
    // A child that is still running is killed, so it cannot send output to a terminal that is
    // gone.
    if (childRunning && childSlot >= 0)
        vxllgui_processkill(childSlot);
    detach();
    vxconsole_removehandler(&head);
    vxgraphic_deselect(vxelem_eventcallback, &head);
    reset();
}

void vxTerminal::bindConsole()
{
    vxconsole_sethandler(vxelem_eventcallback, &head);
}

void vxTerminal::selectAsTarget()
{
    vxgraphic_select(vxelem_eventcallback, &head);
}

void vxTerminal::setFocus()
{
    // head.focused is set and the terminal repainted only when the focus request succeeds.
    if (requestFocus()) {
        head.focused = true;
        paint();
    }
}

void vxTerminal::startRefresh()
{
    head.refreshOn = true;
    paint();
}

void vxTerminal::setText(const char* text)
{
    // Refresh is off so that clear and print do not paint step by step. It is then set back to
    // what it was, not forced on.
    bool was = head.refreshOn;
    head.refreshOn = false;
    clear();
    print(text);
    head.refreshOn = was;
    scrollToTop();
}

bool vxTerminal::startLog(const char* name)
{
    // Any earlier log is closed first. If the new file cannot be opened, logging stays off but
    // logName keeps the new name.
    if (logFile)
        std::fclose(logFile);
    logFile = nullptr;
    logging = false;
    logName = name ? name : "";
    // The file is first opened in "wb" mode, which empties it, and the current time from ctime_r
    // is written as its first line. It is then opened again in "a+b" mode, so log characters are
    // added after that stamp.
    FILE* f = std::fopen(logName.c_str(), "wb");
    if (!f)
        return false;
    time_t now = time_t(vxdate_now());
    char stamp[64] = {};
    ctime_r(&now, stamp);
    bool ok = std::fputs(stamp, f) >= 0;
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        logFile = std::fopen(logName.c_str(), "a+b");
    logging = logFile != nullptr;
    return logging;
}

// A character is written only while a log is open. Nothing is flushed here.
void vxterm_logchar(vxTerminal* t, int c)
{
    if (t->logging && t->logFile)
        std::fputc(c, t->logFile);
}

bool vxTerminal::loadTail(const char* file)
{
    FILE* f = file ? std::fopen(file, "rb") : nullptr;
    if (!f)
        return false;
    // Only the last columns x lines bytes are read: 2000 for 80 x 25. A file of that size or
    // smaller, or one where a seek fails, is read from its start. The tail may begin in the middle
    // of a line.
    long back = long(columns) * long(lines);
    if (std::fseek(f, 0, SEEK_END) != 0 || std::ftell(f) <= back || std::fseek(f, -back, SEEK_END) != 0)
        std::fseek(f, 0, SEEK_SET);
    head.refreshOn = false;
    char line[1001];
    // fgets hands over at most 1000 characters at a time, so a longer line is printed in pieces.
    while (std::fgets(line, sizeof line, f))
        print(line);   // a log line is text, never a format
    std::fclose(f);
    // Refresh was off while printing, so the whole tail is painted once here.
    startRefresh();
    return true;
}

// The arguments are formatted into one command line, which runProgramText then starts.
bool vxTerminal::runProgram(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string line = vxelem_vformat(fmt, ap);
    va_end(ap);
    return runProgramText(line.c_str());
}

bool vxTerminal::runProgramText(const char* commandline)
{
    if (!head.isOpen)
        return false;
    // A negative slot means the process did not start. The cursor is shown only once a child is
    // running.
    int slot = vxllgui_processstart(vxelem_eventcallback, &head, commandline);
    if (slot < 0)
        return false;
    childSlot = slot;
    childRunning = true;
    cursorOn = true;
    return true;
}
