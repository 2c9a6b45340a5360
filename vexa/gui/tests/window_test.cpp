// The window end to end on the headless backend: option words, codes, closing, the page,
// its bars, and what reaches the screen when.
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/image/target.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/element.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the window on the headless backend by opening it from an option string, driving it with
// injected platform messages, test keys, clicks and waits, and then reading back what it did. Each
// test reads the client size and styles, the codes drained from the window, and pixels in the
// pixel map and on the screen. It also counts copies to the screen to show when the pixel map
// reaches it. Before each test the fixture starts the platform and empties the current-window list
// and pending redraws; after each test it empties the list again. Several tests close or free the
// window from inside its own handlers to show that dispatch survives it.
struct Window : testing::Test {
    void SetUp() override
    {
        // The platform is started before the lists are emptied, so a test never sees windows,
        // entries or redraws left by the one before.
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
    }
    // Windows a test closed or freed may leave entries behind, so the list is emptied again here.
    void TearDown() override { vxcurwin_reset(); }
};

// Scans the element's recorded events in order and stops at the first match; an element with no
// events gives false.
bool received_any(const vxtest_element& e, int code)
{
    for (const auto& ev : e.events)
        if (ev.code == code)
            return true;
    return false;
}

// The four unused arguments default to 0. The message is injected at once and the queue is pumped,
// so every handler it reaches has run before this returns and the caller can check results on the
// next line.
void message(int hwnd, int kind, int a = 0, int b = 0, int c = 0, int d = 0)
{
    vxplat_msg m;
    m.kind = kind;
    m.win = hwnd;
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    vxheadless_inject_now(m);
    vxllgui_pumpmessages();
}

