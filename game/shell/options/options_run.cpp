// The options dialog's window, page and event loop.
#include "game/shell/options/options.h"

#include "game/common/webpage.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/leveleditor/leveleditor.h"
#include "game/shell/log.h"
#include "game/shell/options/usbstick.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/font/font.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"
#include "vexa/core/services/screen.h"
#include "vexa/gui/html/htmlconv.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

const OptionsEdition OptionsD1 = {
    "Quorbel-D1|Grafik & Farben|T\366ne|Bilder|Zeichensatz & Farbe|Leveleditor|Quorbel-PRO|W\366rterlisten|"
    "Fehleranalysebogen|\334ber Quorbel",  // "Fehleranalysebogen|Über Quorbel"
    10, "info/kurzinfo-d1.html", "Quorbel-D1 Optionen", 950, 730, 0, 1, 0xC0C0C0, 7, TabSounds, 8, 9, true, true,
};
const OptionsEdition OptionsD2 = {
    "Quorbel-D2|Grafik & Farben|T\366ne|Bilder|Zeichensatz & Farbe|Leveleditor|Quorbel-PRO|W\366rterlisten|\334ber Quorbel",
    9, "info/kurzinfo-d2.html", "Quorbel-D2 Optionen", 980, 700, 0, 1, 0xC0C0C0, 3, TabPictures, -1, 8, false, true,
};
const OptionsEdition OptionsD3 = {
    "Quorbel-D3|Grafik & Farben|T\366ne|Bilder|Zeichensatz & Farbe|Leveleditor|Quorbel-PRO|W\366rterlisten|\334ber Quorbel",
    9, "info/kurzinfo-d3.html", "Quorbel-D3 Optionen", 980, 700, 1, 1, 0xD0D0D0, 3, TabPictures, -1, 8, false, true,
};

bool OptionsColorSetChanged = false;

namespace {

constexpr int KeyF10 = 314;
constexpr int FootY = 600;        // the foot's rule, under a tab's text
constexpr int FootGap = 10;       // at least this far under an info page's last line
constexpr int FootHeight = 50;    // the rule, the link and the close button
bool g_windowOpen = false;

std::string webAddressCaption()
{
    return vxmarkup_field(WebPageFile);
}

// The tab bar's font: "arial16" where the titles fit the window; else the largest
// smaller size that does, so that every tab can be reached (the built-in bold faces
// are wider than the ones the titles were made for).
std::string tabBarFont(const char* titles, int width)
{
    int size = 16;
    for (; size > vxmarkup_minfontsize; size--) {
        std::string face = "arial" + std::to_string(size);
        int font = vxmarkup_font((face + "b").c_str());
        int sum = 1;
        const char* p = titles;
        while (*p) {
            const char* bar = std::strchr(p, '|');
            std::string title(p, bar ? size_t(bar - p) : std::strlen(p));
            sum += std::max(60, vxfont_textwidth(font, title.c_str()) + 10) + 2;
            p = bar ? bar + 1 : p + title.size();
        }
        if (sum <= width)
            break;
    }
    return "arial" + std::to_string(size);
}

void presentWhole()
{
    FullPresents = 4;
}

void tabText(std::string& text)
{
    const OptionsEdition& ed = CurrentOptionsEdition();
    int32_t tab = OptionsTab;
    if (tab == TabInfo) {
        std::string info;
        if (vxhtml_convert(info, ed.infoPage, 1))
            text += info;
    } else if (tab == TabDisplay) {
        BuildDisplayPage(text);
    } else if (tab == TabSounds) {
        BuildSoundPage(text);
    } else if (tab == TabPictures) {
        BuildPicturesPage(text);
    } else if (tab == TabCharset) {
        BuildCharsetPage(text);
    } else if (tab == TabLeveleditor) {
        BuildLeveleditorPage(text);
    } else if (tab == TabUsbStick) {
        BuildUsbStickPage(text);
    } else if (tab == TabWordLists) {
        BuildWordListsPage(text);
    } else if (tab == ed.sheetTab) {
        BuildSheetPage(text);
    } else if (tab == ed.aboutTab) {
        BuildAboutText(text);
    }
}

void fillTab()
{
    int32_t tab = OptionsTab;
    if (tab == TabDisplay)
        FillDisplayPage();
    else if (tab == TabSounds)
        FillSoundPage();
    else if (tab == TabPictures)
        FillPicturesPage();
    else if (tab == TabCharset)
        FillCharsetPage();
    else if (tab == TabLeveleditor)
        EnterLeveleditorTab();
    else if (tab == TabUsbStick)
        InitUsbStickPage();
}

// The tab's own events; false when the dialog ends with it.
bool tabEvent(int code)
{
    const OptionsEdition& ed = CurrentOptionsEdition();
    int32_t tab = OptionsTab;
    if (tab == TabInfo) {
        if (GamePage->isElement(code, "htmllink_001") || GamePage->isElement(code, "htmllink_002")) {
            std::string name;
            GamePage->nameOfCode(code, &name);
            GamePage->openLink(name.c_str());
            return false;
        }
    } else if (tab == TabDisplay) {
        return HandleDisplayEvent(code);
    } else if (tab == TabSounds) {
        HandleSoundEvent(code);
    } else if (tab == TabPictures) {
        HandlePicturesEvent(code);
    } else if (tab == TabCharset) {
        return HandleCharsetEvent(code);
    } else if (tab == TabLeveleditor) {
        HandleLeveleditorEvent(code);
    } else if (tab == TabUsbStick) {
        HandleUsbStickEvent(code);
    } else if (tab == TabWordLists) {
        HandleWordListsEvent(code);
    } else if (tab == ed.sheetTab) {
        HandleSheetEvent(code);
    } else if (tab == ed.aboutTab) {
        OnAboutLink(code);
    }
    return true;
}

} // namespace

