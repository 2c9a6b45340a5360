// The terminal over the recording parent: sizes, what written text leaves in the cells,
// colours on screen, scroll-back, keys and lines, the log and a file's tail, draw
// commands, the console binding, and a child program.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/console/console.h"
#include "vexa/core/image/target.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/process/process.h"
#include "vexa/core/text/text.h"
#include "vexa/core/tests/support/outside_fds.h"
#include "vexa/gui/element/requests.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/gui/tests/support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <tuple>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Terminal : vxtest_fixture {
    Terminal() : vxtest_fixture(640, 480) {}
};

// A stored line as text, trailing blanks cut.
std::string row(const vxTerminal& t, int line)
{
    std::string s;
    for (int x = 0; x < t.columns; x++)
        s += char(t.line(line)[x].ch);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

const vxTermCell& cell(const vxTerminal& t, int x, int y)
{
    return t.line(y)[x];
}

// The number of pixels of that colour in the parent's cell rectangle.
int inked(vxtest_parent& p, const vxTerminal& t, int x, int y, int colour)
{
    int n = 0;
    for (int py = 0; py < t.charH; py++)
        for (int px = 0; px < t.charW; px++)
            n += p.pixel(t.head.geometry.x + 2 + x * t.charW + px, t.head.geometry.y + 2 + y * t.charH + py) == colour;
    return n;
}

// Seeded terminal output: words (some with umlauts), line ends, tabs, colours of text and
// background, positions and now and then a clear.
std::string random_output(unsigned seed, size_t size)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    static const char* words[] = {"Zeile", "Gr\366\337e", "ok", "-", "warning:", "0x1F", "[done]", "\377\x7f\x85"};
    std::string out;
    while (out.size() < size) {
        int r = pick(100);
        if (r < 70)
            out += std::string(words[pick(8)]) + (pick(5) ? " " : "");
        else if (r < 80)
            out += pick(3) ? "\r\n" : "\n";
        else if (r < 83)
            out += "\t";
        else if (r < 93)
            out += "\x1b[" + std::to_string(pick(4) ? 30 + pick(8) : 40 + pick(8)) + (pick(4) ? "m" : ";0m");
        else if (r < 99)
            out += "\x1b[" + std::to_string(1 + pick(40)) + ";" + std::to_string(1 + pick(40)) + "H";
        else
            out += "\x1b[2J";
    }
    return out;
}

// The cells' rectangle on the parent drawn the plain way from the stored cells: the layer
// merged, each shown cell's glyph over it, the unfocused cursor's outline.
std::vector<int> plain_cells(vxtest_parent& p, vxTerminal& t)
{
    vxpxmap ref;
    ref.width = p.pxmap.width;
    ref.height = p.pxmap.height;
    ref.format = vxpxmap_truecolor;
    vxpxmap_allocate(&ref);
    const vxGeometry& g = t.head.geometry;
    vxpxmap_merge4(&ref, &t.pxmap, g.x, g.y, 0, 0, t.pxmap.width, t.pxmap.height, vxpc_remap);
    for (int row = 0; row < t.shownLines; row++)
        for (int col = 0; col < t.columns; col++) {
            const vxTermCell& c = t.line(t.top + row)[col];
            int fg = c.fg ? t.palette[c.fg] : t.head.textColor, bg = c.bg ? t.palette[c.bg] : -1;
            if (c.ch != ' ' || c.bg)
                vxtext_drawcharplain(&ref, t.head.fontId, g.x + 2 + col * t.charW, g.y + 2 + row * t.charH, fg,
                                     false, false, bg, c.ch);
        }
    int cursorRow = t.cursorY - t.top;
    if (t.cursorOn && !t.head.focused && cursorRow >= 0 && cursorRow < t.shownLines && t.cursorY < t.lines)
        vxdecor_plainframe(&ref, g.x + 2 + t.cursorX * t.charW, g.y + 2 + cursorRow * t.charH + 1, t.charW,
                           t.charH - 1, t.head.textColor);
    std::vector<int> v;
    for (int y = g.y + 2; y < g.y + 2 + t.shownLines * t.charH; y++)
        for (int x = g.x + 2; x < g.x + 2 + t.columns * t.charW; x++)
            v.push_back(vxpxmap_getpixel(&ref, x, y));   // the cells' rectangle
    vxpxmap_free(&ref);
    return v;
}

// The parent's pixels of a rectangle.
std::vector<int> on_parent(vxtest_parent& p, int x0, int y0, int w, int h)
{
    std::vector<int> v;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            v.push_back(p.pixel(x, y));
    return v;
}

std::string temp_name(const char* tag)
{
    return testing::TempDir() + "terminal_" + tag + "_" + std::to_string(getpid());
}

