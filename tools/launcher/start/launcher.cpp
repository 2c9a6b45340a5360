// The start screen of the editions.
#include "tools/launcher/start/launcher.h"

#include "game/common/folder_rules.h"
#include "game/common/webpage.h"
#include "tools/launcher/tooldir/stopnote.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/process/process.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

const LauncherArea LauncherAreas[LauncherAreaCount] = {
    {27, 120, 864, 130}, {27, 270, 864, 130}, {27, 420, 864, 130}, {27, 560, 500, 28}, {530, 560, 225, 28},
};

LauncherState Launcher;
void (*LauncherMessageRecorder)(const char* text) = nullptr;

namespace {

enum LauncherEnd { kGoOn, kEnd };

struct StartScreen {
    vxWindow window;
    vxImage passive, active;   // both in the "server" format; empty when missing
};

void openWindow(StartScreen& s)
{
    ChdirToolProgramDir();
    s.window.openText(LauncherWindowOptions);
    vxplat_window_settitle(s.window.platformWindow.hwnd, LauncherTitle);
    s.window.drawPictureFileHere("%s", LauncherPassivePicture);
    Launcher.windowOpens++;
}

// The area's rectangle copied from the picture into the window.
void showArea(StartScreen& s, vxImage& picture, int area)
{
    const LauncherArea& a = LauncherAreas[area - 1];
    s.window.mergeImage(&picture, a.x, a.y, a.width, a.height, a.x, a.y);
}

void pointerMoved(StartScreen& s)
{
    int area = LauncherAreaAt(s.window.getMouseX(), s.window.getMouseY());
    if (area == Launcher.currentArea)
        return;
    if (Launcher.currentArea)
        showArea(s, s.passive, Launcher.currentArea);
    Launcher.currentArea = area;
    if (area)
        showArea(s, s.active, area);
    s.window.redraw();
}

// The stop tool's note (tools/launcher/tooldir/stopnote.h) changed since the launcher
// last read it, for this computer.
bool stopAsked()
{
    std::string now = ReadLauncherStopNote(ToolDataDir());
    bool asked = LauncherStopAsked(Launcher.stopNoteSeen, now, ToolNetworkMode());
    Launcher.stopNoteSeen = now;
    return asked;
}

// What keeps the edition's program from starting: missing, or not executable; "" when
// nothing does.
std::string editionProblem(const std::string& program)
{
    std::string name = vxplat_cp1252_to_utf8(program.c_str());
    struct stat st;
    if (stat(name.c_str(), &st) != 0)
        return "Das Programm fehlt:\n" + program;
    if (!S_ISREG(st.st_mode) || access(name.c_str(), X_OK) != 0)
        return "Das Programm kann nicht gestartet werden (es ist nicht ausf\374hrbar):\n" + program;
    return std::string();
}

// The edition runs in the program folder while the window is closed; an edition that
// is missing or cannot start is said in a box over the start screen. Its output is taken
// and not used. An edition that the stop tool ended takes the launcher with it.
LauncherEnd runEdition(StartScreen& s, int area)
{
    std::vector<std::string> args = LauncherEditionArguments(area);
    std::string problem = editionProblem(args[0]);
    if (!problem.empty()) {
        LauncherMessage(problem.c_str());
        return kGoOn;
    }
    s.window.close();
    ChdirToolProgramDir();
    std::string output;
    int code = vxrunwait(args, &output);
    if (code != -1 || !vxrunning())
        Launcher.editionStarted[area - 1] = true;
    if (!vxrunning() || stopAsked())
        return kEnd;
    openWindow(s);
    if (code == -1)
        LauncherMessage(("Das Programm kann nicht gestartet werden:\n" + args[0]).c_str());
    return kGoOn;
}

// The area under a press or a release itself: the window may have opened under a
// pointer that has not moved since.
int areaUnderPointer(StartScreen& s)
{
    pointerMoved(s);
    return Launcher.currentArea;
}

// A click acts when it is let go over the area it was pressed on, as the game's buttons
// do: a press dragged onto another area (or off the areas) does nothing. Acting on the
// release, the window also closes only once the button is up: closed while it was held,
// the display would give the release to a window no longer there, and the toolkit below
// would drop the next press on the window opened again.
LauncherEnd leftReleased(StartScreen& s)
{
    int pressed = Launcher.pressedArea;
    Launcher.pressedArea = 0;
    int area = areaUnderPointer(s);
    if (area == 0 || area != pressed)
        return kGoOn;
    switch (area) {
    case 1:
    case 2:
    case 3:
        return runEdition(s, Launcher.currentArea);
    case 4:
        ChdirToolProgramDir();
        vxllgui_shellopen((std::string(ToolProgramDir()) + "/" + WebPageFile).c_str());
        return kEnd;
    case 5:
        return kEnd;
    default:
        return kGoOn;
    }
}

// The folders the launcher needs; false, said, when one cannot be used.
bool foldersUsable()
{
    if (ChdirToolProgramDir() == 0 && ChdirToolDataDir() == 0 && ChdirToolProgramDir() == 0)
        return true;
    if (!ShowUnusableFolderName())
        LauncherMessage(ToolFolderFailure());
    return false;
}

// The start screen's pictures that did not load, said in one box.
void sayMissingPictures(const StartScreen& s)
{
    std::string missing;
    for (const auto& [picture, name] : {std::pair{&s.passive, LauncherPassivePicture},
                                        std::pair{&s.active, LauncherActivePicture}})
        if (picture->pxmap.width <= 0)
            missing += std::string("\n") + ToolProgramDir() + "/" + name;
    if (!missing.empty())
        LauncherMessage(("Bilder des Startbildschirms fehlen oder sind besch\344digt:" + missing).c_str());
}

} // namespace

