// Tab 6's page and its events.
#include "game/shell/options/usbstick.h"

#include "game/shell/players/players.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/options/options.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"

void BuildUsbStickPage(std::string& text)
{
    text += "Die erstellten Spielstufen können auf einen USB-Stick kopiert und auf einem anderen PC ausgeführt "
            "werden.\n\n";
    text += "<save=y0>Variante:\n\n<save=y1><listbox=lbVariante,xs=250,ys=400>";
    text += "<restore=y1><x=350><save=diy><xsave=dix>";
    text += "\n\n\n\n\n<x=350><button=btCopy,Markiertes Spiel auf den USB-Stick kopieren und diesen "
            "auswerfen.,xs=450,bgcolor=c0ffc0>";
    text += "\n\n\n<x=350><save=py><xsave=px>";
    text += "\n\n\n\n<x=350><button=btCancel,Abbrechen,xs=150>";
}

void InitUsbStickPage()
{
    int32_t n = PlayerCount;
    for (int32_t i = 0; i < n; i++)
        GamePage->addLine("lbVariante", vxmarkup_listline(PlayerTable[i].name).c_str());
    GamePage->grey("btCopy");
    GamePage->grey("btCancel");
}

void HandleUsbStickEvent(int) {}