std::string read_file(const std::string& name)
{
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(Terminal, OpensAt80By25CellsInItsOwnFontAndBindsConsoleAndTarget)
{
    vxTerminal t;
    t.open("x=10,y=10");
    ASSERT_TRUE(t.head.isOpen);
    EXPECT_EQ(t.charW, 6);
    EXPECT_EQ(t.charH, 13);
    EXPECT_EQ(t.head.geometry.xs, 80 * 6 + 4);
    EXPECT_EQ(t.head.geometry.ys, 25 * 13 + 4);
    EXPECT_EQ(t.lines, 25);
    EXPECT_EQ(t.columns, 80);
    EXPECT_EQ(t.shownLines, 25);
    EXPECT_EQ(t.getWidth(), t.head.geometry.xs);
    EXPECT_EQ(parent.pixel(12, 12), 0xFFFFFF);   // white inside the sunken frame
    EXPECT_EQ(vxgraphic_object(), &t.head);
    vxconsole_puts("Konsole");
    EXPECT_EQ(row(t, 0), "Konsole");

    // "lines=" and "columns=" give the default size; "nostandardview" leaves the target.
    vxTerminal small;
    small.open("x=10,y=400,lines=3,columns=10,nostandardview,font=8x16");
    EXPECT_EQ(small.lines, 3);
    EXPECT_EQ(small.columns, 10);
    EXPECT_EQ(small.head.geometry.xs, 10 * 8 + 4);
    EXPECT_EQ(vxgraphic_object(), &t.head);
    vxconsole_puts("x");   // the console goes to the terminal opened last
    EXPECT_EQ(row(small, 0), "x");

    small.close();
    t.close();
    EXPECT_EQ(vxgraphic_object(), nullptr);
    EXPECT_EQ(t.cells, nullptr);
}

TEST_F(Terminal, AClosedTerminalIsHandedTheConsoleNeverAgain)
{
    auto first = std::make_unique<vxTerminal>();
    vxTerminal second;
    first->open("x=0,y=0,lines=2,columns=10");
    second.open("x=0,y=100,lines=2,columns=10");
    first.reset();    // closed and gone while it is the saved handler
    second.close();   // the console must not fall back to the freed one
    testing::internal::CaptureStdout();
    vxconsole_puts("frei\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frei\n");
}

TEST_F(Terminal, AnUnknownSequenceIsReportedOnStandardOutputNotInTheTerminal)
{
    vxTerminal t;
    t.open("x=0,y=0,lines=3,columns=40");   // the console's handler now
    testing::internal::CaptureStdout();
    t.print("a\x1b[3zb");
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "AnsiDecoder not recognized: [3z\n");
    EXPECT_EQ(row(t, 0), "ab");
    EXPECT_EQ(row(t, 1), "");
}

struct Output {
    const char* name;
    const char* options;
    std::string text;
    std::vector<std::string> rows;   // the first stored lines
    int cursorX, cursorY;
};

TEST_F(Terminal, WrittenTextFillsTheCells)
{
    const std::string a36(35, 'a');
    const std::string a1500(1500, 'b');
    const Output cases[] = {
        {"81 characters continue on the next line", "", std::string(80, 'x') + "y", {std::string(80, 'x'), "y"}, 1, 1},
        {"word break moves the last word whole", "wordbreak,columns=10", "abc defgh ij.", {"abc defgh", "ij."}, 3, 1},
        {"word break: a word that does not fit", "wordbreak,columns=10", "abcdefg hijk.", {"abcdefg", "hijk."}, 5, 1},
        {"without word break the word is cut", "columns=10", "abc defghij", {"abc defghi", "j"}, 1, 1},
        {"a newline on the last line waits", "lines=3,columns=10", "a\nb\nc\n", {"a", "b", "c"}, 0, 3},
        {"the next character scrolls", "lines=3,columns=10", "a\nb\nc\nd", {"b", "c", "d"}, 1, 2},
        {"carriage return", "columns=10", "abc\rX", {"Xbc"}, 1, 0},
        {"tab at column 5 to 8", "columns=20", "abcde\t|", {"abcde   |"}, 9, 0},
        {"tab at column 8 to 12", "columns=20", "abcdefgh\t|", {"abcdefgh    |"}, 13, 0},
        {"CSI 2 J clears and homes", "columns=10", "abc\nde\x1b[2Jx", {"x", ""}, 1, 0},
        {"positions are 1-based", "lines=3,columns=10", "\x1b[3;5Hx", {"", "", "    x"}, 5, 2},
        {"position 0 and none count as 1", "lines=3,columns=10", "abc\x1b[0;0Hx\x1b[;Hy", {"ybc"}, 1, 0},
        {"positions beyond the cells are clamped", "lines=3,columns=10", "\x1b[99;99Hx\x1b[300Gy",
         {"", "         x", "         y"}, 0, 3},
        {"bytes 0x7F to 0xFF are characters", "columns=10", "\x7f\x85\xe4", {"\x7f\x85\xe4"}, 3, 0},
        {"SO and SI: line-drawing stand-ins", "columns=10", "\x0eqxla\x0fq", {"-|+#q"}, 5, 0},
        {"other control characters store nothing", "columns=10", "a\x01\x07\x08" "b", {"ab"}, 2, 0},
        {"ignored commands: erase line, moves, bold", "columns=10", "abc\x1b[K\x1b[2C\x1b[1mx", {"abcx"}, 4, 0},
        {"storing past the last line scrolls", "wordbreak,lines=3,columns=10", a36 + ".",
         {std::string(10, 'a'), std::string(10, 'a'), "aaaaa."}, 6, 2},
        {"a word longer than the buffer is kept", "wordbreak,lines=30,columns=80", a1500 + " ",
         {"", std::string(80, 'b')}, 21, 20},
    };
    for (const Output& c : cases) {
        SCOPED_TRACE(c.name);
        vxTerminal t;
        t.open("x=0,y=0,%s", c.options);
        t.print(c.text.c_str());
        for (size_t i = 0; i < c.rows.size(); i++)
            EXPECT_EQ(row(t, int(i)), c.rows[i]) << "line " << i;
        EXPECT_EQ(t.cursorX, c.cursorX);
        EXPECT_EQ(t.cursorY, c.cursorY);
    }
    // Every character of the long word was stored.
    vxTerminal t;
    t.open("x=0,y=0,wordbreak,lines=30,columns=80");
    t.print((a1500 + " ").c_str());
    int count = 0;
    for (int i = 0; i < t.lines * t.columns; i++)
        count += t.cells[i].ch == 'b';
    EXPECT_EQ(count, 1500);
}