TEST_F(Window, OptionWordsGiveSizeStylesAndFlags)
{
    // Every bit in `on` must be set and every bit in `off` must be clear, so 0 checks nothing.
    // `quit` and `close` are the expected quitOnClose and closeOnClose.
    struct Case {
        const char* options;
        int w, h;            // client size
        unsigned on, off;    // platform styles
        bool quit, close;
        const char* title;
    };
    const unsigned caption = vxws_caption, frame = vxws_sizeframe, maxbox = vxws_maximizebox;
    // Worked rows: with fullscreen at 1280 x 1024, 50% gives 640 x 512. The last row adds menu 20,
    // tool bar 20 and status bar 30 to the page's 100 rows, so the client is 170 high. "big_maxxs"
    // and "untransparent" show that an option word is matched inside longer text, so maxxs=150
    // caps xs=400.
    const Case cases[] = {
        {"Titel,xs=300,ys=200", 300, 200, caption | vxws_sysmenu, frame | maxbox, true, true, "Titel"},
        {"Titel", 100, 100, caption, 0, true, true, "Titel"},                    // no size: 100 x 100
        {"", 100, 100, 0, caption, true, true, ""},                              // no title, no caption
        {",xs=300", 300, 100, 0, caption, true, true, ""},
        {"T,xs=2000,ys=50", 2000, 50, caption, 0, true, true, "T"},             // larger than the screen
        {"T,xs=50%,ys=50%", 640, 512, caption, 0, true, true, "T"},
        {"T,resize,xs=300", 300, 100, frame | maxbox, 0, true, true, "T"},
        {"T,resize,nosysmenu", 100, 100, frame, maxbox | vxws_sysmenu, true, true, "T"},
        {"T,noquit", 100, 100, 0, 0, false, false, "T"},
        {"T,noclose", 100, 100, 0, 0, true, false, "T"},
        {"T,modal", 100, 100, vxws_topmost, 0, true, true, "T"},
        {"T,notitle", 100, 100, vxws_toolwindow, caption, true, true, "T"},
        {"T,xs=400,big_maxxs=150,maxys=80", 150, 80, 0, 0, true, true, "T"},      // anywhere in the text
        {"T,untransparent", 100, 100, vxws_transparent, 0, true, true, "T"},
        {"T,fullscreen", 1280, 1024, 0, caption | frame, true, true, "T"},
        {"T,fullscreen,setwindowsize,xs=300,ys=200", 300, 200, 0, caption, true, true, "T"},
        {"T,maximized", 1272, 960, 0, 0, true, true, "T"},
        {"T,xs=200,ys=100,menu,toolbar,statusbar=30", 200, 100 + 20 + 20 + 30, 0, 0, true, true, "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Each case gets a fresh window for its own option string.
        vxtest_window t(c.options);
        vxplat_rect client;
        ASSERT_TRUE(vxplat_window_client(t.hwnd(), &client));
        EXPECT_EQ(client.w, c.w);
        EXPECT_EQ(client.h, c.h);
        unsigned styles = vxplat_window_styles(t.hwnd());
        EXPECT_EQ(styles & c.on, c.on);
        EXPECT_EQ(styles & c.off, 0u);
        EXPECT_EQ(t.win.quitOnClose, c.quit);
        EXPECT_EQ(t.win.closeOnClose, c.close);
        EXPECT_STREQ(t.win.title, c.title);
        // A full-screen window must also have its outer rectangle at the screen's origin, not just
        // the right client size.
        if (std::string(c.options).find("fullscreen") != std::string::npos) {
            vxplat_rect r;
            vxplat_window_rect(t.hwnd(), &r);
            EXPECT_EQ(r.x, 0);
            EXPECT_EQ(r.y, 0);
        }
    }
}

TEST_F(Window, BarHeightsAreBounded)
{
    // Heights that would overflow when added to the window's are held to ±2^28: the window
    // opens or refuses cleanly, never with a wrapped size.
    for (const char* options :
         {"T,xs=200,ys=100,toolbar=2147483647", "T,xs=200,ys=100,menu,toolbar=2147483647,statusbar=2147483647",
          "T,xs=200,ys=100,statusbar=-2147483648", "T,xs=200,ys=100,toolbar=-5,statusbar=7"}) {
        // The open may refuse these sizes. Only a window that opened is checked, and it is closed
        // so the next case starts fresh.
        SCOPED_TRACE(options);
        vxWindow w;
        if (w.openText(options)) {
            EXPECT_GE(w.toolbarHeight, -(1 << 28));
            EXPECT_LE(w.toolbarHeight, 1 << 28);
            EXPECT_GE(w.statusHeight, -(1 << 28));
            EXPECT_LE(w.statusHeight, 1 << 28);
            w.close();
        }
    }
}

TEST_F(Window, ThePageBarsAndStatusBarDivideThePixelMap)
{
    // The menu and tool bars take 20 rows each, so the page starts at y=40 and its 100 rows end
    // where the status bar begins at 140. The status bar's height comes from the metrics, not from
    // a fixed number.
    vxtest_window t("T,xs=200,ys=100,menu,toolbar,statusbar");
    vxWindow& w = t.win;
    int status = guimetrics("statusbarheight");
    EXPECT_EQ(w.getWidth(), 200);
    EXPECT_EQ(w.getHeight(), 100);
    EXPECT_EQ(w.page.head.geometry.y, 40);
    EXPECT_FALSE(w.page.sharesParentPxmap);
    EXPECT_EQ(w.toolbarView.head.geometry.y, 20);
    EXPECT_EQ(w.statusBar.y, 140);
    EXPECT_EQ(w.statusBar.count, 1);
    EXPECT_EQ(w.statusBar.fieldWidth(0), 200);
    // Elements and draw commands go to the page.
    EXPECT_EQ(vxg_view(), &w.page);
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=10,y=10"));
    // An element opened from text is attached to the page's head.
    EXPECT_EQ(e.head.parentData, &w.page.head);
    // The first repaint shows everything, the status bar included.
    int grey = vxcolor_get(vxcolor_grey), dark = vxcolor_get(vxcolor_dark);
    EXPECT_EQ(t.screen(100, 140 + status / 2), uint32_t(grey));
    EXPECT_EQ(t.screen(1, 141), uint32_t(dark));      // the field's outline
    EXPECT_EQ(t.screen(100, 18), uint32_t(dark));     // the menu bar's line
    EXPECT_EQ(t.screen(100, 38), 0x000000u);          // the tool bar's line
    // The element at page (10,10) lies at screen y 50 once the 40 rows of bars are added, so
    // (15,55) falls inside it.
    EXPECT_EQ(t.screen(15, 55), 0x00FF00u);           // the element on the page

    // Closing closes the bar views too; the codes are new.
    int closed = w.head.codes[0], first = w.windowCodes[0];
    w.close();
    EXPECT_FALSE(w.toolbarView.head.isOpen);
    EXPECT_FALSE(w.menubarView.head.isOpen);
    EXPECT_FALSE(e.head.isOpen);
    EXPECT_NE(w.head.codes[0], closed);
    EXPECT_NE(w.windowCodes[0], first);
    // A reset takes one id for the menu, then the ten window codes.
    EXPECT_EQ(w.windowCodes[0], w.menuCode + 1);
    EXPECT_EQ(w.windowCodes[9], w.menuCode + 10);
}

TEST_F(Window, AWindowPageWithoutBarsSharesThePixelMap)
{
    vxtest_window t("T,xs=120,ys=80,bgcolor=204060");
    // With no bars the page draws straight into the window's pixel map, and the bgcolor hex fills
    // it.
    EXPECT_TRUE(t.win.page.sharesParentPxmap);
    EXPECT_EQ(t.win.page.content, t.win.pxmap);
    EXPECT_EQ(t.screen(50, 50), 0x204060u);
    vxtest_window own("T,xs=120,ys=80,ownpxmap");
    EXPECT_FALSE(own.win.page.sharesParentPxmap);
    // A page 300 rows tall in an 80-row client needs its own map and shows a vertical scroll bar;
    // ownpxmap forces its own map too.
    vxtest_window tall("T,xs=120,ys=80,pys=300");
    EXPECT_FALSE(tall.win.page.sharesParentPxmap);
    EXPECT_TRUE(tall.win.page.scrollBar.verticalShown);
}

TEST_F(Window, PlatformEventsFireTheWindowCodes)
{
    vxtest_window t("T,xs=200,ys=100,resize");
    const vxWindow& w = t.win;
    struct Case {
        int kind, a, b, c;
        int code;
    };
    // The codes are read from the open window, so the table holds this window's values. Power and
    // session messages fire global codes instead; the session argument is added to the base code.
    const Case cases[] = {
        {vxmsg_move, 10, 10, 0, w.windowCodes[vxwincode_moved]},
        {vxmsg_activate, 1, 0, 0, w.windowCodes[vxwincode_activated]},
        {vxmsg_activate, 0, 0, 0, w.windowCodes[vxwincode_deactivated]},
        {vxmsg_setfocus, 0, 0, 0, w.windowCodes[vxwincode_focusin]},
        {vxmsg_killfocus, 0, 0, 0, w.windowCodes[vxwincode_focusout]},
        {vxmsg_size, 0, 0, vxsize_minimized, w.windowCodes[vxwincode_minimized]},
        {vxmsg_size, 220, 100, vxsize_restored, w.windowCodes[vxwincode_resized]},
        {vxmsg_power, 0, 0, 0, vxev_suspending},
        {vxmsg_session, 3, 0, 0, vxev_sessionchange + 3},
    };
    for (const Case& c : cases) {
        // Draining first leaves only the codes this message fires. The check uses find because one
        // message may fire several codes.
        t.drain();
        message(t.hwnd(), c.kind, c.a, c.b, c.c);
        auto codes = t.drain();
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.code), codes.end()) << c.kind;
    }
    // A paint copies the pixel map and fires "repainted".
    message(t.hwnd(), vxmsg_paint, 0, 0, 200, 100);
    // The vector must match exactly, so a paint fires "painted" and nothing else.
    EXPECT_EQ(t.drain(), std::vector<int>{w.windowCodes[vxwincode_painted]});
}

