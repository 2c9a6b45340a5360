// The content sets: which folders the scans list and how, the copy of the shipped level
// sets into the data folder, and their restore after an installation.
#include "game/shell/boxes.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_boxes;

void record_box(const char* text)
{
    g_boxes.push_back(std::string("show ") + text);
}

void record_close()
{
    g_boxes.push_back("close");
}

// The first line of a lock written now ("dd.mm.yyyy hh:mm:ss\n").
std::string lockLine()
{
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\n", vxgetday(), vxgetmonth(), vxgetyear(),
                  vxgethour(), vxgetminute(), vxgetsecond());
    return text;
}

// The table's folder names, or its display names.
std::vector<std::string> rows(ContentSetKind kind, bool displayNames = false)
{
    const ContentSetTable& t = ContentSetTableOf(kind);
    std::vector<std::string> out;
    for (int i = 0; i < t.count; i++)
        out.push_back(displayNames ? t.rows[i].name : t.rows[i].folder);
    return out;
}

// The folder's entries that are no sets: temporary folders of copies.
std::vector<std::string> others(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string n = e.path().filename().string();
        if (n.size() != 9)
            out.push_back(n);
    }
    return out;
}

class ContentSets : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        SetUpFolders();
        SelectEdition(EditionD1);
        fs::create_directories(prog());
        fs::create_directories(data());
        g_boxes.clear();
        SetInfoBoxHooks(record_box, record_close);
    }
    void TearDown() override
    {
        SetInfoBoxHooks(nullptr, nullptr);
        SelectEdition(EditionD1);
        ShellFolders::TearDown();
    }
    std::string prog() const { return scratch / "prog"; }
    std::string data() const { return scratch / "data"; }
    // A set folder under root ("prog" or "data"); null leaves a file out.
    void makeSet(const std::string& root, const std::string& folder, const char* compat, const char* name = nullptr)
    {
        fs::create_directories(scratch / (root + "/" + folder));
        if (compat)
            scratch.put(root + "/" + folder + "/_compat.txt", compat);
        if (name)
            scratch.put(root + "/" + folder + "/_name.txt", name);
    }
    // A shipped level set with a word file and a level table.
    void shipLevelSet(const std::string& folder, const char* compat)
    {
        makeSet("prog", folder, compat, ("Stufen " + folder).c_str());
        scratch.put("prog/" + folder + "/woerter01.txt", "Haus\r\nMaus\r\n" + folder + "\r\n");
        scratch.put("prog/" + folder + "/levels01.dbf", std::string(3000, '\x03'));
    }
    bool copy() { return CopyDefaultLevelSetsBetween(prog().c_str(), data().c_str()); }
    bool sameSet(const std::string& folder)
    {
        for (const auto& e : fs::directory_iterator(prog() + "/" + folder))
            if (e.is_regular_file() &&
                readFile(e.path().string()) != readFile(data() + "/" + folder + "/" + e.path().filename().string()))
                return false;
        return true;
    }
};

// "_compat.txt" names the editions a set serves; anything else about it leaves the set
// out, and nothing about it stops the scan.
TEST_F(ContentSets, CompatMarkersChooseTheEditions)
{
    struct Case {
        const char* folder;
        std::string compat;   // "-" for none
        bool d1, d2, d3;
    } cases[] = {
        {"charset001", "#D1#", true, false, false},
        {"charset002", "#D2#", false, true, false},
        {"charset003", "#D1#\n#D2#\n#D3#\n", true, true, true},
        {"charset004", "-", false, false, false},
        {"charset005", "Quorbel #D3# only", false, false, true},
        {"charset006", "#d1#", false, false, false},
        {"charset007", "", false, false, false},
        {"charset008", "#D1", false, false, false},
        {"charset009", std::string("\0#D2#", 5), false, true, false},
        {"charset010", std::string(70000, ' ') + "#D1#", false, false, false},
    };
    for (const Case& c : cases) {
        makeSet("prog", c.folder, nullptr);
        if (c.compat != "-")
            scratch.put(std::string("prog/") + c.folder + "/_compat.txt", c.compat);
    }
    // A named pipe in place of the file is not waited on; a folder is no file.
    makeSet("prog", "charset011", nullptr);
    ASSERT_EQ(mkfifo((prog() + "/charset011/_compat.txt").c_str(), 0644), 0);
    makeSet("prog", "charset012", nullptr);
    fs::create_directories(prog() + "/charset012/_compat.txt");

    const GameEdition* editions[] = {&EditionD1, &EditionD2, &EditionD3};
    for (int e = 0; e < 3; e++) {
        SelectEdition(*editions[e]);
        std::vector<std::string> want;
        for (const Case& c : cases)
            if ((e == 0 && c.d1) || (e == 1 && c.d2) || (e == 2 && c.d3))
                want.push_back(c.folder);
        ScanContentSets(CharsetKind, prog().c_str());
        EXPECT_EQ(rows(CharsetKind), want) << editions[e]->title;
    }
}