int LauncherAreaAt(int x, int y)
{
    for (int i = 0; i < LauncherAreaCount; i++) {
        const LauncherArea& a = LauncherAreas[i];
        if (a.x < x && x < a.x + a.width && a.y < y && y < a.y + a.height)
            return i + 1;
    }
    return 0;
}

std::vector<std::string> LauncherEditionArguments(int area)
{
    std::vector<std::string> args;
    if (area < 1 || area > 3)
        return args;
    args.push_back(std::string(ToolProgramDir()) + "/" + LauncherEditionPrograms[area - 1]);
    if (Launcher.firstAfterInstallation && !Launcher.editionStarted[area - 1])
        args.push_back("-firstafterinstallation");
    for (const std::string& s : ToolFolderSwitches())
        args.push_back(s);
    return args;
}

void LauncherMessage(const char* text)
{
    if (LauncherMessageRecorder)
        LauncherMessageRecorder(text);
    vxmessage_text(text);
}

void LauncherMain()
{
    vxgui_init();
    if (!foldersUsable())
        vxfinish(1);
    StartScreen s;
    Launcher.window = &s.window;
    Launcher.stopNoteSeen = ReadLauncherStopNote(ToolDataDir());
    openWindow(s);
    s.passive.load("load=%s,server,nostdout", LauncherPassivePicture);
    s.active.load("load=%s,server,nostdout", LauncherActivePicture);
    sayMissingPictures(s);
    Launcher.firstAfterInstallation = vxhascmdoption("firstafterinstallation");
    vxTimer timer(LauncherStopPollMs);

    while (vxisrunning()) {
        int code = vxevent_wait();
        if (code == 0 || code == vxkey_escape || code == vxkey_f10)
            break;
        if (code == timer.eventCode) {
            if (stopAsked())
                break;
        } else if (code == s.window.head.codes[vxviewcode_move]) {
            pointerMoved(s);
        } else if (code == s.window.head.codes[vxviewcode_leftdown] ||
                   code == s.window.head.codes[vxviewcode_leftdouble]) {
            Launcher.pressedArea = areaUnderPointer(s);
        } else if (code == s.window.head.codes[vxviewcode_leftup]) {
            if (leftReleased(s) == kEnd)
                break;
        }
    }
    timer.stop();
    Launcher.window = nullptr;
}
