// Both report tools mail to Debian's aiosmtpd on 127.0.0.1 that a "reportmail.ini" names,
// run whole on the headless backend in their own process: what arrives, from and to
// whom; a refused login that keeps the window; a server that ends the connection in the
// body; the login in no log or output. And both through Debian's Postfix, which refuses
// an envelope that does not keep to the mail standard.
#include "tools/reports/bug/bugreport.h"
#include "tools/reports/crash/crashreport.h"

#include "tool_driver.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/tests/support/postfix_server.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/smtp_peer.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string peerScript = VEXA_SOURCE_DIR "/vexa/core/tests/helpers/smtp_peer.py";
const char* user = "k3158296-4";
const char* password = "T384627Kqv";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string withoutCr(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// Whether the mail's header has the field with the value (the name without regard to
// case, blanks after the colon).
bool headerHas(const std::string& mail, const std::string& name, const std::string& value)
{
    std::string header = "\r\n" + mail.substr(0, mail.find("\r\n\r\n")) + "\r\n";
    for (size_t at = 0; (at = header.find("\r\n", at)) != std::string::npos; at += 2) {
        size_t colon = at + 2 + name.size();
        if (colon < header.size() && header[colon] == ':' && strncasecmp(header.c_str() + at + 2, name.c_str(), name.size()) == 0) {
            size_t v = header.find_first_not_of(' ', colon + 1);
            if (header.compare(v, value.size() + 2, value + "\r\n") == 0)
                return true;
        }
    }
    return false;
}

// "" when neither the login nor its base64 form is in the text.
std::string secretIn(const std::string& what, const std::string& text)
{
    for (const std::string& secret :
         {std::string(user), std::string(password), vxbase64_encode(user), vxbase64_encode(password)})
        if (contains(text, secret))
            return secret + " in " + what;
    return "";
}

struct ReportMailPeer : testing::Test {
    void SetUp() override
    {
        fs::create_directories(settings() + "/log");
        fs::create_directories(mails);
        run.env["XDG_DATA_HOME"] = data;
        run.env["TZ"] = "UTC";
        run.remove = root.path();
        run.output = root / "stdout.txt";
    }
    std::string settings() const { return data + "/quorbel4"; }
    // The peer (with more options), and the settings that name it; the peer takes the
    // login when accept.
    void startPeer(bool accept, std::vector<std::string> options = {})
    {
        std::vector<std::string> all = {"--out", mails, "--user", user, "--password", accept ? password : "anders"};
        all.insert(all.end(), options.begin(), options.end());
        ASSERT_TRUE(peer.start(peerScript, all));
        writeSettings(peer.port());
    }
    // The settings for a server on 127.0.0.1 at the port; the crash report's address in
    // angle brackets, as the mail standard writes one.
    void writeSettings(int port)
    {
        std::ofstream(settings() + "/reportmail.ini", std::ios::binary)
            << "host=127.0.0.1\nport=" << port << "\nuser=" << user << "\npassword=" << password
            << "\ncrashto=<crash@schule.example>\nbugto=bug@schule.example\nfrom=<programm@schule.example>\n";
    }
    std::string kept(const std::string& name) const { return ScratchDir::read(mails + "/" + name); }
    // The login in no form in the mail log, the standard output or the report's file.
    std::string noSecrets() const
    {
        std::string s = secretIn("socket.log", ScratchDir::read(settings() + "/socket.log"));
        if (s.empty())
            s = secretIn("the output", ScratchDir::read(run.output));
        if (s.empty())
            s = secretIn("the report", ScratchDir::read(settings() + "/quorbel_crashreport.txt"));
        return s;
    }
    ScratchDir root;
    std::string data = root / "data", mails = root / "mails";
    SmtpPeer peer;
    PostfixServer server;
    ToolRun run;
};

int crashWindow()
{
    return CrashReport.window ? CrashReport.window->platformWindow.hwnd : 0;
}

bool crashWindowOpen()
{
    return crashWindow() != 0 && ToolTopWindow() == crashWindow();
}

} // namespace