TEST_F(Terminal, ColoursComeFromThePaletteAndEndWithAReset)
{
    vxTerminal t;
    t.open("x=10,y=10,lines=2,columns=20,textcolor=000040");
    // 31 red, 30 the text colour, m and 0 m the defaults, "0;31" only the reset, 42 / 49
    // the background, "31;0" red then the reset.
    t.print("\x1b[31mr\x1b[30mt\x1b[32mg\x1b[mn\x1b[31mr\x1b[0mn\x1b[0;31mo\x1b[42mb\x1b[49mc\x1b[31;0md");
    const int fg[] = {1, 0, 2, 0, 1, 0, 0, 0, 0, 0};
    const int bg[] = {0, 0, 0, 0, 0, 0, 0, 2, 0, 0};
    for (int x = 0; x < 10; x++) {
        EXPECT_EQ(cell(t, x, 0).fg, fg[x]) << x;
        EXPECT_EQ(cell(t, x, 0).bg, bg[x]) << x;
    }
    // On screen: red is C00000, the text colour 000040, the background of "b" 00FF00.
    EXPECT_GT(inked(parent, t, 0, 0, 0xC00000), 0);
    EXPECT_EQ(inked(parent, t, 1, 0, 0xC00000), 0);
    EXPECT_GT(inked(parent, t, 1, 0, 0x000040), 0);
    EXPECT_GT(inked(parent, t, 7, 0, 0x00FF00), 0);
    EXPECT_EQ(inked(parent, t, 8, 0, 0x00FF00), 0);
}

TEST_F(Terminal, ScrollBackKeepsLinesAndFollowsTheCursor)
{
    vxTerminal t;
    t.open("x=10,y=10,lines=5,columns=30,scrollback=50");
    EXPECT_EQ(t.shownLines, 5);
    EXPECT_EQ(t.lines, 50);
    EXPECT_EQ(t.columns, 30 - (15 / 6 + 1));   // room for the bar
    EXPECT_TRUE(t.scrollBar.verticalShown);
    for (int i = 0; i < 20; i++)
        t.printf("Zeile %d\n", i);
    t.print("x");
    EXPECT_EQ(t.top, 16);   // the cursor's line is the last shown
    EXPECT_EQ(row(t, 19), "Zeile 19");
    send(t, vxev_wheelup);
    EXPECT_EQ(t.top, 15);
    t.handleEvent(vxscroll_pageup);
    EXPECT_EQ(t.top, 10);
    t.handleEvent(vxscroll_vpos, 100);
    EXPECT_EQ(t.top, 45);
    t.scrollToTop();
    EXPECT_EQ(t.top, 0);
    t.pageDown();
    EXPECT_EQ(t.top, 5);

    // Without scroll-back wheel and scroll codes change nothing.
    vxTerminal plain;
    plain.open("x=10,y=200,lines=5,columns=30");
    for (int i = 0; i < 20; i++)
        plain.printf("Zeile %d\n", i);
    for (int code : {vxscroll_lineup, vxscroll_linedown, vxscroll_pageup, vxscroll_pagedown})
        plain.handleEvent(code);
    send(plain, vxev_wheeldown);
    EXPECT_EQ(plain.top, 0);
    EXPECT_EQ(plain.lines, 5);
}

