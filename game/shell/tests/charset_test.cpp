// Letter sheets, the game colour set and own character sets made by a stand-in for the
// generator, with a program folder and a data folder whose names hold blanks.
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Writes bytes to a file of the given path.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace fs = std::filesystem;

void writeSheet(const std::string& path, int w, int h, int colour = 0x123456)
{
    fs::create_directories(fs::path(path).parent_path());
    vxImage s("xs=%d,ys=%d,truecolor,nostdout", w, h);
    s.clear(colour);
    ASSERT_TRUE(s.save("%s", path.c_str())) << path;
}

class Charset : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        xdg.set(scratch / "Eigene Daten");
        program = scratch / "Quorbel Programm";
        fs::create_directories(program);
        ASSERT_TRUE(FixProgramDirForTests(program.c_str()));
        SetUpFolders();
        vxplat_start();
        SelectEdition(EditionD1);
        for (int i = 0; i < CharsetSlots; i++) {
            std::snprintf(CharsetDir[i], SetDirRoom, "charset%03d", i + 1);
            UseOwnCharset[i] = false;
        }
        ChdirDataDir();   // fixes the data folder
        data = DataDir;
    }
    void TearDown() override
    {
        SelectEdition(EditionD1);
        ShellFolders::TearDown();
    }
    // The charset folder of slot 1 with a first sheet of the size given, "wrong.pcx"
    // and "right.pcx".
    void charsetFolder(int w = 896, int h = 224)
    {
        writeSheet(program + "/charset001/chs01.pcx", w, h);
        writeSheet(program + "/charset001/wrong.pcx", w, h, 0xFF0000);
        writeSheet(program + "/charset001/right.pcx", w, h, 0x00FF00);
    }
    bool logged(const std::string& text)
    {
        return readFile(std::string(SettingsDir) + "/log/quorbel_log.txt").find(text) != std::string::npos;
    }

    std::string program, data;
};

TEST_F(Charset, SheetsOfFewColoursAreKeptAtAByteAPixel)
{
    // A sheet of letters in three colours on black (the key), and one of 300 colours.
    charsetFolder();
    auto colourAt = [](int x, int y) { return (x / 7 + y) % 5 == 0 ? 0 : 0x204080 * ((x + y) % 3 + 1); };
    {
        vxImage sheet("xs=896,ys=224,truecolor,nostdout");
        for (int y = 0; y < 224; y++)
            for (int x = 0; x < 896; x++)
                sheet.setPixel(x, y, colourAt(x, y));
        ASSERT_TRUE(sheet.save("%s", (program + "/charset001/chs01.pcx").c_str()));
        for (int i = 0; i < 300; i++)
            sheet.setPixel(i, 0, 0x010101 * (i % 200) + (i / 200));
        ASSERT_TRUE(sheet.save("%s", (program + "/charset001/chs02.pcx").c_str()));
    }
    const char* format = ImageFormat.load();
    ImageFormat = "directx";
    LoadCharset();
    ImageFormat = format;
    vxpxmap& pm = GlyphSheets[0].pxmap;
    ASSERT_EQ(pm.format, uint32_t(vxpxmap_palette));
    for (int y = 0; y < 224; y += 3)
        for (int x = 0; x < 896; x += 5) {
            int index = GlyphSheets[0].getPixel(x, y);
            ASSERT_EQ(colourAt(x, y) == 0, index == vxpxmap_transparent) << x << "," << y;
            ASSERT_EQ(int(pm.palette[index]), colourAt(x, y)) << x << "," << y;
        }
    EXPECT_EQ(WrongSheet.pxmap.format, uint32_t(vxpxmap_palette));   // one colour
    EXPECT_EQ(GlyphSheets[1].pxmap.format, uint32_t(vxpxmap_directx));
    EXPECT_EQ(GlyphSheets[1].getPixel(299, 0), 0x010101 * 99 + 1);
}

