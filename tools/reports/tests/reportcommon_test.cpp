// What both report tools share: the mail settings file, the "mailto:" address, files
// written by rename and read as outside input.
#include "tools/reports/common/mailcause.h"
#include "tools/reports/common/mailsettings.h"
#include "tools/reports/common/mailto.h"
#include "tools/reports/common/reportfiles.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

TEST(ReportMail, SettingsFile)
{
    ReportMailSettings s = ReportMailParse("# Kommentar\r\n[smtp]\r\n HOST = mail.schule.example \r\n"
                                           "port=587\r\nuser=lehrer\r\npassword= a=b c \r\nplainauth=1\r\n"
                                           "trustfile=certs/schule.pem\r\ncrashto=crash@x.example\r\n"
                                           "bugto=bugs@x.example\nfrom=prog@x.example\r\n; user=nein\r\nunknown=1\r\n",
                                           "/etc/quorbel");
    EXPECT_EQ(s.host, "mail.schule.example");
    EXPECT_EQ(s.port, 587);
    EXPECT_EQ(s.user, "lehrer");
    EXPECT_EQ(s.password, "a=b c");
    EXPECT_TRUE(s.plainAuth);
    EXPECT_EQ(s.trustFile, "/etc/quorbel/certs/schule.pem");
    EXPECT_EQ(s.crashTo, "crash@x.example");
    EXPECT_EQ(s.bugTo, "bugs@x.example");
    EXPECT_EQ(s.from, "prog@x.example");

    // An address in angle brackets, as the mail standard writes it, is that address.
    ReportMailSettings bracketed =
        ReportMailParse("crashto=<crash@x.example>\nbugto= < bugs@x.example > \nfrom=<>\n", "/");
    EXPECT_EQ(bracketed.crashTo, "crash@x.example");
    EXPECT_EQ(bracketed.bugTo, "bugs@x.example");
    EXPECT_EQ(bracketed.from, "");

    for (const char* port : {"port=0", "port=70000", "port=x", "port=25x", "port="})
        EXPECT_EQ(ReportMailParse(port, "/").port, 25) << port;
    EXPECT_FALSE(ReportMailParse("plainauth=0", "/").plainAuth);
    EXPECT_EQ(ReportMailParse("trustfile=/abs.pem", "/x").trustFile, "/abs.pem");
}

// Saved by an editor in UTF-8, with its byte-order mark or without: the first key is read
// (the mark once hid "host") and the values are the program's Windows-1252 text.
TEST(ReportMail, AFileInUtf8IsReadWhole)
{
    for (const char* mark : {"\xEF\xBB\xBF", ""}) {
        ReportMailSettings s =
            ReportMailParse(std::string(mark) + "host=mail.schule.example\r\npassword=Gr\xC3\xBC\xC3\x9F""e\r\n", "/");
        EXPECT_EQ(s.host, "mail.schule.example") << mark;
        EXPECT_EQ(s.password, "Gr\xFC\xDF""e") << mark;
    }
    // Windows-1252 as it stands.
    EXPECT_EQ(ReportMailParse("password=Gr\xFC\xDF""e", "/").password, "Gr\xFC\xDF""e");
}