TEST_F(Terminal, SizesAreMadeSound)
{
    struct Case {
        const char* options;
        int lines, columns, scrollback;
    } cases[] = {
        {"xs=3,ys=3", 1, 1, 0},                                   // smaller than a cell
        {"lines=5,columns=10,scrollback=5", 5, 10, 0},            // no more than shown: none
        {"lines=5,columns=10,scrollback=3", 5, 10, 0},
        {"lines=5,columns=10,scrollback=2000000000", vxterm_maxlines, 7, vxterm_maxlines},
        {"xs=10,ys=100,scrollback", 300, 1, 300},                  // no room beside the bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        vxTerminal t;
        t.open("x=0,y=0,%s", c.options);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_EQ(t.columns, c.columns);
        EXPECT_EQ(t.scrollback, c.scrollback);
        t.print("Hallo Welt\n\x1b[9;9Hx\t\t\n\n\n");
        t.scrollToPercent(100);
        t.pageDown();
        // The cursor stays in its rows (one past the last while a line end waits), the
        // shown part inside the stored lines, and the 'x' written is in them.
        EXPECT_GE(t.cursorX, 0);
        EXPECT_LT(t.cursorX, t.columns);
        EXPECT_GE(t.cursorY, 0);
        EXPECT_LE(t.cursorY, t.lines);
        EXPECT_GE(t.top, 0);
        EXPECT_LE(t.top, std::max(0, t.lines - t.shownLines));
        EXPECT_GE(t.shownLines, 1);
        EXPECT_LE(t.shownLines, t.lines);
        bool found = false;
        for (int y = 0; y < t.lines; y++)
            found = found || row(t, y).find('x') != std::string::npos;
        EXPECT_TRUE(found || c.lines < 5);   // a single line lost it to the line ends after it
    }
}

TEST_F(Terminal, TheCursorNeverLeavesItsRows)
{
    // A word that fills its lines exactly, then line ends: each waits one line past the
    // last at most, and the next character lands on the last line.
    for (const char* options : {"lines=5,columns=16,wordbreak", "lines=5,columns=16,wordbreak,scrollback=12",
                                "lines=5,columns=16"}) {
        SCOPED_TRACE(options);
        vxTerminal t;
        t.open("x=0,y=0,%s", options);
        for (const char* text : {"\n", "\n\n", " \n"}) {
            t.print((std::string(64, 'x') + text).c_str());
            EXPECT_LE(t.cursorY, t.lines) << text;
            EXPECT_EQ(t.cursorX, 0);
        }
        t.print("y ");   // a word ends at the blank
        EXPECT_EQ(t.cursorY, t.lines - 1);
        EXPECT_EQ(row(t, t.lines - 1), "y");
        EXPECT_EQ(row(t, t.lines - 2), "");
    }
}

TEST_F(Terminal, TheKeyRingKeepsWaitingKeysAndDropsTheRest)
{
    vxTerminal t;
    t.open("x=0,y=0,lines=2,columns=10");
    for (int k = 0; k < 40; k++)
        send(t, vxev_keydown, 'A' + k);
    send(t, vxev_keydown, vxkey_left);   // beyond 254: dropped
    EXPECT_EQ(t.handleEvent(vxtc_keywaiting), 1);
    for (int k = 0; k < 32; k++)
        EXPECT_EQ(t.getKey(), 'A' + k);
    EXPECT_FALSE(t.keyAvailable());
}