TEST_F(Charset, TheFirstSheetGivesTheCellSizeAndTheWallsHeight)
{
    struct {
        int w, h, xs, ys, rows;
    } cases[] = {{896, 224, 56, 56, 6}, {640, 160, 40, 40, 9}, {16, 4, 1, 1, 375}};
    for (auto c : cases) {
        charsetFolder(c.w, c.h);
        MenuPicture.load("xs=10,ys=10,truecolor,nostdout");
        // As a game's start has it run: requested by the closed curtain, run by the main loop.
        DeferredCallback = ReloadCharsetCallback;
        DeferredRequested = true;
        ASSERT_TRUE(RunDeferredCallback());
        DeferredCallback = nullptr;
        DeferredDone = false;
        DeferredStarted = false;
        EXPECT_EQ(chs_xs, c.xs) << c.w;
        EXPECT_EQ(chs_ys, c.ys) << c.w;
        EXPECT_EQ(MaxWallRows, c.rows) << c.w;
        EXPECT_EQ(OrientationImages[7].pxmap.width, c.xs);
        EXPECT_EQ(OrientationImages[7].pxmap.height, c.ys);
        EXPECT_EQ(MenuPicture.pxmap.pixels, nullptr);
        EXPECT_EQ(WrongSheet.pxmap.width, c.w);
        EXPECT_EQ(GlyphSheetCount, 1);
    }
    EXPECT_TRUE(logged("  chs_xs=56 chs_ys=56"));

    // Further sheets as long as they exist, each with the companions it has.
    charsetFolder();
    writeSheet(program + "/charset001/chs01_m.pcx", 896, 224);
    writeSheet(program + "/charset001/chs02.pcx", 896, 224);
    writeSheet(program + "/charset001/chs02_p.pcx", 896, 224);
    writeSheet(program + "/charset001/chs04.pcx", 896, 224);   // no sheet 3: not reached
    LoadCharset();
    EXPECT_EQ(GlyphSheetCount, 2);
    EXPECT_TRUE(HasGlyphSheetHover[0]);
    EXPECT_FALSE(HasGlyphSheetPressed[0]);
    EXPECT_FALSE(HasGlyphSheetHover[1]);
    EXPECT_TRUE(HasGlyphSheetPressed[1]);
    EXPECT_FALSE(HasGlyphSheet[2]);
}

TEST_F(Charset, ASheetThatDoesNotLoadIsLoggedAndNotTaken)
{
    // A later sheet or a companion that is there but no picture: logged, not marked, and
    // no sheet after it moves into its place.
    charsetFolder();
    writeFile(program + "/charset001/chs01_m.pcx", "no picture");
    writeSheet(program + "/charset001/chs01_p.pcx", 896, 224);
    writeFile(program + "/charset001/chs02.pcx", "no picture");
    writeSheet(program + "/charset001/chs03.pcx", 896, 224);
    LoadCharset();
    EXPECT_EQ(GlyphSheetCount, 1);
    EXPECT_TRUE(HasGlyphSheet[0]);
    EXPECT_FALSE(HasGlyphSheetHover[0]);
    EXPECT_TRUE(HasGlyphSheetPressed[0]);
    EXPECT_FALSE(HasGlyphSheet[1]);
    EXPECT_EQ(GlyphSheets[1].pxmap.pixels, nullptr);
    EXPECT_FALSE(HasGlyphSheet[2]);
    EXPECT_TRUE(logged("  nicht lesbar: charset001/chs02.pcx"));
    EXPECT_TRUE(logged("  nicht lesbar: charset001/chs01_m.pcx"));
}

TEST_F(Charset, AnOwnSetWithoutAUsableFirstSheetFallsBackToTheCharsetFolder)
{
    charsetFolder(640, 160);
    std::string own = data + "/typeforge-d1/c1n.pcx";
    struct {
        const char* what;
        int w, h;   // 0: no file, -1: a file that is no picture
    } cases[] = {{"missing", 0, 0}, {"tiny", 15, 4}, {"flat", 896, 3}, {"broken", -1, 0}};
    for (auto c : cases) {
        fs::remove(own);
        if (c.w > 0)
            writeSheet(own, c.w, c.h);
        else if (c.w < 0)
            writeFile(own, "no picture");
        UseOwnCharset[0] = true;
        LoadCharset();
        EXPECT_FALSE(UseOwnCharset[0]) << c.what;
        EXPECT_EQ(chs_xs, 40) << c.what;
        EXPECT_EQ(chs_ys, 40) << c.what;
        EXPECT_EQ(GlyphSheetCount, 1) << c.what;
    }
    EXPECT_TRUE(logged("  " + own + " existiert nicht, korrigiere"));

    // A usable own set is taken, with its own wrong and right sheets.
    writeSheet(own, 896, 224);
    writeSheet(data + "/typeforge-d1/c1w.pcx", 32, 8);
    UseOwnCharset[0] = true;
    LoadCharset();
    EXPECT_TRUE(UseOwnCharset[0]);
    EXPECT_EQ(chs_xs, 56);
    EXPECT_EQ(WrongSheet.pxmap.width, 32);
}

