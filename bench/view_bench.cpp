// The window and its page: an 800 x 600 page over 6000 pixels of content with 500 children.
// Routing of a pointer move, the repaint-all request (which copies the retained content and
// repaints no child), the 50 children in sight really repainted, one wheel step, and 10,000
// draw commands through the graphic target against the same calls straight on the pixel
// map. Side by side, FLTK with the same 500 buttons in an Fl_Scroll; its full repaint draws
// the 50 buttons in sight, the pairing of ours with the children repainted (both count what
// they drew). Each child on both sides draws its face, its frame and its label "Knopf"
// (FLTK's through Xft, ours from the library's bitmap font).
//
// Both draw through the same X server, an Xvfb that the benchmark starts for itself: ours on
// the sdl backend, each of its operations followed by the pump that shows what changed (SDL
// puts the picture to the server and waits for it); each of FLTK's operations ends with an
// XSync, so that its drawing is done. Both count the server's CPU time per operation.
//
// What holds for the 50 children repainted against FLTK's full repaint: the ratio follows
// the X server's time on FLTK's drawing. FLTK has the server draw its 50 labels (through
// Xft) and faces, which took 0.29-0.55 ms of the server's CPU a redraw and varies between
// runs; ours draws its labels itself (0.22-0.31 ms of its own CPU time) and puts one
// picture to the server (0.08-0.13 ms of the server's). The first two runs, at load
// 0.9-1.0 with FLTK's server time at 0.29-0.34 ms, gave FLTK's time over ours 0.95x-1.01x
// (about even); in every run since (1.20x-1.79x, the two below among them) ours was
// ahead.
//
// Figures on a quiet machine (load 1.0-1.1, nothing else running), two runs of
//   bench/interleaved.sh -n 3 -c 0,1 -f 'ChildrenInSight|Fltk_FullRepaint' build/bench/view_bench
// (FLTK's time per redraw over ours, minimum / median of real time): 1.54x / 1.57x and
// 1.71x / 1.50x. Per redraw ours takes 0.23 ms of its own CPU time and 0.12-0.13 ms of
// the server's; FLTK 0.18 ms of its own and 0.39-0.45 ms of the server's.
#include <benchmark/benchmark.h>

#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/text/text.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/xvfb_server.h"

#ifdef VEXA_HAVE_FLTK
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#endif