TEST(ReportMail, TheSettingsFolderComesBeforeTheProgramFolder)
{
    ScratchDir settings, program;
    program.put("reportmail.ini", "host=shipped.example\r\nuser=k3158296-4\r\n");
    ReportMailSettings s = ReportMailLoad(settings.path(), program.path());
    EXPECT_EQ(s.host, "shipped.example");
    EXPECT_EQ(s.source, program / "reportmail.ini");

    settings.put("reportmail.ini", "host=own.example\r\n");
    s = ReportMailLoad(settings.path(), program.path());
    EXPECT_EQ(s.host, "own.example");
    EXPECT_EQ(s.user, "");   // the whole file, not key by key

    s = ReportMailLoad("", "");
    EXPECT_EQ(s.source, "");
    EXPECT_EQ(s.host, "");
    EXPECT_NE(s.problem.find("Es gibt keine Mail-Einstellungen"), std::string::npos) << s.problem;

    // A settings folder's file that is there but cannot be read is not passed over for the
    // shipped one in silence: no settings, and why.
    struct Unusable {
        const char* what;
        std::function<void()> make;
        const char* said;
    } unusable[] = {
        {"over 64 KB", [&] { settings.put("reportmail.ini", "host=own.example\r\n# " + std::string(70000, 'x')); },
         " ist gr\366\337er als 64 KB und wird nicht gelesen."},
        {"a folder",
         [&] {
             std::filesystem::remove(settings / "reportmail.ini");
             std::filesystem::create_directory(settings / "reportmail.ini");
         },
         " ist ein Ordner, keine Datei."},
        {"a link",
         [&] {
             std::filesystem::remove(settings / "reportmail.ini");
             std::filesystem::create_symlink(program / "reportmail.ini", settings / "reportmail.ini");
         },
         " ist ein Verweis, keine Datei, und wird nicht gelesen."},
    };
    for (const Unusable& u : unusable) {
        u.make();
        s = ReportMailLoad(settings.path(), program.path());
        EXPECT_EQ(s.host, "") << u.what;
        EXPECT_EQ(s.source, "") << u.what;
        EXPECT_EQ(s.problem, "Die Datei der Mail-Einstellungen " + settings / "reportmail.ini" + u.said) << u.what;
    }
    std::filesystem::remove(settings / "reportmail.ini");

    // The shipped file holds the settings of the program.
    s = ReportMailLoad("", VEXA_SOURCE_DIR "/tools/reports");
    EXPECT_EQ(s.port, 25);
    EXPECT_EQ(s.user, "k3158296-4");
    EXPECT_FALSE(s.plainAuth);
    EXPECT_FALSE(s.host.empty());
    EXPECT_FALSE(s.crashTo.empty());
    EXPECT_FALSE(s.bugTo.empty());
    EXPECT_FALSE(s.from.empty());
}

// Settings that keep a report from going are said before any connection, naming the
// line to mend.
TEST(ReportMail, SettingsThatCannotSendSayWhy)
{
    ReportMailSettings s = ReportMailParse("host=mail.schule.example\ncrashto=crash@x.example\n", "/");
    EXPECT_EQ(ReportMailCheck(s, {{"crashto", s.crashTo}}), "");
    struct Case {
        const char* file;
        const char* said;
    } cases[] = {
        {"host=mail.schule.example\ncrashto=\n", "In reportmail.ini ist keine Adresse eingetragen (crashto=)."},
        {"host=mail.schule.example\ncrashto=Crash Team <crash@x.example>\n",
         "\"Crash Team <crash@x.example>\" ist keine E-Mail-Adresse, die sich senden l\344sst (crashto= in "
         "reportmail.ini)."},
        {"host=\ncrashto=crash@x.example\n", "In reportmail.ini ist kein Mailserver eingetragen (host=)."},
    };
    for (const Case& c : cases) {
        s = ReportMailParse(c.file, "/");
        EXPECT_EQ(ReportMailCheck(s, {{"crashto", s.crashTo}}), c.said) << c.file;
    }
    s.problem = "Die Mail-Einstellungen x sind kaputt.";
    EXPECT_EQ(ReportMailCheck(s, {{"crashto", s.crashTo}}), s.problem);
    EXPECT_EQ(ReportMailShownAddress(""), "(keine Adresse in reportmail.ini)");
    EXPECT_EQ(ReportMailShownAddress("a@b"), "a@b");
}

TEST(ReportMail, MailtoAddress)
{
    EXPECT_EQ(ReportMailtoUrl("crash@quorbel.example", "QUORBEL Crash Report",
                              "Bitte f\374gen Sie hier den Fehlerbericht und die Beschreibung ein. Vielen Dank!"),
              "mailto:crash@quorbel.example?subject=QUORBEL%20Crash%20Report&body=Bitte%20f%C3%BCgen%20Sie%20hier%20"
              "den%20Fehlerbericht%20und%20die%20Beschreibung%20ein.%20Vielen%20Dank%21");
    EXPECT_EQ(ReportMailtoUrl("a+b@x.example", "&?%#=", "1\r\n2"),
              "mailto:a%2Bb@x.example?subject=%26%3F%25%23%3D&body=1%0D%0A2");
}

