// Two typical dialog pages side by side, in the built-in fonts: a new player (300 x 400)
// and an about page (950 x 650), each in a view of a headless window, compared with a
// golden picture (PCX). VEXA_UPDATE_GOLDEN=1 writes the golden instead.
#include "vexa/core/picture/pcx.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/view/view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The new-player page: headings, three line inputs, a check box, an up-down control and two
// buttons, with one %s in the greeting that showf fills in.
const char* const newPlayer =
    "<font=Arial20><b>Neuer Spieler</b><font=Arial16><br><hline>"
    "Name:<br><yinc=4><lineinput=liName,default=Anna,xs=260><br><yinc=12>"
    "Klasse: <lineinput=liKlasse,default=4b,xs=60> <checkbox=cbLinks,Linksh\344nder,xs=120><br><yinc=12>"
    "Alter: <updowncontrol=udAlter,9,xs=60,min=5,max=99><br><yinc=20>"
    "<center>Willkommen, <b>%s</b>!<br></center>"
    "<small>Der Name erscheint in der Bestenliste und auf den Urkunden.</small><br>"
    "<y=350><button=btOK,OK,xs=80><xinc=10><button=btAbbruch,Abbrechen,xs=100>";

// The about page mixes most text tags (fonts of several heights, bullets, borders, per-character
// colours, antialiasing, links, a filled box) with the tab bar, slider, progress bar and switch
// button, so one picture covers them all.
const char* const about =
    "<center><font=Arial26><b>Quorbel 4</b><br></center><font=Arial16>"
    "<center>Version 4.0 - Rechtschreibung mit Spielen<br></center><hline>"
    "<bullet=1>Drei Spiele mit eigenen Wortlisten f\374r jede Klasse.<br>"
    "<bullet=1>Lehrer schreiben neue Level; Sch\374ler sammeln <b>Punkte</b> und <u>Urkunden</u>.<br>"
    "<bullet=1>Gemischte H\366hen: klein <font=Arial24>GROSS<font=Arial16> und wieder klein.<br><br>"
    "<leftborder=40><font=crnew12>Programm: quorbel.exe  Daten: ~/.local/share/quorbel4<br>"
    "Schriften: eingebaut, gleich auf jedem Rechner.<br><font=Arial16><leftborder=10>"
    "<achar=C!> <achar=9A>chtung: <textcolor=000000>Farben pro Zeichen. <big>Gr\366\337er</big> <small>kleiner<br>"
    "<font=Arial16><antialias_doublesize>Halbe Gr\366\337e, gegen den Hintergrund gegl\344ttet.</antialias_doublesize><br>"
    "Mehr im Netz: <link=lkWeb,www.example.org> oder per Post an <link=lkMail,info@example.org>.<br>"
    "<fillrect=200,40,e0e8ff><xinc=10><yinc=10>Ein Kasten hinter dem Text<br><br>"
    "<tabbar=tbInfo,tabs=\334ber|Lizenz|Dank,xs=600>"  // "<tabbar=tbInfo,tabs=Über|Lizenz|Dank,xs=600>"
    "<yinc=10>Lautst\344rke: <slide=slLaut, ,xs=200,ys=20> Laden: <progressbar=pbLaden, ,xs=200,ys=16> "
    "<switchbutton=swTon,Ton,xs=60,ys=24><br>"
    "<y=600><x=45%><button=btClose,Schlie\337en,xs=100>";  // "<y=600><x=45%><button=btClose,Schließen,xs=100>"

TEST(MarkupGolden, TwoDialogPagesSideBySide)
{
    // Platform, current window and redraw state are reset first, as in the fixtures of the other
    // page tests, since this test has no fixture.
    vxplat_start();
    vxcurwin_reset();
    vxredraw_clear();
    vxtest_window t("golden,xs=1265,ys=660,bgcolor=808080");
    vxView left, right;
    // Each view's picture size equals its size and scroll bars are off, so its content holds
    // exactly what the page drew, with no scrolled or clipped part.
    left.open("x=5,y=5,xs=300,ys=400,pxs=300,pys=400,bgcolor=ffffff,noverticalscrollbar,nohorizontalscrollbar");
    right.open("x=310,y=5,xs=950,ys=650,pxs=950,pys=650,bgcolor=ffffff,noverticalscrollbar,nohorizontalscrollbar");
    vxGUIScript p1, p2;
    // Selecting a view before each show makes that view the target, so each page draws into its
    // own content.
    left.select();
    // The player's name goes through vxmarkup_literal, so its angle brackets show as words and
    // make no tag.
    p1.showf(newPlayer, vxmarkup_literal("Anna <Maus>").c_str());
    right.select();
    p2.show(about);
    // The window is selected again before the views' contents are read.
    t.win.select();

    // The two contents side by side on grey.
    vxpxmap both;
    vxpxmap_init(&both);
    both.width = 1265;
    both.height = 660;
    both.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&both));
    // The grey clear matches the window's background around and between the two views.
    vxpxmap_clear(&both, 0x808080);
    for (int y = 0; y < 650; y++)
        for (int x = 0; x < 950; x++) {
            // The loops span the right view's 950 x 650; the left view's pixels are copied only
            // inside its 300 x 400. Offsets 5 and 310 match the views' positions.
            if (x < 300 && y < 400)
                vxpxmap_setpixel(&both, 5 + x, 5 + y, vxpxmap_getpixel(left.content, x, y));
            vxpxmap_setpixel(&both, 310 + x, 5 + y, vxpxmap_getpixel(right.content, x, y));
        }

    std::string path = std::string(VEXA_SOURCE_DIR) + "/vexa/gui/tests/testdata/markup/dialogs.pcx";
    const char* update = std::getenv("VEXA_UPDATE_GOLDEN");
    // An update run writes the golden and then still loads and compares it.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(vxpxmap_savetofile_pcx(&both, path.c_str(), nullptr));
    }
    vxpxmap want;
    vxpxmap_init(&want);
    want.width = 1265;
    want.height = 660;
    want.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&want));
    ASSERT_TRUE(vxpxmap_loadfromfile_pcx(&want, path.c_str(), nullptr, 0, 0, 0, 0)) << "missing golden " << path;
    int differing = 0, firstx = -1, firsty = -1;
    for (int y = 0; y < 660; y++)
        for (int x = 0; x < 1265; x++)
            if (vxpxmap_getpixel(&want, x, y) != vxpxmap_getpixel(&both, x, y)) {
                // The post-increment is zero only on the first mismatch, so the reported position
                // is the first differing pixel in row order.
                if (differing++ == 0) {
                    firstx = x;
                    firsty = y;
                }
            }
    EXPECT_EQ(differing, 0) << "first at " << firstx << "," << firsty;
    vxpxmap_free(&both);
    vxpxmap_free(&want);
}

}  // namespace
