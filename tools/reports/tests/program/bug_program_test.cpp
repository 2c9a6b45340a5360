// The bug-report tool run whole on the headless backend, each run in its own process:
// the form saved and opened, a failed save and a failed mail that keep the form, the
// stop tool started with the tool's folder switches.
#include "tools/reports/bug/bugreport.h"

#include "tool_driver.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int toolWindow()
{
    return BugReportWindow ? BugReportWindow->platformWindow.hwnd : 0;
}

bool formOpen()
{
    return toolWindow() != 0 && ToolTopWindow() == toolWindow();
}

bool messageOpen()
{
    return MessageBoxOpen(toolWindow());
}

struct BugProgram : testing::Test {
    void SetUp() override
    {
        fs::create_directories(settings() + "/log");
        fs::create_directories(appDir);
        run.env["XDG_DATA_HOME"] = data;
        run.env["TZ"] = "UTC";
        run.remove = root.path();
        // Two runs in the settings folder's log: the tail is the last, which starts early.
        std::ofstream(settings() + "/log/quorbel_log.txt", std::ios::binary)
            << "##### Start #####\r\nalt\r\n" << std::string(200, 'x') << "\r\n##### Start #####\r\nWort: Haus\r\n";
    }
    std::string settings() const { return data + "/quorbel4"; }
    // The form filled in: name, address, a description of two lines with a format.
    static std::vector<ToolStep> fillIn()
    {
        return {
            {"the form", formOpen, [] { ToolType("Anna"); }},
            {"the address", nullptr, [] {
                 ToolClickElement(BugReportPage, "liMail");
                 ToolType("anna@example.org");
             }},
            {"the description", nullptr, [] {
                 ToolClickElement(BugReportPage, "edFehler");
                 ToolType("a\nb %s%n");
             }},
        };
    }
    ScratchDir root;
    // The class folder named with an umlaut: given as a shell gives it (UTF-8), passed on
    // to the stop tool by its Windows-1252 name, which the start converts.
    std::string data = root / "data", appDir = root / "Sch\xC3\xBCler app", out = root / "out";
    std::string appDirOwnName = root / "Sch\xFCler app";
    ToolRun run;
};

const char* expectedBody = "Name: Anna\r\nE-Mail: anna@example.org\r\n\r\nFehlerbeschreibung:\r\na\r\nb %s%n\r\n\r\n"
                           "Logdatei:\r\n##### Start #####\r\nWort: Haus\r\n";

} // namespace

TEST_F(BugProgram, TheFormIsSavedAndOpened)
{
    fs::create_directories(out);
    std::string saved = out + "/bericht.txt", app = appDirOwnName;
    run.args = {"-AppDir=" + appDir};
    run.steps = fillIn();
    run.steps.push_back({"save", nullptr, [] { ToolClickElement(BugReportPage, "btSave"); }});
    run.steps.push_back({"the save dialog", FileDialogOpen, [saved] { AnswerFileDialog(saved); }});
    run.check = [=]() -> std::string {
        std::string report = ScratchDir::read(saved);
        if (report.rfind("Quorbel Fehlerbericht\r\nErstellt ", 0) != 0 ||
            report.compare(report.size() - std::strlen(expectedBody), std::string::npos, expectedBody) != 0)
            return "the report:\n" + report;
        std::vector<vxheadless_start> starts = vxheadless_starts();
        if (starts.size() != 2 || starts[0].kind != "program" || starts[0].argv.size() != 2 ||
            !starts[0].argv[0].ends_with("/stopquorbel") || starts[0].argv[1] != "-AppDir=" + app)
            return "the stop tool";
        if (starts[1].kind != "document" || starts[1].argv != std::vector<std::string>{"xdg-open", saved})
            return "the opened report";
        return Notices.empty() ? "" : "a box";
    };
    run.in_fresh_process(BugReportMain);
}

