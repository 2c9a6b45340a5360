// The tools' folders: the data folder by switches and environment, fixed once and
// entered at every call; the settings folder; the switches passed on to a started game.
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string with_root(const char* text, const std::string& root)
{
    std::string s = text ? text : "";
    for (size_t at; (at = s.find('@')) != std::string::npos;)
        s.replace(at, 1, root);
    return s;
}

void set_or_unset(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

class ToolFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* dir : {"prog", "start/class", "class", "home", "share"})
            std::filesystem::create_directories(root / dir);
        ASSERT_TRUE(getcwd(cwd_, sizeof cwd_));
        ASSERT_EQ(chdir((root / "start").c_str()), 0);
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name))
                saved_.push_back({name, v});
    }
    void TearDown() override
    {
        ForgetToolFolders();
        EXPECT_EQ(chdir(cwd_), 0);
        vxdir_setcurrent(cwd_);
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
        static char empty[] = "";
        static char* none[] = {empty, nullptr};
        vxinit(1, none);
    }
    // Starts the "process" anew with these arguments ('@' the scratch folder).
    void arguments(const std::vector<const char*>& args)
    {
        storage_ = {""};
        for (const char* a : args)
            storage_.push_back(with_root(a, root.path()));
        argv_.clear();
        for (std::string& a : storage_)
            argv_.push_back(a.data());
        argv_.push_back(nullptr);
        vxinit((int)argv_.size() - 1, argv_.data());
        ForgetToolFolders();
        FixToolProgramDirForTests((root / "prog").c_str());
    }

    ScratchDir root;

private:
    char cwd_[PATH_MAX];
    std::vector<std::pair<std::string, std::string>> saved_;
    std::vector<std::string> storage_;
    std::vector<char*> argv_;
};

TEST_F(ToolFolders, TheDataFolderBySwitchesAndEnvironment)
{
    const std::string r = root.path();
    struct Case {
        const char* label;
        std::vector<const char*> args;
        const char *xdg, *home;
        const char* data;       // an expected text beginning with '!' is the failure's text
        const char* switches;   // passed on, blank-separated
    } cases[] = {
        {"-localdir", {"-localdir"}, "@/xdg", "@/home", "@/prog", "-localdir"},
        {"+localdir wins over AppDir", {"+localdir", "-AppDir=@/class"}, "@/xdg", "@/home", "@/prog",
         "-localdir -AppDir=@/class"},
        {"absolute AppDir", {"-AppDir=@/class"}, "@/xdg", "@/home", "@/class", "-AppDir=@/class"},
        {"relative AppDir from the start folder", {"-AppDir=class"}, "@/xdg", "@/home", "@/start/class",
         "-AppDir=@/start/class"},
        {"XDG_DATA_HOME", {}, "@/xdg", "@/home", "@/xdg/quorbel4", ""},
        {"relative XDG_DATA_HOME is ignored", {}, "xdg", "@/home", "@/home/.local/share/quorbel4", ""},
        {"HOME alone", {}, nullptr, "@/home", "@/home/.local/share/quorbel4", ""},
        {"neither", {"-firstafterinstallation"}, nullptr, nullptr, "@/prog", ""},
        {"AppDir that is missing", {"-AppDir=@/missing"}, "@/xdg", "@/home",
         "!Ordner kann nicht betreten werden: @/missing", "-AppDir=@/missing"},
    };
    for (const Case& c : cases) {
        std::string xdg = with_root(c.xdg, r), home = with_root(c.home, r);
        set_or_unset("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        set_or_unset("HOME", c.home ? home.c_str() : nullptr);
        arguments(c.args);
        int rc = ChdirToolDataDir();
        std::string want = with_root(c.data, r);
        if (want[0] == '!') {
            EXPECT_EQ(rc, -1) << c.label;
            EXPECT_EQ("!" + std::string(ToolFolderFailure()), want) << c.label;
            EXPECT_STREQ(ToolDataDir(), "") << c.label;
        } else {
            EXPECT_EQ(rc, 0) << c.label;
            EXPECT_EQ(std::string(ToolDataDir()), want) << c.label;
            EXPECT_EQ(std::string(vxdir_current()), want) << c.label;
            EXPECT_TRUE(std::filesystem::is_directory(want)) << c.label;
        }
        std::string switches;
        for (const std::string& s : ToolFolderSwitches())
            switches += (switches.empty() ? "" : " ") + s;
        EXPECT_EQ(switches, with_root(c.switches, r)) << c.label;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "share/quorbel4_appdata"));
}

