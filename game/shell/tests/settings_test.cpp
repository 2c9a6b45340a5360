// The program settings: the default window mode, a first start, the table's values and
// their defaults, the editions' own columns, and saves that fail or are cut off.
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/settings/settings.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/spawn.h"
#include "vexa/core/platform/surface.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint64_t MB = 1024 * 1024;

void set_screen(int width, int height, int bits, uint64_t freeVideoMemory)
{
    vxplat_display d;
    d.width = width;
    d.height = height;
    d.bits = bits;
    vxheadless_set_display(d);
    VideoMemAtStart = freeVideoMemory;
}

std::vector<std::string> charsets()
{
    return {CharsetDir[0], CharsetDir[1], CharsetDir[2], CharsetDir[3]};
}

// The table's texts by record and field, read with our own reader.
std::string cell(const std::string& file, int record, int field)
{
    vxXBase t;
    return t.open(file.c_str()) ? t.getString(record, field) : "<no table>";
}

void put_cell(const std::string& file, int record, int field, const char* text)
{
    vxXBase t;
    ASSERT_TRUE(t.open(file.c_str()));
    t.writeField(text, record, field);
}

// The new tables that saves left beside the table.
int leftovers(const std::string& folder)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("settings-d.dbf.", 0) == 0)
            n++;
    return n;
}

class Settings : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        ForgetSettings();
        SelectEdition(EditionD1);
        set_screen(1024, 768, 32, 64 * MB);
        SetUpFolders();
        std::filesystem::create_directories(scratch / "prog/avatar007");
    }
    void TearDown() override
    {
        ForgetSettings();
        SelectEdition(EditionD1);
        set_screen(1280, 1024, 32, 0);
        ShellFolders::TearDown();
    }
    std::string table() const { return settingsDir() + "/settings-d.dbf"; }
    std::string prog() const { return scratch / "prog"; }
    // The start of a program: load from the settings folder, picture sets in prog.
    void load() { LoadSettingsFrom(settingsDir().c_str(), prog().c_str()); }
    bool save() { return SaveSettingsTo(settingsDir().c_str()); }
    bool logHas(const std::string& line) { return readFile(logFile()).find(line + "\r\n") != std::string::npos; }
};

TEST_F(Settings, DefaultWindowModeFromTheScreen)
{
    struct Case {
        int width, height, bits;
        uint64_t freeMemory;
        int mode;
        bool tooSmall;
        const char* line;
    } cases[] = {
        {1024, 768, 32, 64 * MB, 2, false, "  alles gut, Modus 2 (Vollbild als Fenster)"},
        {1920, 1080, 32, 32 * MB, 2, false, "  alles gut, Modus 2 (Vollbild als Fenster)"},
        {1920, 1080, 32, 32 * MB - 1, 8, false, "  wenig Grafikspeicher, nutze 16-Bit Vollbildmodus"},
        {1280, 1024, 16, 8 * MB, 2, false, "  alles gut, Modus 2 (Vollbild als Fenster)"},
        {1023, 768, 32, 64 * MB, 4, true, "  Bildschirm zu klein, Modus 4"},
        {1024, 767, 16, 8 * MB, 4, true, "  Bildschirm zu klein, Modus 4"},
    };
    for (const Case& c : cases) {
        set_screen(c.width, c.height, c.bits, c.freeMemory);
        std::remove(logFile().c_str());
        DetermineDefaultWinMode();
        std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(WinMode.load(), c.mode) << where;
        EXPECT_EQ(ScreenTooSmall.load(), c.tooSmall) << where;
        EXPECT_TRUE(logHas(c.line)) << where;
        EXPECT_TRUE(logHas("  ermittelt: WinMode=" + std::to_string(c.mode))) << where;
    }
}