TEST_F(BugProgram, AFailedSaveOrMailKeepsTheForm)
{
    int port = ToolClosedPort();
    std::ofstream(settings() + "/reportmail.ini", std::ios::binary)
        << "host=127.0.0.1\nport=" << port << "\nbugto=bug@schule.example\nfrom=p@schule.example\n";
    std::string dataDir = settings();
    run.steps = fillIn();
    run.steps.push_back({"save", nullptr, [] { ToolClickElement(BugReportPage, "btSave"); }});
    run.steps.push_back({"the save dialog", FileDialogOpen, [] { AnswerFileDialog("/proc/bericht.txt"); }});
    run.steps.push_back({"not saved", messageOpen, [] { ToolKey(vxkey_return); }});
    run.steps.push_back({"mail", formOpen, [] { ToolClickElement(BugReportPage, "btMail"); }});
    run.steps.push_back({"not sent", messageOpen, [] { ToolKey(vxkey_return); }});
    run.steps.push_back({"still there: close", formOpen, [] { ToolCloseBox(); }});
    run.check = [=]() -> std::string {
        std::vector<std::string> boxes = {
            "message: Der Fehlerbericht konnte nicht gespeichert werden: /proc/bericht.txt\n\nBitte w\344hlen Sie "
            "einen anderen Ort.",
            "info: Der Fehlerbericht wird an bug@schule.example gesendet.",
            "message: Leider ist beim Senden ein Fehler aufgetreten.\n\nDer Mailserver \"127.0.0.1\" nimmt auf Port " +
                std::to_string(port) +
                " keine Verbindung an (host= und port= in reportmail.ini).\n\nBitte versuchen Sie, den "
                "Fehlerbericht zu speichern und manuell per E-Mail zu senden."};
        if (Notices != boxes)
            return "the boxes";
        // The stop tool without switches; the mail log is gone with the tool.
        std::vector<vxheadless_start> starts = vxheadless_starts();
        if (starts.size() != 1 || starts[0].argv.size() != 1)
            return "the stop tool";
        if (fs::exists(dataDir + "/socket.log"))
            return "socket.log stayed";
        return "";
    };
    run.in_fresh_process(BugReportMain);
}

// Settings that cannot send are said in the box, before any window of a send: no
// address, a sender that is no address.
TEST_F(BugProgram, OddMailSettingsSayTheirCauseInTheBox)
{
    struct Case {
        const char* settings;
        const char* cause;
    } cases[] = {
        {"host=127.0.0.1\nbugto=\nfrom=p@schule.example\n", "In reportmail.ini ist keine Adresse eingetragen (bugto=)."},
        {"host=127.0.0.1\nbugto=<bug@schule.example>\nfrom=Programm p@schule.example\n",
         "\"Programm p@schule.example\" ist keine E-Mail-Adresse, die sich senden l\344sst (from= in reportmail.ini)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::ofstream(settings() + "/reportmail.ini", std::ios::binary | std::ios::trunc) << c.settings;
        run.steps = {
            {"mail", formOpen, [] { ToolClickElement(BugReportPage, "btMail"); }},
            {"not sent", messageOpen, [] { ToolKey(vxkey_return); }},
            {"still there: close", formOpen, [] { ToolCloseBox(); }},
        };
        std::string box = std::string("message: Leider ist beim Senden ein Fehler aufgetreten.\n\n") + c.cause +
                          "\n\nBitte versuchen Sie, den Fehlerbericht zu speichern und manuell per E-Mail zu senden.";
        run.check = [box]() -> std::string { return Notices == std::vector<std::string>{box} ? "" : "the boxes"; };
        run.in_fresh_process(BugReportMain);
    }
}

// A closed session (SIGHUP) while the form is filled in: the tool ends as after its close
// box (it was killed at once), and the mail log goes with it.
TEST_F(BugProgram, ALogoutEndsTheToolAsItsCloseBoxDoes)
{
    std::string mailLog = settings() + "/socket.log";
    std::ofstream(mailLog) << "alt\r\n";
    run.steps = fillIn();
    run.steps.push_back({"the logout", nullptr, [] { kill(getpid(), SIGHUP); }});
    run.check = [mailLog]() -> std::string { return fs::exists(mailLog) ? "the mail log stays" : ""; };
    run.in_fresh_process(BugReportMain);
}