// Rows come in folder-name order, named by the first line of "_name.txt" (cut to fit),
// else by their folder; folders not named by three digits, and files, are no sets.
TEST_F(ContentSets, OrderNamesAndNumbers)
{
    makeSet("prog", "sound003", "#D1#", "Aaa");
    makeSet("prog", "sound001", "#D1#", "Zzz\n");
    makeSet("prog", "sound012", "#D1#", "Erste Zeile\r\nZweite Zeile\r\n");
    makeSet("prog", "sound004", "#D1#");
    makeSet("prog", "sound005", "#D1#", "Ein Name, der l\xE4nger ist als neunundzwanzig Zeichen");
    makeSet("prog", "sound006", "#D1#", "");
    makeSet("prog", "sound07", "#D1#");
    makeSet("prog", "soundabc", "#D1#");
    makeSet("prog", "sound0008", "#D1#");
    makeSet("prog", "sound00x", "#D1#");
    scratch.put("prog/sound009", "#D1#");
    makeSet("prog", "avatar001", "#D1#", "Tiere");

    ScanContentSets(SoundSetKind, prog().c_str());
    EXPECT_EQ(rows(SoundSetKind),
              (std::vector<std::string>{"sound001", "sound003", "sound004", "sound005", "sound006", "sound012"}));
    EXPECT_EQ(rows(SoundSetKind, true), (std::vector<std::string>{"Zzz", "Aaa", "sound004",
                                                             "Ein Name, der l\xE4nger ist als ", "", "Erste Zeile"}));
    const ContentSetTable& t = SoundSets;
    EXPECT_EQ(t.rows[0].number, 1);
    EXPECT_EQ(t.rows[5].number, 12);
    EXPECT_TRUE(readFile(logFile()).find("  Soundsets[5] \"Erste Zeile\"\r\n") != std::string::npos);
    EXPECT_TRUE(readFile(logFile()).find("  ok, 6 Soundsets\r\n") != std::string::npos);
}

// The tables stop at their sizes: 25 charsets fill the 20 rows with the first 20.
TEST_F(ContentSets, TwentyFiveCharsetFolders)
{
    char folder[16];
    for (int n = 25; n >= 1; n--) {
        std::snprintf(folder, sizeof folder, "charset%03d", n);
        makeSet("prog", folder, "#D1#");
    }
    ScanContentSets(CharsetKind, prog().c_str());
    ASSERT_EQ(Charsets.count.load(), 20);
    EXPECT_STREQ(Charsets.rows[0].folder, "charset001");
    EXPECT_STREQ(Charsets.rows[19].folder, "charset020");
    EXPECT_TRUE(readFile(logFile()).find("  ok, 20 Zeichensaetze\r\n") != std::string::npos);
}

// The start's scan of the level sets reads the data folder and leaves it current.
TEST_F(ContentSets, LevelSetsAreScannedInTheDataFolder)
{
    makeSet("xdg/quorbel4", "levels007", "#D1#", "Meine Stufen");
    makeSet("xdg/quorbel4", "levels008", "#D2#");
    ScanLevelSets();
    EXPECT_EQ(rows(LevelSetKind), (std::vector<std::string>{"levels007"}));
    EXPECT_EQ(rows(LevelSetKind, true), (std::vector<std::string>{"Meine Stufen"}));
    EXPECT_EQ(LevelSets.rows[0].number, 7);
    EXPECT_EQ(std::string(vxdir_current()), std::string(DataDir));
}

