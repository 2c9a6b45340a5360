// 10 MB of seeded terminal output (words, CR LF, colours, cursor positions, now and then a
// clear: 900-odd in all) through the ANSI decoder alone, through vxTerminal::print at 80 x 25
// without scroll-back (cells stored, and at the end of each print the paint it owes: the
// shown cells that changed since the last paint drawn into the parent's pixel map), and, in
// the same run, through libvterm's vterm_input_write into a screen of the same size that
// keeps no scrolled-off lines either. The stream goes in 16 KB pieces, about what one pump
// hands over of a child's output.
//
// The stream keeps to what both terminals do alike (no write into the last column, a
// position after every clear, a character after a line feed on the last line). Before the
// timing, the stream goes once through both terminals as the rows open them, and each row
// fails unless the two screens show the same characters. With scroll-back the two would do
// other work: ours addresses the cursor in the whole stored buffer (so the stream never
// scrolls it) and gives the scroll bar its columns, while libvterm scrolls its 25 lines.
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/terminal/ansidecoder.h"
#include "vexa/gui/terminal/terminal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#ifdef VEXA_HAVE_VTERM
#include <vterm.h>
#endif

namespace {

constexpr size_t stream_size = 10u << 20;
constexpr size_t piece = 16384;

constexpr int kRows = 25, kColumns = 80;

const std::string& stream()
{
    static const std::string s = [] {
        std::mt19937 rng(15);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        static const char* words[] = {"Terminal", "Ausgabe", "der", "die", "und", "Zeile", "Fehler:", "0x1F",
                                      "compiling", "main.cpp", "ok", "Gr\366\337e", "-", "42", "[done]", "warning"};
        std::string out;
        out.reserve(stream_size + 64);
        int x = 0, y = 0;
        auto word = [&] {
            std::string w = std::string(words[pick(16)]) + ' ';
            if (x + int(w.size()) < kColumns) {
                out += w;
                x += int(w.size());
                return;
            }
            out += "\r\n";   // a line end in place of a write into the last column
            x = 0;
            if (y < kRows - 1)
                y++;
        };
        auto place = [&] {
            y = pick(kRows);
            x = pick(kColumns - 10);
            out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
        };
        while (out.size() < stream_size) {
            int r = pick(100);
            if (r < 80) {
                word();
            } else if (r < 90) {
                out += "\r\n";
                x = 0;
                if (y < kRows - 1)
                    y++;
                else
                    word();   // the scroll: ours makes it with the next character
            } else if (r < 97) {
                out += "\x1b[" + std::to_string(pick(3) ? 30 + pick(8) : 40 + pick(8)) + "m";
                if (!pick(4))
                    out += "\x1b[m";
            } else if (r < 99 || pick(20)) {
                place();
            } else {
                out += "\x1b[2J";
                place();
            }
        }
        // Cut after a word, so that no sequence is left open.
        out.resize(out.rfind(' ', stream_size) + 1);
        return out;
    }();
    return s;
}

std::vector<std::string> pieces()
{
    std::vector<std::string> v;
    for (size_t at = 0; at < stream().size(); at += piece)
        v.push_back(stream().substr(at, piece));
    return v;
}

void BM_Decoder(benchmark::State& state)
{
    const std::string& s = stream();
    vxAnsiDecoder d;
    int sum = 0;
    for (auto _ : state) {
        d.clear();
        for (unsigned char ch : s) {
            d.feed(ch);
            int arg = 0;
            for (int cmd = d.pop(&arg); cmd; cmd = d.pop(&arg))
                sum += cmd + arg;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.size()));
}
BENCHMARK(BM_Decoder)->Unit(benchmark::kMillisecond);

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// A 640 x 480 truecolor map as the current parent while it lives.
struct Parent {
    vxpxmap pm;
    int key = 0;
    Parent()
    {
        vxplat_start();
        pm.width = 640;
        pm.height = 480;
        pm.format = vxpxmap_truecolor;
        vxpxmap_allocate(&pm);
        vxcurwin_set(&pm, ignore, &key, 0xC0C0C0, false);
    }
    ~Parent()
    {
        vxcurwin_remove(&key);
        vxpxmap_free(&pm);
    }
    Parent(const Parent&) = delete;
    Parent& operator=(const Parent&) = delete;
};

// Ours as the rows time it: 80 x 25 cells, no scroll-back; false when it is not that size.
bool open_ours(vxTerminal& t)
{
    t.open("x=0,y=0,columns=80,lines=25");
    return t.columns == kColumns && t.lines == kRows && t.scrollback == 0;
}

#ifdef VEXA_HAVE_VTERM
// libvterm as the rows time it: 25 x 80, no scroll-back kept, line feed as new line (as ours).
VTerm* vterm_open()
{
    VTerm* vt = vterm_new(kRows, kColumns);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 0);
    vterm_screen_set_damage_merge(screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(screen, 1);
    vterm_input_write(vt, "\x1b[20h", 5);
    return vt;
}

// Ours and libvterm, opened as the rows open them, must show the same characters after the
// stream (libvterm without UTF-8 shows a byte of the right half less 0x80). Checked once.
bool screens_equal()
{
    static const bool equal = [] {
        Parent parent;
        vxTerminal t;
        bool same = open_ours(t);
        VTerm* vt = vterm_open();
        for (const std::string& p : pieces()) {
            t.print(p.c_str());
            vterm_input_write(vt, p.data(), p.size());
        }
        VTermScreen* screen = vterm_obtain_screen(vt);
        for (int y = 0; same && y < kRows; y++)
            for (int x = 0; same && x < kColumns; x++) {
                VTermScreenCell c;
                vterm_screen_get_cell(screen, VTermPos{y, x}, &c);
                int theirs = c.chars[0] ? int(c.chars[0]) : ' ';
                int mine = t.line(y)[x].ch ? t.line(y)[x].ch : ' ';
                same = (mine >= 0xA0 ? mine - 0x80 : mine) == theirs;
            }
        vterm_free(vt);
        t.close();
        return same;
    }();
    return equal;
}
#endif

// False (the row failed) unless the two terminals were seen to show the same screen.
bool checked(benchmark::State& state)
{
#ifdef VEXA_HAVE_VTERM
    if (!screens_equal()) {
        state.SkipWithError("ours and libvterm show other screens");
        return false;
    }
#else
    (void)state;
#endif
    return true;
}

void BM_TerminalPrint(benchmark::State& state)
{
    if (!checked(state))
        return;
    Parent parent;
    std::vector<std::string> v = pieces();
    vxTerminal t;
    if (!open_ours(t)) {
        state.SkipWithError("terminal size");
        t.close();
        return;
    }
    for (auto _ : state)
        for (const std::string& p : v)
            t.print(p.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream().size()));
    state.counters["clears"] = double(std::count(stream().begin(), stream().end(), 'J'));
    t.close();
}
BENCHMARK(BM_TerminalPrint)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_VTERM
void BM_LibvtermInputWrite(benchmark::State& state)
{
    if (!checked(state))
        return;
    std::vector<std::string> v = pieces();
    VTerm* vt = vterm_open();
    for (auto _ : state)
        for (const std::string& p : v)
            vterm_input_write(vt, p.data(), p.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream().size()));
    vterm_free(vt);
}
BENCHMARK(BM_LibvtermInputWrite)->Unit(benchmark::kMillisecond);
#endif

} // namespace