// A relative name is the thread's folder's file, for the writing and for the desktop's
// opener alike (which starts in the process's folder); the name goes to it whole, in
// Windows-1252 as every argument the start converts.
TEST(ReportFiles, ADocumentIsOpenedWhereItWasWritten)
{
    ASSERT_EQ(vxplat_start(), vxplat_headless);
    ScratchDir d;
    std::filesystem::create_directories(d / "J\xC3\xBCrgen, Kl. 3");
    std::string folder = d / "J\xFCrgen, Kl. 3";
    ASSERT_TRUE(vxdir_setcurrent(folder.c_str()));
    vxheadless_clear_records();
    EXPECT_TRUE(ReportWriteFile("bericht.txt", "x"));
    EXPECT_TRUE(ReportOpenDocument("bericht.txt"));
    EXPECT_TRUE(ReportOpenDocument(folder + "/quorbel_log.txt"));
    EXPECT_FALSE(ReportOpenDocument(""));
    std::vector<vxheadless_start> starts = vxheadless_starts();
    vxheadless_clear_records();
    char cwd[PATH_MAX];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    vxdir_setcurrent(cwd);
    EXPECT_EQ(ScratchDir::read(d / "J\xC3\xBCrgen, Kl. 3/bericht.txt"), "x");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].kind, "document");
    EXPECT_EQ(starts[0].argv, (std::vector<std::string>{"xdg-open", folder + "/bericht.txt"}));
    EXPECT_EQ(starts[1].argv, (std::vector<std::string>{"xdg-open", folder + "/quorbel_log.txt"}));
}

TEST(ReportFiles, WrittenByRenameAndReadSafely)
{
    ScratchDir d;
    std::string file = d / "bericht.txt";
    ASSERT_TRUE(ReportWriteFile(file, std::string("a\0b", 3)));
    EXPECT_EQ(ScratchDir::read(file), std::string("a\0b", 3));
    ASSERT_TRUE(ReportWriteFile(file, "neu"));
    EXPECT_EQ(ScratchDir::read(file), "neu");
    // A folder that cannot be written keeps the old file and leaves no temporary one.
    chmod(d.path().c_str(), 0500);
    bool written = ReportWriteFile(file, "nicht");
    chmod(d.path().c_str(), 0700);
    if (geteuid() != 0) {   // root writes anywhere
        EXPECT_FALSE(written);
        EXPECT_EQ(ScratchDir::read(file), "neu");
    }
    EXPECT_FALSE(ReportWriteFile(d / "fehlt/bericht.txt", "x"));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(d.path()))
        entries += e.path().filename().string().rfind(".report-", 0) == 0;
    EXPECT_EQ(entries, 0);

    ReportFileTail t;
    d.put("kurz.txt", "eins\nzwei\n");
    ASSERT_TRUE(ReportReadTail(d / "kurz.txt", 100, &t));
    EXPECT_EQ(t.bytes, "eins\nzwei\n");
    EXPECT_EQ(t.omitted, 0u);
    ASSERT_TRUE(ReportReadTail(d / "kurz.txt", 6, &t));   // "\nzwei\n": "zwei" begins inside
    EXPECT_EQ(t.bytes, "zwei\n");
    EXPECT_EQ(t.omitted, 5u);
    ASSERT_TRUE(ReportReadTail(d / "kurz.txt", 5, &t));   // "zwei\n" is a whole line already
    EXPECT_EQ(t.bytes, "zwei\n");
    ASSERT_TRUE(ReportReadTail(d / "kurz.txt", 3, &t));   // no line begins in "ei\n"
    EXPECT_EQ(t.bytes, "");
    EXPECT_EQ(t.omitted, 10u);
    EXPECT_FALSE(ReportReadTail(d / "fehlt.txt", 100, &t));
    EXPECT_FALSE(ReportReadTail(d.path(), 100, &t));

    EXPECT_EQ(ReportCrLf("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
}
