// Mark-up pages: show() of a page of words with bold, font and br tags (200 KB and 400 KB)
// into a 950-pixel-wide image (4096 pixels high, and as high as the whole page), and the
// rebuild of a dialog tab of 16 elements in a headless window. Side by side, Pango lays out
// the same words as plain text (tags taken out, br as a line feed) at the same width in a
// 16-pixel sans face: as one layout, and paragraph by paragraph (a layout per line feed, as
// a program shows a long text) beside ours drawn whole into the full-height image, the
// headline pairing. Layout only, as their extents ask for it. Pages that grow, in a
// headless window: 25,000 and 100,000 links each with a saved point and a restore (the
// element table, the view's child table), and the converted HTML help page of 1, 2 and
// 4 MB (words, links, anchors, comments), whose time per entry and per byte stays about
// flat.
//
// Figures (bench/interleaved.sh -n 7 -c 0,1 build/bench/markup_bench, twice, at a load
// below 1.5; -f '/400' for the 400 KB rows): the 400 KB page drawn whole against Pango
// paragraph by paragraph, Pango's time over ours, minimum and median, load 0.9: 3.50x /
// 3.70x and 3.47x / 3.43x (ours 30.4-31.7 ms, Pango 105-111 ms); against Pango's one
// layout 11.9x.
#include <benchmark/benchmark.h>

#include "bench/helppage.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/html/htmlconv.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/window/window.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef VEXA_HAVE_PANGO
#include "pango_layout.h"
#endif