TEST_F(Charset, ACharsetFolderWithoutAUsableFirstSheetEndsTheProgramNamingIt)
{
    EXPECT_EXIT(LoadCharset(), ::testing::ExitedWithCode(1), "charset001/chs01.pcx");
    writeSheet(program + "/charset001/chs01.pcx", 8, 224);
    EXPECT_EXIT(LoadCharset(), ::testing::ExitedWithCode(1), "charset001/chs01.pcx");
}

TEST_F(Charset, AColourSetOfFiveLinesChangesTheFirstFiveColours)
{
    std::atomic<int32_t>* colours[] = {&wortpermanentcolor, &MeanTimeColor,  &FastestTimeColor,
                                       &farbename,          &farbedatei,     &bargraph_mcol,
                                       &bargraph_mcol2,     &bargraph_glinecol, &tierrandfarbe};
    for (auto* c : colours)
        *c = 0x111111;
    std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game004");
    LoadColorSettings();
    EXPECT_TRUE(logged("Lade Farbeinstellungen graphic_game004/_settings.txt"));
    EXPECT_TRUE(logged("  Fehler!!"));
    for (auto* c : colours)
        EXPECT_EQ(*c, 0x111111);

    fs::create_directories(program + "/graphic_game004");
    writeFile(program + "/graphic_game004/_settings.txt", "ff0000\r\n0x00ff00\r\n0000FF\r\nabcdef\n123456");
    LoadColorSettings();
    int32_t expected[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF, 0x123456, 0x111111, 0x111111, 0x111111, 0x111111};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(*colours[i], expected[i]) << i;
    EXPECT_TRUE(logged("  farbedatei=123456"));
    EXPECT_FALSE(logged("  bargraph_mcol="));
}

class CustomCharset : public Charset {
protected:
    void SetUp() override
    {
        Charset::SetUp();
        ASSERT_TRUE(fs::exists(SHELL_TYPEFORGE_STANDIN));
        fs::copy_file(SHELL_TYPEFORGE_STANDIN, program + "/typeforge");
        fs::create_directories(program + "/charset003");
        writeSheet(program + "/charset003/verstuemmelt.pcx", 896, 224, 0xFF0000);
    }
    void sourceScript(const std::string& text) { writeFile(program + "/charset003/script.txt", text); }
};