// A first start: no table. Saving makes one that a second start reads the same.
TEST_F(Settings, FirstStartAndTheTableItSaves)
{
    DetermineDefaultWinMode();
    LoadSettings();
    EXPECT_TRUE(logHas("  Settings nicht vorhanden, Defaultwerte belassen"));
    EXPECT_EQ(std::string(vxdir_current()), std::string(ProgramDir));
    auto check = [&](const char* when) {
        EXPECT_EQ(WinMode.load(), 2) << when;
        EXPECT_TRUE(SoundOn.load()) << when;
        for (auto& s : SoundSet)
            EXPECT_EQ(s.load(), 1) << when;
        EXPECT_EQ(charsets(), (std::vector<std::string>{"charset002", "charset003", "charset001", "charset002"}))
            << when;
        for (auto& own : UseOwnCharset)
            EXPECT_FALSE(own.load()) << when;
        EXPECT_STREQ(PictureSetDir, "avatar001") << when;
        EXPECT_EQ(BilderSet.load(), 0) << when;
        EXPECT_STREQ(GameColorSetDir, "graphic_game001") << when;
        EXPECT_STREQ(MenuColorSetDir, "graphic_menu001") << when;
        EXPECT_EQ(CopyTotalEstimate.load(), 28 * 1024 * 1024) << when;
        EXPECT_EQ(FrameDividerSetting.load(), 0) << when;
        EXPECT_EQ(TitleGagSolved.load(), 0) << when;
    };
    check("first start");

    SaveSettings();
    EXPECT_TRUE(logHas("Speichere Einstellungen"));
    ForgetSettings();
    DetermineDefaultWinMode();
    LoadSettings();
    EXPECT_TRUE(logHas("  Datei ge\xF6" "ffnet"));
    EXPECT_TRUE(logHas("Zeichensaetze charset002 charset003(charset002) charset001"));
    check("second start");
    EXPECT_EQ(cell(table(), 0, 0), "WinMode");
    EXPECT_EQ(cell(table(), 10, 0), "");
    EXPECT_EQ(cell(table(), 11, 0), "EstimatedTAmount");
    EXPECT_EQ(leftovers(settingsDir()), 0);
}

TEST_F(Settings, EveryValueComesBack)
{
    WinMode = 6;
    FrameDividerSetting = 1;
    SoundOn = false;
    TitleGagSolved = 1;
    for (int role = 0; role < SoundRoles; role++)
        SoundSet[role] = role;
    StufenSet = 3;
    BilderSet = 2;
    std::snprintf(PictureSetDir, SetDirRoom, "avatar007");
    const char* dirs[4] = {"charset004", "charset005", "charset006", "charset007"};
    for (int slot = 0; slot < CharsetSlots; slot++) {
        std::snprintf(CharsetDir[slot], SetDirRoom, "%s", dirs[slot]);
        UseOwnCharset[slot] = slot % 2 == 0;
    }
    std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game005");
    std::snprintf(MenuColorSetDir, SetDirRoom, "graphic_menu002");
    CopyTotalEstimate = 12345678;
    ASSERT_TRUE(save());

    ForgetSettings();
    load();
    EXPECT_TRUE(logHas("Framedivider verstellt: 1"));
    EXPECT_EQ(WinMode.load(), 6);
    EXPECT_EQ(FrameDividerSetting.load(), 1);
    EXPECT_FALSE(SoundOn.load());
    EXPECT_EQ(TitleGagSolved.load(), 1);
    for (int role = 0; role < SoundRoles; role++)
        EXPECT_EQ(SoundSet[role].load(), role);
    EXPECT_EQ(StufenSet.load(), 3);
    EXPECT_EQ(BilderSet.load(), 2);
    EXPECT_STREQ(PictureSetDir, "avatar007");
    EXPECT_EQ(charsets(), (std::vector<std::string>{dirs, dirs + 4}));
    for (int slot = 0; slot < CharsetSlots; slot++)
        EXPECT_EQ(UseOwnCharset[slot].load(), slot % 2 == 0);
    EXPECT_STREQ(GameColorSetDir, "graphic_game005");
    EXPECT_STREQ(MenuColorSetDir, "graphic_menu002");
    EXPECT_EQ(CopyTotalEstimate.load(), 12345678);

    // The picture set is gone from the program folder: the first set again.
    std::filesystem::remove(scratch / "prog/avatar007");
    load();
    EXPECT_STREQ(PictureSetDir, "avatar001");
    EXPECT_EQ(BilderSet.load(), 0);
}