TEST_F(Terminal, GetLineKeepsWhatFitsAndShowsWhatItKeeps)
{
    vxTerminal t;
    t.open("x=0,y=0,lines=3,columns=20");
    type(t, "abcdef\n");
    char buf[5];
    ASSERT_EQ(t.getLine(buf, sizeof buf), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(row(t, 0), "abcd");   // the fifth and sixth were shown and erased again
    EXPECT_EQ(t.cursorY, 1);

    type(t, "ab\bc\x01\n");
    char line[80];
    ASSERT_EQ(t.getLine(line, sizeof line), line);
    EXPECT_STREQ(line, "ac");
    EXPECT_EQ(row(t, 1), "ac");
    EXPECT_EQ(t.handleEvent(vxtc_lines), 3);
    EXPECT_EQ(t.handleEvent(vxtc_columns), 20);
}

struct Closer {
    vxTerminal* terminal = nullptr;
    std::unique_ptr<vxTerminal>* owner = nullptr;
    static intptr_t callback(void* data, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t)
    {
        auto* c = static_cast<Closer*>(data);
        if (code != vxev_timer)
            return 0;
        vxtimer_remove(c, 1);
        if (c->owner)
            c->owner->reset();   // freed while it waits
        else
            c->terminal->close();
        return 0;
    }
};

TEST_F(Terminal, WaitingForKeysEndsWhenTheTerminalCloses)
{
    vxtimer_install();
    vxTerminal t;
    t.open("x=0,y=0,lines=3,columns=20");
    Closer c{&t, nullptr};
    vxtimer_add(Closer::callback, &c, 50, 1);
    EXPECT_EQ(t.getKey(), 0);
    EXPECT_FALSE(t.head.isOpen);

    auto owned = std::make_unique<vxTerminal>();
    owned->open("x=0,y=0,lines=3,columns=20");
    Closer d{nullptr, &owned};
    vxtimer_add(Closer::callback, &d, 50, 1);
    char buf[10];
    EXPECT_EQ(owned->getLine(buf, sizeof buf), nullptr);
    EXPECT_EQ(owned, nullptr);
}

TEST_F(Terminal, TheTailOfAFileIsTextAndTheLogKeepsWhatWasWritten)
{
    std::string tail = temp_name("tail");
    {
        std::ofstream f(tail, std::ios::binary);
        for (int i = 0; i < 50; i++)
            f << "Zeile " << i << " %s%n%x\n";
    }
    vxTerminal t;
    t.open("x=0,y=0,lines=3,columns=20");
    EXPECT_FALSE(t.loadTail((tail + ".fehlt").c_str()));
    EXPECT_EQ(row(t, 0), "");
    ASSERT_TRUE(t.loadTail(tail.c_str()));
    EXPECT_EQ(row(t, 2), "Zeile 49 %s%n%x");   // the last line, as it stands
    EXPECT_TRUE(t.head.refreshOn);
    std::remove(tail.c_str());

    std::string log = temp_name("log");
    vxTerminal l;
    l.open("x=0,y=100,lines=3,columns=20,logfile=%s", log.c_str());
    ASSERT_TRUE(l.logging);
    l.print("eins\x1b[31mzwei\n");
    l.close();
    std::string text = read_file(log);
    ASSERT_NE(text.find('\n'), std::string::npos);   // the date line first
    EXPECT_EQ(text.substr(text.find('\n') + 1), "einszwei\n");
    std::remove(log.c_str());

    EXPECT_FALSE(l.startLog("/nonexistent-folder/log.txt"));
    EXPECT_FALSE(l.logging);
}

TEST_F(Terminal, DrawCommandsGoToThePictureLayerUnderTheText)
{
    vxTerminal t;
    t.open("x=10,y=10,lines=2,columns=10");
    vxg_fillrect(0, 0, 20, 20, 0x0000FF);
    EXPECT_EQ(vxpxmap_getpixel(&t.pxmap, 5, 5), 0x0000FF);
    EXPECT_EQ(vxg_width(), t.pxmap.width);
    EXPECT_EQ(vxg_pxmap(), &t.pxmap);
    EXPECT_EQ(vxg_view(), nullptr);
    t.print("#");
    vxgraphic_command(1017);   // paint: the layer, then the text over it
    EXPECT_EQ(parent.pixel(10 + 15, 10 + 15), 0x0000FF);
    EXPECT_GT(inked(parent, t, 0, 0, 0x000040), 0);
    EXPECT_GT(inked(parent, t, 0, 0, 0x0000FF), 0);
    t.close();
    vxg_fillrect(0, 0, 5, 5, 0);   // no target any more: nothing happens
    EXPECT_EQ(vxgraphic_object(), nullptr);
}

// Draw command 1039 copies a rectangle of the picture layer onto the parent: only its part
// on the layer, for any coordinates (sums near the int range's ends overflowed).
TEST_F(Terminal, APaintedRectangleIsTheLayersPartOfItForAnyCoordinates)
{
    vxTerminal t;
    t.open("x=10,y=20,lines=2,columns=10");
    const vxGeometry& g = t.head.geometry;
    vxg_fillrect(0, 0, t.pxmap.width, t.pxmap.height, 0x0000FF);
    using Copies = std::vector<std::vector<intptr_t>>;   // on the parent: x, y, w, h
    struct Case {
        int x, y, w, h;
        Copies want;
    } cases[] = {
        {2, 3, 5, 4, {{10 + 2, 20 + 3, 5, 4}}},
        {-3, -4, 8, 9, {{10, 20, 5, 5}}},
        {g.xs - 2, g.ys - 3, INT_MAX, INT_MAX, {{10 + g.xs - 2, 20 + g.ys - 3, 2, 3}}},
        {-10, 1, INT_MAX, 3, {{10, 20 + 1, g.xs, 3}}},
        {INT_MAX, 0, 10, 10, {}},
        {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX, {}},
        {0, INT_MAX - 1, 10, 10, {}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}},
        {INT_MIN, 0, 10, 10, {}},
        {g.xs, 0, 10, 10, {}},
        {5, 5, 0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h);
        vxpxmap_fillrect(&parent.pxmap, 0, 0, parent.pxmap.width, parent.pxmap.height, 0xC0C0C0);
        ASSERT_EQ(parent.paintRectCopies(&t.head, c.x, c.y, c.w, c.h), c.want);
        // The layer's pixels inside the copy, the parent's beside it.
        int x = c.want.empty() ? 10 : int(c.want[0][0]), y = c.want.empty() ? 20 : int(c.want[0][1]);
        int right = c.want.empty() ? x : x + int(c.want[0][2]), bottom = c.want.empty() ? y : y + int(c.want[0][3]);
        EXPECT_EQ(parent.pixel(x, y), c.want.empty() ? 0xC0C0C0 : 0x0000FF);
        EXPECT_EQ(parent.pixel(right - 1, bottom - 1), c.want.empty() ? 0xC0C0C0 : 0x0000FF);
        EXPECT_EQ(parent.pixel(right, bottom), 0xC0C0C0);
    }
}