// The game's marks in the program folder choose the tools' data folder as the game's:
// a portable copy plays in the program folder, a network installation in the shared
// folder's "quorbel4_appdata" (made there); "localdir" and "AppDir" come first.
TEST_F(ToolFolders, APortableCopyAndTheNetworkSetUpAsTheGameTakesThem)
{
    const std::string r = root.path();
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    struct Case {
        const char* label;
        const char* mark;   // the file in the program folder
        std::vector<const char*> args;
        const char* data;
        bool network;
    } cases[] = {
        {"portable copy", "portable.txt", {}, "@/prog", false},
        {"portable copy before AppDir", "portable.txt", {"-AppDir=@/class"}, "@/prog", false},
        {"network", "netsetup.ini", {}, "@/share/quorbel4_appdata", true},
        {"AppDir before the network", "netsetup.ini", {"-AppDir=@/class"}, "@/class", true},
        {"localdir before the network", "netsetup.ini", {"-localdir"}, "@/prog", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(root / "prog/portable.txt");
        std::filesystem::remove(root / "prog/netsetup.ini");
        root.put(std::string("prog/") + c.mark, std::string(c.mark) == "netsetup.ini" ? root / "share" : "");
        arguments(c.args);
        ASSERT_EQ(ChdirToolDataDir(), 0) << c.label << ": " << ToolFolderFailure();
        EXPECT_EQ(std::string(ToolDataDir()), with_root(c.data, r)) << c.label;
        EXPECT_EQ(ToolNetworkMode(), c.network) << c.label;
    }
    EXPECT_TRUE(std::filesystem::is_directory(root / "share/quorbel4_appdata"));
    // A shared folder that is not there (the server down) is said.
    root.put("prog/netsetup.ini", root / "gone");
    arguments({});
    EXPECT_EQ(ChdirToolDataDir(), -1);
    EXPECT_EQ(std::string(ToolFolderFailure()), "Ordner kann nicht betreten werden: " + (root / "gone"));
}

// A folder whose name ends in a blank is another folder than the one without it.
TEST_F(ToolFolders, AnAppDirKeepsItsBlanks)
{
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    std::filesystem::create_directories(root / "Klasse ");
    arguments({"-AppDir=@/Klasse "});
    ASSERT_EQ(ChdirToolDataDir(), 0) << ToolFolderFailure();
    EXPECT_EQ(std::string(ToolDataDir()), root / "Klasse ");
    EXPECT_EQ(ToolFolderSwitches(), std::vector<std::string>{"-AppDir=" + (root / "Klasse ")});
}

// A folder named with characters beyond ASCII, as a shell passes it (UTF-8): entered and
// passed on under its Windows-1252 name, absolute or relative; a name without one fails.
TEST_F(ToolFolders, AnAppDirBeyondAsciiIsTakenByItsWindows1252Name)
{
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    std::filesystem::create_directories(root / "Sch\xC3\xBCler klasse");
    std::filesystem::create_directories(root / "start/Sch\xC3\xBCler klasse");
    const std::string ownName = root.path() + "/Sch\xFCler klasse";
    struct Case {
        const char* arg;
        std::string data;
    } cases[] = {
        {"-AppDir=@/Sch\xC3\xBCler klasse", ownName},
        {"-AppDir=Sch\xC3\xBCler klasse", root.path() + "/start/Sch\xFCler klasse"},
    };
    for (const Case& c : cases) {
        arguments({c.arg});
        ASSERT_EQ(ChdirToolDataDir(), 0) << c.arg << ": " << ToolFolderFailure();
        EXPECT_EQ(std::string(ToolDataDir()), c.data) << c.arg;
        EXPECT_EQ(ToolFolderSwitches(), std::vector<std::string>{"-AppDir=" + c.data}) << c.arg;
    }
    std::filesystem::create_directories(root / "\xCE\xA9");
    arguments({"-AppDir=@/\xCE\xA9"});
    EXPECT_EQ(ChdirToolDataDir(), -1);
    EXPECT_EQ(std::string(ToolFolderFailure()), "Ordnername nicht darstellbar: " + root.path() + "/?");
}

// Once fixed, the folders stay for the run and every call enters them again; the
// settings folder ignores the switches.
TEST_F(ToolFolders, LaterCallsEnterTheFirstFolder)
{
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    arguments({"-AppDir=class"});
    ASSERT_EQ(ChdirToolDataDir(), 0);
    ASSERT_EQ(ChdirToolSettingsDir(), 0);
    EXPECT_EQ(std::string(ToolSettingsDir()), root / "xdg/quorbel4");
    EXPECT_EQ(std::string(vxdir_current()), root / "xdg/quorbel4");

    setenv("XDG_DATA_HOME", (root / "elsewhere").c_str(), 1);
    ASSERT_EQ(chdir((root / "home").c_str()), 0);
    EXPECT_EQ(ChdirToolDataDir(), 0);
    EXPECT_EQ(std::string(vxdir_current()), root / "start/class");
    EXPECT_EQ(ChdirToolProgramDir(), 0);
    EXPECT_EQ(std::string(vxdir_current()), root / "prog");
    EXPECT_EQ(ChdirToolSettingsDir(), 0);
    EXPECT_EQ(std::string(vxdir_current()), root / "xdg/quorbel4");
    EXPECT_FALSE(std::filesystem::exists(root / "elsewhere"));
}

} // namespace