const OptionsEdition& CurrentOptionsEdition()
{
    int n = CurrentEdition().number;
    return n == 2 ? OptionsD2 : n == 3 ? OptionsD3 : OptionsD1;
}

std::string WebPageLink(const char* name)
{
    return std::string("<link=") + name + "," + webAddressCaption() + ">";
}

bool OpenWebPage()
{
    std::string path = std::string(ProgramDir) + "/" + WebPageFile;
    if (vxllgui_shellopen(path.c_str()))
        return true;
    LogPrintf("  %s nicht ge\366ffnet", path.c_str());  // "  %s nicht geöffnet"
    return false;
}

void BuildOptionsPage()
{
    const OptionsEdition& ed = CurrentOptionsEdition();
    vxWindow* w = GameDialogWindow;
    w->stopRefresh();
    w->select();
    w->clear(0xFFFFFF);
    std::string text = "<font=" + tabBarFont(ed.tabTitles, w->getWidth()) + "><b><x=0><tabbar=tab,xs=100%,greystyle,tabs=";
    text += ed.tabTitles;
    text += "></b><font=arial16>\n";
    size_t headEnd = text.size();
    ChdirProgramDir();
    tabText(text);
    std::string foot = "<save=yFoot><hline>" + WebPageLink("liWWW") + "<x=" + std::to_string(ed.closeButtonX) +
                       "><yinc=5><button=btClose,Optionenfenster schlie\337en>";   // "Optionenfenster schließen"
    size_t ysize = text.find("<ysize=");
    int height = ysize == std::string::npos ? w->getHeight() : std::atoi(text.c_str() + ysize + 7);
    if (height <= 0)
        height = w->getHeight();
    w->resizePage(w->getWidth(), height, false, true);
    if (ysize != std::string::npos) {
        text += foot;
    } else {
        // The foot stands at y 600 below a tab's text. An info page that runs further
        // scrolls in a view of its own above it, so that the close button stays in sight.
        int end = OptionsTab == TabInfo ? GamePage->show(text.c_str()) : 0;
        if (end > FootY - FootGap) {
            int top = GamePage->show(text.substr(0, headEnd).c_str());
            std::string info = text.substr(headEnd);
            text.resize(headEnd);
            text += "<y=" + std::to_string(FootY) + ">" + foot;
            std::string view = "<y=" + std::to_string(top) + "><x=0><view=vInfo,xs=" + std::to_string(w->getWidth()) +
                               ",ys=" + std::to_string(FootY - FootGap - top) +
                               ",bgcolor=white,nohorizontalscrollbar,pys=";
            // Laid out in the view, a line narrower by its scroll bar: measured there.
            int room = end - top + FootGap;
            int last = GamePage->show((text + view + std::to_string(room) + "><standardview=vInfo><y=0>" + info).c_str());
            if (last + FootGap > room)
                room = last + FootGap;
            text += view + std::to_string(room) + "><standardview=vInfo><y=0>" + info;
        } else {
            text += "<y=" + std::to_string(FootY) + ">" + foot;
        }
    }
    GamePage->show(text.c_str());
    // The info page's own view takes the wheel and the cursor keys wherever the pointer is.
    if (auto* info = static_cast<vxView*>(GamePage->element("vInfo")))
        info->requestFocus();
    GamePage->setValue("tab", OptionsTab);
    fillTab();
    w->redraw();
    w->repaint();
    w->startRefresh(true);
}

