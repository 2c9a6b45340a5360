// The rich-text editor element on a 5 MB plain-text report (about 59,000 lines of a log):
// loading and laying it out, 1000 characters typed at the top, paging through it. Each
// key goes the whole way a user's key goes: the window, its page, the element, the
// control's edit, the repaint of the element and its copy to the screen (the headless
// backend's screen buffer). Without and with word wrap (the crash reporter and the bug
// report show it both ways); 580 x 400 pixels. Side by side, the multi-line editor (vxEdit)
// on the same text (its lines, "\n" between them), the same size and the same keys.
// RTF with 40,000 and 80,000 format runs in one paragraph ("\b a\b0 b" each) loads and
// lays out in time linear in its runs.
#include <benchmark/benchmark.h>

#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/editor/edit.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kReportBytes = 5000000;   // leaves room below the 5,242,880-character limit

// A report as the crash reporter gathers it: log lines of varying length.
std::string report_text()
{
    static const char* const words[] = {"Spielstufe", "geladen", "Textur", "Fehler", "Sound", "Puffer", "Fenster",
                                        "Netzwerk", "Verbindung", "Wert", "Datei", "gespeichert", "Eingabe"};
    std::string s;
    s.reserve(kReportBytes + 200);
    unsigned seed = 12345;
    for (int n = 0; s.size() < kReportBytes; n++) {
        char head[64];
        snprintf(head, sizeof head, "2026-12-14 %02d:%02d:%02d.%03d [%s] ", n / 3600 % 24, n / 60 % 60, n % 60,
                 n % 1000, n % 7 ? "INFO" : "WARN");
        s += head;
        seed = seed * 1103515245 + 12345;
        int count = 4 + int(seed >> 16) % 12;
        for (int i = 0; i < count; i++) {
            seed = seed * 1103515245 + 12345;
            s += words[(seed >> 16) % 13];
            s += i + 1 < count ? " " : "";
        }
        s += "\r\n";
    }
    return s;
}

const std::string& report_file()
{
    static std::string name = [] {
        std::string n = "/tmp/richtext_bench_" + std::to_string(getpid()) + ".txt";
        std::string text = report_text();
        FILE* f = fopen(n.c_str(), "wb");
        if (f) {
            fwrite(text.data(), 1, text.size(), f);
            fclose(f);
        }
        atexit([] { remove(("/tmp/richtext_bench_" + std::to_string(getpid()) + ".txt").c_str()); });
        return n;
    }();
    return name;
}

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// A window with the editor, the report loaded, the editor focused.
struct Ours {
    vxWindow win;
    vxRTFEdit edit;
    explicit Ours(bool wrap)
    {
        setenv("VEXA_BACKEND", "headless", 1);
        vxplat_start();
        vxgui_init();
        vxevent_setscreenoutput(true);
        win.openText("bench,xs=640,ys=480,bgcolor=c0c0ff");
        win.setHandler(ignore, nullptr);   // the program takes the key codes
        edit.openText(wrap ? "x=20,y=20,xs=580,ys=400,wordbreak" : "x=20,y=20,xs=580,ys=400");
        edit.head.userCallback = ignore;   // ... and the change codes
        edit.loadFile(report_file().c_str());
        edit.setFocus();
    }
    void key(int code) { vxelem_eventcallback(&win.head, vxev_keydown, code, 0, 0, 0, 0, 0, 0, 0); }
};

Ours& ours(bool wrap)
{
    static std::unique_ptr<Ours> o[2];
    if (!o[wrap])
        o[wrap] = std::make_unique<Ours>(wrap);
    return *o[wrap];
}

