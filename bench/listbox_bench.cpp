// The list box with 100,000 Windows-1252 lines: adding them (one by one, and in a bulk
// update), sorting them, 10,000 selections each painted and brought into view, and 1000
// Down keys through the window. Side by side, FLTK's Fl_Hold_Browser with the same lines
// (as UTF-8, its own encoding) on an Xvfb that the benchmark starts for itself: adding,
// sorting, selecting and the Down keys.
//
// Ours runs on the headless backend: its screen is a buffer in memory, and every paint is
// copied there at once. FLTK draws through the X server; its drawing operations end with
// an XSync, so that the drawing is done.
#include <benchmark/benchmark.h>

#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/window/window.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef VEXA_HAVE_FLTK
#include "bench/xvfb_server.h"

#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Window.H>
#endif

namespace {

constexpr int kLines = 100000, kSelections = 10000, kKeys = 1000;
constexpr int kSortSmall = 10000;   // FLTK's sort swaps neighbours: 100,000 would take minutes

// Names with umlauts and sharp s (Windows-1252 bytes), a number behind each, in an order
// far from sorted; every run gets the same lines.
const std::vector<std::string>& lines()
{
    static const std::vector<std::string> all = [] {
        const char* names[] = {"M\xFCller",     "\xD6zt\xFC" "rk",  "Stra\xDF" "e", "\xC4pfel",   "Gr\xFC" "n",
                               "B\xE4" "cker", "wei\xDF",    "K\xF6nig",     "\xFC" "ber", "Zoll",
                               "abend",         "\xC9" "cole", "Haus",         "gro\xDF",   "Maier"};
        std::vector<std::string> v;
        v.reserve(kLines);
        uint32_t seed = 12345;
        for (int i = 0; i < kLines; i++) {
            seed = seed * 1103515245u + 12345u;
            v.push_back(std::string(names[(seed >> 16) % 15]) + " " + std::to_string((seed >> 8) % 1000000));
        }
        return v;
    }();
    return all;
}

// The lines spread over the list: each selection lies elsewhere and must be scrolled to.
int spread(int k)
{
    return int((int64_t(k) * 7919) % kLines);
}

// ---- ours -------------------------------------------------------------------------------

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

struct Ours {
    vxWindow win;
    vxListBox list;
    Ours()
    {
        setenv("VEXA_BACKEND", "headless", 1);
        vxplat_start();
        vxgui_init();
        vxevent_setscreenoutput(true);
        win.openText("bench,xs=420,ys=620");
        win.setHandler(ignore, nullptr);   // the program takes the codes
        list.openText("x=10,y=10,xs=400,ys=600");
        list.head.userCallback = ignore;
        fill();
    }
    void fill()
    {
        list.beginUpdate();
        for (const std::string& s : lines())
            list.addLine("%s", s.c_str());
        list.endUpdate();
    }
};

Ours& ours()
{
    static Ours o;
    return o;
}

void BM_Ours_Add100k(benchmark::State& st)
{
    Ours& o = ours();
    for (auto _ : st) {
        o.list.clear();
        for (const std::string& s : lines())
            o.list.addLine("%s", s.c_str());
    }
    o.fill();
}
BENCHMARK(BM_Ours_Add100k)->Unit(benchmark::kMillisecond);

void BM_Ours_Add100k_Bulk(benchmark::State& st)
{
    Ours& o = ours();
    for (auto _ : st)
        o.fill();
}
BENCHMARK(BM_Ours_Add100k_Bulk)->Unit(benchmark::kMillisecond);

void sort_ours(benchmark::State& st, int n)
{
    Ours& o = ours();
    for (auto _ : st) {
        st.PauseTiming();
        o.list.beginUpdate();
        for (int i = 0; i < n; i++)
            o.list.addLineText(lines()[size_t(i)].c_str());
        o.list.endUpdate();
        st.ResumeTiming();
        o.list.sort();
    }
    o.fill();
}

void BM_Ours_Sort100k(benchmark::State& st)
{
    sort_ours(st, kLines);
}
BENCHMARK(BM_Ours_Sort100k)->Unit(benchmark::kMillisecond);

void BM_Ours_Sort10k(benchmark::State& st)
{
    sort_ours(st, kSortSmall);
}
BENCHMARK(BM_Ours_Sort10k)->Unit(benchmark::kMillisecond);

void BM_Ours_Select10k(benchmark::State& st)
{
    Ours& o = ours();
    for (auto _ : st)
        for (int k = 0; k < kSelections; k++)
            o.list.select(spread(k));
}
BENCHMARK(BM_Ours_Select10k)->Unit(benchmark::kMillisecond);

void BM_Ours_Down1000(benchmark::State& st)
{
    Ours& o = ours();
    o.list.setFocus();
    for (auto _ : st) {
        o.list.select(0);
        for (int k = 0; k < kKeys; k++)
            vxelem_eventcallback(&o.win.head, vxev_keydown, vxkey_down, 0, 0, 0, 0, 0, 0, 0);
    }
    if (o.list.selected != kKeys)
        st.SkipWithError("the keys did not reach the list");
}
BENCHMARK(BM_Ours_Down1000)->Unit(benchmark::kMillisecond);

// ---- FLTK ---------------------------------------------------------------------------------

#ifdef VEXA_HAVE_FLTK

// Windows-1252 letters from 0xC0 on are the same code points: two UTF-8 bytes each.
std::string utf8(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Fltk {
    Xvfb x;
    Fl_Window* win = nullptr;
    Fl_Hold_Browser* list = nullptr;
    std::vector<std::string> texts;
    bool ok = false;
    Fltk()
    {
        if (!xvfb_openfltk(x))
            return;
        for (const std::string& s : lines())
            texts.push_back(utf8(s));
        win = new Fl_Window(420, 620, "bench");
        list = new Fl_Hold_Browser(10, 10, 400, 600);
        win->end();
        win->show();
        win->wait_for_expose();   // until then FLTK draws nothing
        fill(kLines);
        done();
        ok = fl_display != nullptr && win->visible();
    }
    ~Fltk() { delete win; }
    void fill(int n)
    {
        list->clear();
        for (int i = 0; i < n; i++)
            list->add(texts[size_t(i)].c_str());
    }
    void done()
    {
        Fl::flush();
        XSync(fl_display, False);
    }
    // The X server's CPU time per operation.
    void count(benchmark::State& st, double serverBefore)
    {
        st.counters["server_cpu_ms"] = (x.cpu() - serverBefore) * 1000.0 / double(st.iterations());
    }
};

Fltk& fltk()
{
    static Fltk f;
    return f;
}

#define NEED_FLTK(f)                                  \
    Fltk& f = fltk();                                 \
    if (!f.ok) {                                      \
        st.SkipWithError("no X server for FLTK");     \
        return;                                       \
    }

void BM_Fltk_Add100k(benchmark::State& st)
{
    NEED_FLTK(f);
    double server = f.x.cpu();
    for (auto _ : st) {
        f.fill(kLines);
        f.done();
    }
    f.count(st, server);
}
BENCHMARK(BM_Fltk_Add100k)->Unit(benchmark::kMillisecond);

void sort_fltk(benchmark::State& st, int n)
{
    NEED_FLTK(f);
    for (auto _ : st) {
        st.PauseTiming();
        f.fill(n);
        f.done();
        st.ResumeTiming();
        f.list->sort(FL_SORT_ASCENDING);
        f.done();
    }
    f.fill(kLines);
    f.done();
}

void BM_Fltk_Sort10k(benchmark::State& st)
{
    sort_fltk(st, kSortSmall);
}
BENCHMARK(BM_Fltk_Sort10k)->Unit(benchmark::kMillisecond);

// One pass at full size, when asked for: it runs for minutes.
void BM_Fltk_Sort100k(benchmark::State& st)
{
    if (!std::getenv("VEXA_BENCH_FLTK_FULLSORT")) {
        st.SkipWithError("set VEXA_BENCH_FLTK_FULLSORT=1 to sort 100,000 lines in FLTK");
        return;
    }
    sort_fltk(st, kLines);
}
BENCHMARK(BM_Fltk_Sort100k)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Fltk_Select10k(benchmark::State& st)
{
    NEED_FLTK(f);
    double server = f.x.cpu();
    for (auto _ : st) {
        for (int k = 0; k < kSelections; k++) {
            int line = spread(k) + 1;   // FLTK counts lines from 1
            f.list->value(line);
            f.list->make_visible(line);
            Fl::flush();
        }
        XSync(fl_display, False);
    }
    f.count(st, server);
}
BENCHMARK(BM_Fltk_Select10k)->Unit(benchmark::kMillisecond);

void BM_Fltk_Down1000(benchmark::State& st)
{
    NEED_FLTK(f);
    Fl::focus(f.list);
    double server = f.x.cpu();
    for (auto _ : st) {
        f.list->value(1);
        for (int k = 0; k < kKeys; k++) {
            Fl::e_keysym = FL_Down;
            Fl::e_length = 0;
            Fl::handle(FL_KEYBOARD, f.win);
            Fl::flush();
        }
        XSync(fl_display, False);
    }
    f.count(st, server);
    if (f.list->value() != kKeys + 1)
        st.SkipWithError("the keys did not reach the browser");
}
BENCHMARK(BM_Fltk_Down1000)->Unit(benchmark::kMillisecond);

#endif

} // namespace