namespace {

constexpr int kWidth = 950;

// Words with tags, about size bytes; plain gets the same words without tags.
std::string page_text(size_t size, std::string* plain)
{
    static const char* const words[] = {"Spieler", "Level", "und", "der", "die", "Wortschatz", "Lehrer",
                                        "schreibt", "ein", "neues", "Spiel,", "mit", "vielen", "Punkten.",
                                        "Geschwindigkeit", "oder", "Ausdauer?", "Kreuzwortr\344tsel", "im",
                                        "Fenster!"};
    std::string out;
    uint32_t seed = 12345;
    int n = 0;
    while (out.size() < size) {
        seed = seed * 1103515245 + 12345;
        const char* w = words[(seed >> 16) % 20];
        n++;
        if (n % 97 == 0) {
            out += "<br>";
            *plain += '\n';
        }
        if (n % 13 == 0) {
            out += "<b>" + std::string(w) + "</b> ";
        } else if (n % 41 == 0) {
            out += "<font=Arial20>" + std::string(w) + "<font=Arial16> ";
        } else {
            out += w;
            out += ' ';
        }
        *plain += w;
        *plain += ' ';
    }
    return out;
}

void start()
{
    static bool once = [] {
        vxplat_start();
        vxgui_init();
        return true;
    }();
    (void)once;
}

// Passes of show() of the text into an image of the given height.
void show_passes(benchmark::State& state, const std::string& text, int height)
{
    vxImage target("xs=%d,ys=%d,truecolor,bgcolor=ffffff", kWidth, height);
    vxGUIScript page;
    int y = 0;
    for (auto _ : state) {
        y = page.show(text.c_str());
        benchmark::DoNotOptimize(y);
    }
    state.counters["height"] = y;
    state.counters["target_height"] = target.pxmap.height;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_PageShow(benchmark::State& state)
{
    start();
    std::string plain;
    show_passes(state, page_text(size_t(state.range(0)) * 1024, &plain), 4096);
}
BENCHMARK(BM_PageShow)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// The same into an image as high as the whole page: every line is drawn.
void BM_PageShow_FullHeight(benchmark::State& state)
{
    start();
    std::string plain;
    std::string text = page_text(size_t(state.range(0)) * 1024, &plain);
    int height = 0;
    {
        vxImage probe("xs=%d,ys=16,truecolor,bgcolor=ffffff", kWidth);
        vxGUIScript page;
        height = page.show(text.c_str());
    }
    show_passes(state, text, height + 16);
}
BENCHMARK(BM_PageShow_FullHeight)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// A dialog tab as the game's options pages have it: headings, words, 16 elements.
void BM_DialogRebuild(benchmark::State& state)
{
    start();
    vxWindow w;
    w.open("bench,xs=950,ys=650,noquit");
    const char* tab =
        "<tabbar=tabs,tabs=Spiel|Anzeige|Ton|Netz,xs=900><font=Arial20><b>Einstellungen</b><font=Arial16><br>"
        "Name: <lineinput=liName,default=Anna,xs=200> Klasse: <lineinput=liKlasse,default=4b,xs=80><br>"
        "<checkbox=cbTon,Ton an><checkbox=cbMusik,Musik><checkbox=cbHilfe,Hilfen zeigen><br>"
        "Tempo: <slide=slTempo, ,xs=200> Runden: <updowncontrol=udRunden,5,xs=60,min=1,max=20><br>"
        "Fortschritt: <progressbar=pbLevel, ,xs=200><br><hline>"
        "<switchbutton=swModus,Profi> <switchbutton=swTeam,Team><br>"
        "<button=btSave,Speichern><button=btCancel,Abbrechen><button=btHelp,Hilfe><button=btReset,Zur\374cksetzen>"
        "<link=lkWeb,Homepage,url=www.example.org><br>";
    vxGUIScript page;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.show(tab));
    state.counters["elements"] = [&] {
        int n = 0;
        for (const vxGUIScriptElement& e : page.elements)
            n += e.inUse;
        return n;
    }();
}
BENCHMARK(BM_DialogRebuild)->Unit(benchmark::kMillisecond);

// n links, each followed by a saved point of its own name and a restore of the one before.
void BM_PageEntries(benchmark::State& state)
{
    start();
    std::string text;
    int n = int(state.range(0));
    for (int i = 0; i < n; i++) {
        text += "<link=l" + std::to_string(i) + ",x><save=s" + std::to_string(i) + ">";
        if (i > 0)
            text += "<restore=s" + std::to_string(i - 1) + ">";
    }
    vxWindow w;
    w.open("bench,xs=%d,ys=650,noquit", kWidth);
    vxGUIScript page;
    page.show(text.c_str());   // the first build also pays for the memory the process gets
    for (auto _ : state)
        benchmark::DoNotOptimize(page.show(text.c_str()));
    state.counters["entries"] = double(2 * n);
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * n);
}
BENCHMARK(BM_PageEntries)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The help page converted from HTML once, then shown.
void BM_ConvertedPageShow(benchmark::State& state)
{
    start();
    std::string html = vxbench_helppage(size_t(state.range(0)) << 20), text;
    if (!vxhtml_convertdata(text, html.data(), html.size(), 1))
        std::abort();
    vxWindow w;
    w.open("bench,xs=%d,ys=650,noquit", kWidth);
    vxGUIScript page;
    page.show(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(page.show(text.c_str()));
    state.counters["entries"] = double(page.usedEntries);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ConvertedPageShow)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_PANGO
// The plain words as UTF-8, which Pango wants; the page's text is Windows-1252 ("ä" is one
// byte).
std::string plain_utf8(size_t size)
{
    std::string plain;
    page_text(size, &plain);
    std::string utf8;
    for (unsigned char c : plain) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Pango's font map, context and 16-pixel sans face while it lives.
struct Pango {
    PangoFontMap* map = pango_ft2_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
    Pango() { pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE); }
    ~Pango()
    {
        pango_font_description_free(font);
        g_object_unref(context);
        g_object_unref(map);
    }
    Pango(const Pango&) = delete;
    Pango& operator=(const Pango&) = delete;
    // The height of the text laid out at the page's width.
    int height(const std::string& text)
    {
        return bench_pango_layout(context, font, kWidth - 30, text);
    }
};

void BM_PangoLayout(benchmark::State& state)
{
    std::string utf8 = plain_utf8(size_t(state.range(0)) * 1024);
    Pango pango;
    int height = 0;
    for (auto _ : state)
        height = pango.height(utf8);
    state.counters["height"] = height;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8.size()));
}
BENCHMARK(BM_PangoLayout)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_PangoLayout_Paragraphs(benchmark::State& state)
{
    std::string utf8 = plain_utf8(size_t(state.range(0)) * 1024);
    std::vector<std::string> paragraphs;
    for (size_t at = 0; at <= utf8.size();) {
        size_t end = std::min(utf8.find('\n', at), utf8.size());
        paragraphs.push_back(utf8.substr(at, end - at));
        at = end + 1;
    }
    Pango pango;
    int height = 0;
    for (auto _ : state) {
        height = 0;
        for (const std::string& p : paragraphs)
            height += pango.height(p);
    }
    state.counters["height"] = height;
    state.counters["paragraphs"] = double(paragraphs.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8.size()));
}
BENCHMARK(BM_PangoLayout_Paragraphs)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