// The shipped sets that serve the edition are copied once, whole, under one info box;
// a deleted one comes back at the next start, an edited one keeps its edits.
TEST_F(ContentSets, ShippedLevelSetsAreCopiedWhenMissing)
{
    shipLevelSet("levels001", "#D1#\r\n");
    shipLevelSet("levels002", "#D2#\r\n");
    shipLevelSet("levels011", "#D1#\r\n#D3#\r\n");
    fs::create_directories(prog() + "/levels001/unterordner");

    ASSERT_TRUE(copy());
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"show QUORBEL\nKopiere Daten...", "close"}));
    EXPECT_TRUE(sameSet("levels001"));
    EXPECT_TRUE(sameSet("levels011"));
    EXPECT_FALSE(fs::exists(data() + "/levels002"));
    EXPECT_FALSE(fs::exists(data() + "/levels001/unterordner"));
    EXPECT_TRUE(others(data()).empty());
    EXPECT_TRUE(readFile(logFile()).find("Kopiere Levels: " + prog() + "/levels011 -> " + data() + "/levels011\r\n") !=
                std::string::npos);
    ScanContentSets(LevelSetKind, data().c_str());
    EXPECT_EQ(rows(LevelSetKind, true), (std::vector<std::string>{"Stufen levels001", "Stufen levels011"}));

    // Nothing missing: no box.
    g_boxes.clear();
    ASSERT_TRUE(copy());
    EXPECT_TRUE(g_boxes.empty());

    scratch.put("data/levels001/woerter01.txt", "bearbeitet\r\n");
    fs::remove_all(data() + "/levels011");
    ASSERT_TRUE(copy());
    EXPECT_TRUE(sameSet("levels011"));
    EXPECT_EQ(readFile(data() + "/levels001/woerter01.txt"), "bearbeitet\r\n");

    SelectEdition(EditionD2);
    ASSERT_TRUE(copy());
    EXPECT_TRUE(sameSet("levels002"));
}

// A copied set can be read by whoever may read the data folder: its folder and files get
// the modes every new folder and file gets (0777 and 0666 less the umask).
TEST_F(ContentSets, CopiedSetsGetTheUsualModes)
{
    shipLevelSet("levels001", "#D1#\r\n");
    for (mode_t mask : {mode_t(022), mode_t(027), mode_t(002)}) {
        SCOPED_TRACE(mask);
        mode_t old = umask(mask);
        fs::remove_all(data() + "/levels001");
        bool copied = copy();
        umask(old);
        ASSERT_TRUE(copied);
        struct stat folder {}, file {};
        ASSERT_EQ(stat((data() + "/levels001").c_str(), &folder), 0);
        ASSERT_EQ(stat((data() + "/levels001/woerter01.txt").c_str(), &file), 0);
        EXPECT_EQ(folder.st_mode & 07777, 0777 & ~mask);
        EXPECT_EQ(file.st_mode & 07777, 0666 & ~mask);
    }
}

// "firstafterinstallation": the shipped sets are replaced by fresh copies; the sets
// numbered 500 and above stay.
TEST_F(ContentSets, FirstStartAfterInstallationRenewsTheShippedSets)
{
    shipLevelSet("levels001", "#D1#");
    ASSERT_TRUE(copy());
    scratch.put("data/levels001/woerter01.txt", "bearbeitet\r\n");
    scratch.put("data/levels001/eigene.txt", "neu\r\n");
    makeSet("data", "levels500", "#D1#", "Eigene Stufen");
    scratch.put("data/levels500/woerter01.txt", "eigen\r\n");

    RestoreDefaultLevelSetsIn(data().c_str());
    EXPECT_FALSE(fs::exists(data() + "/levels001"));
    ASSERT_TRUE(copy());
    EXPECT_TRUE(sameSet("levels001"));
    EXPECT_FALSE(fs::exists(data() + "/levels001/eigene.txt"));
    EXPECT_EQ(readFile(data() + "/levels500/woerter01.txt"), "eigen\r\n");
    EXPECT_TRUE(others(data()).empty());
    std::string log = readFile(logFile());
    EXPECT_TRUE(log.find("Erster Start nach Installation\r\n") != std::string::npos);
    EXPECT_TRUE(log.find("  Default-Spielstufen wiederherstellen\r\n") != std::string::npos);
}

