// The crash reporter run whole on the headless backend, each run in its own process: the
// window and its report, saving, the prepared mail, a mail that fails, broken folders.
#include "tools/reports/crash/crashreport.h"

#include "tool_driver.h"
#include "tools/reports/common/mailsettings.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/small_filesystem.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

int toolWindow()
{
    return CrashReport.window ? CrashReport.window->platformWindow.hwnd : 0;
}

bool windowOpen()
{
    return toolWindow() != 0 && ToolTopWindow() == toolWindow();
}

std::string editorText()
{
    auto* ed = CrashReport.page ? static_cast<vxRTFEdit*>(CrashReport.page->element("ed")) : nullptr;
    return ed ? ed->getText() : std::string();
}

int g_editorTop = 0;

// The black pixels of the first rows x 8..99 that hold any above the frame of a box at row
// top (its frame's line lies on row top - 1) of a P6 picture, up to a row without one.
int labelInkAbove(const std::string& ppmFile, int top)
{
    std::ifstream ppm(ppmFile, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    ppm >> magic >> w >> h >> max;
    ppm.get();
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
    ppm.read(reinterpret_cast<char*>(px.data()), std::streamsize(px.size()));
    int ink = 0;
    for (int y = top - 2; y >= 0 && y < h; y--) {
        int row = 0;
        for (int x = 8; x < 100 && x < w; x++) {
            const unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
            row += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
        if (row == 0 && ink > 0)
            break;
        ink += row;
    }
    return ink;
}

// The pixels a text's letters set in a font.
int inkOf(const char* text, int font)
{
    vxImage im("xs=200,ys=60,truecolor,nostdout");
    im.clear(0xFFFFFF);
    im.setFontId(font);
    im.text(0, 0, 0, text);
    int ink = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 200; x++)
            ink += (im.getPixel(x, y) & 0xFFFFFF) == 0;
    return ink;
}

struct CrashProgram : testing::Test {
    void SetUp() override
    {
        fs::create_directories(settings() + "/log");
        fs::create_directories(out);
        run.env["XDG_DATA_HOME"] = data;
        run.remove = root.path();
        run.env["TZ"] = "UTC";
        run.args = {"-code=11", "-adr=140737488355328"};
    }
    std::string settings() const { return data + "/quorbel4"; }
    void mailSettings(const std::string& extra)
    {
        std::ofstream(settings() + "/reportmail.ini", std::ios::binary)
            << "crashto=crash@schule.example\r\nuser=k3158296-4\r\npassword=T384627Kqv\r\n" << extra;
    }
    // The run in the fresh process makes its own folder, which it removes at its end.
    ScratchDir root;
    std::string data = root / "data", out = root / "out";
    ToolRun run;
};

} // namespace

TEST_F(CrashProgram, TheReportIsShownSavedAndOfferedAsAMail)
{
    std::ofstream(settings() + "/log/quorbel_log.txt", std::ios::binary) << "##### Start #####\r\nWort: Haus\r\n";
    std::ofstream(settings() + "/log/quorbel_log_old.txt", std::ios::binary) << "alter Lauf\r\n";
    mailSettings("");
    std::string saved = out + "/bericht.txt";
    std::string shot = out + "/window.ppm";
    std::string settingsDir = settings();
    run.steps = {
        {"the window", windowOpen, [shot, settingsDir] {
             ToolScreenshot(shot);
             if (auto* ed = static_cast<vxRTFEdit*>(CrashReport.page->element("ed")))
                 g_editorTop = ed->head.geometry.y;
             std::string report = ScratchDir::read(settingsDir + "/quorbel_crashreport.txt");
             std::string lf;
             for (char c : report)
                 if (c != '\r')
                     lf += c;
             if (editorText() != lf)
                 DriverFailure = "the editor holds: " + editorText();
         }},
        {"an address", nullptr, [] { ToolType("anna@example.org"); }},
        {"the prepared mail", nullptr, [] { ToolClickElement(CrashReport.page, "linkMail"); }},
        {"save", nullptr, [] { ToolClickElement(CrashReport.page, "btSave"); }},
        {"the save dialog", FileDialogOpen, [saved] { AnswerFileDialog(saved); }},
        {"saved", [] { return MessageBoxOpen(toolWindow()); }, [] { ToolKey(vxkey_return); }},
        {"Escape", windowOpen, [] { ToolKey(vxkey_escape); }},
    };
    run.check = [=]() -> std::string {
        std::string report = ScratchDir::read(settingsDir + "/quorbel_crashreport.txt");
        if (report.rfind("QUORBEL Crash Report ", 0) != 0 || !contains(report, " b@800000000000 \r\n") ||
            !contains(report, "+++ quorbel_log.txt\r\n##### Start #####\r\nWort: Haus\r\n+++ -----\r\n+++ "
                              "quorbel_log_old.txt\r\nalter Lauf\r\n+++ -----\r\n"))
            return "the report file:\n" + report;
        if (ScratchDir::read(saved) != report)
            return "the saved file:\n" + ScratchDir::read(saved);
        if (Notices != std::vector<std::string>{"message: Bericht gespeichert. Bitte senden Sie die Datei an "
                                                "crash@schule.example. Danke!"})
            return "the boxes";
        std::vector<vxheadless_start> starts = vxheadless_starts();
        if (starts.size() != 1 || starts[0].kind != "url" ||
            starts[0].argv != std::vector<std::string>{"xdg-open",
                                                       "mailto:crash@schule.example?subject=QUORBEL%20Crash%20Report&"
                                                       "body=Bitte%20f%C3%BCgen%20Sie%20hier%20den%20Fehlerbericht%20"
                                                       "und%20die%20Beschreibung%20ein.%20Vielen%20Dank%21"})
            return "the prepared mail";
        // The window as it was shown: 700 x 430 in c0c0ff.
        std::ifstream ppm(shot, std::ios::binary);
        std::string magic;
        int w = 0, h = 0, top = 0;
        ppm >> magic >> w >> h >> top;
        ppm.get();
        ppm.seekg(std::streamoff(ppm.tellg()) + std::streamoff((h - 5) * w + (w - 5)) * 3);
        unsigned char rgb[3] = {};
        ppm.read((char*)rgb, 3);
        if (magic != "P6" || w != 700 || h != 430 || rgb[0] != 0xc0 || rgb[1] != 0xc0 || rgb[2] != 0xff)
            return "the screenshot: " + magic + " " + std::to_string(w) + " x " + std::to_string(h) + " " +
                   std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
        // The label "Bericht:" stands whole above the report box: the black pixels of the
        // rows just above the box's frame (up to the first empty row) are all its letters.
        int shown = labelInkAbove(shot, g_editorTop), whole = inkOf("Bericht:", vxfont_arial12());
        if (shown != whole)
            return "the label above the report: " + std::to_string(shown) + " of " + std::to_string(whole) +
                   " pixels shown";
        return "";
    };
    run.in_fresh_process(CrashReportMain);
}

