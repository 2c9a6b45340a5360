// Opening programs, documents and addresses (recorded in headless mode), and temporary
// files.
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"
#include "vexa/core/process/tmpfiles.h"
#include "vexa/core/tests/support/fresh_process.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string cwd()
{
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        ASSERT_TRUE(vxplat_is_headless());
        vxheadless_clear_records();
    }
    void TearDown() override { vxllgui_tmpcleanup(); }
};

} // namespace

TEST_F(Shell, AddressesAreOpenedWithXdgOpen)
{
    struct Case {
        const char* text;
        const char* url;
    } cases[] = {
        {"info@example.org", "mailto:info@example.org"},
        {"mailto:info@example.org?subject=Hallo", "mailto:info@example.org?subject=Hallo"},
        {"www.example.org/spiel", "http://www.example.org/spiel"},
        {"https://example.org/a?b=c&d=e", "https://example.org/a?b=c&d=e"},
        {"ftp://files.example.org/x", "ftp://files.example.org/x"},
    };
    for (auto& c : cases) {
        vxheadless_clear_records();
        EXPECT_TRUE(vxllgui_openurl(c.text)) << c.text;
        auto s = vxheadless_starts();
        ASSERT_EQ(s.size(), 1u) << c.text;
        EXPECT_EQ(s[0].kind, "url");
        EXPECT_EQ(s[0].argv, (std::vector<std::string>{"xdg-open", c.url}));
    }
}

TEST_F(Shell, RefusedAddresses)
{
    const char* refused[] = {
        "http://example.org/\nrm -rf",        // control characters
        "https://example.org/\x1b[2J",
        "http://exa\tmple.org",
        "file:///etc/passwd?www",             // another scheme
        "javascript:alert(1)//www",
        "-oProxyCommand=evil www.example.org",  // an option where the address belongs
        "www",
        "see https://example.org",            // the address must start with its scheme
        "http://",
        "mailto:a@b\r\nBcc: c",
    };
    for (const char* r : refused) {
        EXPECT_FALSE(vxllgui_openurl(r)) << r;
    }
    EXPECT_TRUE(vxheadless_starts().empty());
}

TEST_F(Shell, ProgramsAndDocuments)
{
    // The text after ".exe" and one more character are the parameters.
    EXPECT_TRUE(vxllgui_shellopen("tool.exe -x 1"));
    // A program file is started with its parameters; quotes group.
    const char* helper = VEXA_CHILDHELPER;
    std::string line = std::string(helper) + " args \"a b\" c";
    EXPECT_TRUE(vxllgui_shellopen(line.c_str()));
    // A document goes to xdg-open with its full path.
    const char* doc = vxllgui_tmpfileext("pdf");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(vxllgui_openurl(doc));
    // Plain names are made full from the working folder.
    EXPECT_TRUE(vxstartprogram("%s", "readme 100%.txt"));

    auto s = vxheadless_starts();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].kind, "program");
    EXPECT_EQ(s[0].argv, (std::vector<std::string>{cwd() + "/tool.exe", "-x", "1"}));
    EXPECT_EQ(s[1].kind, "program");
    EXPECT_EQ(s[1].argv, (std::vector<std::string>{helper, "args", "a b", "c"}));
    EXPECT_EQ(s[2].kind, "document");
    EXPECT_EQ(s[2].argv, (std::vector<std::string>{"xdg-open", doc}));
    EXPECT_EQ(s[3].kind, "document");
    EXPECT_EQ(s[3].argv, (std::vector<std::string>{"xdg-open", cwd() + "/readme 100%.txt"}));

    vxheadless_set_start_result(false);
    EXPECT_FALSE(vxllgui_shellopen("tool.exe"));
    EXPECT_FALSE(vxllgui_shellopen(""));
}