// One field of a saved first-start table changed: what the start then takes. The
// window mode determined from the screen is 8.
TEST_F(Settings, FieldsThatAreEmptyOrBad)
{
    load();
    ASSERT_TRUE(save());
    const std::string pristine = ShellFolders::readFile(table());
    auto mode = [] { return std::to_string(WinMode.load()); };
    auto slot = [](int n) { return [n] { return std::string(CharsetDir[n - 1]); }; };
    auto game = [] { return std::string(GameColorSetDir); };
    auto menu = [] { return std::string(MenuColorSetDir); };
    auto pictures = [] { return std::string(PictureSetDir) + " " + std::to_string(BilderSet.load()); };
    auto estimate = [] { return std::to_string(CopyTotalEstimate.load()); };
    auto sound = [] { return std::to_string(SoundOn.load()) + " " + std::to_string(SoundSet[0].load()); };
    auto level = [] { return std::to_string(StufenSet.load()); };
    auto divider = [] { return std::to_string(FrameDividerSetting.load()); };
    auto gag = [] { return std::to_string(TitleGagSolved.load()); };
    const std::string longName = "charset" + std::string(240, '1');
    struct Case {
        int record, field;
        std::string text;
        std::function<std::string()> get;
        std::string want;
    } cases[] = {
        {0, 1, "3", mode, "3"},
        {0, 1, "  5", mode, "5"},
        {0, 1, "0", mode, "8"},
        {0, 1, "", mode, "8"},
        {0, 1, "9", mode, "8"},
        {0, 1, "-1", mode, "8"},
        {0, 1, "zwei", mode, "8"},
        {7, 1, "", slot(1), "charset001"},
        {7, 2, "", slot(2), "charset003"},
        {7, 4, "", slot(4), "charset002"},
        {7, 1, "charset017", slot(1), "charset017"},
        {7, 1, "../charset017", slot(1), "charset001"},
        {7, 1, "charset017/..", slot(1), "charset001"},
        {7, 3, "/etc", slot(3), "charset001"},
        {7, 1, "..", slot(1), "charset001"},
        {7, 1, "charset17", slot(1), "charset001"},
        {7, 1, "charset0017", slot(1), "charset001"},
        {7, 1, "charsetabc", slot(1), "charset001"},
        {7, 1, longName, slot(1), "charset001"},
        {9, 1, "", game, "graphic_game001"},
        {9, 1, "../../graphic_game002", game, "graphic_game001"},
        {9, 1, "graphic_game002", game, "graphic_game002"},
        {9, 2, "graphic_game002", menu, "graphic_menu001"},
        {9, 2, "graphic_menu004", menu, "graphic_menu004"},
        {6, 2, "", pictures, "avatar001 0"},
        {6, 2, "avatar007/../..", pictures, "avatar001 0"},
        {6, 2, "avatar007", pictures, "avatar007 0"},
        {11, 1, "0", estimate, "29360128"},
        {11, 1, "", estimate, "29360128"},
        {11, 1, "5000", estimate, "29360128"},   // below 1 MB: no estimate
        {11, 1, "-100", estimate, "29360128"},
        {11, 1, "1048576", estimate, "1048576"},
        {2, 1, "", sound, "0 1"},
        {4, 1, "", sound, "1 0"},
        // Numbers are held to their ranges, so that later steps may divide by them.
        {4, 1, "12", sound, "1 12"},
        {4, 1, "-5", sound, "1 0"},
        {4, 1, "2147483647", sound, "1 999"},
        {5, 1, "-1", level, "0"},
        {5, 1, "2147483647", level, "999"},
        {5, 1, "4", level, "4"},
        {1, 1, "-2147483648", divider, "0"},
        {1, 1, "2", divider, "2"},
        {1, 1, "7", divider, "3"},
        {3, 1, "5", gag, "1"},
        {3, 1, "-5", gag, "0"},
        // Folder names are compared as the program opens them: case counts.
        {7, 1, "Charset017", slot(1), "charset001"},
        {9, 1, "GRAPHIC_GAME002", game, "graphic_game001"},
        {6, 2, "Avatar007", pictures, "avatar001 0"},
    };
    for (const Case& c : cases) {
        std::string where = "record " + std::to_string(c.record) + " field " + std::to_string(c.field) + " \"" +
                            c.text.substr(0, 30) + "\"";
        scratch.put("xdg/quorbel4/settings-d.dbf", pristine);
        put_cell(table(), c.record, c.field, c.text.c_str());
        ForgetSettings();
        WinMode = 8;
        load();
        EXPECT_EQ(c.get(), c.want) << where;
    }
}

// D1, D2 and D3 run one after the other: each changes only its own columns. A program
// that saves last writes the others' columns as it read them.
TEST_F(Settings, EachEditionWritesItsOwnColumns)
{
    struct Run {
        const GameEdition* edition;
        std::vector<int> slots;   // charset slots it owns
        const char* charset;
        const char* colours;
        int32_t estimate;
    } runs[] = {
        {&EditionD1, {1}, "charset005", "graphic_game005", 1000000 + 1048576},
        {&EditionD2, {2, 4}, "charset006", "graphic_game006", 2000000 + 1048576},
        {&EditionD3, {3}, "charset009", "graphic_game009", 3000000 + 1048576},
    };
    const char* colourDefaults[3] = {"graphic_game001", "graphic_game003", "graphic_game001"};
    for (int i = 0; i < 3; i++) {
        const Run& r = runs[i];
        ForgetSettings();
        SelectEdition(*r.edition);
        load();
        // What the editions before it chose is there; its own column is still the default.
        if (i > 0) {
            EXPECT_EQ(std::string(CharsetDir[0]), "charset005") << r.edition->title;
        }
        EXPECT_STREQ(GameColorSetDir, colourDefaults[i]) << r.edition->title;
        EXPECT_EQ(CopyTotalEstimate.load(), 28 * 1024 * 1024) << r.edition->title;
        for (int s : r.slots) {
            std::snprintf(CharsetDir[s - 1], SetDirRoom, "%s", r.charset);
            UseOwnCharset[s - 1] = true;
        }
        std::snprintf(GameColorSetDir, SetDirRoom, "%s", r.colours);
        CopyTotalEstimate = r.estimate;
        ASSERT_TRUE(save());
    }
    std::vector<std::string> row7, row8, row9, row11;
    for (int f = 1; f <= 4; f++) {
        row7.push_back(cell(table(), 7, f));
        row8.push_back(cell(table(), 8, f));
        row9.push_back(cell(table(), 9, f));
        row11.push_back(cell(table(), 11, f));
    }
    EXPECT_EQ(row7, (std::vector<std::string>{"charset005", "charset006", "charset009", "charset006"}));
    EXPECT_EQ(row8, (std::vector<std::string>{"1", "1", "1", "1"}));
    EXPECT_EQ(row9, (std::vector<std::string>{"graphic_game005", "graphic_menu001", "graphic_game006",
                                              "graphic_game009"}));
    EXPECT_EQ(row11, (std::vector<std::string>{"2048576", "3048576", "4048576", ""}));

    // D1 reads; D2 saves a new colour set meanwhile; D1's save writes D2's column as D1 read it.
    ForgetSettings();
    SelectEdition(EditionD1);
    load();
    put_cell(table(), 9, 3, "graphic_game007");
    ASSERT_TRUE(save());
    EXPECT_EQ(cell(table(), 9, 3), "graphic_game006");
}