TEST_F(CrashProgram, AFailedSaveOrMailLeavesTheWindowOpen)
{
    int port = ToolClosedPort();
    mailSettings("host=127.0.0.1\r\nport=" + std::to_string(port) + "\r\n");
    std::string settingsDir = settings();
    run.steps = {
        {"save", windowOpen, [] { ToolClickElement(CrashReport.page, "btSave"); }},
        {"the save dialog", FileDialogOpen, [] { AnswerFileDialog("/proc/bericht.txt"); }},
        {"not saved", [] { return MessageBoxOpen(toolWindow()); }, [] { ToolKey(vxkey_return); }},
        {"mail", windowOpen, [] { ToolClickElement(CrashReport.page, "btMail"); }},
        {"not sent", [] { return MessageBoxOpen(toolWindow()); }, [] { ToolKey(vxkey_return); }},
        {"still there: F10", windowOpen, [] { ToolKey(vxkey_f10); }},
    };
    run.check = [=]() -> std::string {
        if (Notices != std::vector<std::string>{"message: Der Bericht konnte nicht gespeichert werden: "
                                                "/proc/bericht.txt",
                                                "info: Sende E-Mail...",
                                                "message: Fehler beim Senden.\n\nDer Mailserver \"127.0.0.1\" nimmt "
                                                "auf Port " + std::to_string(port) +
                                                    " keine Verbindung an (host= und port= in reportmail.ini)."})
            return "the boxes";
        // The mail log stays in the settings folder.
        std::string log = ScratchDir::read(settingsDir + "/socket.log");
        if (!contains(log, "send mail \"QUORBEL crash report\" crash@schule.example -> crash@schule.example"))
            return "socket.log:\n" + log;
        return "";
    };
    run.in_fresh_process(CrashReportMain);
}