TEST_F(ReportMailPeer, TheCrashReportArrivesWhole)
{
    // Three logs of 2 MB: the report carries its 4.5 MB of them.
    for (const char* name : {"a.txt", "b.txt", "quorbel_log.txt"}) {
        std::ofstream log(settings() + "/log/" + name, std::ios::binary);
        for (int i = 0; i < 40000; i++)
            log << "Zeile " << name << " " << std::string(40, 'x') << "\r\n";
    }
    startPeer(true);
    std::string settingsDir = settings();
    run.args = {"-code=11", "-adr=4096"};
    run.steps = {
        {"the window", crashWindowOpen, [] { ToolType("anna@example.org"); }},
        {"mail", nullptr, [] { ToolClickElement(CrashReport.page, "btMail"); }},
        {"sent", [] { return MessageBoxOpen(crashWindow()); }, [] { ToolKey(vxkey_return); }},
    };
    run.check = [=, this]() -> std::string {
        std::string envelope = kept("envelope-1.txt");
        if (!contains(envelope, "\nfrom=crash@schule.example\n") || !contains(envelope, "\nrcpt=crash@schule.example\n"))
            return "the envelope:\n" + envelope;
        // The envelope's addresses in the standard's angle brackets.
        if (kept("commands.txt") != "MAIL FROM:<crash@schule.example> BODY=8BITMIME\nRCPT TO:<crash@schule.example>\n")
            return "the commands:\n" + kept("commands.txt");
        if (!headerHas(kept("mail-1.eml"), "subject", "QUORBEL crash report"))
            return "the subject";
        std::string report = ScratchDir::read(settingsDir + "/quorbel_crashreport.txt");
        std::string text = withoutCr(kept("text-1.txt"));   // UTF-8
        if (report.size() < 4500000 || !text.starts_with("anna@example.org\n" + withoutCr(vxplat_cp1252_to_utf8(report.c_str()))))
            return "the text: " + std::to_string(text.size()) + " bytes, the report " + std::to_string(report.size());
        if (Notices != std::vector<std::string>{"info: Sende E-Mail...", "message: Vielen Dank!"})
            return "the boxes";
        return noSecrets();
    };
    run.in_fresh_process(CrashReportMain);
}