namespace {

constexpr int kWidth = 800, kHeight = 600, kContent = 6000, kChildren = 500;
constexpr int kColumns = 5, kCellW = 150, kCellH = 50, kPitchX = 160, kPitchY = 60;

// The children's rectangles: 5 columns, 100 rows, 60 pixels apart.
int cell_x(int i)
{
    return 10 + (i % kColumns) * kPitchX;
}

int cell_y(int i)
{
    return 5 + (i / kColumns) * kPitchY;
}

// ---- ours -------------------------------------------------------------------------------

// A child like a button: a filled face, a frame and its label, mouse and hover wanted.
struct Tile {
    vxElementHeader head;
    Tile();
    ~Tile()
    {
        if (head.isOpen)
            vxelem_detach(&head);
    }
    void open(int x, int y)
    {
        vxElementOpen o("");
        if (!vxelem_openbegin(&head, &o, false))
            return;
        vxGeometry& g = head.geometry;
        g.x = x, g.y = y, g.xs = kCellW, g.ys = kCellH;
        vxgeom_keep(&g);
        vxgeom_compute(&g);
        vxelem_attach(&head, true, true, true, false, false);
        vxelem_paint(&head);
    }
};

long g_tilesPainted = 0;

// Each timed repaint of the children in sight gives their faces the other of two greys, on
// both sides: a repaint that looks as the last one would reach no screen (ours shows only
// the pixels that differ).
constexpr int kFaces[2] = {0xD0D0D0, 0xC8C8C8};
int g_face = kFaces[0];

// Its label, as FLTK's buttons draw theirs.
const char kLabel[] = "Knopf";

void tile_paint(vxElementHeader* h)
{
    g_tilesPainted++;
    const vxGeometry& g = h->geometry;
    vxpxmap_fillrect(h->parentPxmap, g.x, g.y, g.xs, g.ys, g_face);
    vxpxmap_fillrect(h->parentPxmap, g.x, g.y, g.xs, 1, 0xFFFFFF);
    vxpxmap_fillrect(h->parentPxmap, g.x, g.y + g.ys - 1, g.xs, 1, 0x404040);
    // The label in the middle, as FLTK centres its buttons' labels.
    int tx = g.x + (g.xs - vxfont_textwidth(h->fontId, kLabel)) / 2;
    int ty = g.y + (g.ys - vxfont_height(h->fontId)) / 2;
    vxtext_draw(h->parentPxmap, h->fontId, tx, ty, 0x000000, false, false, -1, -1, -1, kLabel);
    vxelem_invalidate(h);
}

// Like FLTK's button, it notes the pointer but does not repaint for it; a repaint it asked
// for comes in the deferred round.
intptr_t tile_event(vxElementHeader* h, int code, const vxEventArgs&)
{
    if (code == vxev_pointerentered || code == vxev_pointerleft)
        h->hover = code == vxev_pointerentered;
    if (code == vxev_deferredredraw)
        vxelem_deferredredraw(h);
    return 0;
}

constexpr vxelem_ops tile_ops = {"tile", tile_event, tile_paint};

Tile::Tile() : head(&tile_ops, this)
{
    vxelem_reset(&head);
}

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// The window, its page and the children, made once on the shared server.
struct Ours {
    vxWindow win;
    std::vector<std::unique_ptr<Tile>> tiles;
    bool ok = false;
    Ours()
    {
        if (!xvfb_startsdl())
            return;
        ok = true;
        vxgui_init();
        vxevent_setscreenoutput(true);
        win.openText("bench,xs=800,ys=600,pys=6000,nohorizontalscrollbar,bgcolor=f0f0f0");
        win.setHandler(ignore, nullptr);   // the program takes the codes
        for (int i = 0; i < kChildren; i++) {
            tiles.push_back(std::make_unique<Tile>());
            tiles.back()->open(cell_x(i), cell_y(i));
        }
        vxllgui_pumpmessages();
    }
    // The code routed to the window, as FLTK's handle() without a flush.
    intptr_t route(int code, intptr_t a1 = 0, intptr_t a2 = 0)
    {
        return vxelem_eventcallback(&win.head, code, a1, a2, 0, 0, 0, 0, 0, 0);
    }
    // The code sent, and the pump that shows what it changed.
    intptr_t send(int code, intptr_t a1 = 0, intptr_t a2 = 0)
    {
        intptr_t r = route(code, a1, a2);
        vxllgui_pumpmessages();
        return r;
    }
    // The server's CPU time per operation since `before`.
    static void count(benchmark::State& st, double before)
    {
        st.counters["server_cpu_ms"] = (xvfb_shared().server.cpu() - before) * 1000.0 / double(st.iterations());
    }
};

// Null (the row skipped) when no server came up or the sdl backend did not start.
Ours* ours(benchmark::State& st)
{
    static Ours o;
    if (!o.ok) {
        st.SkipWithError("no X server or no sdl backend for ours");
        return nullptr;
    }
    return &o;
}

void BM_Ours_PointerMove(benchmark::State& st)
{
    Ours* o = ours(st);
    if (!o)
        return;
    int i = 0;
    for (auto _ : st) {
        // Back and forth between two children: a hover leaves one and enters the other.
        int c = 25 + (i++ & 1);   // two neighbours on the first screen
        o->route(vxev_mousemove, cell_x(c) + 20, cell_y(c) + 20 - o->win.page.scrollY);
    }
}
BENCHMARK(BM_Ours_PointerMove)->Unit(benchmark::kMillisecond);

// The page's retained content copied to the window and the screen: no child repaints.
void BM_Ours_RepaintAll_CopiesRetainedContent(benchmark::State& st)
{
    Ours* o = ours(st);
    if (!o)
        return;
    long before = g_tilesPainted;
    double server = xvfb_shared().server.cpu();
    for (auto _ : st)
        o->send(vxreq_repaintall);
    st.counters["children_painted"] = double(g_tilesPainted - before) / double(st.iterations());
    Ours::count(st, server);
}
BENCHMARK(BM_Ours_RepaintAll_CopiesRetainedContent)->Unit(benchmark::kMillisecond);

// The fair pairing of FLTK's redraw: every child in sight (50) repainted, each drawing its
// face and invalidating its rectangle, in one batch of screen copies as a round of
// deferred repaints makes it, and the pump that shows them.
void repaintInSight(const std::vector<Tile*>& inSight)
{
    vxllgui_batchbegin();
    for (Tile* t : inSight)
        vxelem_paint(&t->head);
    vxllgui_batchend();
    vxllgui_pumpmessages();
}

void BM_Ours_ChildrenInSightRepainted(benchmark::State& st)
{
    Ours* o = ours(st);
    if (!o)
        return;
    std::vector<Tile*> inSight;
    int top = o->win.page.scrollY;
    for (int i = 0; i < kChildren; i++)
        if (cell_y(i) + kCellH > top && cell_y(i) < top + kHeight)
            inSight.push_back(o->tiles[size_t(i)].get());
    // FLTK draws the 50 buttons in sight; ours must repaint as many, once each, and show
    // them with fewer copies than children.
    long before = g_tilesPainted;
    int copies = vxplat_screen_copies(o->win.platformWindow.hwnd);
    repaintInSight(inSight);
    if (inSight.size() != 50 || g_tilesPainted - before != 50) {
        st.SkipWithError("ours did not repaint the 50 children in sight");
        return;
    }
    st.counters["screen_copies"] = double(vxplat_screen_copies(o->win.platformWindow.hwnd) - copies);
    before = g_tilesPainted;
    double server = xvfb_shared().server.cpu();
    int i = 0;
    for (auto _ : st) {
        g_face = kFaces[i++ & 1];
        repaintInSight(inSight);
    }
    st.counters["children_painted"] = double(g_tilesPainted - before) / double(st.iterations());
    Ours::count(st, server);
}
BENCHMARK(BM_Ours_ChildrenInSightRepainted)->Unit(benchmark::kMillisecond);

void BM_Ours_WheelStep(benchmark::State& st)
{
    Ours* o = ours(st);
    if (!o)
        return;
    int i = 0;
    double server = xvfb_shared().server.cpu();
    for (auto _ : st)
        o->send((i++ & 1) ? vxev_wheelup : vxev_wheeldown, 400, 300);
    st.counters["pixels"] = kContent / 20;
    Ours::count(st, server);
}
BENCHMARK(BM_Ours_WheelStep)->Unit(benchmark::kMillisecond);

void BM_Ours_DrawCommands10k_Target(benchmark::State& st)
{
    Ours* o = ours(st);
    if (!o)
        return;
    o->win.select();
    for (auto _ : st)
        for (int i = 0; i < 10000; i++)
            vxg_setpixel(i % 800, i / 800, i);
}
BENCHMARK(BM_Ours_DrawCommands10k_Target)->Unit(benchmark::kMillisecond);

void BM_Ours_DrawCommands10k_Direct(benchmark::State& st)
{
    Ours* o = ours(st);
    if (!o)
        return;
    vxpxmap* pm = o->win.page.content;
    for (auto _ : st)
        for (int i = 0; i < 10000; i++)
            vxpxmap_setpixel(pm, i % 800, i / 800, i);
}
BENCHMARK(BM_Ours_DrawCommands10k_Direct)->Unit(benchmark::kMillisecond);

// ---- FLTK ---------------------------------------------------------------------------------

#ifdef VEXA_HAVE_FLTK

// A button that counts how often it is drawn (so the figures show that drawing happened).
struct CountedButton : Fl_Button {
    static long draws;
    CountedButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h, "Knopf") {}
    void draw() override
    {
        draws++;
        color(fl_rgb_color(uchar(g_face >> 16), uchar(g_face >> 8), uchar(g_face)));
        Fl_Button::draw();
    }
};
long CountedButton::draws = 0;

