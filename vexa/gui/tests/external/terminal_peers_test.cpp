// Seeded random output into our terminal at 80 x 25 and into two other terminals, libvterm
// and pyte (through /usr/bin/python3), all with line feed as new line; the characters of
// every cell, the colours of every written cell and the cursor must agree. The streams keep
// to what the three share: printable bytes 0x20-0x7E and 0xA0-0xFE, CR LF, cursor
// positioning, CSI 2 J (followed by a positioning: ours homes the cursor), single SGR 0,
// 30-37, 39, 40-47, 49; no write into the last column (ours wraps at once) and no line feed
// on the last line that is not followed by a character (ours scrolls with that character).
// libvterm without UTF-8 reads the right half (0xA0-0xFE) through its US-ASCII set, so it
// shows the byte less 0x80; pyte reads Latin-1, which is the byte itself. What ours does
// apart is stated in terminal_test's own table.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/app/events.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/tests/support/parent.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rows = 25, cols = 80;

// A cell as the three can be compared: the character (blank for empty) and colour
// indexes 0-7, where 0 is the default colour too (ours: SGR 30 is the text colour).
struct Cell {
    int ch = ' ', fg = 0, bg = 0;
};

struct Screen {
    std::vector<Cell> cells = std::vector<Cell>(rows * cols);
    int x = 0, y = 0;
};

std::string make_stream(unsigned seed, size_t size)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto printable = [&]() {
        if (pick(8) == 0)
            return char(0xA0 + pick(0x5F));   // 0xFF is DEL to libvterm's right half
        return char(0x20 + pick(0x5F));
    };
    std::string s;
    int x = 0, y = 0;
    while (s.size() < size) {
        int r = pick(100);
        if (r < 70 && x < cols - 1) {
            s += printable();
            x++;
        } else if (r < 82) {   // also instead of a write into the last column
            s += pick(2) ? "\r\n" : "\n";
            x = 0;
            if (y == rows - 1) {   // the scroll: ours makes it with the next character
                s += printable();
                x = 1;
            } else {
                y++;
            }
        } else if (r < 89) {
            y = pick(rows);
            x = pick(cols - 1);
            s += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
        } else if (r < 98) {
            static const int sgr[] = {0, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49};
            int p = sgr[pick(int(sizeof sgr / sizeof sgr[0]))];
            s += p == 0 && pick(2) ? std::string("\x1b[m") : "\x1b[" + std::to_string(p) + "m";
        } else {
            y = pick(rows);
            x = pick(cols - 1);
            s += "\x1b[2J\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
        }
    }
    return s;
}

Screen ours(vxtest_parent& parent, const std::string& stream)
{
    vxTerminal t;
    parent.select();
    t.open("x=2,y=2,columns=%d,lines=%d", cols, rows);
    t.print(stream.c_str());
    Screen s;
    EXPECT_EQ(t.columns, cols);
    EXPECT_EQ(t.lines, rows);
    for (int i = 0; i < rows * cols; i++) {
        const vxTermCell& c = t.line(i / cols)[i % cols];
        s.cells[i] = Cell{c.ch ? c.ch : ' ', c.fg, c.bg};
    }
    s.x = t.cursorX;
    s.y = t.cursorY;
    return s;
}

int vterm_index(const VTermColor& c, bool fg)
{
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c))
        return 0;
    if (VTERM_COLOR_IS_INDEXED(&c))
        return c.indexed.idx;
    return 99;
}

Screen libvterm(const std::string& stream)
{
    VTerm* vt = vterm_new(rows, cols);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    vterm_input_write(vt, "\x1b[20h", 5);   // line feed as new line
    vterm_input_write(vt, stream.data(), stream.size());
    Screen s;
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++) {
            VTermScreenCell c;
            vterm_screen_get_cell(screen, VTermPos{y, x}, &c);
            s.cells[y * cols + x] =
                Cell{c.chars[0] ? int(c.chars[0]) : ' ', vterm_index(c.fg, true), vterm_index(c.bg, false)};
        }
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    s.x = pos.col;
    s.y = pos.row;
    vterm_free(vt);
    return s;
}

const char* pyte_script = R"(import sys, pyte
screen = pyte.Screen(80, 25)
screen.set_mode(pyte.modes.LNM)
stream = pyte.Stream(screen)
stream.feed(open(sys.argv[1], 'rb').read().decode('latin-1'))
names = {'default': 0, 'black': 0, 'red': 1, 'green': 2, 'brown': 3, 'yellow': 3, 'blue': 4,
         'magenta': 5, 'cyan': 6, 'white': 7}
print(screen.cursor.x, screen.cursor.y)
for y in range(25):
    for x in range(80):
        c = screen.buffer[y][x]
        print(ord(c.data) if c.data else 32, names.get(c.fg, 99), names.get(c.bg, 99))
)";

bool pyte(const std::string& stream, Screen* s)
{
    std::string base = testing::TempDir() + "terminal_peers_" + std::to_string(getpid());
    std::ofstream(base + ".py") << pyte_script;
    std::ofstream(base + ".bin", std::ios::binary) << stream;
    std::string cmd = "/usr/bin/python3 " + base + ".py " + base + ".bin > " + base + ".out";
    int rc = std::system(cmd.c_str());
    std::ifstream in(base + ".out");
    bool ok = rc == 0 && (in >> s->x >> s->y);
    for (int i = 0; ok && i < rows * cols; i++)
        ok = bool(in >> s->cells[i].ch >> s->cells[i].fg >> s->cells[i].bg);
    for (const char* ext : {".py", ".bin", ".out"})
        std::remove((base + ext).c_str());
    return ok;
}

// The first difference as text; empty when they agree.
std::string differ(const Screen& a, const Screen& b)
{
    std::ostringstream o;
    if (a.x != b.x || a.y != b.y)
        o << "cursor (" << a.x << "," << a.y << ") against (" << b.x << "," << b.y << ")";
    for (int i = 0; i < rows * cols && o.str().empty(); i++) {
        const Cell &p = a.cells[i], &q = b.cells[i];
        bool blank = p.ch == ' ' && q.ch == ' ';   // erased cells keep the pen apart
        if (p.ch != q.ch || (!blank && (p.fg != q.fg || p.bg != q.bg)))
            o << "cell " << i % cols << "," << i / cols << ": " << p.ch << "/" << p.fg << "/" << p.bg << " against "
              << q.ch << "/" << q.fg << "/" << q.bg;
    }
    return o.str();
}

} // namespace

TEST(TerminalPeers, RandomStreamsLeaveTheSameScreenAsLibvtermAndPyte)
{
    vxplat_start();
    vxcurwin_reset();
    vxtest_parent parent(640, 480);
    for (unsigned seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string stream = make_stream(seed, 4000);
        Screen mine = ours(parent, stream);
        Screen seven = mine;
        for (Cell& c : seven.cells)
            c.ch = c.ch >= 0xA0 ? c.ch - 0x80 : c.ch;
        EXPECT_EQ(differ(seven, libvterm(stream)), "") << "libvterm";
        Screen p;
        ASSERT_TRUE(pyte(stream, &p));
        EXPECT_EQ(differ(mine, p), "") << "pyte";
    }
    vxcurwin_reset();
}