// A mail the server did not take keeps the window for another try, and the box says why:
// a refused login; a server that ends the connection after three lines of the mail (it
// has not taken it: no "may have arrived").
TEST_F(ReportMailPeer, AMailTheServerDidNotTakeKeepsTheCrashWindowAndSaysWhy)
{
    struct Case {
        const char* what;
        bool accept;
        std::vector<std::string> options;
        std::string cause;
    } cases[] = {
        {"a refused login", false, {},
         "Der Mailserver hat die Anmeldung abgelehnt (user= und password= in reportmail.ini). Er antwortete: 535 5.7.8 "
         "Authentication credentials invalid"},
        {"a connection ended in the body", true, {"--close-in-data", "3"},
         "Der Mailserver hat die Verbindung beendet, bevor er den Bericht angenommen hat. Der Bericht ist nicht "
         "angekommen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.stop();
        startPeer(c.accept, c.options);
        run.steps = {
            {"mail", crashWindowOpen, [] { ToolClickElement(CrashReport.page, "btMail"); }},
            {"not sent", [] { return MessageBoxOpen(crashWindow()); }, [] { ToolKey(vxkey_return); }},
            {"still there", crashWindowOpen, [] { ToolKey(vxkey_escape); }},
        };
        std::vector<std::string> boxes = {"info: Sende E-Mail...", "message: Fehler beim Senden.\n\n" + c.cause};
        bool accept = c.accept;
        run.check = [this, boxes, accept]() -> std::string {
            if (Notices != boxes)
                return "the boxes";
            if (!accept && !contains(kept("auth.txt"), "ok=0"))
                return "no login reached the peer";
            if (fs::exists(mails + "/mail-1.eml"))
                return "a mail was kept";
            return noSecrets();
        };
        run.in_fresh_process(CrashReportMain);
    }
}

// Both reports through Debian's Postfix, which refuses "MAIL FROM:a@b" and takes only
// "MAIL FROM:<a@b>": each arrives in its address's mailbox with the envelope's sender.
TEST_F(ReportMailPeer, AStrictServerTakesBothReports)
{
    std::string why = PostfixServer::unavailable();
    if (!why.empty())
        GTEST_SKIP() << why;
    chmod(root.path().c_str(), 0755);   // the server's daemons run as the user postfix
    int port = PostfixServer::freePort();
    ASSERT_GT(port, 0);
    writeSettings(port);
    std::string folder = root / "postfix";
    std::ofstream(settings() + "/log/quorbel_log.txt", std::ios::binary) << "##### Start #####\r\nWort: Haus\r\n";
    // The server runs in the tool's own process (started once its window is there) and
    // ends with it.
    auto startServer = [this, folder, port] {
        std::string failed = server.start(folder, port, user, password, {"crash", "bug"});
        if (!failed.empty())
            DriverFailure = "Postfix: " + failed;
    };
    struct Case {
        const char* tool;
        vxProgramMain main;
        std::function<bool()> open;
        std::function<void()> mail;
        std::function<int()> window;
        const char* box;
        std::vector<std::string> notices;
    } cases[] = {
        {"quorbel_crashreport", CrashReportMain, crashWindowOpen,
         [] { ToolClickElement(CrashReport.page, "btMail"); }, crashWindow, "crash",
         {"info: Sende E-Mail...", "message: Vielen Dank!"}},
        {"fehlerbericht", BugReportMain,
         [] { return BugReportWindow && ToolTopWindow() == BugReportWindow->platformWindow.hwnd; },
         [] { ToolClickElement(BugReportPage, "btMail"); },
         [] { return BugReportWindow ? BugReportWindow->platformWindow.hwnd : 0; }, "bug",
         {"info: Der Fehlerbericht wird an bug@schule.example gesendet.",
          "message: Vielen Dank. Wenn wir noch Fragen haben oder der Fehler behoben ist, melden wir uns.\n\nMfG\n"
          "Ihr Quorbel-Team"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        auto window = c.window;
        run.steps = {
            {"the server", c.open, startServer},
            {"mail", nullptr, c.mail},
            {"sent", [window] { return MessageBoxOpen(window()); }, [] { ToolKey(vxkey_return); }},
        };
        std::string box = c.box, sender = std::string(c.box) == "crash" ? "crash" : "programm";
        std::vector<std::string> notices = c.notices;
        run.check = [this, box, sender, notices, port]() -> std::string {
            std::vector<std::string> mails = server.delivered(box, 1);
            bool strict = server.refusesABareSender(port);
            std::string log = server.log();
            server.stop();
            if (!strict)
                return "the server takes a sender without angle brackets";
            if (mails.size() != 1)
                return "mails in " + box + ": " + std::to_string(mails.size()) + "\n" + log;
            // Stored with LF line ends.
            std::string m;
            for (char ch : withoutCr(mails[0]))
                m += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            std::string subject = box == "crash" ? "QUORBEL crash report" : "Fehlerbericht aus Programm";
            if (!headerHas(m, "Return-Path", "<" + sender + "@schule.example>") ||
                !headerHas(m, "Delivered-To", box + "@schule.example") || !headerHas(m, "subject", subject))
                return "the mail:\n" + m.substr(0, m.find("\r\n\r\n"));
            if (!contains(m, "Wort: Haus"))
                return "the report is not in the mail";
            if (Notices != notices)
                return "the boxes: " + (Notices.empty() ? std::string() : Notices.back());
            return noSecrets();
        };
        run.in_fresh_process(c.main);
    }
}

TEST_F(ReportMailPeer, TheBugReportReachesItsAddressAsTyped)
{
    std::ofstream(settings() + "/log/quorbel_log.txt", std::ios::binary) << "##### Start #####\r\nWort: Haus\r\n";
    startPeer(true);
    std::string settingsDir = settings();
    auto formOpen = [] { return BugReportWindow && ToolTopWindow() == BugReportWindow->platformWindow.hwnd; };
    run.steps = {
        {"the form", formOpen, [] { ToolType("Anna"); }},
        {"the description", nullptr, [] {
             ToolClickElement(BugReportPage, "edFehler");
             ToolType(".\n..x\n%s%n\nBcc: x@y");
         }},
        {"mail", nullptr, [] { ToolClickElement(BugReportPage, "btMail"); }},
        {"sent", [] { return MessageBoxOpen(BugReportWindow->platformWindow.hwnd); }, [] { ToolKey(vxkey_return); }},
    };
    run.check = [=, this]() -> std::string {
        std::string envelope = kept("envelope-1.txt");
        if (!contains(envelope, "\nfrom=programm@schule.example\n") || !contains(envelope, "\nrcpt=bug@schule.example\n"))
            return "the envelope:\n" + envelope;
        std::string mail = kept("mail-1.eml");
        if (!headerHas(mail, "subject", "Fehlerbericht aus Programm") || headerHas(mail, "bcc", "x@y"))
            return "the header:\n" + mail.substr(0, mail.find("\r\n\r\n"));
        std::string text = kept("text-1.txt");
        if (!contains(text, "Name: Anna\r\n") ||
            !contains(text, "Fehlerbeschreibung:\r\n.\r\n..x\r\n%s%n\r\nBcc: x@y\r\n\r\nLogdatei:\r\n##### Start "
                            "#####\r\nWort: Haus\r\n"))
            return "the text:\n" + text;
        if (fs::exists(settingsDir + "/socket.log"))
            return "socket.log stayed";
        return noSecrets();
    };
    run.in_fresh_process(BugReportMain);
}