struct Fltk {
    Fl_Window* win = nullptr;
    Fl_Scroll* scroll = nullptr;
    bool ok = false;
    Fltk()
    {
        if (!xvfb_sharedfltk())
            return;
        win = new Fl_Window(kWidth, kHeight, "bench");
        scroll = new Fl_Scroll(0, 0, kWidth, kHeight);
        scroll->type(Fl_Scroll::VERTICAL_ALWAYS);
        scroll->scrollbar.linesize(kContent / 20);   // one wheel step scrolls as far as ours
        for (int i = 0; i < kChildren; i++)
            new CountedButton(cell_x(i), cell_y(i), kCellW, kCellH);
        new Fl_Box(0, kContent - 1, 1, 1);   // the content reaches 6000
        scroll->end();
        win->end();
        win->show();
        win->wait_for_expose();   // until then FLTK draws nothing
        Fl::flush();
        XSync(fl_display, False);
        ok = fl_display != nullptr && win->visible();
    }
    ~Fltk() { delete win; }
    void done()
    {
        Fl::flush();
        XSync(fl_display, False);
    }
    // The buttons drawn and the X server's CPU time, per operation.
    void count(benchmark::State& st, long drawsBefore, double serverBefore)
    {
        double n = double(st.iterations());
        st.counters["buttons_drawn"] = double(CountedButton::draws - drawsBefore) / n;
        st.counters["server_cpu_ms"] = (xvfb_shared().server.cpu() - serverBefore) * 1000.0 / n;
    }
};

