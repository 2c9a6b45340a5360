// The folder rules, the fixed-once folders with their per-thread changers, and a start
// as each edition.
#include "game/shell/edition.h"
#include "game/common/folder_rules.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// True only when stat succeeds and the entry is a directory. A missing path or a plain file gives
// false.
bool is_folder(const std::string& name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory of the running test executable, read from the Linux /proc/self/exe link.
std::string program_folder()
{
    char exe[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length. On
    // failure n is -1, which gives an empty string.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string s(exe, n > 0 ? (size_t)n : 0);
    // Cuts at the last slash, so "/build/tests/shell_tests" gives "/build/tests". An empty string
    // stays empty, because substr with npos keeps it whole.
    return s.substr(0, s.rfind('/'));
}

// Replaces every '@' with root, and a null text gives "". For example, "@/share\r\n" with root
// "/tmp/x" becomes "/tmp/x/share\r\n".
std::string with_root(const char* text, const std::string& root)
{
    std::string s = text ? text : "";
    for (size_t at; (at = s.find('@')) != std::string::npos;)
        s.replace(at, 1, root);
    return s;
}

// Each rule on its own. '@' stands for the scratch folder; an expected text beginning
// with '!' is the failure's text.
TEST(FolderRules, Table)
{
    ScratchDir root;
    const std::string r = root.path();
    // The names with umlauts are created as UTF-8 bytes on disk. The expected results give the
    // same names in Windows-1252 (\xE4, \xFC), which is why results are converted back before they
    // are checked.
    for (const char* dir :
         {"prog", "start", "start/sub", "home", "share", "prog/share2", "share3", "h\xC3\xA4", "Sch\xC3\xBCler"})
        ASSERT_TRUE(std::filesystem::create_directories(root / dir));
    // A plain file where a folder is wanted. It makes the "XDG folder is a file" case fail to
    // create its subfolder, as share3/quorbel4_appdata does for its case.
    root.put("file", "x");
    root.put("share3/quorbel4_appdata", "x");

    // A null xdg or home leaves that variable unset. Expected texts use '@' for the scratch
    // folder, and a leading '!' marks a failure's message.
    struct Case {
        const char* label;
        const char *xdg, *home;
        bool localdir, portable;
        const char* appdir;     // null: no "AppDir"
        const char* netsetup;   // null: no "netsetup.ini"
        const char *settings, *data;
    } cases[] = {
        {"XDG set", "@/xdg", "@/home", false, false, nullptr, nullptr, "@/xdg/quorbel4", "@/xdg/quorbel4"},
        {"XDG relative", "xdg", "@/home", false, false, nullptr, nullptr, "@/home/.local/share/quorbel4",
         "@/home/.local/share/quorbel4"},
        {"only HOME, no .local yet", nullptr, "@/home/", false, false, nullptr, nullptr,
         "@/home/.local/share/quorbel4", "@/home/.local/share/quorbel4"},
        {"HOME with a Windows-1252 letter", nullptr, "@/h\xC3\xA4", false, false, nullptr, nullptr,
         "@/h\xE4/.local/share/quorbel4", "@/h\xE4/.local/share/quorbel4"},
        {"neither", nullptr, nullptr, false, false, nullptr, nullptr, "@/prog", "@/prog"},
        {"relative HOME", nullptr, "home", false, false, nullptr, nullptr, "@/prog", "@/prog"},
        {"localdir wins over AppDir", "@/xdg", nullptr, true, false, "@/start", nullptr, "@/xdg/quorbel4", "@/prog"},
        {"portable copy", "@/xdg", nullptr, false, true, nullptr, nullptr, "@/xdg/quorbel4", "@/prog"},
        {"AppDir", "@/xdg", nullptr, false, false, "@/start", nullptr, "@/xdg/quorbel4", "@/start"},
        {"relative AppDir", "@/xdg", nullptr, false, false, "sub", nullptr, "@/xdg/quorbel4", "@/start/sub"},
        {"AppDir before netsetup.ini", nullptr, nullptr, false, false, "@/start", "@/share", "@/prog", "@/start"},
        {"netsetup.ini without line end", "@/xdg", nullptr, false, false, nullptr, "@/share", "@/xdg/quorbel4",
         "@/share/quorbel4_appdata"},
        {"netsetup.ini with CR LF", nullptr, nullptr, false, false, nullptr, "@/share\r\n", "@/prog",
         "@/share/quorbel4_appdata"},
        {"relative netsetup.ini with LF", nullptr, nullptr, false, false, nullptr, "share2\n", "@/prog",
         "@/prog/share2/quorbel4_appdata"},
        {"localdir wins over netsetup.ini", nullptr, nullptr, true, false, nullptr, "@/share", "@/prog", "@/prog"},
        {"netsetup.ini with blanks and a tab around the name", nullptr, nullptr, false, false, nullptr,
         "  @/share \t\r\n", "@/prog", "@/share/quorbel4_appdata"},
        {"netsetup.ini with blanks, a blank inside", nullptr, nullptr, false, false, nullptr, " @/share 2 \n",
         "@/prog", "!Ordner kann nicht betreten werden: @/share 2"},
        // Written by a person in a Linux editor: UTF-8, with the byte-order mark or without.
        {"netsetup.ini in UTF-8 with its mark", nullptr, nullptr, false, false, nullptr,
         "\xEF\xBB\xBF@/Sch\xC3\xBCler\n", "@/prog", "@/Sch\xFCler/quorbel4_appdata"},
        {"netsetup.ini in UTF-8", nullptr, nullptr, false, false, nullptr, "@/Sch\xC3\xBCler", "@/prog",
         "@/Sch\xFCler/quorbel4_appdata"},
        {"netsetup.ini in Windows-1252", nullptr, nullptr, false, false, nullptr, "@/Sch\xFCler", "@/prog",
         "@/Sch\xFCler/quorbel4_appdata"},
        // Failures.
        {"HOME outside Windows-1252", nullptr, "@/h\xE5\xAE\xB6", false, false, nullptr, nullptr,
         "!Ordnername nicht darstellbar: @/h?/.local/share", "!Ordnername nicht darstellbar: @/h?/.local/share"},
        {"XDG folder is a file", "@/file", nullptr, false, false, nullptr, nullptr,
         "!Ordner kann nicht angelegt werden: @/file/quorbel4", "!Ordner kann nicht angelegt werden: @/file/quorbel4"},
        {"AppDir missing", nullptr, nullptr, false, false, "@/missing", nullptr, "@/prog",
         "!Ordner kann nicht betreten werden: @/missing"},
        {"netsetup.ini names a missing folder", nullptr, nullptr, false, false, nullptr, "@/gone", "@/prog",
         "!Ordner kann nicht betreten werden: @/gone"},
        {"netsetup.ini names nothing", nullptr, nullptr, false, false, nullptr, "\r\n", "@/prog",
         "!netsetup.ini nennt keinen Ordner: @/prog/netsetup.ini"},
        {"netsetup.ini with a byte without character", nullptr, nullptr, false, false, nullptr, "@/sh\x81re",
         "@/prog", "!Ordnername nicht darstellbar: @/sh?re"},
        {"quorbel4_appdata is a file", nullptr, nullptr, false, false, nullptr, "@/share3", "@/prog",
         "!Ordner kann nicht angelegt werden: @/share3/quorbel4_appdata"},
        {"netsetup.ini in UTF-8 outside Windows-1252", nullptr, nullptr, false, false, nullptr,
         "@/\xC5\x81odz", "@/prog", "!Ordnername nicht darstellbar: @/?odz"},
    };
    for (const Case& c : cases) {
        // These strings live in the loop body, so the c_str() pointers handed to s below stay
        // valid through both rule calls.
        std::string xdg = with_root(c.xdg, r), home = with_root(c.home, r);
        FolderSources s;
        s.programDir = r + "/prog";
        s.startDir = r + "/start";
        s.xdgDataHome = c.xdg ? xdg.c_str() : nullptr;
        s.home = c.home ? home.c_str() : nullptr;
        s.localdir = c.localdir;
        s.portableCopy = c.portable;
        // with_root turns a null appdir into "", so whether an "AppDir" was given is carried by
        // the flag, not by an empty name.
        s.hasAppDir = c.appdir != nullptr;
        s.appDir = with_root(c.appdir, r);
        // Removes the previous case's netsetup.ini, so each case sees only its own. Failing on a
        // missing file is harmless here.
        std::remove((r + "/prog/netsetup.ini").c_str());
        if (c.netsetup)
            root.put("prog/netsetup.ini", with_root(c.netsetup, r));

        std::string folder, failure;
        bool ok = SettingsFolderFor(s, folder, failure);
        EXPECT_EQ(ok ? folder : "!" + failure, with_root(c.settings, r)) << c.label;
        if (ok) {
            // The folder comes back in Windows-1252. Converting it to UTF-8 gives the name on
            // disk, for example "@/h\xE4/..." is stat'ed as "h\xC3\xA4". This also shows that the
            // rule created the folder, as in the case with no .local yet.
            EXPECT_TRUE(is_folder(vxplat_cp1252_to_utf8(folder.c_str()))) << c.label;
        }
        // True whenever the case wrote the file, including files that name nothing or a missing
        // folder.
        EXPECT_EQ(NetsetupPresent(s.programDir), c.netsetup != nullptr) << c.label;
        // Clears both outputs so that the data rule's result cannot show text left by the settings
        // rule.
        folder.clear();
        failure.clear();
        ok = DataFolderFor(s, NetsetupPresent(s.programDir), folder, failure);
        EXPECT_EQ(ok ? folder : "!" + failure, with_root(c.data, r)) << c.label;
        if (ok) {
            EXPECT_TRUE(is_folder(vxplat_cp1252_to_utf8(folder.c_str()))) << c.label;
        }
    }
}

// A name refused for a letter that Windows-1252 lacks is kept as it is, with where it
// came from, for the message that names it: which names work and what to do. (The
// program folder and "AppDir" come from the process: the whole-program tests.)
TEST(FolderRules, ARefusedNameIsKeptForItsMessage)
{
    struct Case {
        const char* label;
        std::string home, netsetup, name;
        UnusableFolderSource source;
        const char* todo;
    } cases[] = {
        {"HOME", "/h\xC5\x9F", "", "/h\xC5\x9F/.local/share", ufn_appdata, "XDG_DATA_HOME"},
        {"netsetup.ini", "/home", "\xEF\xBB\xBF /Netz \xC5\x81 \r\n", "/Netz \xC5\x81", ufn_netsetup, "netsetup.ini"},
    };
    for (const Case& c : cases) {
        // Clears the name kept by the previous case, so only this case's refusal can be found.
        ForgetUnusableFolderName();
        FolderSources s;
        s.programDir = "/prog";
        s.home = c.home.c_str();
        std::string folder, failure;
        // The file's bytes go straight to the name rule. The mark, the blanks and CR LF are
        // stripped, so "\xEF\xBB\xBF /Netz \xC5\x81 \r\n" yields "/Netz \xC5\x81", which is then
        // refused.
        if (!c.netsetup.empty())
            EXPECT_FALSE(NetsetupFolderName(c.netsetup.data(), c.netsetup.size(), "/prog", folder, failure)) << c.label;
        else
            EXPECT_FALSE(AppDataFolder(s, folder, failure)) << c.label;
        EXPECT_EQ(UnusableFolderNameFound().utf8, c.name) << c.label;
        EXPECT_EQ(UnusableFolderNameFound().source, c.source) << c.label;
        std::string text = UnusableFolderNameMessage(UnusableFolderNameFound());
        // The refused name stands alone between blank lines in the message.
        EXPECT_NE(text.find("\n\n" + c.name + "\n\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.todo), std::string::npos) << text;
        // The search text is UTF-8, so this shows the message itself is UTF-8, not Windows-1252.
        EXPECT_NE(text.find("westeurop\xC3\xA4ischer"), std::string::npos) << text;   // UTF-8
    }
    // With nothing kept, there is nothing to show.
    ForgetUnusableFolderName();
    EXPECT_FALSE(ShowUnusableFolderName());
}

TEST_F(ShellFolders, FixedOnceAndEnteredPerThread)
{
    // The process's own working directory, compared at the end: the folder changes below are
    // tracked per thread by vxdir_current, while getcwd stays the same.
    char cwd[PATH_MAX];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // With no localdir, AppDir or netsetup.ini in the fixture, the data folder is the settings
    // folder.
    EXPECT_EQ(ChdirDataDir(), 0);
    EXPECT_EQ(std::string(DataDir), settingsDir());
    EXPECT_EQ(std::string(vxdir_current()), settingsDir());

    // The frame timer's thread enters its own folders and keeps its own saved one.
    std::string seen, restored;
    // The thread saves the program folder, moves to the settings folder, and RestoreCwd takes it
    // back to the program folder it saved, not to the main thread's folder.
    std::thread timer([&] {
        ChdirProgramDir();
        SaveCwd();
        ChdirSettingsDir();
        seen = vxdir_current();
        EXPECT_EQ(RestoreCwd(), 0);
        restored = vxdir_current();
    });
    timer.join();
    EXPECT_EQ(seen, settingsDir());
    EXPECT_EQ(restored, program_folder());
    EXPECT_EQ(std::string(ProgramDir), program_folder());
    EXPECT_EQ(std::string(vxdir_current()), settingsDir());
    char still[PATH_MAX];
    ASSERT_TRUE(getcwd(still, sizeof still));
    EXPECT_STREQ(still, cwd);   // the process's folder never moves

    // A thread that saved nothing has nothing to go back to.
    std::thread([] { EXPECT_EQ(RestoreCwd(), -1); }).join();

    // Once fixed, a folder stays for the run.
    xdg.set(scratch / "elsewhere");
    // XDG now points elsewhere, but the folders fixed above are kept, and nothing is created at
    // the new place.
    ChdirSettingsDir();
    ChdirDataDir();
    EXPECT_EQ(std::string(SettingsDir), settingsDir());
    EXPECT_EQ(std::string(DataDir), settingsDir());
    EXPECT_FALSE(is_folder(scratch / "elsewhere"));
}

TEST_F(ShellFolders, EachEditionStartsFindsItsFoldersAndLogs)
{
    for (const GameEdition* e : {&EditionD1, &EditionD2, &EditionD3}) {
        // Clears the fixed folders so that SetUpFolders fixes them anew for each edition.
        ForgetFolders();
        SelectEdition(*e);
        SetUpFolders();
        // The log line checked below must end in CR LF and carry the edition's programName, which
        // is expected as "quorbel-d<n>".
        RotateLog();
        LogPrintf("##### Start #####    Version %s    Variante=%s", "6.2", e->programName);
        EXPECT_EQ(std::string(ProgramDir), program_folder());
        EXPECT_EQ(std::string(SettingsDir), settingsDir());
        EXPECT_EQ(std::string(DataDir), settingsDir());
        EXPECT_EQ(std::string(StopFilePath), settingsDir() + "/stop");
        EXPECT_FALSE(NetworkMode.load());
        EXPECT_TRUE(is_folder(settingsDir() + "/log"));
        EXPECT_STREQ(spielerstufenvz, e->defaultLevelSet);
        // The suffix follows the edition's number: "-d1", "-d2" or "-d3".
        EXPECT_EQ(std::string(EditionSuffix()), "-d" + std::to_string(e->number));
        std::string log = readFile(logFile());
        EXPECT_NE(log.find("Variante=quorbel-d" + std::to_string(e->number) + "\r\n"), std::string::npos);
    }
    // Leaves D1 selected for the tests that follow.
    SelectEdition(EditionD1);
}

// The switches as the program gets them.
TEST_F(ShellFolders, SwitchesFromTheCommandLine)
{
    ASSERT_TRUE(std::filesystem::create_directories(scratch / "mine"));
    std::string appdir = "-AppDir=" + (scratch / "mine");
    struct Case {
        std::vector<std::string> args;
        std::string data;
    } cases[] = {
        {{"+localdir", appdir}, program_folder()},
        {{"-localdir"}, program_folder()},
        {{appdir}, scratch / "mine"},
        {{}, settingsDir()},
    };
    for (const Case& c : cases) {
        // A copy whose strings back argv. The leading "" stands for the program name, and vxinit
        // is given the count without the closing null.
        std::vector<std::string> storage = c.args;
        storage.insert(storage.begin(), "");
        std::vector<char*> argv;
        for (std::string& a : storage)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        vxinit((int)argv.size() - 1, argv.data());
        // Clears the fixed folders, so the next calls fix them from the switches just given.
        ForgetFolders();
        ChdirDataDir();
        ChdirSettingsDir();
        // "+localdir" beats "-AppDir", and "-localdir" also gives the program folder. "-AppDir"
        // alone gives its folder, and no switch gives the settings folder. The settings folder
        // never changes.
        EXPECT_EQ(std::string(DataDir), c.data) << storage.back();
        EXPECT_EQ(std::string(SettingsDir), settingsDir()) << storage.back();
    }
    // The library keeps the vector: the one left behind outlives the test.
    static char empty[] = "";
    static char* none[] = {empty, nullptr};
    // Hands over a switch-free argv, so that the last case's "-AppDir" does not stay in effect.
    vxinit(1, none);
}

TEST_F(ShellFolders, UnusableFoldersEndTheProgram)
{
    // With XDG unset, the HOME rule chooses the folder, and HOME's name holds a letter
    // Windows-1252 lacks.
    xdg.unset();
    ASSERT_TRUE(std::filesystem::create_directories(scratch / "h\xE5\xAE\xB6"));
    home.set(scratch / "h\xE5\xAE\xB6");
    // A name the program cannot hold is named as it is (UTF-8), with what to do.
    EXPECT_EXIT(ChdirSettingsDir(), testing::ExitedWithCode(1),
                "Quorbel kann diesen Ordner nicht verwenden:\n\n.*/h\xE5\xAE\xB6/\\.local/share\n\n.*XDG_DATA_HOME");
    scratch.put("file", "x");
    // XDG names a plain file, so the quorbel4 folder cannot be created under it.
    xdg.set(scratch / "file");
    EXPECT_EXIT(ChdirDataDir(), testing::ExitedWithCode(1), "Fehler: Ordner kann nicht angelegt werden: .*/file/");
    // Writing a log line also needs that folder and ends the run with code 1.
    EXPECT_EXIT(LogPrintf("x"), testing::ExitedWithCode(1), "Fehler: Ordner kann nicht angelegt werden");
    // None of the starts above made the fixture's usual settings folder under scratch/xdg.
    EXPECT_FALSE(is_folder(scratch / "xdg"));
}

} // namespace