// A copy cut off by an earlier run left its temporary folder and no set: the set is
// copied whole now, the long-untouched leftover goes, one of a copy that may still be
// running stays, and no scan lists either.
TEST_F(ContentSets, LeftoverTemporaryFolder)
{
    shipLevelSet("levels001", "#D1#");
    makeSet("data", "levels001.tmp-AbC123", "#D1#");
    scratch.put("data/levels001.tmp-AbC123/woerter01.txt", "Ha");
    makeSet("data", "levels001.tmp-XyZ789", "#D1#");
    struct timeval old[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(utimes((data() + "/levels001.tmp-AbC123").c_str(), old), 0);

    ASSERT_TRUE(copy());
    EXPECT_TRUE(sameSet("levels001"));
    EXPECT_EQ(others(data()), (std::vector<std::string>{"levels001.tmp-XyZ789"}));
    ScanContentSets(LevelSetKind, data().c_str());
    EXPECT_EQ(rows(LevelSetKind), (std::vector<std::string>{"levels001"}));
}

// A save of the level editor cut off between its write and its rename left a temporary
// file in the set: the next start removes it (only an old one while another computer
// holds the editor), and no copy of the set ever takes it along.
TEST_F(ContentSets, TemporaryFilesOfSavesInASet)
{
    struct Case {
        const char* file;
        bool old;
        bool editorElsewhere;
        bool stays;
    } cases[] = {
        {"woerter03.txt.tmp-AbC123", false, false, false},
        {"levels01.tmp-XyZ789.dbf", false, false, false},
        {"woerter.tmp-Qw1234", false, false, false},
        {"woerter03.txt.tmp-AbC123", false, true, true},
        {"woerter03.txt.tmp-AbC123", true, true, false},
        {"woerter03.txt", false, false, true},
        {"notes.tmp", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.editorElsewhere ? " (editor elsewhere)" : ""));
        fs::remove_all(data());
        makeSet("data", "levels500", "#D1#", "Klasse 3");
        std::string path = data() + "/levels500/" + c.file;
        scratch.put("data/levels500/" + std::string(c.file), "half");
        if (c.old) {
            struct timeval old[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
            ASSERT_EQ(utimes(path.c_str(), old), 0);
        }
        if (c.editorElsewhere)
            scratch.put("data/le-d_lock", lockLine() + "other-pc\n");
        ASSERT_TRUE(copy());
        EXPECT_EQ(fs::exists(path), c.stays);
    }

    fs::remove_all(data());
    makeSet("data", "levels500", "#D1#", "Klasse 3");
    scratch.put("data/levels500/woerter01.txt", "Haus\r\n");
    scratch.put("data/levels500/woerter01.txt.tmp-AbC123", "Ha");
    scratch.put("data/levels500/settings.dbf.4711.tmp", "Ha");
    fs::create_directories(data() + "/copy");
    ASSERT_TRUE(CopySetFiles(data() + "/levels500", data() + "/copy"));
    std::vector<std::string> copied;
    for (const auto& e : fs::directory_iterator(data() + "/copy"))
        copied.push_back(e.path().filename().string());
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"_compat.txt", "_name.txt", "woerter01.txt"}));
}

// A copy that fails half-way (here a file size limit, as a full disk) leaves no half
// set behind, and the next start copies the set whole.
TEST_F(ContentSets, ACopyCutOffLeavesNoHalfSet)
{
    shipLevelSet("levels001", "#D1#");
    scratch.put("prog/levels001/zz_gross.dat", std::string(200000, 'x'));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(10);
        _exit(copy() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(data() + "/levels001"));
    EXPECT_TRUE(others(data()).empty());
    EXPECT_TRUE(readFile(logFile()).find("  !!!levels001 konnte nicht kopiert werden!!!\r\n") != std::string::npos);

    ASSERT_TRUE(copy());
    EXPECT_TRUE(sameSet("levels001"));
}

// Links planted in the data folder: the restore unlinks a link in place of a set and
// links inside a set, and never touches what they point to.
TEST_F(ContentSets, RestoreRemovesLinksNotWhatTheyPointTo)
{
    fs::create_directories(scratch / "fremd");
    scratch.put("fremd/woerter01.txt", "fremd\r\n");
    scratch.put("fremd/wichtig.txt", "wichtig\r\n");
    fs::create_directory_symlink(scratch / "fremd", data() + "/levels003");
    makeSet("data", "levels004", "#D1#");
    fs::create_symlink(scratch / "fremd/wichtig.txt", data() + "/levels004/woerter01.txt");
    fs::create_directory_symlink(scratch / "fremd", data() + "/levels004/unter");
    makeSet("data", "levels005", "#D1#");
    fs::create_directories(data() + "/levels005/unterordner");
    scratch.put("data/levels005/unterordner/datei.txt", "x");
    makeSet("data", "levels600", "#D1#");

    RestoreDefaultLevelSetsIn(data().c_str());
    EXPECT_FALSE(fs::exists(fs::symlink_status(data() + "/levels003")));
    EXPECT_FALSE(fs::exists(data() + "/levels004"));
    EXPECT_FALSE(fs::exists(data() + "/levels005"));
    EXPECT_TRUE(fs::exists(data() + "/levels600/_compat.txt"));
    EXPECT_EQ(readFile(scratch / "fremd/woerter01.txt"), "fremd\r\n");
    EXPECT_EQ(readFile(scratch / "fremd/wichtig.txt"), "wichtig\r\n");
    // The set with a folder inside is out of the way; what it held is kept beside it.
    std::vector<std::string> left = others(data());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("levels005.tmp-", 0), 0u);
    EXPECT_EQ(readFile(data() + "/" + left[0] + "/unterordner/datei.txt"), "x");
}

} // namespace