TEST_F(Terminal, TheCursorIsAnOutlineUnfocusedAndBlinksUnderTheCellFocused)
{
    vxTerminal t;
    t.open("x=10,y=10,lines=3,columns=10,cursor");
    t.head.focused = false;
    t.print("ab");   // each stored character draws the cursor after it, at (2, 0)
    int cx = 10 + 2 + 2 * t.charW, cy = 10 + 2;
    EXPECT_EQ(parent.pixel(cx, cy + 5), 0x40);                  // the outline's left side
    EXPECT_EQ(parent.pixel(cx + 2, cy + t.charH - 1), 0x40);    // and its bottom
    t.head.focused = true;
    t.blinkCursor(true);
    EXPECT_EQ(parent.pixel(cx, cy + 5), 0xFFFFFF);              // erased
    EXPECT_EQ(parent.pixel(cx + 2, cy + t.charH - 2), 0x40);    // two lines at the bottom
    t.blinkCursor(false);                                        // the other phase: gone
    EXPECT_EQ(parent.pixel(cx + 2, cy + t.charH - 2), 0xFFFFFF);
    t.blinkCursor(false);
    t.cursorOff();
    EXPECT_FALSE(t.cursorOn);
    EXPECT_EQ(parent.pixel(cx + 2, cy + t.charH - 2), 0xFFFFFF);
}

TEST_F(Terminal, PointerEventsFireTheViewsCodes)
{
    vxTerminal t;
    t.open("x=10,y=10,lines=2,columns=10");
    struct Seen {
        std::vector<std::vector<intptr_t>> fired;
    } seen;
    t.head.userData = &seen;
    t.head.userCallback = [](void* data, int code, intptr_t a, intptr_t b, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t) -> intptr_t {
        static_cast<Seen*>(data)->fired.push_back({code, a, b});
        return 0;
    };
    send(t, vxev_mousemove, 15, 17);
    send(t, vxev_leftdown, 15, 17);
    EXPECT_EQ(t.getMouseX(), 5);
    EXPECT_EQ(t.getMouseY(), 7);
    ASSERT_EQ(seen.fired.size(), 2u);
    EXPECT_EQ(seen.fired[0], (std::vector<intptr_t>{t.head.codes[9], 5, 7}));
    EXPECT_EQ(seen.fired[1], (std::vector<intptr_t>{t.head.codes[1], 5, 7}));
}

#ifdef VEXA_CHILDHELPER
template <class F> bool pump_until(F done)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        vxllgui_pumpmessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(Terminal, AChildProgramShowsItsColouredTextAndGetsTheKeys)
{
    vxllgui_processinit();
    vxTerminal t;
    t.open("x=0,y=0,lines=5,columns=30");
    ASSERT_TRUE(t.runProgram("\"%s\" colors", VEXA_CHILDHELPER));
    EXPECT_TRUE(t.cursorOn);
    ASSERT_TRUE(pump_until([&] { return row(t, 0) == "red plain"; })) << row(t, 0);
    EXPECT_EQ(cell(t, 0, 0).fg, 1);
    EXPECT_EQ(cell(t, 2, 0).fg, 1);
    EXPECT_EQ(cell(t, 4, 0).fg, 0);   // the reset ended the colour
    send(t, vxev_keydown, vxkey_left);   // no byte: not sent, not shown
    type(t, "hi\n");
    ASSERT_TRUE(pump_until([&] { return !t.childRunning; }));
    EXPECT_EQ(row(t, 1), "hi");        // the typed keys, shown
    EXPECT_EQ(row(t, 2), "got:hi");    // and the child's answer
    EXPECT_FALSE(t.cursorOn);
    EXPECT_FALSE(t.runProgram("/nonexistent/program"));
}