TEST_F(Window, KeysAndClicksReachTheProgramAsCodes)
{
    vxtest_window t("T,xs=200,ys=100");
    vxtest_element e;
    e.openText("x=10,y=10");
    ASSERT_TRUE(e.requestFocus());
    e.events.clear();
    vxtest_key('a');   // a typed character: no release of its own
    vxtest_key(vxkey_f2);
    // The key reaches the program as its code and the focused element as an event.
    EXPECT_EQ(t.drain(), (std::vector<int>{'a', vxkey_f2, vxkey_f2 + vxkey_release}));
    EXPECT_EQ(e.codes(), (std::vector<int>{vxev_keydown, vxev_keydown, vxev_keyup}));
    // The window's mouse codes are its page's.
    const vxWindow& w = t.win;
    // Each of these indices must hold the same code value in the window and the page.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13})
        EXPECT_EQ(w.head.codes[i], w.page.head.codes[i]);
    // A click produces three codes in order: move, left down, left up. The mouse position is then
    // kept in client coordinates.
    vxtest_click(150, 50);
    EXPECT_EQ(t.drain(), (std::vector<int>{w.head.codes[vxviewcode_move], w.head.codes[vxviewcode_leftdown],
                                           w.head.codes[vxviewcode_leftup]}));
    EXPECT_EQ(w.getMouseX(), 150);
}