// Mail settings that cannot work: the button names no empty address, and the box after a
// click on it says what is wrong and where to mend it; the window stays.
TEST_F(CrashProgram, OddMailSettingsSayTheirCauseInTheBox)
{
    std::string file = settings() + "/reportmail.ini";
    std::string hostPort = "127.0.0.1:" + std::to_string(ToolClosedPort());
    struct Case {
        const char* what;
        std::string settings;    // the settings folder's reportmail.ini
        const char* button;      // the mail button's label
        bool sent;               // a send was tried (its window shown)
        std::string cause;       // the box's text after "Fehler beim Senden.\n\n"
    } cases[] = {
        {"no address", "host=127.0.0.1\r\ncrashto=\r\n", "Bericht mailen", false,
         "In reportmail.ini ist keine Adresse eingetragen (crashto=)."},
        {"no server", "host=\r\ncrashto=crash@schule.example\r\n", "Bericht an crash@schule.example mailen", false,
         "In reportmail.ini ist kein Mailserver eingetragen (host=)."},
        {"the port in host=", "host=" + hostPort + "\r\ncrashto=<crash@schule.example>\r\n",
         "Bericht an crash@schule.example mailen", true,
         "Der Mailserver \"" + hostPort + "\" (host= in reportmail.ini) wurde nicht gefunden. Der Port geh\366rt "
         "nicht in host=, sondern in eine eigene Zeile port=."},
        {"a file over 64 KB", "crashto=crash@schule.example\r\n#" + std::string(70000, '#') + "\r\n",
         "Bericht mailen", false,
         "Die Datei der Mail-Einstellungen " + file + " ist gr\366\337er als 64 KB und wird nicht gelesen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.settings;
        std::string button = c.button;
        run.steps = {
            {"mail", windowOpen, [button] {
                 auto* b = static_cast<vxButton*>(CrashReport.page->element("btMail"));
                 if (!b || b->label != button)
                     DriverFailure = std::string("the button reads: ") + (b ? b->label : "");
                 ToolClickElement(CrashReport.page, "btMail");
             }},
            {"not sent", [] { return MessageBoxOpen(toolWindow()); }, [] { ToolKey(vxkey_return); }},
            {"still there", windowOpen, [] { ToolKey(vxkey_escape); }},
        };
        std::vector<std::string> boxes = {"message: Fehler beim Senden.\n\n" + c.cause};
        if (c.sent)
            boxes.insert(boxes.begin(), "info: Sende E-Mail...");
        run.check = [boxes]() -> std::string { return Notices == boxes ? "" : "the boxes: " + Notices.back(); };
        run.in_fresh_process(CrashReportMain);
    }
}

TEST_F(CrashProgram, BrokenFoldersStillShowTheWindow)
{
    // The settings folder is a file: no logs, no report file, the window all the same.
    fs::remove_all(settings());
    std::ofstream(settings()) << "x";
    run.args = {};
    run.steps = {
        {"the window", windowOpen, [] {
             std::string text = editorText();
             if (text.rfind("QUORBEL Crash Report ", 0) != 0 || text.find(" 0@0 ") != 40 ||
                 text.find("+++") != std::string::npos)
                 DriverFailure = "the editor holds: " + text;
             ToolCloseBox();
         }},
    };
    run.in_fresh_process(CrashReportMain);
}

// A logout (SIGTERM) while the report's save dialog is open: the dialog and the window
// end, and the tool returns as after its close box (it was killed at once).
TEST_F(CrashProgram, ALogoutEndsTheToolAsItsCloseBoxDoes)
{
    std::ofstream(settings() + "/log/quorbel_log.txt", std::ios::binary) << "##### Start #####\r\n";
    run.steps = {
        {"save", windowOpen, [] { ToolClickElement(CrashReport.page, "btSave"); }},
        {"the save dialog", FileDialogOpen, [] { kill(getpid(), SIGTERM); }},
    };
    run.check = []() -> std::string { return CrashReport.window ? "the window stays" : ""; };
    run.in_fresh_process(CrashReportMain);
}

// "Bericht speichern unter..." over an existing file on a disk that runs full (a tmpfs,
// as root where mounts work): the old file stays whole, nothing half-written is left, and
// the box says the report was not saved.
TEST_F(CrashProgram, ASaveThatDoesNotFitKeepsTheOldFile)
{
    std::string full = out + "/voll";
    SmallFilesystem small(full, 64);
    if (!small.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // A log large enough that its report does not fit in what is left.
    std::ofstream(settings() + "/log/quorbel_log.txt", std::ios::binary) << std::string(48 * 1024, 'x') << "\r\n";
    std::ofstream(full + "/bericht.txt", std::ios::binary) << "der alte Bericht\r\n";
    ASSERT_TRUE(small.leaveFree(8192));
    std::string target = full + "/bericht.txt";
    run.steps = {
        {"save", windowOpen, [] { ToolClickElement(CrashReport.page, "btSave"); }},
        {"the save dialog", FileDialogOpen, [target] { AnswerFileDialog(target.c_str()); }},
        // The file dialog's question whether to overwrite the file ("No" is its default):
        // yes.
        {"overwrite it", [] { return ToolTopWindow() != toolWindow() && Notices.empty(); },
         [] {
             ToolKey(vxkey_tab);
             ToolKey(vxkey_return);
         }},
        {"not saved", [] { return MessageBoxOpen(toolWindow()); }, [] { ToolKey(vxkey_return); }},
        {"F10", windowOpen, [] { ToolKey(vxkey_f10); }},
    };
    run.remove.clear();   // the mount goes first, then the scratch folder
    run.check = [=]() -> std::string {
        if (Notices != std::vector<std::string>{"message: Der Bericht konnte nicht gespeichert werden: " + target})
            return "the boxes";
        if (ScratchDir::read(target) != "der alte Bericht\r\n")
            return "the old file is lost: " + ScratchDir::read(target).substr(0, 60);
        for (const auto& e : fs::directory_iterator(full))
            if (e.path().filename() != "bericht.txt" && e.path().filename() != SmallFilesystem::Filler)
                return "left: " + e.path().string();
        return "";
    };
    run.in_fresh_process(CrashReportMain);
}
