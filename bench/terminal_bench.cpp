// 10 MB of seeded terminal output (text, CR LF, colours, cursor positions, now and then a
// clear) through the ANSI decoder alone, through vxTerminal::print at 80 x 25 with 300
// lines of scroll-back (cells stored, and at the end of each print the paint it owes: the
// shown cells that changed since the last paint drawn into the parent's pixel map), and, in
// the same run, through libvterm's vterm_input_write into a screen of the same size. The
// stream goes in 16 KB pieces, about what one pump hands over of a child's output.
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/terminal/ansidecoder.h"
#include "vexa/gui/terminal/terminal.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#ifdef VEXA_HAVE_VTERM
#include <vterm.h>
#endif

namespace {

constexpr size_t stream_size = 10u << 20;
constexpr size_t piece = 16384;

const std::string& stream()
{
    static const std::string s = [] {
        std::mt19937 rng(15);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        static const char* words[] = {"Terminal", "Ausgabe", "der", "die", "und", "Zeile", "Fehler:", "0x1F",
                                      "compiling", "main.cpp", "ok", "Größe", "-", "42", "[done]", "warning"};
        std::string out;
        out.reserve(stream_size + 64);
        while (out.size() < stream_size) {
            int r = pick(100);
            if (r < 80) {
                out += words[pick(16)];
                out += ' ';
            } else if (r < 90) {
                out += "\r\n";
            } else if (r < 97) {
                out += "\x1b[" + std::to_string(pick(3) ? 30 + pick(8) : 40 + pick(8)) + "m";
                if (!pick(4))
                    out += "\x1b[m";
            } else if (r < 99 || pick(20)) {
                out += "\x1b[" + std::to_string(1 + pick(25)) + ";" + std::to_string(1 + pick(80)) + "H";
            } else {
                out += "\x1b[2J";
            }
        }
        out.resize(stream_size);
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

void BM_TerminalPrint(benchmark::State& state)
{
    vxplat_start();
    vxpxmap pm;
    pm.width = 640;
    pm.height = 480;
    pm.format = vxpxmap_truecolor;
    vxpxmap_allocate(&pm);
    static int parent;
    vxcurwin_set(&pm, ignore, &parent, 0xC0C0C0, false);
    std::vector<std::string> v = pieces();
    vxTerminal t;
    t.open("x=0,y=0,columns=80,lines=25,scrollback=300");
    if (t.columns < 80 - 4 || t.lines != 300)
        state.SkipWithError("terminal size");
    for (auto _ : state)
        for (const std::string& p : v)
            t.print(p.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream().size()));
    t.close();
    vxcurwin_remove(&parent);
    vxpxmap_free(&pm);
}
BENCHMARK(BM_TerminalPrint)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_VTERM
void BM_LibvtermInputWrite(benchmark::State& state)
{
    std::vector<std::string> v = pieces();
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 0);
    vterm_screen_set_damage_merge(screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(screen, 1);
    for (auto _ : state)
        for (const std::string& p : v)
            vterm_input_write(vt, p.data(), p.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream().size()));
    vterm_free(vt);
}
BENCHMARK(BM_LibvtermInputWrite)->Unit(benchmark::kMillisecond);
#endif

} // namespace