TEST_F(Terminal, AChildsUtf8IsShownInWindows1252AndItGetsNoOpenFile)
{
    vxllgui_processinit();
    vxtest_hideoutsidefds();
    std::string log = std::string(::testing::TempDir()) + "terminal_child_" + std::to_string(getpid()) + ".log";
    vxTerminal t;
    t.open("x=0,y=0,lines=5,columns=30");
    ASSERT_TRUE(t.startLog(log.c_str()));   // held open while the terminal logs
    ASSERT_TRUE(t.runProgram("\"%s\" utf8", VEXA_CHILDHELPER));
    ASSERT_TRUE(pump_until([&] { return !t.childRunning; }));
    EXPECT_EQ(row(t, 0), "gr\xFCn ? \xFC");
    ASSERT_TRUE(t.runProgram("\"%s\" fds", VEXA_CHILDHELPER));
    ASSERT_TRUE(pump_until([&] { return !t.childRunning; }));
    EXPECT_EQ(row(t, 1), "0 1 2");
    t.close();
    std::remove(log.c_str());
}

TEST_F(Terminal, OneChildAtATimeAndTheEndOfTheTerminalEndsIt)
{
    vxllgui_processinit();
    int before = vxllgui_processcount();
    auto* t = new vxTerminal;
    t->open("x=0,y=0,lines=5,columns=30");
    ASSERT_TRUE(t->runProgram("\"%s\" sleep", VEXA_CHILDHELPER));
    EXPECT_FALSE(t->runProgram("\"%s\" sleep", VEXA_CHILDHELPER));   // refused while one runs
    EXPECT_EQ(vxllgui_processcount(), before + 1);
    for (int i = 0; i < 20; i++)
        vxllgui_pumpmessages();
    EXPECT_TRUE(t->childRunning);
    delete t;   // was a child left calling into the freed terminal
    EXPECT_EQ(vxllgui_processcount(), before);
    for (int i = 0; i < 20; i++)
        vxllgui_pumpmessages();
    // Closed (not deleted), the same: no child outlives it, and a new one may start after.
    vxTerminal u;
    u.open("x=0,y=0,lines=5,columns=30");
    ASSERT_TRUE(u.runProgram("\"%s\" sleep", VEXA_CHILDHELPER));
    u.close();
    EXPECT_EQ(vxllgui_processcount(), before);
    u.open("x=0,y=0,lines=5,columns=30");
    EXPECT_TRUE(u.runProgram("\"%s\" exit 0", VEXA_CHILDHELPER));
    ASSERT_TRUE(pump_until([&] { return !u.childRunning; }));
    EXPECT_EQ(vxllgui_processcount(), before);
}
#endif

} // namespace

// A print draws only the cells that changed since the last paint; whatever came between
// (scrolling, clearing, moving in the scroll-back, colours, the layer, the cursor) the
// picture is the one a whole paint gives, and the one drawn plainly from the cells.
TEST_F(Terminal, APrintDrawsWhatChangedAndTheSamePictureAsAWholePaint)
{
    // The terminal's font, one of an odd width, one whose glyphs reach into their neighbours.
    for (const char* font : {"", ",font=9x15", ",font=var13"}) {
        SCOPED_TRACE(font);
        vxTerminal t;
        t.open("x=10,y=10,lines=10,columns=40,scrollback=60,cursor%s", font);
        t.head.focused = false;   // the cursor is an outline, whatever the blink phase
        // A picture under part of the text: cells over two colours and cells over one.
        vxg_fillrect(40, 20, 75, 31, 0x0000FF);
        vxg_fillrect(130, 60, 60, 40, 0xFFFF00);
        vxg_line(0, 0, 200, 120, 0x00FF00);
        struct Step {
            const char* name;
            std::function<void()> run;
        };
        int seed = 0;
        auto prints = [&](int n, size_t size) {
            for (int i = 0; i < n; i++)
                t.print(random_output(unsigned(++seed), size).c_str());
        };
        const Step steps[] = {
            {"prints over the picture", [&] { prints(3, 300); }},
            {"prints that scroll", [&] { prints(4, 2000); }},
            {"a print that changes nothing", [&] { t.print(""); }},
            {"back in the scroll-back, then a print", [&] { t.scrollBack(7); t.pageUp(); prints(1, 40); }},
            {"scroll-back moves alone", [&] { t.scrollBack(3); t.scrollForward(1); t.scrollToTop(); t.pageDown(); }},
            {"a clear between prints", [&] { prints(1, 500); t.print("\x1b[2Jneu\r\n"); prints(1, 100); }},
            {"a clear alone", [&] { t.clear(); }},
            {"palette and text colour changed", [&] {
                 prints(1, 800);
                 t.palette[1] = 0x123456;
                 t.palette[12] = 0xFEDCBA;
                 t.head.textColor = 0x804020;
                 t.print("\x1b[31mrot\x1b[m");
             }},
            {"the layer drawn on between prints", [&] {
                 prints(1, 300);
                 vxg_fillrect(0, 0, 30, 200, 0xFF00FF);
                 prints(1, 300);
             }},
            {"the same characters in other colours", [&] {
                 t.print("\x1b[1;1Habcdef\x1b[1;1H\x1b[32mabc\x1b[44mdef\x1b[m");
             }},
            {"the cursor moved without text", [&] { t.print("\x1b[5;5H"); t.print("\x1b[9;30H"); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.run();
            const vxGeometry& g = t.head.geometry;
            // The element with its frame, the bar and the margins, and the cells alone.
            std::vector<int> drawn = on_parent(parent, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4);
            EXPECT_EQ(on_parent(parent, g.x + 2, g.y + 2, t.columns * t.charW, t.shownLines * t.charH),
                      plain_cells(parent, t));
            t.paint();
            EXPECT_EQ(drawn, on_parent(parent, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4));
        }

        if (*font)
            continue;
        // After a paint, one changed cell is drawn and shown alone (the cursor's own cells
        // aside, which come as their own rectangles).
        t.cursorOff();
        t.print("\x1b[3;4H");
        parent.requests.clear();
        t.print("Z");
        std::vector<vxtest_request> copies = parent.of(vxreq_copy);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].a[0], 10 + 2 + 3 * t.charW);
        EXPECT_EQ(copies[0].a[1], 10 + 2 + (2 - t.top) * t.charH);
        EXPECT_EQ(copies[0].a[2], t.charW);
        EXPECT_EQ(copies[0].a[3], t.charH);
        parent.requests.clear();
        t.print("");
        EXPECT_EQ(parent.count(vxreq_copy), 0);
    }
}

