// quorbel-d, the start screen of the editions: a borderless 900 x 600 window centred on
// the screen with one picture in which five areas light up under the pointer. A left
// click acts when the button is let go over the area it was pressed on (a press dragged
// onto another area does nothing): on one of the first three it closes the window, runs
// that edition from the program folder and waits for its end, then opens the window
// again; the fourth opens the shipped web page and ends, the fifth ends, as do Escape and
// F10. Once a second, while
// no edition runs, and as soon as an edition has ended, it reads the stop tool's note in
// the tools' data folder (tools/launcher/tooldir/stopnote.h) and ends when the note
// changed since it last read it (in network mode: for this computer). It leaves the game's
// stop file to the game.
//
// What keeps it from working is said in a message box: a program or data folder that
// cannot be used (one whose name has a character without a Windows-1252 byte in the
// desktop's own box), then ending; a start screen picture that is missing or does not
// load, or whose data end early (the areas still work); an edition that is missing, not
// executable or does not start, or that ends with another code than 0 (a missing
// library, a crash), with the last lines it wrote (the start screen stays).
//
// The editions are "quorbel-d1", "quorbel-d2" and "quorbel-d3" of the program folder,
// started by their absolute path with an argument vector, never through a shell. Each
// gets the launcher's "-localdir" and "-AppDir=" (made absolute), so it plays in the
// folder that the launcher and the stop tool watch; "firstafterinstallation" ('-' or
// '+') reaches only the first start of each edition in the run, so a later start never
// replaces the shipped level sets again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct vxWindow;

// A hot area of the window: pixels x < px < x + width and y < py < y + height (its edges
// belong to no area).
struct LauncherArea {
    int x, y, width, height;
};
constexpr int LauncherAreaCount = 5;
// Tested in this order: the editions D1, D2 and D3, the web page, the end.
extern const LauncherArea LauncherAreas[LauncherAreaCount];

constexpr const char* LauncherWindowOptions =
    ",x=50%,y=50%,xs=900,ys=600,nosysmenu,nocaption,nosizemenu,noquit,noclose";
// The name a task bar shows; the window opens without one, so that it has no caption.
constexpr const char* LauncherTitle = "Quorbel-D";
constexpr const char* LauncherPassivePicture = "graphic/D-Start-Screen-passiv.pcx";
constexpr const char* LauncherActivePicture = "graphic/D-Start-Screen-aktiv.pcx";
constexpr const char* LauncherEditionPrograms[3] = {"quorbel-d1", "quorbel-d2", "quorbel-d3"};
constexpr int LauncherStopPollMs = 1000;
// What an edition wrote that the launcher keeps (its last bytes), and of it the last
// lines (each cut to a room) that a box shows when it ended with another code than 0.
constexpr size_t LauncherOutputKept = 4000;
constexpr size_t LauncherOutputLines = 8;
constexpr size_t LauncherOutputLineRoom = 200;

// The state of the run (main thread).
struct LauncherState {
    vxWindow* window = nullptr;          // the start screen; closed while an edition runs
    int currentArea = 0;                 // 0 = none; kept across the run
    int pressedArea = 0;                 // the area under the left press not yet let go; 0 = none
    int windowOpens = 0;                 // times the window was opened
    bool firstAfterInstallation = false; // the switch was given
    bool editionStarted[3] = {};         // the edition was started in this run
    std::string stopNoteSeen;            // the stop tool's note as last read
};
extern LauncherState Launcher;

// The area (1-5) under a position of the window; 0 when none.
int LauncherAreaAt(int x, int y);
// The argument vector that runs the edition of area 1, 2 or 3: its program file, then
// "-firstafterinstallation" when the switch was given and the edition was not started
// yet in this run, then the folder switches.
std::vector<std::string> LauncherEditionArguments(int area);

// The box's text for an edition (its program file) that ended with code (128 + a signal
// for a crash) after it wrote output.
std::string LauncherEditionFailure(const std::string& program, int code, const std::string& output);

// Shows the text in the library's message box (tests may have it handed to a recorder
// first).
void LauncherMessage(const char* text);
extern void (*LauncherMessageRecorder)(const char* text);

// The program's main function.
void LauncherMain();