bool OpenOptionsWindow()
{
    const OptionsEdition& ed = CurrentOptionsEdition();
    for (int i = ed.firstSchemeColor; i <= ed.lastSchemeColor; i++)
        vxcolor_set(i, ed.schemeColor);
    if (!GameDialogWindow->open("%s,x=50%%,y=%d,xs=%d,ys=650,//modal,noclose,noquit,nosysmenu,nosizemenu,bgcolor=white",
                                ed.windowTitle, vxllgui_getsetting("desktopy"), ed.windowWidth)) {
        LogPrintf("  Optionenfenster nicht ge\366ffnet");  // "  Optionenfenster nicht geöffnet"
        return false;
    }
    g_windowOpen = true;
    BuildOptionsPage();
    return true;
}

void CloseOptionsWindow()
{
    if (!g_windowOpen)
        return;
    GamePage->destroyPage();
    GameDialogWindow->close();
    g_windowOpen = false;
}

bool HandleOptionsEvent(int code)
{
    if (code == 0 || code == GameDialogWindow->head.codes[0] || code == vxkey_escape || code == KeyF10 ||
        GamePage->isElement(code, "btClose"))
        return false;
    if (GamePage->isElement(code, "liWWW") || GamePage->isElement(code, "liWWW_dl")) {
        // The page opens, then the program ends the normal way: the level editor saves
        // and unlocks, the settings are saved and "running" goes.
        RotorCountdown = 120;
        OpenWebPage();
        LogPrintf("exit");
        EndRequested = true;
        return false;
    }
    if (GamePage->isElement(code, "tab")) {
        const OptionsEdition& ed = CurrentOptionsEdition();
        int32_t next = GamePage->getValue("tab");
        if (OptionsTab == TabLeveleditor && next != TabLeveleditor && ed.leaveEditorOnSwitch)
            LeaveLeveleditorTab();
        OptionsTab = next;
        BuildOptionsPage();
        return true;
    }
    if (code == vxev_sessionend) {
        // The session ends (a logout, a shutdown): the dialog ends, the level editor
        // saves and unlocks, and the main loop ends after it.
        EndRequested = true;
        return false;
    }
    if (GameTimer && code == GameTimer->eventCode && RunTimerDuties()) {
        // The stop file: the dialog ends and the main loop after it.
        EndRequested = true;
        return false;
    }
    if (!tabEvent(code))
        return false;
    return !RestartRequested.load() && !TestGameRequested.load() && !EndRequested.load();
}

void RunOptionsDialog()
{
    const OptionsEdition& ed = CurrentOptionsEdition();
    if (ed.logOpenClose)
        LogPrintf("Optionen ge\366ffnet");  // "Optionen geöffnet"
    OptionsColorSetChanged = false;
    RotorCountdown = 600000;
    OpenOptionsRequest = false;
    if (OptionsOnStart.exchange(false))
        OptionsTab = ed.startTab;
    int32_t tab = OptionsTab;
    if (tab < 0 || tab >= ed.tabCount)
        OptionsTab = 0;
    AdaptiveFrameDivider = false;
    bool open = OpenOptionsWindow();
    DropActedInput();
    while (open && vxrunning()) {
        if (!HandleOptionsEvent(vxevent_wait()))
            break;
    }
    if (OptionsTab == TabLeveleditor)
        LeaveLeveleditorTab();
    AdaptiveFrameDivider = FrameDividerSetting.load() == 0;
    RotorCountdown = 0;
    presentWhole();
    CloseOptionsWindow();
    presentWhole();
    vxplat_sleep_ms(50);
    presentWhole();
    if (OptionsColorSetChanged)
        RestartRequested = true;
    if (ed.logOpenClose)
        LogPrintf("Optionen geschlossen");
}
