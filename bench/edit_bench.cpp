// The multi-line editor against its floor: the same operations on a plain list of lines
// (the model the editor's differential test checks it against), which neither paints nor
// keeps a grid.
//
//   build/bench/edit_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
//
// Texts: 1 MB (13,000 lines of 80 characters) and a skewed one (one 100 KB line and
// 10,000 short ones). Operations: setText, getText, 1000 characters and 100 Enters typed
// at the top, PageDown through the whole text, one keystroke with its repaint, and a
// paste of 64 KB and 256 KB before 2 MB of one line (the floor: one string insert), and
// pastes of many lines at the top and at the end of a long text (13,108 lines into
// 100,000, and half and twice both; the floor: one insert of the lines into a vector of
// strings). "NoPaint"
// runs keep the editor's refresh off, as the model never paints: the ratio to the floor
// is taken from those; the others paint into a headless window as a user sees it.
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/services/desktop.h"
#include "vexa/gui/editor/edit.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/tests/support/edit_model.h"
#include "vexa/gui/window/window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

std::string text_1mb()
{
    std::string t;
    for (int l = 0; l < 13000; l++) {
        for (int c = 0; c < 80; c++)
            t += (char)('a' + (l * 7 + c) % 26 - ((c % 9 == 8) ? ('a' - ' ') : 0));
        t += '\n';
    }
    return t;
}

std::string text_skewed()
{
    std::string t(100 * 1024, 'x');
    for (size_t i = 7; i < t.size(); i += 8)
        t[i] = ' ';
    t += '\n';
    for (int l = 0; l < 10000; l++)
        t += "short line " + std::to_string(l) + "\n";
    return t;
}

const std::string& big()
{
    static const std::string t = text_1mb();
    return t;
}

const std::string& skewed()
{
    static const std::string t = text_skewed();
    return t;
}

// A headless window with the editor on its page (780 x 580 pixels: 125 x 42 cells).
struct Ours {
    vxWindow win;
    vxEdit ed;
    Ours()
    {
        setenv("VEXA_BACKEND", "headless", 1);
        vxplat_start();
        vxgui_init();
        vxevent_setscreenoutput(true);
        win.openText("bench,xs=800,ys=600");
        win.setHandler(ignore, nullptr);
        ed.openText("x=10,y=10,xs=780,ys=580");
        ed.head.userCallback = ignore;   // the program takes the codes
        ed.head.focused = true;
        ed.showCursor();
    }
    void key(int code) { ed.handleEvent(vxev_keydown, code); }
    void reset(const std::string& text, bool paint)
    {
        ed.head.refreshOn = true;
        ed.clear();
        ed.head.refreshOn = paint;
        ed.setText(text);
        ed.setCursor(0, 0);
    }
};

Ours& ours()
{
    static Ours o;
    return o;
}

// ---- setText and getText -----------------------------------------------------------------------

void BM_Ours_SetText(benchmark::State& st, const std::string* text, bool paint)
{
    Ours& o = ours();
    o.ed.head.refreshOn = paint;
    for (auto _ : st) {
        o.ed.setText(*text);
        benchmark::DoNotOptimize(o.ed.rows.data());
    }
    o.ed.head.refreshOn = true;
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)text->size());
}

void BM_Model_SetText(benchmark::State& st, const std::string* text)
{
    EditModel m;
    for (auto _ : st) {
        m.setText(*text);
        benchmark::DoNotOptimize(m.lines.data());
    }
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)text->size());
}

void BM_Ours_GetText(benchmark::State& st, const std::string* text)
{
    Ours& o = ours();
    o.reset(*text, true);
    for (auto _ : st)
        benchmark::DoNotOptimize(o.ed.getText());
}

void BM_Model_GetText(benchmark::State& st, const std::string* text)
{
    EditModel m;
    m.setText(*text);
    for (auto _ : st)
        benchmark::DoNotOptimize(m.getText());
}