// A terminal reaching over its parent's top or left edge draws its changes the slow way:
// the part inside shows what a whole paint shows, and no row outside is written or
// pointed at (the sanitizer builds catch the pointer).
TEST_F(Terminal, ATerminalOverItsParentsEdgePrintsWhatAPaintShows)
{
    for (const char* at : {"x=10,y=-5", "x=-7,y=10", "x=-7,y=-5"}) {
        SCOPED_TRACE(at);
        vxTerminal t;
        t.open("%s,lines=5,columns=20,cursor", at);
        t.head.focused = false;
        const vxGeometry& g = t.head.geometry;
        ASSERT_TRUE(g.x < 0 || g.y < 0);
        t.print(random_output(7, 300).c_str());
        t.print("\x1b[1;1Hoben\x1b[3;2H\x1b[31mrot");
        int x0 = std::max(g.x - 2, 0), y0 = std::max(g.y - 2, 0);
        std::vector<int> drawn = on_parent(parent, x0, y0, g.x + g.xs + 2 - x0, g.y + g.ys + 2 - y0);
        t.paint();
        EXPECT_EQ(drawn, on_parent(parent, x0, y0, g.x + g.xs + 2 - x0, g.y + g.ys + 2 - y0));
    }
}

// Printable text is stored in runs; the result is the one of writing each character alone:
// cells, cursor, the first shown line and the log.
TEST_F(Terminal, PrintingInRunsStoresWhatSingleCharactersStore)
{
    for (const char* options : {"lines=6,columns=30", "lines=6,columns=30,scrollback=40", "lines=4,columns=7"}) {
        SCOPED_TRACE(options);
        std::string logA = temp_name("runs_a"), logB = temp_name("runs_b");
        vxTerminal a, b;
        a.open("x=0,y=0,%s,logfile=%s", options, logA.c_str());
        b.open("x=0,y=200,%s,logfile=%s", options, logB.c_str());
        for (unsigned seed = 1; seed <= 6; seed++) {
            // A piece ends in a sequence that the next one completes, and one ends in text.
            std::string text = random_output(seed, 700) + "\x1b[3";
            for (const std::string& piece : {text, std::string("1mletzte")}) {
                a.print(piece.c_str());
                for (unsigned char ch : piece)
                    b.putChar(ch);
                EXPECT_EQ(a.top, b.top);
            }
        }
        ASSERT_EQ(a.lines * a.columns, b.lines * b.columns);
        for (int y = 0; y < a.lines; y++)
            for (int x = 0; x < a.columns; x++) {
                const vxTermCell &ca = cell(a, x, y), &cb = cell(b, x, y);
                ASSERT_EQ(std::make_tuple(ca.ch, ca.fg, ca.bg), std::make_tuple(cb.ch, cb.fg, cb.bg))
                    << x << ", " << y;
            }
        EXPECT_EQ(a.cursorX, b.cursorX);
        EXPECT_EQ(a.cursorY, b.cursorY);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.fgIndex, b.fgIndex);
        a.close();
        b.close();
        std::string textA = read_file(logA), textB = read_file(logB);
        EXPECT_EQ(textA.substr(textA.find('\n')), textB.substr(textB.find('\n')));
        std::remove(logA.c_str());
        std::remove(logB.c_str());
    }
}
