// The start screen of the editions.
#include "tools/launcher/start/launcher.h"

#include "game/common/folder_rules.h"
#include "game/common/webpage.h"
#include "tools/launcher/tooldir/stopnote.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/endcheck.h"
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
    std::string now = ReadLauncherStopNote(ToolDataDir(), ToolNetworkMode());
    bool asked = LauncherStopAsked(Launcher.stopNoteSeen, now);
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
// is missing, cannot start or ends with another code than 0 is said in a box over the
// start screen (the last lines it wrote with it). An edition that the stop tool ended
// takes the launcher with it.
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
    int code = vxrunwait_last(args, &output, LauncherOutputKept);
    if (code != -1 || !vxrunning())
        Launcher.editionStarted[area - 1] = true;
    if (!vxrunning() || stopAsked())
        return kEnd;
    openWindow(s);
    if (code == -1)
        LauncherMessage(("Das Programm kann nicht gestartet werden:\n" + args[0]).c_str());
    else if (code != 0)
        LauncherMessage(LauncherEditionFailure(args[0], code, output).c_str());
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

// The start screen's pictures, loaded; those that are missing or damaged (their data
// end early: the window shows only grey) said in one box.
void loadPictures(StartScreen& s)
{
    std::string missing;
    for (const auto& [picture, name] :
         {std::pair{&s.passive, LauncherPassivePicture}, std::pair{&s.active, LauncherActivePicture}})
        if (!picture->load("load=%s,server,nostdout", name) || picture->pxmap.width <= 0)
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

std::string LauncherEditionFailure(const std::string& program, int code, const std::string& output)
{
    std::string text = "Das Programm hat mit einem Fehler geendet:\n" + program + "\nCode " + std::to_string(code);
    if (code > 128 && code < 128 + 65)
        text += " (Signal " + std::to_string(code - 128) + ")";
    // Its last lines: empty ones and carriage returns left out, each line cut.
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? output.size() : end + 1;
        std::erase(line, '\r');
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (line.size() > LauncherOutputLineRoom)
            line = line.substr(0, LauncherOutputLineRoom) + "...";
        lines.push_back(line);
    }
    if (lines.empty())
        return text + "\n\nEs hat nichts ausgegeben.";
    text += "\n\nSeine letzten Ausgaben:";
    size_t first = lines.size() > LauncherOutputLines ? lines.size() - LauncherOutputLines : 0;
    for (size_t i = first; i < lines.size(); i++)
        text += "\n" + lines[i];
    return text;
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
    Launcher.stopNoteSeen = ReadLauncherStopNote(ToolDataDir(), ToolNetworkMode());
    // The note ends the launcher from a box too.
    vxendcheck_set(stopAsked);
    openWindow(s);
    loadPictures(s);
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
    vxendcheck_set(nullptr);
    Launcher.window = nullptr;
}