void BM_Ours_LoadAndLayout(benchmark::State& st)
{
    Ours& o = ours(st.range(0) != 0);
    for (auto _ : st) {
        o.edit.loadFile(report_file().c_str());
        benchmark::DoNotOptimize(o.edit.control.contentHeight());   // every line laid out
    }
    st.counters["chars"] = double(o.edit.control.length());
}
BENCHMARK(BM_Ours_LoadAndLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Ours_LoadRtfRuns(benchmark::State& st)
{
    Ours& o = ours(false);
    std::string name = "/tmp/richtext_bench_runs_" + std::to_string(getpid()) + ".rtf";
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int64_t i = 0; i < st.range(0); i++)
        rtf += "\\b a\\b0 b";
    rtf += "\\par}";
    FILE* f = fopen(name.c_str(), "wb");
    if (!f || fwrite(rtf.data(), 1, rtf.size(), f) != rtf.size() || fclose(f) != 0)
        std::abort();
    for (auto _ : st) {
        o.edit.loadFile(name.c_str());
        benchmark::DoNotOptimize(o.edit.control.contentHeight());
    }
    remove(name.c_str());
    if (o.edit.control.length() != 2 * st.range(0) + 1)
        std::abort();
    st.counters["bytes"] = double(rtf.size());
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_Ours_LoadRtfRuns)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

// 1000 characters at the top; "per_key" is the time of one keystroke with its repaint.
void BM_Ours_Type1000AtTop(benchmark::State& st)
{
    Ours& o = ours(st.range(0) != 0);
    o.edit.loadFile(report_file().c_str());   // the report as it was, whatever ran before
    o.edit.setFocus();
    for (auto _ : st) {
        st.PauseTiming();
        o.edit.control.selectNone();   // the caret to the top
        st.ResumeTiming();
        for (int i = 0; i < 1000; i++)
            o.key('a' + i % 26);
    }
    st.counters["per_key"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_Ours_Type1000AtTop)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

// Page Down from the top to the end, then Page Up back; one key an iteration.
void BM_Ours_PageThrough(benchmark::State& st)
{
    Ours& o = ours(st.range(0) != 0);
    o.edit.control.selectNone();
    bool down = true;
    for (auto _ : st) {
        o.key(down ? vxkey_pagedown : vxkey_pageup);
        int64_t c = o.edit.control.caret();
        if (down ? c == o.edit.control.length() : c == 0)
            down = !down;
    }
}
BENCHMARK(BM_Ours_PageThrough)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the multi-line editor on the same text --------------------------------------------------

struct Edit {
    vxWindow win;
    vxEdit edit;
    std::string text;
    explicit Edit(bool wrap)
    {
        ours(wrap);   // the platform is started and the report written
        win.openText("bench,xs=640,ys=480,bgcolor=c0c0ff");
        win.setHandler(ignore, nullptr);
        edit.openText(wrap ? "x=20,y=20,xs=580,ys=400,wordbreak" : "x=20,y=20,xs=580,ys=400");
        edit.head.userCallback = ignore;
        for (char c : report_text())
            if (c != '\r')
                text += c;
        edit.setText(text);
        edit.requestFocus();
    }
    void key(int code) { vxelem_eventcallback(&win.head, vxev_keydown, code, 0, 0, 0, 0, 0, 0, 0); }
};

Edit& edits(bool wrap)
{
    static std::unique_ptr<Edit> e[2];
    if (!e[wrap])
        e[wrap] = std::make_unique<Edit>(wrap);
    return *e[wrap];
}

void BM_Edit_SetText(benchmark::State& st)
{
    Edit& e = edits(st.range(0) != 0);
    for (auto _ : st)
        e.edit.setText(e.text);
}
BENCHMARK(BM_Edit_SetText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Edit_Type1000AtTop(benchmark::State& st)
{
    Edit& e = edits(st.range(0) != 0);
    e.edit.setText(e.text);
    e.edit.requestFocus();
    for (auto _ : st) {
        st.PauseTiming();
        e.edit.setCursor(0, 0);
        st.ResumeTiming();
        for (int i = 0; i < 1000; i++)
            e.key('a' + i % 26);
    }
    st.counters["per_key"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_Edit_Type1000AtTop)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Edit_PageThrough(benchmark::State& st)
{
    Edit& e = edits(st.range(0) != 0);
    e.edit.setCursor(0, 0);
    bool down = true;
    int last = int(e.edit.rows.size()) - 1;
    for (auto _ : st) {
        e.key(down ? vxkey_pagedown : vxkey_pageup);
        int line = e.edit.cursorLine;
        if (down ? line >= last : line == 0)
            down = !down;
    }
}
BENCHMARK(BM_Edit_PageThrough)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
