// Tab 6's page, the stick's polling and the copy button.
#include "game/shell/options/usbstick.h"

#include "game/shell/players/players.h"
#include "game/shell/startup/gamemain.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/window/window.h"

#include <cstdio>

namespace {

constexpr int Green = 0x00C000;
constexpr int Red = 0xFF0000;

bool g_polled = false;        // the stick was tested since the page was built
uint32_t g_polledAt = 0;      // the clock then
int32_t g_shownState = -1;   // -1 not yet tested, 0 none, 1 found

void showResult(bool ok)
{
    int px = GamePage->getValue("px"), py = GamePage->getValue("py");
    GameDialogWindow->fillRect(px, py, 460, 30, 0xFFFFFF);
    GameDialogWindow->setFont("arial16");
    GameDialogWindow->drawText(px, py, ok ? Green : Red, UsbStickResultText(ok));
    GameDialogWindow->redrawRect(px, py, 460, 30);
}

void copyToStick()
{
    ResetCopyProgress();
    int32_t row = GamePage->getValue("lbVariante");
    GamePage->grey("btCopy");
    GamePage->ungrey("btCancel");
    bool ok = CreateUsbStick(row);
    GamePage->grey("btCancel");
    showResult(ok);
    if (!ok)
        GamePage->ungrey("btCopy");
}

} // namespace

// The save and xsave marks record positions for later drawing: dix and diy are where PollUsbStick
// writes the stick status, px and py are where showResult writes the copy result; lbVariante and
// btCopy are the names the other functions look up.
void BuildUsbStickPage(std::string& text)
{
    text += "Die erstellten Spielstufen k\366nnen auf einen USB-Stick kopiert und auf einem anderen PC ausgef\374hrt "
            "werden.\n\n";
    text += "<save=y0>Variante:\n\n<save=y1><listbox=lbVariante,xs=250,ys=400>";
    text += "<restore=y1><x=350><save=diy><xsave=dix>";
    text += "\n\n\n\n\n<x=350><button=btCopy,Markiertes Spiel auf den USB-Stick kopieren und diesen "
            "auswerfen.,xs=450,bgcolor=c0ffc0>";
    text += "\n\n\n<x=350><save=py><xsave=px>";
    text += "\n\n\n\n<x=350><button=btCancel,Abbrechen,xs=150>";
}

// Resetting g_polled makes the next PollUsbStick test the stick at once, and the -1 state differs
// from both results, so that first poll always sets btCopy to match. Until then both buttons stay
// greyed.
void InitUsbStickPage()
{
    g_polled = false;
    g_shownState = -1;
    int32_t n = PlayerCount;
    for (int32_t i = 0; i < n; i++)
        GamePage->addLine("lbVariante", vxmarkup_listline(PlayerTable[i].name).c_str());
    GamePage->grey("btCopy");
    GamePage->grey("btCancel");
}

void PollUsbStick()
{
    uint32_t now = vxplat_clock_ms();
    // The check is an unsigned subtraction, so it stays correct when the millisecond clock wraps
    // past its maximum.
    if (g_polled && now - g_polledAt < UsbPollMs)
        return;
    g_polled = true;
    g_polledAt = now;
    // The line is cleared to the window's right edge: a stick's path may run that far.
    int x = GamePage->getValue("dix"), y = GamePage->getValue("diy");
    // The width is measured from x to the window's right edge, and the same rectangle is redrawn
    // after the text is drawn.
    int width = GameDialogWindow->getWidth() - x;
    GameDialogWindow->fillRect(x, y, width, 50, 0xFFFFFF);
    GameDialogWindow->setFont("arial18");
    bool found = FindUsbStick();
    if (found) {
        char text[600];
        std::snprintf(text, sizeof text, "USB-Stick gefunden: %s", UsbStickPath.c_str());
        GameDialogWindow->drawText(x, y, Green, text);
    } else {
        GameDialogWindow->drawText(x, y, Red, "Kein USB-Stick angeschlossen.");
    }
    GameDialogWindow->redrawRect(x, y, width, 50);
    int32_t state = found ? 1 : 0;
    // btCopy is only changed when the found state differs from the last poll. After a successful
    // copy greys it, later polls that still find the stick leave it greyed.
    if (state != g_shownState) {
        if (found)
            GamePage->ungrey("btCopy");
        else
            GamePage->grey("btCopy");
    }
    g_shownState = state;
}

// The frame timer's event leads to a poll, which is throttled by UsbPollMs; a btCopy press starts
// a copy, which runs to its end before this returns.
void HandleUsbStickEvent(int code)
{
    if (GameTimer && code == GameTimer->eventCode)
        PollUsbStick();
    else if (GamePage->isElement(code, "btCopy"))
        copyToStick();
}
