// The crash report of two 1 MB logs: built from the settings folder and put into the
// report window's editor with its font ("Courier New" 8, as the window shows it), in a
// headless window. Side by side, Pango lays out the same text in fontconfig's match for
// "Courier New" at the editor's width (580 pixels), word-wrapped: layout only.
#include <benchmark/benchmark.h>

#include "tools/reports/crash/crashreport.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef VEXA_HAVE_PANGO
#include "pango_layout.h"
#endif

namespace {

constexpr int kEditorWidth = 580;

// A settings folder with two logs of 1 MB each, made once, removed at the end.
const std::string& settingsFolder()
{
    // Never destroyed: the exit function still reads it.
    static const std::string& folder = *new std::string([] {
        char tmpl[] = "/tmp/report_bench_XXXXXX";
        std::string dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/log");
        for (const char* name : {"quorbel_log.txt", "quorbel_log_old.txt"}) {
            std::ofstream log(dir + "/log/" + name, std::ios::binary);
            for (int i = 0; log.tellp() < 1000000; i++)
                log << "14.12.2026 10:31:07 Runde " << i << ": Wort \"Haus\" richtig, Punkte " << i * 7 % 100
                    << "\r\n";
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(settingsFolder(), ec);
        });
        return dir;
    }());
    return folder;
}

void start()
{
    static bool once = [] {
        setenv("VEXA_BACKEND", "headless", 0);
        vxplat_start();
        vxgui_init();
        return true;
    }();
    (void)once;
}

void BM_CrashReportShown(benchmark::State& state)
{
    start();
    const std::string& folder = settingsFolder();
    vxWindow window;
    window.openText("bench,x=0,y=0,xs=700,ys=430,bgcolor=c0c0ff");
    vxGUIScript page;
    size_t size = 0;
    for (auto _ : state) {
        std::string report = BuildCrashReport(folder, 11, 4096, 0);
        page.show("<rtfeditor=ed,xs=580,ys=150>");
        auto* ed = static_cast<vxRTFEdit*>(page.element("ed"));
        ed->insertText(report.c_str());
        ed->selectAll();
        ed->setFont("Courier New", 8);
        ed->selectNone();
        size = report.size();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    page.destroyPage();
    window.close();
}
BENCHMARK(BM_CrashReportShown)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_PANGO
// Fontconfig's "Courier New" at 11 pixels (8 points on the screen), the editor's width.
struct Courier {
    PangoFontMap* map = pango_ft2_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* font = pango_font_description_from_string("Courier New");
    Courier() { pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE); }
    ~Courier()
    {
        pango_font_description_free(font);
        g_object_unref(context);
        g_object_unref(map);
    }
    Courier(const Courier&) = delete;
    Courier& operator=(const Courier&) = delete;
    int height(const std::string& utf8) { return bench_pango_layout(context, font, kEditorWidth, utf8); }
};

void BM_PangoLayout(benchmark::State& state)
{
    std::string utf8 = vxplat_cp1252_to_utf8(BuildCrashReport(settingsFolder(), 11, 4096, 0).c_str());
    Courier pango;
    int height = 0;
    for (auto _ : state)
        height = pango.height(utf8);
    state.counters["height"] = height;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8.size()));
}
BENCHMARK(BM_PangoLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same text laid out line by line (each line a paragraph of its own), the way an
// editor that keeps its lines apart would ask for it.
void BM_PangoLayout_Lines(benchmark::State& state)
{
    std::string utf8 = vxplat_cp1252_to_utf8(BuildCrashReport(settingsFolder(), 11, 4096, 0).c_str());
    std::vector<std::string> lines;
    for (size_t at = 0; at < utf8.size();) {
        size_t end = std::min(utf8.find('\n', at), utf8.size());
        size_t cr = end > at && utf8[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(utf8.substr(at, cr - at));
        at = end + 1;
    }
    Courier pango;
    int height = 0;
    for (auto _ : state) {
        height = 0;
        for (const std::string& line : lines)
            height += pango.height(line);
    }
    state.counters["height"] = height;
    state.counters["lines"] = double(lines.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8.size()));
}
BENCHMARK(BM_PangoLayout_Lines)->Unit(benchmark::kMillisecond);
#endif

} // namespace