BENCHMARK_CAPTURE(BM_Ours_SetText, 1MB_NoPaint, &big(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_SetText, 1MB_Paint, &big(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_SetText, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_GetText, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_GetText, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_SetText, Skewed_NoPaint, &skewed(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_SetText, Skewed_Paint, &skewed(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_SetText, Skewed, &skewed())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_GetText, Skewed, &skewed())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_GetText, Skewed, &skewed())->Unit(benchmark::kMillisecond);

// ---- typing at the top: 1000 characters and 100 Enters (10 characters, then Enter) ---------

void type_top(Ours& o)
{
    for (int i = 0; i < 100; i++) {
        for (int c = 0; c < 10; c++)
            o.key('a' + c);
        o.key(vxkey_return);
    }
}

void BM_Ours_TypeAtTop(benchmark::State& st, const std::string* text, bool paint)
{
    Ours& o = ours();
    for (auto _ : st) {
        st.PauseTiming();
        o.reset(*text, paint);
        st.ResumeTiming();
        type_top(o);
    }
    o.ed.head.refreshOn = true;
    st.counters["s_per_key"] =
        benchmark::Counter((double)st.iterations() * 1100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Model_TypeAtTop(benchmark::State& st, const std::string* text)
{
    EditModel m;
    m.visible = 42;
    for (auto _ : st) {
        st.PauseTiming();
        m.lines.clear();
        m.lines.emplace_back();
        m.setText(*text);
        m.line = m.col = 0;
        st.ResumeTiming();
        for (int i = 0; i < 100; i++) {
            for (int c = 0; c < 10; c++)
                m.type((char)('a' + c));
            m.enter();
        }
        benchmark::DoNotOptimize(m.lines.data());
    }
}

BENCHMARK_CAPTURE(BM_Ours_TypeAtTop, 1MB_NoPaint, &big(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_TypeAtTop, 1MB_Paint, &big(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_TypeAtTop, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_TypeAtTop, Skewed_NoPaint, &skewed(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_TypeAtTop, Skewed_Paint, &skewed(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_TypeAtTop, Skewed, &skewed())->Unit(benchmark::kMillisecond);

// ---- one keystroke with its repaint (a character, then Backspace, in the middle) ----------

void BM_Ours_KeystrokeWithRepaint(benchmark::State& st, const std::string* text)
{
    Ours& o = ours();
    o.reset(*text, true);
    o.ed.setCursor(40, 6000);
    int i = 0;
    for (auto _ : st)
        o.key((i++ & 1) ? (int)vxkey_backspace : 'x');
}

BENCHMARK_CAPTURE(BM_Ours_KeystrokeWithRepaint, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_KeystrokeWithRepaint, Skewed, &skewed())->Unit(benchmark::kMillisecond);

// ---- PageDown through the whole text, painting every page ---------------------------------

void BM_Ours_PageDownThrough(benchmark::State& st, const std::string* text)
{
    Ours& o = ours();
    o.reset(*text, true);
    int64_t keys = 0;
    for (auto _ : st) {
        o.ed.setCursor(0, 0);
        o.ed.scrollUp(o.ed.firstLine);
        while (o.ed.cursorLine < o.ed.lineCount() - 1) {
            o.key(vxkey_pagedown);
            keys++;
        }
    }
    st.counters["pages"] = benchmark::Counter((double)keys / (double)st.iterations());
    st.counters["s_per_page"] =
        benchmark::Counter((double)keys, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Model_PageDownThrough(benchmark::State& st, const std::string* text)
{
    EditModel m;
    m.setText(*text);
    for (auto _ : st) {
        m.line = m.col = 0;
        while (m.line < m.count() - 1) {
            m.line = std::min(m.line + 42, m.count() - 1);
            m.snap();
        }
        benchmark::DoNotOptimize(m.line);
    }
}

BENCHMARK_CAPTURE(BM_Ours_PageDownThrough, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Model_PageDownThrough, 1MB, &big())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_PageDownThrough, Skewed, &skewed())->Unit(benchmark::kMillisecond);

// ---- a paste into the start of a 2 MB line -----------------------------------------------------

const std::string& long_line()
{
    static const std::string t(2 << 20, 'w');
    return t;
}

void BM_Ours_PasteIntoLongLine(benchmark::State& st)
{
    Ours& o = ours();
    std::string clip((size_t)st.range(0) << 10, 'p');
    for (size_t i = 5; i < clip.size(); i += 6)
        clip[i] = ' ';
    vxllgui_clipboardput(clip.c_str());
    for (auto _ : st) {
        st.PauseTiming();
        o.reset(long_line(), true);
        st.ResumeTiming();
        o.ed.paste();
    }
    if (o.ed.rows[0].size() != long_line().size() + clip.size())
        std::abort();
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)clip.size());
}

void BM_Floor_PasteIntoLongLine(benchmark::State& st)
{
    std::string clip((size_t)st.range(0) << 10, 'p');
    for (auto _ : st) {
        st.PauseTiming();
        std::string line = long_line();
        st.ResumeTiming();
        line.insert(0, clip);
        benchmark::DoNotOptimize(line.data());
    }
    st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)clip.size());
}

BENCHMARK(BM_Ours_PasteIntoLongLine)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_PasteIntoLongLine)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// ---- many lines pasted at the top or the end of a long text ----------------------------------

// Half (1), the (2) or twice (4) of: 13,108 lines pasted into 100,000.
int text_lines(int64_t scale)
{
    return int(50000 * scale);
}

int pasted_lines(int64_t scale)
{
    return int(6554 * scale);
}

std::string numbered_lines(int count, const char* word)
{
    std::string t;
    for (int l = 0; l < count; l++)
        t += std::string(word) + " " + std::to_string(l) + "\n";
    return t;
}

void BM_Ours_PasteLines(benchmark::State& st, bool atTop)
{
    Ours& o = ours();
    std::string text = numbered_lines(text_lines(st.range(0)), "Zeile");
    std::string clip = numbered_lines(pasted_lines(st.range(0)), "Wort");
    vxllgui_clipboardput(clip.c_str());
    for (auto _ : st) {
        st.PauseTiming();
        o.reset(text, true);
        if (!atTop)
            o.ed.setCursor(0, o.ed.lineCount() - 1);
        st.ResumeTiming();
        o.ed.paste();
    }
    if (o.ed.getLine(atTop ? pasted_lines(st.range(0)) : 0) != (atTop ? "Zeile 0" : "Zeile 0"))
        std::abort();
    st.counters["lines"] = double(text_lines(st.range(0)) + pasted_lines(st.range(0)));
}

void BM_Floor_PasteLines(benchmark::State& st)
{
    std::vector<std::string> text, clip;
    for (int l = 0; l < text_lines(st.range(0)); l++)
        text.push_back("Zeile " + std::to_string(l));
    for (int l = 0; l < pasted_lines(st.range(0)); l++)
        clip.push_back("Wort " + std::to_string(l));
    for (auto _ : st) {
        st.PauseTiming();
        std::vector<std::string> lines = text;
        st.ResumeTiming();
        lines.insert(lines.begin(), clip.begin(), clip.end());
        benchmark::DoNotOptimize(lines.data());
    }
}

BENCHMARK_CAPTURE(BM_Ours_PasteLines, AtTop, true)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours_PasteLines, AtEnd, false)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_PasteLines)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