TEST_F(Shell, TemporaryFilesArePrivateAndRemovedAtTheEnd)
{
    const char* a = vxllgui_tmpfile();
    ASSERT_NE(a, nullptr);
    std::string an = a;
    EXPECT_NE(an.find("/vxtmp"), std::string::npos);
    const char* b = vxllgui_tmpfileext("url");
    ASSERT_NE(b, nullptr);
    std::string bn = b;
    EXPECT_EQ(bn.substr(bn.size() - 4), ".url");
    std::string base = bn.substr(0, bn.size() - 4);
    for (const std::string& f : {an, bn, base}) {
        struct stat st;
        ASSERT_EQ(stat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
        EXPECT_EQ(st.st_size, 0);
    }
    EXPECT_NE(an, base);
    // A file of the program's own joins the list.
    std::string own = an + ".own";
    std::fclose(std::fopen(own.c_str(), "wb"));
    EXPECT_EQ(std::string(vxllgui_tmpslot(own.c_str())), own);
    EXPECT_EQ(vxllgui_tmpslot(""), nullptr);
    vxllgui_tmpcleanup();
    for (const std::string& f : {an, bn, base, own})
        EXPECT_NE(access(f.c_str(), F_OK), 0) << f;
}

namespace {

// What a temporary file of that folder must do: its name (Windows-1252) starts with the
// folder, and the library's own file functions write and size it.
std::string check_tmpfile(const std::string& want_dir)
{
    std::string failed;
    if (vxllgui_tmpdir() != want_dir)
        failed += std::string("folder ") + vxllgui_tmpdir() + "\n";
    const char* made = vxllgui_tmpfile();
    if (!made)
        return failed + "no temporary file\n";
    std::string t = made;   // the listed name lives until the clean-up
    if (t.rfind(want_dir + "/vxtmp", 0) != 0)
        failed += "name " + t + "\n";
    if (!vxfile_write("abc", t.c_str(), 3) || vxfile_size(t.c_str()) != 3)
        failed += "write/size of " + t + "\n";
    const char* e = vxllgui_tmpfileext("url");
    if (!e || vxfile_size(e) != 0)
        failed += "no file with an extension\n";
    vxllgui_tmpcleanup();
    if (vxfile_exists(t.c_str()))
        failed += "not removed\n";
    return failed;
}

} // namespace

TEST_F(Shell, TheTmpFileInTheThreadsFolderNamesTheFolder)
{
    namespace fs = std::filesystem;
    ScratchDir dir;
    // In Windows-1252 as in every name of the library; the folder on disk is UTF-8.
    std::string work = dir.path() + "/Spiel";
    fs::create_directories(work);
    std::string want = work + "/J\xfcrgens tmp";
    {
        std::FILE* f = std::fopen((work + "/.vexa_tmp").c_str(), "wb");
        std::fprintf(f, "%s\r\nsecond line\n", want.c_str());
        std::fclose(f);
    }
    // Read through the thread's folder, not the process's; the folder is made.
    in_fresh_process([&] {
        vxdir_setcurrent(work.c_str());
        std::string failed = check_tmpfile(want);
        if (!fs::is_directory(work + "/J\xc3\xbcrgens tmp"))
            failed += "folder not made\n";
        return failed;
    }, dir.path());
    // A relative name is taken from that folder too.
    {
        std::FILE* f = std::fopen((work + "/.vexa_tmp").c_str(), "wb");
        std::fprintf(f, "tmp\n");
        std::fclose(f);
    }
    in_fresh_process([&] {
        vxdir_setcurrent(work.c_str());
        return check_tmpfile(work + "/tmp");
    }, dir.path());
}

TEST_F(Shell, TmpdirNamesTheFolderInWindows1252)
{
    ScratchDir dir;
    std::string utf8 = dir.path() + "/J\xc3\xbcrgen";
    ASSERT_EQ(mkdir(utf8.c_str(), 0700), 0);
    in_fresh_process([&] {
        setenv("TMPDIR", (utf8 + "/").c_str(), 1);
        return check_tmpfile(dir.path() + "/J\xfcrgen");
    }, dir.path());
    // A name without a Windows-1252 spelling cannot be handed out: /tmp is taken.
    std::string other = dir.path() + "/\xe6\x97\xa5";
    ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
    in_fresh_process([&] {
        setenv("TMPDIR", other.c_str(), 1);
        return check_tmpfile("/tmp");
    }, dir.path());
}