// Each case runs in a child process: a quit clears the run flag for good.
TEST_F(Window, ClosingPostsTheMainCodeAndQuitsAsTheWordsSay)
{
    struct Case {
        const char* options;
        // When set, a handler closes the window on the first code it receives, before the default
        // close handling decides anything.
        bool handlerCloses;
        bool open, running;   // after the user's close
    };
    const Case cases[] = {
        {"T", false, false, false},
        {"T,noquit", false, true, true},
        {"T,noclose", false, true, false},
        {"T,noquit", true, false, true},   // a handler that closes it asked for no quit
        {"T", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << (c.handlerCloses ? " handler closes" : ""));
        // The block runs in a child process, so a quit cannot affect later cases. The child exits
        // 0 only when the open state, the run flag and the drained codes all match the row.
        EXPECT_EXIT(
            {
                vxtest_window t(c.options);
                int closed = t.win.head.codes[0];
                if (c.handlerCloses)
                    t.win.setHandler(
                        [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t) -> intptr_t {
                            static_cast<vxWindow*>(data)->close();
                            return 0;
                        },
                        &t.win);
                t.closeBox();
                bool ok = t.win.head.isOpen == c.open && vxrunning() == c.running &&
                          (c.handlerCloses || t.drain() == std::vector<int>{closed});
                std::exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(Window, OpenFailsCleanlyAndReopensAfterClosing)
{
    vxtest_window t("T,xs=200,ys=100");
    // The counts are taken before the failed open to show that it leaves both unchanged.
    int windows = vxwindow_opencount(), entries = vxcurwin_count();
    vxWindow big;
    EXPECT_FALSE(big.openText("T,xs=40000,ys=100"));   // the platform makes no such window
    EXPECT_FALSE(big.head.isOpen);
    EXPECT_EQ(vxwindow_opencount(), windows);
    EXPECT_EQ(vxcurwin_count(), entries);
    // A refused open also leaves the draw target on the existing window's page.
    EXPECT_EQ(vxg_view(), &t.win.page);

    int old = t.hwnd();
    // Opening an already open window destroys its old platform window and keeps the open count the
    // same.
    ASSERT_TRUE(t.win.openText("T,xs=150,ys=100"));   // open on an open window
    EXPECT_FALSE(vxplat_window_exists(old));
    EXPECT_EQ(vxwindow_opencount(), windows);
    vxtest_target(t.hwnd());
}

// A picture file drawn where its own words put it, else at the page's origin.
TEST_F(Window, APictureFileDrawnHere)
{
    ScratchDir dir;
    // The name holds a space and a percent sign and is passed through "%s", so the percent sign is
    // never read as a format. The file is a 2 x 1 binary PPM whose two pixels are the colours
    // checked below.
    std::string file = dir.put("p 1%.ppm", std::string("P6\n2 1\n255\n") + "\x10\x20\x30\x40\x50\x60");
    vxtest_window t("T,xs=40,ys=30,bgcolor=000000");
    EXPECT_TRUE(t.win.drawPictureFileHere("%s", file.c_str()));
    EXPECT_TRUE(t.win.drawPictureFileHere("%s,x=5,y=6", file.c_str()));
    // A missing file returns false and draws nothing.
    EXPECT_FALSE(t.win.drawPictureFileHere("%s", (dir / "missing.ppm").c_str()));
    EXPECT_EQ(t.pixel(0, 0), 0x102030);
    EXPECT_EQ(t.pixel(1, 0), 0x405060);
    // Column 2 keeps the black background because the picture is only two pixels wide.
    EXPECT_EQ(t.pixel(2, 0), 0);
    EXPECT_EQ(t.pixel(5, 6), 0x102030);
    EXPECT_EQ(t.pixel(6, 6), 0x405060);
    // Drawing updates the pixel map at once, but the screen shows it only after a wait.
    vxtest_wait(200);
    EXPECT_EQ(t.screen(6, 6), 0x405060u);
}

TEST_F(Window, TheFormatConstructorFormatsOnce)
{
    vxplat_start();
    // This marks the first wait as already done.
    vxsethaswaited(true);
    // The "%s" argument must be substituted once. If the result were formatted again, "%s%n" would
    // be read as format directives instead of kept as title text.
    vxWindow w("%s,xs=%d", "100%s%n", 120);
    EXPECT_TRUE(w.head.isOpen);
    EXPECT_STREQ(w.title, "100%s%n");
    EXPECT_EQ(w.getWidth(), 120);
}

TEST_F(Window, APaintRequestOfNoSizeCopiesNothing)
{
    vxtest_window t("T,xs=200,ys=100");
    int before = t.copies();
    // A zero width, a zero height and a negative width each describe an empty area and must not
    // copy.
    for (const auto& r : {std::vector<int>{0, 0, 0, 50}, {0, 0, 50, 0}, {10, 10, -5, 20}})
        vxcall(vxelem_eventcallback, &t.win.head, vxreq_copy, r[0], r[1], r[2], r[3]);
    EXPECT_EQ(t.copies(), before);
    // A 10 x 10 request produces exactly one copy.
    vxcall(vxelem_eventcallback, &t.win.head, vxreq_copy, 0, 0, 10, 10);
    EXPECT_EQ(t.copies(), before + 1);
}

TEST_F(Window, AThousandDrawCommandsReachTheScreenInOneCopy)
{
    vxtest_window t("T,xs=200,ys=100,bgcolor=000000");
    int before = t.copies();
    // The 1000 pixels fill rows 0 to 4 across the 200 columns; i = 999 lands on (199,4).
    for (int i = 0; i < 1000; i++)
        vxg_setpixel(i % 200, i / 200, 0xFFFFFF);
    // No draw command copies by itself; the wait below sends all of them in a single copy.
    EXPECT_EQ(t.copies(), before);
    EXPECT_EQ(t.screen(5, 0), 0x000000u);
    vxtest_wait(200);
    EXPECT_EQ(t.copies(), before + 1);
    EXPECT_EQ(t.screen(5, 0), 0xFFFFFFu);
    EXPECT_EQ(t.screen(199, 4), 0xFFFFFFu);
}

TEST_F(Window, NothingReachesTheScreenBeforeTheFirstWait)
{
    vxtest_window t("T,xs=200,ys=100,bgcolor=00ff00", false);
    t.win.fillRect(10, 10, 20, 20, 0xFF0000);
    vxtest_element e;
    e.openText("x=50,y=50");   // an element asks for its copy at once
    EXPECT_EQ(t.pixel(15, 15), 0xFF0000);
    EXPECT_EQ(t.pixel(55, 55), 0x00FF00);
    // The element asks for a copy when it opens, yet nothing is copied before the first wait.
    EXPECT_EQ(t.copies(), 0);
    vxevent_poll();   // the first wait repaints every window
    EXPECT_EQ(t.screen(15, 15), 0xFF0000u);
    EXPECT_EQ(t.screen(55, 55), 0x00FF00u);
    EXPECT_EQ(t.screen(100, 80), 0x00FF00u);
}

TEST_F(Window, AScrollablePageScrollsByWheelDragAndArrow)
{
    // The page is 1000 rows tall and shows 100 of them at a time.
    vxtest_window t("T,xs=200,ys=100,pys=1000,bgcolor=ffffff");
    vxWindow& w = t.win;
    for (int y = 0; y < 1000; y += 100)
        w.fillRect(0, y, 200, 5, 0x0000FF);   // a stripe every 100 rows
    vxtest_wait(200);
    EXPECT_EQ(t.screen(50, 2), 0x0000FFu);
    vxtest_wheel(50, 50, -2);   // two notches towards the user: down
    // Two notches move the page 100 rows, so one notch is 50 rows, the same step as the arrow
    // below.
    EXPECT_EQ(w.page.scrollY, 100);
    // Screen row 2 now shows content row 102, inside the stripe that covers rows 100 to 104.
    EXPECT_EQ(t.screen(50, 2), 0x0000FFu);   // the stripe at content row 100
    EXPECT_EQ(t.screen(50, 52), 0xFFFFFFu);
    const vxScrollBar& b = w.page.scrollBar;
    // The thumb is dragged past the bottom of the window. The scroll stops at 900, which is 1000
    // rows minus the 100 shown.
    vxtest_drag(b.vBarX + 7, b.vThumbTop + 2, b.vBarX + 7, 300);
    EXPECT_EQ(w.page.scrollY, 900);
    vxtest_click(b.upX + 7, b.upY + 7);
    // One click on the up arrow moves back 50 rows.
    EXPECT_EQ(w.page.scrollY, 850);
    EXPECT_EQ(t.screen(50, 52), 0x0000FFu);   // content row 902
    EXPECT_EQ(vxplat_getcapture(), 0);       // the drag and the arrow gave the mouse back
}

TEST_F(Window, ADirectDrawWindowLeavesTheScreenToItsPresents)
{
    vxtest_window t("T,xs=200,ys=100,directx");
    // The directx word sets up direct drawing on the platform window.
    EXPECT_TRUE(t.win.platformWindow.ddsetup);
    int before = t.copies();
    t.win.fillRect(0, 0, 50, 50, 0xFF0000);
    t.win.repaint();
    vxtest_wait(250);
    // Neither the repaint nor the wait copies the pixel map to this window.
    EXPECT_EQ(t.copies(), before);
}

// A program may close or free its window from any code the window or its page fires.
TEST_F(Window, AHandlerMayFreeTheWindowFromAnyCode)
{
    struct Case {
        int kind, a, b, c;
    };
    const Case cases[] = {
        {vxmsg_keydown, vxvk_escape, 0, 0},
        {vxmsg_buttondown, 50, 50, vxbutton_left},
        {vxmsg_mousemove, 60, 50, 0},
        {vxmsg_move, 5, 5, 0},
        {vxmsg_close, 0, 0, 0},
    };
    // One pass frees the vxWindow object from its handler; the other only closes it.
    for (bool free : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.kind << (free ? " free" : " close"));
            vxsethaswaited(true);
            vxevent_setscreenoutput(true);
            auto w = std::make_unique<vxWindow>();
            ASSERT_TRUE(w->openText("T,xs=200,ys=100,noquit"));
            int hwnd = w->platformWindow.hwnd;
            // The handler gets the unique_ptr itself, so a reset also empties the test's pointer
            // and later code can see the window is gone.
            struct Holder {
                std::unique_ptr<vxWindow>* w;
                bool free;
            } holder{&w, free};
            w->setHandler(
                [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t) -> intptr_t {
                    auto* h = static_cast<Holder*>(data);
                    if (h->free)
                        h->w->reset();
                    else if (*h->w)
                        (*h->w)->close();
                    return 0;
                },
                &holder);
            // The window must survive its own dispatch after being freed or closed partway through
            // handling the message.
            message(hwnd, c.kind, c.a, c.b, c.c);
            EXPECT_FALSE(vxplat_window_exists(hwnd));
            EXPECT_TRUE(!w || !w->head.isOpen);
        }
    }
}

// An element on the page may free the window while the page routes an event to it.
TEST_F(Window, AChildMayFreeTheWindowWhileThePageRoutesToIt)
{
    for (int code : {vxev_leftdown, vxev_mousemove, vxev_keydown}) {
        SCOPED_TRACE(code);
        vxsethaswaited(true);
        vxevent_setscreenoutput(true);
        auto w = std::make_unique<vxWindow>();
        ASSERT_TRUE(w->openText("T,xs=200,ys=100,noquit"));
        int hwnd = w->platformWindow.hwnd;
        auto e = std::make_unique<vxtest_element>();
        auto later = std::make_unique<vxtest_element>();   // under the same point, after it
        e->openText("x=10,y=10");
        later->openText("x=11,y=11");
        ASSERT_TRUE(e->requestFocus());
        // The lambda captures w by reference. The element frees the window on the tested code and
        // closes itself when the window's close reaches it.
        e->react = [&](vxtest_element& self, int c, const vxEventArgs&) -> intptr_t {
            if (c == vxev_close)
                self.close();
            else if (c == code)
                w.reset();
            return 0;
        };
        // The key goes to the focused element. The mouse point (15,15) lies over both elements,
        // and e is reached first.
        if (code == vxev_keydown)
            message(hwnd, vxmsg_keydown, vxvk_f2);
        else
            message(hwnd, code == vxev_leftdown ? vxmsg_buttondown : vxmsg_mousemove, 15, 15, vxbutton_left);
        EXPECT_EQ(w, nullptr);
        EXPECT_FALSE(vxplat_window_exists(hwnd));
        // Routing must stop once the window is freed, so the later element under the same point
        // receives nothing.
        EXPECT_FALSE(received_any(*later, code));
    }
}

} // namespace