Fltk& fltk()
{
    static Fltk f;
    return f;
}

void BM_Fltk_PointerMove(benchmark::State& st)
{
    Fltk& f = fltk();
    if (!f.ok) {
        st.SkipWithError("no X server for FLTK");
        return;
    }
    int i = 0;
    for (auto _ : st) {
        int c = 25 + (i++ & 1);   // two neighbours on the first screen
        Fl::e_x = cell_x(c) + 20;
        Fl::e_y = cell_y(c) + 20 - (f.scroll->yposition());
        Fl::handle(FL_MOVE, f.win);
    }
}
BENCHMARK(BM_Fltk_PointerMove)->Unit(benchmark::kMillisecond);

void BM_Fltk_FullRepaint(benchmark::State& st)
{
    Fltk& f = fltk();
    if (!f.ok) {
        st.SkipWithError("no X server for FLTK");
        return;
    }
    long before = CountedButton::draws;
    double server = xvfb_shared().server.cpu();
    int i = 0;
    for (auto _ : st) {
        g_face = kFaces[i++ & 1];
        f.win->redraw();
        f.done();
    }
    f.count(st, before, server);
}
BENCHMARK(BM_Fltk_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_Fltk_WheelStep(benchmark::State& st)
{
    Fltk& f = fltk();
    if (!f.ok) {
        st.SkipWithError("no X server for FLTK");
        return;
    }
    int i = 0;
    long before = CountedButton::draws;
    double server = xvfb_shared().server.cpu();
    for (auto _ : st) {
        Fl::e_x = 400;
        Fl::e_y = 300;
        Fl::e_dx = 0;
        Fl::e_dy = (i++ & 1) ? -1 : 1;
        Fl::handle(FL_MOUSEWHEEL, f.win);
        f.done();
    }
    f.count(st, before, server);
    st.counters["pixels"] = f.scroll->scrollbar.linesize();
}
BENCHMARK(BM_Fltk_WheelStep)->Unit(benchmark::kMillisecond);

#endif

} // namespace
