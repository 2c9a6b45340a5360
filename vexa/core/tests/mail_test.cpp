// The mail module's text helpers: base64, the line reader of the body, the checks of
// addresses and names, and the log's care for secrets.
#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/mail/mail_internal.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vxmail_internal;

// The strings cover each input length modulo 3. Three bytes encode to four letters with no
// padding. One byte left over ends in "==" and two bytes in one "=", as "f" gives "Zg==" and "fo"
// gives "Zm8=".
TEST(Base64, EncodesTheStandardVectorsAndEightBitBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // Bytes from 128 up are taken unsigned; the last two letters of the alphabet.
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string("\xe4\x00", 2), "5AA="},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(vxbase64_encode(in), out) << in;
}

// vxstr_nextline keeps its read position between calls. The cases show that LF, CR LF and LF CR
// each end one line, that a final line end adds no empty line, and that two LFs in a row give an
// empty line.
TEST(NextLine, ReadsLinesWithoutTheirEndsAndRestartsOnAnotherText)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "b"}},           // LF CR line ends (the bug report's description)
        {"x\ry\n.\n", {"xy", "."}},       // a CR inside a line is dropped
    };
    for (const Case& c : cases) {
        // The reset clears the position left at the end of the previous case, so each text is read
        // from its start.
        vxstr_resetnextline();
        std::vector<std::string> got;
        std::string line;
        while (vxstr_nextline(line, c.text))
            got.push_back(line);
        EXPECT_EQ(got, c.lines) << c.text;
        // Past the last line, further calls keep returning false rather than reading the text
        // again.
        EXPECT_FALSE(vxstr_nextline(line, c.text)) << "stays at the end";
    }

    std::string line;
    EXPECT_FALSE(vxstr_nextline(line, nullptr));
    const char* first = "1\n2\n";
    const char* second = "x\ny\n";
    vxstr_resetnextline();
    ASSERT_TRUE(vxstr_nextline(line, first));
    // A different text restarts reading at its start, so "x" comes back rather than "2". Going
    // back to the first text restarts it too.
    ASSERT_TRUE(vxstr_nextline(line, second));
    EXPECT_EQ(line, "x");
    ASSERT_TRUE(vxstr_nextline(line, first));
    EXPECT_EQ(line, "1");
}

// The 254 and 255 'a' cases set the length limit at 254 characters, and "k3158296-4" shows that no
// "@" is needed. The refused cases show that CR, LF, tab, space, angle brackets, byte 0x7f and
// empty or null text all fail.
TEST(MailAddress, RefusesWhatCouldBreakACommandOrHeader)
{
    EXPECT_TRUE(addressok("kurt@example.org"));
    EXPECT_TRUE(addressok("k3158296-4"));
    EXPECT_TRUE(addressok(std::string(254, 'a').c_str()));
    const std::string refused[] = {"",
                                   "a@b\r\nRCPT TO:c@d",
                                   "a@b\nx",
                                   "a@b>",
                                   "<a@b",
                                   "a@b BODY=8BITMIME",
                                   "a@b\tx",
                                   "a\x7f@b",
                                   std::string(255, 'a')};
    for (const std::string& a : refused)
        EXPECT_FALSE(addressok(a.c_str())) << a;
    EXPECT_FALSE(addressok(nullptr));
}

TEST(MailHeader, SubjectIsOneLineThatFitsTheLineLimit)
{
    // CR and LF each become a space, so "Bcc:" stays inside the subject text instead of starting a
    // header line of its own.
    EXPECT_EQ(cleansubject("Bericht\r\nBcc: x@y"), "Bericht  Bcc: x@y");
    EXPECT_EQ(cleansubject(nullptr), "");
    // Any longer subject is cut to 998 - 8 = 990 characters.
    EXPECT_EQ(cleansubject(std::string(2000, 's').c_str()).size(), 998u - 8u);
}

TEST(MailHeader, EhloNameFallsBackToTheAddressLiteral)
{
    // A name with an underscore or an eight-bit byte, or an empty name, is replaced by the address
    // in square brackets.
    EXPECT_EQ(ehloname("pc-07.schule.lan", "10.0.0.5"), "pc-07.schule.lan");
    EXPECT_EQ(ehloname("PC_07", "10.0.0.5"), "[10.0.0.5]");
    EXPECT_EQ(ehloname("B\374ro", "10.0.0.5"), "[10.0.0.5]");  // "Büro"
    EXPECT_EQ(ehloname("", "127.0.0.1"), "[127.0.0.1]");
}

// Case is ignored ("8bitmime" matches), and a match must be a whole word, so STARTTLSX is not
// STARTTLS. AUTH is the first word after the final line's "250 ".
TEST(MailHeader, ExtensionsAreFoundAsWholeWordsOfAnEhloReply)
{
    const std::string reply = "250-peer.test\n250-8bitmime\n250-STARTTLSX\n250 AUTH LOGIN PLAIN\n";
    EXPECT_TRUE(offers(reply, "8BITMIME"));
    EXPECT_TRUE(offers(reply, "AUTH"));
    EXPECT_FALSE(offers(reply, "STARTTLS"));
}

// The log is socket.log in the current directory, so the test first moves into a scratch
// directory. After vxmail_setserver, vxmail_log writes "***" for the user, the password and both
// of their base64 forms. Lines logged while suppression is on are not written at all.
TEST(MailLog, NeverWritesTheCredentialsInAnyForm)
{
    ScratchDir dir;
    ASSERT_TRUE(vxdir_setcurrent(dir.path().c_str()));
    char user[] = "schulpc";
    char password[] = "Geheim-42";
    vxmail_setserver("mail.example.invalid", 25, user, password);
    EXPECT_STREQ(user, "schulpc");   // the caller's texts stay as they are
    EXPECT_STREQ(password, "Geheim-42");
    vxmail_log("echo %s %s %s %s", user, password, vxbase64_encode(user).c_str(),
               vxbase64_encode(password).c_str());
    vxmail_suppresslog(true);
    vxmail_log("hidden");
    vxmail_suppresslog(false);
    std::string log = ScratchDir::read(dir / "socket.log");
    EXPECT_NE(log.find("echo *** *** *** ***\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("hidden"), std::string::npos);
    // The credentials are emptied again so that later tests do not log with this test's user and
    // password.
    vxmail_setserver("", 25, "", "");
    vxdir_setcurrent(std::filesystem::current_path().c_str());
}
