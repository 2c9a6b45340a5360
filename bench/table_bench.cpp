// A table of 13 columns with a text in every cell, laid out and drawn: 20 rows (all in
// sight) and 1000 rows (30 in sight) in an 800 x 600 window whose page holds the whole
// table. Side by side, FLTK's Fl_Table with the same cells: a redraw of the table, with an
// XSync so that the drawing is done.
//
// Both draw through the same X server, an Xvfb that the benchmark starts for itself: ours on
// the sdl backend, each layout followed by the pump that shows what changed (SDL puts the
// picture to the server and waits for it). Before the timing, both are checked to show the
// same rows: ours has a text in every row in sight on the screen, and FLTK draws the cells of
// those rows. Both count the server's CPU time per redraw.
#include <benchmark/benchmark.h>

#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/xvfb_server.h"

#ifdef VEXA_HAVE_FLTK
#include <FL/Fl.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#endif

namespace {

constexpr int kWidth = 800, kHeight = 600, kColumns = 13, kColumnWidth = 60, kRowHeight = 20;
constexpr int kInSight = kHeight / kRowHeight;

// Each timed redraw fills the cells with the other of two colours, on both sides: a redraw
// that looks as the last one would reach no screen (ours shows only the pixels that differ).
constexpr int kFills[2] = {0xFFFFFF, 0xF0F0F0};

std::string text(int column, int row)
{
    return "Z" + std::to_string(row) + "/" + std::to_string(column);
}

// ---- ours -------------------------------------------------------------------------------

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

struct Ours {
    vxWindow win;
    vxTable table;
    bool ok = false;
    explicit Ours(int rows)
    {
        if (!xvfb_startsdl())
            return;
        ok = true;
        vxgui_init();
        vxevent_setscreenoutput(true);
        win.openText(("bench,xs=800,ys=600,pys=" + std::to_string(std::max(kHeight, rows * kRowHeight + 40)) +
                      ",nohorizontalscrollbar,bgcolor=ffffff")
                         .c_str());
        win.setHandler(ignore, nullptr);
        win.select();
        table.allocate(kColumns, rows);
        for (int c = 0; c < kColumns; c++)
            for (int r = 0; r < rows; r++)
                table.setCellText(c, r, "%s", text(c, r).c_str());
    }
    ~Ours()
    {
        if (ok)
            win.close();
    }
    // The table laid out and drawn in the given fill (the cells of the rows it draws), and
    // the pump that shows it.
    void redraw(int fill)
    {
        for (int r = 0; r < std::min(table.rows, kInSight + 2); r++)
            for (int c = 0; c < kColumns; c++)
                table.setCellFillColor(c, r, fill);
        table.layout(0, 0);
        vxllgui_pumpmessages();
    }
    // Every row in sight has ink in its first cell on the screen.
    bool showsRowsInSight()
    {
        int rows = std::min(table.rows, kInSight - 1);
        for (int r = 0; r < rows; r++) {
            bool ink = false;
            for (int y = 1; y < kRowHeight - 1 && !ink; y++)
                for (int x = 2; x < kColumnWidth - 2 && !ink; x++)
                    ink = vxplat_screen_pixel(win.platformWindow.hwnd, x, r * kRowHeight + y) == 0;
            if (!ink)
                return false;
        }
        return true;
    }
};

void BM_Ours_TableLayout(benchmark::State& state)
{
    int rows = int(state.range(0));
    auto o = std::make_unique<Ours>(rows);
    if (!o->ok) {
        state.SkipWithError("no X server or no sdl backend for ours");
        return;
    }
    o->redraw(kFills[1]);
    if (!o->showsRowsInSight()) {
        state.SkipWithError("ours does not show every row in sight");
        return;
    }
    double server = xvfb_shared().server.cpu();
    int i = 0;
    for (auto _ : state)
        o->redraw(kFills[i++ & 1]);
    state.counters["rows_drawn"] = double(rows - o->table.rowsLeft);
    state.counters["server_cpu_ms"] = (xvfb_shared().server.cpu() - server) * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_Ours_TableLayout)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- FLTK ---------------------------------------------------------------------------------

#ifdef VEXA_HAVE_FLTK

// A table that draws the same texts, with grid lines, and counts the cells it draws.
struct TextTable : Fl_Table {
    long cellsDrawn = 0;
    int fill = kFills[0];
    TextTable(int x, int y, int w, int h) : Fl_Table(x, y, w, h) {}
    void draw_cell(TableContext context, int row, int col, int x, int y, int w, int h) override
    {
        if (context == CONTEXT_STARTPAGE)
            fl_font(FL_HELVETICA, 12);
        if (context != CONTEXT_CELL)
            return;
        cellsDrawn++;
        fl_push_clip(x, y, w, h);
        fl_color(fl_rgb_color(uchar(fill >> 16), uchar(fill >> 8), uchar(fill)));
        fl_rectf(x, y, w, h);
        fl_color(FL_BLACK);
        fl_draw(text(col, row).c_str(), x + 4, y, w - 8, h, FL_ALIGN_LEFT);
        fl_color(fl_rgb_color(0xD0, 0xD0, 0xD0));
        fl_rect(x, y, w, h);
        fl_pop_clip();
    }
};

struct Fltk {
    Fl_Window* win = nullptr;
    TextTable* table = nullptr;
    bool ok = false;
    Fltk()
    {
        if (!xvfb_sharedfltk())
            return;
        win = new Fl_Window(kWidth, kHeight, "bench");
        table = new TextTable(0, 0, kWidth, kHeight);
        table->rows(1);
        table->cols(kColumns);
        table->col_width_all(kColumnWidth);
        table->row_height_all(kRowHeight);
        table->end();
        win->end();
        win->show();
        win->wait_for_expose();
        Fl::flush();
        XSync(fl_display, False);
        ok = fl_display != nullptr && win->visible();
    }
    ~Fltk() { delete win; }
};

// One window for every size: FLTK keeps its display for the whole program.
Fltk& fltk()
{
    static Fltk f;
    return f;
}

void BM_Fltk_TableRedraw(benchmark::State& state)
{
    int rows = int(state.range(0));
    Fltk* f = &fltk();
    if (!f->ok) {
        state.SkipWithError("no X server for FLTK");
        return;
    }
    f->table->rows(rows);
    f->table->cellsDrawn = 0;
    f->table->redraw();
    Fl::flush();
    XSync(fl_display, False);
    long first = f->table->cellsDrawn;
    if (first < long(std::min(rows, kInSight - 1)) * kColumns)
        state.SkipWithError("FLTK did not draw every row in sight");
    double server = xvfb_shared().server.cpu();
    f->table->cellsDrawn = 0;
    int i = 0;
    for (auto _ : state) {
        f->table->fill = kFills[i++ & 1];
        f->table->redraw();
        Fl::flush();
        XSync(fl_display, False);
    }
    double n = double(state.iterations());
    state.counters["rows_drawn"] = double(f->table->cellsDrawn) / n / kColumns;
    state.counters["server_cpu_ms"] = (xvfb_shared().server.cpu() - server) * 1000.0 / n;
}
BENCHMARK(BM_Fltk_TableRedraw)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

#endif

} // namespace