TEST_F(CustomCharset, TheGeneratorRunsInTheWorkFolderAndItsSetIsSelected)
{
    const std::string script = "save=c1n.pcx\r\nsave=c1m.pcx\r\nsave=c1p.pcx\r\nsave=c1w.pcx\r\nsave=c1r.pcx\r\nunterstrich\r\n";
    sourceScript(script);
    std::string work = data + "/typeforge-d1";
    writeSheet(work + "/c3n.pcx", 896, 224);   // of an earlier run
    char before[PATH_MAX];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);

    ASSERT_TRUE(CreateCustomCharset("charset003", 0x123456, 0xFF0001));
    EXPECT_TRUE(UseOwnCharset[0]);
    EXPECT_EQ(readFile(work + "/script.txt"), "hgfarbe=(18,52,86)\r\nzeichenfarbe=(255,0,1)\r\n" + script);
    EXPECT_EQ(readFile(work + "/verstuemmelt.pcx"), readFile(program + "/charset003/verstuemmelt.pcx"));
    EXPECT_FALSE(fs::exists(work + "/c3n.pcx"));
    EXPECT_TRUE(fs::exists(work + "/c2n.pcx"));
    // The generator started in the thread's folder, a new folder beside the work folder
    // that became the work folder once the set was whole; the process stayed.
    EXPECT_EQ(readFile(work + "/standin-cwd.txt").rfind(work + ".tmp-", 0), 0u) << readFile(work + "/standin-cwd.txt");
    EXPECT_EQ(std::string(vxdir_current()), work);
    char after[PATH_MAX];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before);
    EXPECT_TRUE(logged("Erzeuge Zeichensatz, Quelle=charset003"));

    LoadCharset();
    EXPECT_TRUE(UseOwnCharset[0]);
    EXPECT_EQ(chs_xs, 56);
    EXPECT_EQ(WrongSheet.pxmap.width, 896);

    // Edition D2's small letters have a work folder and a slot of their own.
    SelectEdition(EditionD2);
    ASSERT_TRUE(CreateCustomCharset("charset003", 0, 0xFFFFFF, true));
    EXPECT_TRUE(fs::exists(data + "/typeforge-d2a/c1n.pcx"));
    EXPECT_TRUE(UseOwnCharset[3]);
    EXPECT_FALSE(UseOwnCharset[1]);
}

// A run that fails leaves the set made before as it was, chosen as it was, and nothing
// of its own.
TEST_F(CustomCharset, AFailedRunKeepsTheOldSet)
{
    std::string work = data + "/typeforge-d1";
    struct {
        const char* what;
        std::string script;
        bool program;
        const char* log;
        const char* problem;
    } cases[] = {
        {"ends with 3", "exit=3\r\nsave=c1n.pcx\r\n", true, "  typeforge endete mit 3",
         "Das Programm typeforge endete mit 3."},
        {"no first sheet", "save=c2n.pcx\r\n", true, "  c1n.pcx fehlt", "Das Zeichenblatt c1n.pcx wurde nicht erstellt."},
        {"no generator", "save=c1n.pcx\r\n", false, "  typeforge endete mit -1",
         "Das Programm typeforge kann nicht gestartet werden: "},
    };
    writeSheet(work + "/c1n.pcx", 896, 224, 0x0000FF);   // the set made before
    std::string before = readFile(work + "/c1n.pcx");
    for (bool chosen : {true, false})
        for (auto& c : cases) {
            SCOPED_TRACE(c.what);
            sourceScript(c.script);
            if (!c.program)
                fs::remove(program + "/typeforge");
            UseOwnCharset[0] = chosen;
            EXPECT_FALSE(CreateCustomCharset("charset003", 0x123456, 0xFF0001));
            EXPECT_EQ(UseOwnCharset[0].load(), chosen);
            EXPECT_EQ(readFile(work + "/c1n.pcx"), before);
            EXPECT_TRUE(logged(c.log));
            EXPECT_EQ(CustomCharsetProblem().rfind(c.problem, 0), 0u) << CustomCharsetProblem();
            for (const auto& e : fs::directory_iterator(data))
                EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
            if (!c.program)
                fs::copy_file(SHELL_TYPEFORGE_STANDIN, program + "/typeforge");
        }
    // Without a script of the set only the colour lines are written (and said in the log).
    fs::remove(program + "/charset003/script.txt");
    EXPECT_FALSE(CreateCustomCharset("charset003", 0x010203, 0x040506));
    EXPECT_TRUE(logged("  charset003/script.txt fehlt"));
}

// A leftover of a making that a killed program left behind goes at the next making once
// it is an hour old; a younger one (another computer may be making its set) stays.
TEST_F(CustomCharset, OldLeftoversOfAMakingGo)
{
    sourceScript("save=c1n.pcx\r\n");
    std::string old = data + "/typeforge-d1.tmp-alt123", young = data + "/typeforge-d1.tmp-neu456";
    fs::create_directories(old);
    fs::create_directories(young);
    writeFile(old + "/c1n.pcx", "half");
    auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(old, twoHoursAgo);
    ASSERT_TRUE(CreateCustomCharset("charset003", 0x123456, 0xFF0001));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
}

} // namespace