// A save that cannot write its table keeps the old one whole and logs it: a folder it
// may not write to, and a disk that fills up half-way (a file size limit). Root may
// write anywhere, so the save runs in a child as an ordinary user.
TEST_F(Settings, ASaveThatCannotWriteKeepsTheOldTable)
{
    load();
    ASSERT_TRUE(save());
    const std::string before = ShellFolders::readFile(table());
    struct Case {
        const char* label;
        bool readOnlyFolder;
    } cases[] = {{"read-only folder", true}, {"disk full", false}};
    for (const Case& c : cases) {
        std::remove(logFile().c_str());
        chmod(scratch.path().c_str(), 0755);
        if (c.readOnlyFolder)
            chmod(settingsDir().c_str(), 0555);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (c.readOnlyFolder && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(10);
            if (!c.readOnlyFolder) {
                std::signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = {65536, 65536};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    _exit(11);
            }
            SoundOn = false;
            StufenSet = 9;
            _exit(save() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid) << c.label;
        chmod(settingsDir().c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status)) << c.label;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.label;
        EXPECT_EQ(ShellFolders::readFile(table()), before) << c.label;
        EXPECT_EQ(leftovers(settingsDir()), 0) << c.label;
        if (!c.readOnlyFolder) {   // the read-only child may not write the log either
            EXPECT_TRUE(logHas("  !!!Einstellungen konnten nicht gespeichert werden!!!")) << c.label;
        }
    }
}

// A program saving in a loop is killed at random moments, many times: the table always
// opens whole, with every value of one save, its own or an earlier one.
TEST_F(Settings, KilledWhileSavingLeavesAWholeTable)
{
    load();
    for (auto& s : SoundSet)
        s = 0;
    CopyTotalEstimate = 0;
    ASSERT_TRUE(save());
    std::mt19937 random(21);
    int kills = 100, cutOff = 0;
    for (int k = 0; k < kills; k++) {
        int first = (k + 1) * 100000;
        pid_t pid = vxplat_spawn({SHELL_SETTINGSHELPER, settingsDir(), std::to_string(first)}, nullptr);
        ASSERT_GT(pid, 0);
        // Once its first save is in place, it is killed within the next few saves.
        for (int waited = 0; std::atoi(cell(table(), 5, 1).c_str()) < first; waited++) {
            ASSERT_LT(waited, 60000) << "the helper never saved";
            usleep(1000);
        }
        usleep(random() % 5000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended by itself: " << status;
        cutOff += leftovers(settingsDir());

        vxXBase t;
        ASSERT_TRUE(t.open(table().c_str())) << "kill " << k;
        ASSERT_EQ(t.getRecordCount(), 50);
        ASSERT_EQ(t.getFieldCount(), 12);
        std::string n = t.getString(5, 1);
        EXPECT_GE(std::atoi(n.c_str()), first) << "kill " << k;
        EXPECT_EQ(t.getString(3, 1), n) << "kill " << k;
        EXPECT_EQ(t.getString(11, 1), n) << "kill " << k;
        for (int role = 1; role <= 9; role++)
            EXPECT_EQ(t.getString(4, role), n) << "kill " << k;
        EXPECT_EQ(t.getString(9, 4), "graphic_game001") << "kill " << k;
    }
    RecordProperty("saves_cut_off", cutOff);
    // The next save removes what the killed programs left.
    ASSERT_TRUE(save());
    EXPECT_EQ(leftovers(settingsDir()), 0);
}

} // namespace
