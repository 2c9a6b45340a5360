// The character-set generator: its script reader, the sheet, the re-cut, the mask, the
// missing-letter mark and whole runs in a scratch folder.
#include "vexa/core/tests/support/small_filesystem.h"
#include "tools/typeforge/tests/support/typeforge_fixture.h"
#include "vexa/core/platform/text.h"

#include "vexa/core/font/font.h"
#include "vexa/core/font/rasterfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads lines into fresh settings; the notes and actions they gave.
struct Read {
    TypeforgeScript s;
    std::vector<TypeforgeAction> actions;
    std::vector<std::string> notes;
    explicit Read(const std::string& bytes)
    {
        for (const std::string& line : TypeforgeSplitLines(bytes))
            TypeforgeReadLine(s, line, &actions, &notes);
    }
};

int rgb(int r, int g, int b)
{
    return (r << 16) | (g << 8) | b;
}

TEST(TypeforgeScript, EveryKeyFoundInALineActsWithTheValueAfterTheFirstEquals)
{
    struct Case {
        const char* script;
        std::function<void(const Read&)> check;
    } cases[] = {
        {"xs=40,ys=30\r\n", [](const Read& r) { EXPECT_EQ(r.s.xs, 40); EXPECT_EQ(r.s.ys, 40); }},
        {"blockhell=40,-20", [](const Read& r) { EXPECT_EQ(r.s.light, 40); EXPECT_EQ(r.s.dark, -20); }},
        {"font=Arial,points=20,bold\r\n", [](const Read& r) { EXPECT_EQ(r.s.font, "Arial,points=20,bold"); }},
        {"hgfarbe=(1, 2,3) dunkelblau\nzeichenfarbe=(4,5,6)",
         [](const Read& r) { EXPECT_EQ(r.s.background, rgb(1, 2, 3)); EXPECT_EQ(r.s.glyph, rgb(4, 5, 6)); }},
        // A colour read only in part keeps its other channels (green of the default).
        {"hgfarbe=(10 ,20,30)", [](const Read& r) { EXPECT_EQ(r.s.background, rgb(10, 128, 0)); }},
        {"zeichenfarbe=10,20,30", [](const Read& r) { EXPECT_EQ(r.s.glyph, rgb(0, 255, 0)); }},
        {"xoffs=-3\nyoffs=12", [](const Read& r) { EXPECT_EQ(r.s.xoffs, -3); EXPECT_EQ(r.s.yoffs, 12); }},
        // "zeichenfarbe=" holds no "hgfarbe=", "blockhell=" no "block=", "hgfarbechg=" no "hgfarbe=".
        {"zeichenfarbe=(9,9,9)\nblockhell=1,2\nhgfarbechg=5",
         [](const Read& r) {
             EXPECT_EQ(r.s.background, rgb(0, 128, 0));
             EXPECT_EQ(r.s.block, 2);
             ASSERT_EQ(r.actions.size(), 1u);
             EXPECT_EQ(r.actions[0].kind, tf_bgchange);
         }},
        // Actions in the table's order whatever their order in the line.
        {"unterstrich hgfarbechg=-7 save=a=b.pcx",
         [](const Read& r) {
             ASSERT_EQ(r.actions.size(), 3u);
             EXPECT_EQ(r.actions[0].kind, tf_save);
             EXPECT_EQ(r.actions[0].value, "-7 save=a=b.pcx");
             EXPECT_EQ(r.actions[1].kind, tf_bgchange);
             EXPECT_EQ(r.actions[2].kind, tf_underscore);
         }},
        {"# xs=70 in a comment still acts", [](const Read& r) { EXPECT_EQ(r.s.xs, 70); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        Read r(c.script);
        c.check(r);
    }
}

TEST(TypeforgeScript, LinesEndAtCrOrLfAndAfter998Characters)
{
    // A lone CR ends the line's text; a line of 2000 characters is read to its 998th, and
    // its rest is no line of its own.
    std::string longLine = "ys=70" + std::string(993, ' ') + "xs=30" + std::string(997, ' ') + "block=9";
    ASSERT_EQ(longLine.size(), 2007u);
    std::vector<std::string> lines = TypeforgeSplitLines("xs=40\ry=1\r\n" + longLine + "\n\nsave=c1n.pcx");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "xs=40");
    EXPECT_EQ(lines[1].size(), 998u);
    EXPECT_EQ(lines[2], "");
    Read r("xs=40\ry=1\r\n" + longLine + "\n");
    EXPECT_EQ(r.s.xs, 40);
    EXPECT_EQ(r.s.ys, 70);
    EXPECT_EQ(r.s.block, 2);
    EXPECT_TRUE(r.notes.empty());
}

TEST(TypeforgeScript, ValuesOutOfRangeArePrintedAndIgnoredAndColoursClamped)
{
    struct Case {
        const char* script;
        std::function<void(const TypeforgeScript&)> check;
    } cases[] = {
        {"xs=0", [](const TypeforgeScript& s) { EXPECT_EQ(s.xs, 56); }},
        {"xs=-5", [](const TypeforgeScript& s) { EXPECT_EQ(s.xs, 56); }},
        {"ys=161", [](const TypeforgeScript& s) { EXPECT_EQ(s.ys, 56); }},
        {"xs=100000", [](const TypeforgeScript& s) { EXPECT_EQ(s.xs, 56); }},
        {"ys=99999999999999999999", [](const TypeforgeScript& s) { EXPECT_EQ(s.ys, 56); }},
        {"xs=fuenf", [](const TypeforgeScript& s) { EXPECT_EQ(s.xs, 56); }},
        {"block=29", [](const TypeforgeScript& s) { EXPECT_EQ(s.block, 2); }},
        {"xs=20\nblock=11", [](const TypeforgeScript& s) { EXPECT_EQ(s.block, 2); }},
        {"block=-1", [](const TypeforgeScript& s) { EXPECT_EQ(s.block, 2); }},
        {"hgfarbe=(300,-5,20)", [](const TypeforgeScript& s) { EXPECT_EQ(s.background, rgb(255, 0, 20)); }},
        {"zeichenfarbe=(1,2,-2147483649)", [](const TypeforgeScript& s) { EXPECT_EQ(s.glyph, rgb(1, 2, 0)); }},
        {"xoffs=100001", [](const TypeforgeScript& s) { EXPECT_EQ(s.xoffs, 0); }},
        {"blockhell=5,-300000", [](const TypeforgeScript& s) { EXPECT_EQ(s.light, 5); EXPECT_EQ(s.dark, -32); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        Read r(c.script);
        c.check(r.s);
        EXPECT_FALSE(r.notes.empty());
    }
    // The bounds themselves are taken without a note.
    Read edges("xs=1\nys=160\nxs=160\nblock=80\nhgfarbe=(0,255,0)");
    EXPECT_EQ(edges.s.xs, 160);
    EXPECT_EQ(edges.s.ys, 160);
    EXPECT_EQ(edges.s.block, 80);
    EXPECT_TRUE(edges.notes.empty());
}

TEST(TypeforgeScript, TheBackgroundChangeKeepsEachChannelWithin0To255)
{
    TypeforgeScript s;
    TypeforgeChangeBackground(s, "-200");
    EXPECT_EQ(s.background, 0);
    s.background = rgb(10, 200, 250);
    TypeforgeChangeBackground(s, "+20");
    EXPECT_EQ(s.background, rgb(30, 220, 255));
}

TEST(TypeforgeScript, OnlyPlainPictureNamesInTheFolderAreSaved)
{
    struct {
        const char* value;
        const char* name;
    } cases[] = {
        {"c1n.pcx", "c1n.pcx"},     {" c1w.PCX\t", "c1w.PCX"}, {"x.png", "x.png"},
        {"mein Satz.bmp", "mein Satz.bmp"}, {"a.ppm", "a.ppm"},      {"a.xpm", "a.xpm"},
        {"../x.pcx", ""},           {"/tmp/x.png", ""},         {"sub/x.pcx", ""},
        {"..\\x.pcx", ""},          {"x.txt", ""},              {"x", ""},
        {".pcx", ""},               {"", ""},                   {"x.pcx\x01", ""},
        {"script.txt", ""},         {"x.pdf", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(TypeforgeSaveName(c.value), c.name) << c.value;
}

TEST(TypeforgeScript, TheSheetsFontIsTheFontTextAtTwiceItsPoints)
{
    EXPECT_EQ(TypeforgeDoubleFont("Arial,points=20,bold"), "Arial,points=40,bold");
    EXPECT_EQ(TypeforgeDoubleFont("Arial,points=20"), "Arial,points=40");
    EXPECT_EQ(TypeforgeDoubleFont("Liberation Sans,bold,points=17,italic"), "Liberation Sans,points=34,bold");
}

struct TypeforgeSheet : TypeforgeFolder {
    vxpxmap* sheet() { return &GlyphSheet->pxmap; }
    int px(int x, int y) { return vxpxmap_getpixel(sheet(), x, y); }
};

TEST_F(TypeforgeSheet, SheetsAre16By14CellsAndTheRecutKeeps4Rows)
{
    struct {
        const char* script;
        int w, h, recutH;
    } cases[] = {{"", 896, 784, 224}, {"xs=80\nys=80", 1280, 1120, 320}, {"xs=5\nys=3", 80, 42, 12}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        TypeforgeSettings = Read(c.script).s;
        ASSERT_TRUE(RenderGlyphSheet());
        EXPECT_EQ(sheet()->width, c.w);
        EXPECT_EQ(sheet()->height, c.h);
        ASSERT_TRUE(GlyphSheet->save("%s", (folder / "c1n.pcx").c_str()));
        ASSERT_TRUE(TypeforgeRecut("c1n.pcx"));
        EXPECT_EQ(size("c1n.pcx"), std::make_pair(c.w, c.recutH));
    }
    // Arial at 20 points, bold, is made at 40 points: the very glyphs the library's font of
    // that text holds, in cells of its height. A second sheet of the same font text makes no
    // second font.
    TypeforgeSettings = Read("font=Arial,points=20,bold").s;
    ASSERT_TRUE(RenderGlyphSheet());
    const vxfont_rasterlayout* made = GlyphSheetFont();
    ASSERT_NE(made, nullptr);
    int font = vxfont_system("Arial,points=40,bold");
    const vxfont_entry* e = vxfont_get(font);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(made->cellh, e->ysize);
    for (int code = 32; code < 255; code++) {
        SCOPED_TRACE(code);
        ASSERT_EQ(made->widths[code - 32], e->widths[code - 32]);
        vxfont_rasterink ink;
        const uint8_t* bits;
        int w, top, end;
        ASSERT_TRUE(vxfont_entryglyph(e, code, &bits, &w, &top, &end));
        std::vector<uint8_t> raster(size_t(w) * e->ysize, 0);
        if (vxllgui_rasterink(made, code, &ink))
            for (int y = 0; y < ink.rows; y++)
                for (int x = 0; x < ink.width; x++)
                    raster[size_t(ink.y + y) * w + ink.x + x] = ink.bits[size_t(y) * ink.pitch + x];
        EXPECT_TRUE(std::equal(raster.begin(), raster.end(), bits));
    }
    vxfont_unload(font);
    ASSERT_TRUE(RenderGlyphSheet());
    EXPECT_EQ(GlyphSheetFont(), made);
}

TEST_F(TypeforgeSheet, AGlyphLiesInItsCellTheBlankCellHoldsOnlyTheBevel)
{
    // Background grey 100, light +40, dark -20, glyphs pure red.
    TypeforgeSettings = Read("hgfarbe=(100,100,100)\nzeichenfarbe=(255,0,0)\nblockhell=40,-20").s;
    ASSERT_TRUE(RenderGlyphSheet());
    ASSERT_TRUE(GlyphSheet->save("%s", (folder / "c1n.pcx").c_str()));
    ASSERT_TRUE(TypeforgeRecut("c1n.pcx"));
    vxImage cut("load=%s,nostdout", (folder / "c1n.pcx").c_str());
    auto at = [&](int x, int y) { return vxpxmap_getpixel(&cut.pxmap, x, y); };
    const int grey = rgb(100, 100, 100), light = rgb(140, 140, 140), dark = rgb(80, 80, 80);

    // Cell 0, the blank: two pixels of bevel, light at the top and left, dark at the
    // right and bottom, background inside.
    for (int i = 2; i < 54; i++) {
        EXPECT_EQ(at(i, 0), light) << i;
        EXPECT_EQ(at(i, 1), light) << i;
        EXPECT_EQ(at(0, i), light) << i;
        EXPECT_EQ(at(54, i), dark) << i;
        EXPECT_EQ(at(55, i), dark) << i;
        EXPECT_EQ(at(i, 55), dark) << i;
    }
    // The corner pixel averages three light pixels of the double size and one dark one.
    EXPECT_EQ(at(0, 55), rgb(125, 125, 125));
    for (int y = 2; y < 54; y++)
        for (int x = 2; x < 54; x++)
            ASSERT_EQ(at(x, y), grey) << x << "," << y;

    // Cell 1, 'a': red ink, all of it inside the bevel.
    int ink = 0, left = 56, right = -1, top = 56, bottom = -1;
    for (int y = 0; y < 56; y++)
        for (int x = 0; x < 56; x++) {
            int c = at(56 + x, y);
            if (((c >> 16) & 0xFF) > 100 && (c & 0xFF) < 100) {
                ink++;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    EXPECT_GT(ink, 80);
    EXPECT_GE(left, 2);
    EXPECT_LE(right, 53);
    EXPECT_GE(top, 2);
    EXPECT_LE(bottom, 53);
    EXPECT_LT(std::abs((left + right) - 55), 6);   // centred
}

TEST_F(TypeforgeSheet, TheMarkIsTheCellsWidthWithTheBevelColours)
{
    TypeforgeSettings = Read("hgfarbe=(100,100,100)\nblockhell=40,-20").s;
    vxImage mark;
    RenderUnderscore(&mark);
    ASSERT_EQ(mark.pxmap.width, 56);
    ASSERT_EQ(mark.pxmap.height, 6);
    // ' ' black (the colour key), L light, B background, D dark.
    std::string outer = "  " + std::string(52, 'L') + "  ";
    std::string edge = " L" + std::string(52, 'B') + "L ";
    std::string inner = " LB" + std::string(50, 'D') + "BL ";
    std::string rows[6] = {outer, edge, inner, inner, edge, outer};
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 56; x++) {
            char k = rows[y][x];
            int want = k == 'L' ? rgb(140, 140, 140) : k == 'B' ? rgb(100, 100, 100) : k == 'D' ? rgb(80, 80, 80) : 0;
            ASSERT_EQ(vxpxmap_getpixel(&mark.pxmap, x, y), want) << x << "," << y;
        }
}

TEST_F(TypeforgeSheet, TheMaskClearsItsRedStrokesOnTheSheetsThatLoad)
{
    picture("c1n.pcx", 64, 32, 0x102030);
    picture("c1p.pcx", 64, 32, 0x405060);
    // (200, 30) clears; (190, 30) and (200, 40) do not.
    vxImage mask("xs=64,ys=32,truecolor,nostdout");
    mask.clear(0x00FF00);
    mask.setPixel(20, 5, rgb(200, 30, 0));
    mask.setPixel(21, 5, rgb(190, 30, 0));
    mask.setPixel(22, 5, rgb(200, 40, 0));
    // The sheets' own marks, so that a cleared pixel shows.
    for (const char* n : {"c1n.pcx", "c1p.pcx"}) {
        vxImage s("load=%s,nostdout", (folder / n).c_str());
        s.fillRect(18, 3, 10, 6, 0xFFFFFF);
        ASSERT_TRUE(s.save("%s", (folder / n).c_str()));
    }
    ASSERT_TRUE(mask.save("%s", (folder / "verstuemmelt.pcx").c_str()));
    std::vector<std::string> notes;
    ASSERT_TRUE(TypeforgeMutilate(&notes));
    EXPECT_EQ(notes, (std::vector<std::string>{"bgcol=102030", "bgcol3=405060"}));
    EXPECT_FALSE(fs::exists(folder / "c2m.pcx"));   // no "c1m.pcx": no "c2m.pcx"
    vxImage n("load=%s,nostdout", (folder / "c2n.pcx").c_str());
    vxImage p("load=%s,nostdout", (folder / "c2p.pcx").c_str());
    EXPECT_EQ(n.getPixel(20, 5), 0x102030);
    EXPECT_EQ(n.getPixel(21, 5), 0xFFFFFF);
    EXPECT_EQ(n.getPixel(22, 5), 0xFFFFFF);
    EXPECT_EQ(p.getPixel(22, 7), 0x405060);
    EXPECT_EQ(p.getPixel(20, 5), 0xFFFFFF);
    EXPECT_EQ(p.getPixel(23, 7), 0xFFFFFF);

    // Without a mask the "c2" sheets are copies.
    fs::remove(folder / "verstuemmelt.pcx");
    notes.clear();
    ASSERT_TRUE(TypeforgeMutilate(&notes));
    EXPECT_EQ(ScratchDir::read(folder / "c2n.pcx"), ScratchDir::read(folder / "c1n.pcx"));
}

struct TypeforgeRun_ : TypeforgeFolder {
    int run(const std::string& script)
    {
        folder.put("script.txt", script);
        return TypeforgeRun();
    }
};

TEST_F(TypeforgeRun_, ARunRecutsOnlyTheSheetsItSaved)
{
    picture("c3n.pcx", 896, 224, 0x123456);     // of an earlier run, already cut
    picture("c2m.pcx", 896, 224, 0x123456);
    std::string earlier = ScratchDir::read(folder / "c3n.pcx");
    picture("verstuemmelt.pcx", 896, 224, 0);
    EXPECT_EQ(run("save=c1n.pcx\r\nhgfarbechg=30\r\nsave=c1p.pcx\r\nsave=x.png\r\nunterstrich\r\n"), 0);
    for (const char* n : {"c1n.pcx", "c1p.pcx", "c2n.pcx", "c2p.pcx"})
        EXPECT_EQ(size(n), std::make_pair(896, 224)) << n;
    EXPECT_EQ(ScratchDir::read(folder / "c3n.pcx"), earlier);
    EXPECT_EQ(ScratchDir::read(folder / "c2m.pcx"), earlier);   // not made from a missing "c1m.pcx"
    EXPECT_FALSE(fs::exists(folder / "c1m.pcx"));
    EXPECT_TRUE(fs::exists(folder / "x.png"));              // saved, not a sheet to cut
    EXPECT_EQ(size("unterstrich.pcx"), std::make_pair(56, 6));
    // The background change between the saves.
    vxImage n("load=%s,nostdout", (folder / "c1n.pcx").c_str());
    vxImage p("load=%s,nostdout", (folder / "c1p.pcx").c_str());
    EXPECT_EQ(n.getPixel(10, 10), 0x008000);
    EXPECT_EQ(p.getPixel(10, 10), rgb(30, 158, 30));

    // A second run over the same folder cuts its new sheets once, not the old ones again.
    EXPECT_EQ(run("xs=40\nys=40\nsave=c1n.pcx\n"), 0);
    EXPECT_EQ(size("c1n.pcx"), std::make_pair(640, 160));
    EXPECT_EQ(size("c1p.pcx"), std::make_pair(896, 224));
}

TEST_F(TypeforgeRun_, SaveNamesOutsideTheFolderWriteNothing)
{
    ScratchDir outside;
    fs::create_directories(folder / "sub");
    std::string script = "save=../" + fs::path(outside.path()).filename().string() + "/a.pcx\n" + "save=" +
                         outside.path() + "/b.png\nsave=sub/c1n.pcx\nsave=c1n.txt\n";
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(script), 1);
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    // Each refused name is a failure of its own.
    size_t said = 0;
    for (size_t at = out.find("Fehler: save="); at != std::string::npos; at = out.find("Fehler: save=", at + 1))
        said++;
    EXPECT_EQ(said, 4u) << out;
    EXPECT_TRUE(fs::is_empty(outside.path()));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
    EXPECT_FALSE(fs::exists(folder / "c1n.txt"));
}

// Every run that leaves a sheet missing or wrong ends with 1 and a line "Fehler: " that
// names the cause; what it could not make right is not there.
TEST_F(TypeforgeRun_, EachFailureEndsWith1AndSaysWhy)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;   // the folder beyond the script
        std::string script;            // "" with a set-up that makes its own
        int code;
        const char* said;              // part of the printed output
        std::vector<const char*> absent, present;
    } cases[] = {
        {"all saved", [] {}, "save=c1n.pcx\n", 0, "#2 c1n.pcx", {}, {"c1n.pcx", "c2n.pcx"}},
        {"no script", [] {}, "", 1, "Fehler: script.txt fehlt", {"c1n.pcx", "c2n.pcx"}, {}},
        {"a script that is a folder", [this] { fs::create_directories(folder / "script.txt"); }, "", 1,
         "Fehler: script.txt ist ein Ordner", {"c1n.pcx", "c2n.pcx"}, {}},
        {"a font too large to make", [] {}, "font=Arial,points=5000\nsave=c1n.pcx\n", 1,
         "Fehler: Die Schrift ist zu gro\xdf f\xfcr ein Zeichenblatt: Arial,points=5000", {"c1n.pcx"}, {}},
        {"points=500", [] {}, "font=Arial,points=500,bold\nsave=c1n.pcx\n", 1,
         "(gerendert wird in doppelter Gr\xf6\xdf""e, points=1000,bold)", {"c1n.pcx"}, {}},
        {"a colour emoji face", [] {}, "font=Noto Color Emoji,points=20\nsave=c1n.pcx\n", 1,
         "Fehler: Die Schrift \"Noto Color Emoji\" hat keine lateinischen Buchstaben", {"c1n.pcx"}, {}},
        {"a symbol face", [] {}, "font=Standard Symbols PS,points=20\nsave=c1n.pcx\n", 1,
         "Fehler: Die Schrift \"Standard Symbols PS\" hat keine lateinischen Buchstaben", {"c1n.pcx"}, {}},
        {"a sheet onto a folder", [this] { fs::create_directories(folder / "d.pcx"); }, "save=c1n.pcx\nsave=d.pcx\n",
         1, "Fehler: d.pcx kann nicht gespeichert werden", {}, {"c1n.pcx"}},
        {"an unreadable mask", [this] { folder.put("verstuemmelt.pcx", "no picture"); }, "save=c1n.pcx\n", 1,
         "Fehler: verstuemmelt.pcx kann nicht gelesen werden", {"c2n.pcx"}, {"c1n.pcx"}},
        {"a 1 x 1 old sheet", [this] { picture("c1n.pcx", 1, 1, 0x123456); }, "save=c1m.pcx\n", 1,
         "Fehler: c1n.pcx ist mit 1 x 1 Pixeln kein Zeichenblatt", {"c2n.pcx"}, {"c1m.pcx", "c2m.pcx"}},
        {"a script in UTF-8 with its mark", [] {}, "\xEF\xBB\xBFsave=B\xC3\xA4ume.pcx\nsave=c1n.pcx\n", 0,
         "#1 B\xe4ume.pcx", {"B\xC3\x83\xC2\xA4ume.pcx"}, {"B\xC3\xA4ume.pcx", "c1n.pcx"}},
        // Each sheet asked for and not written fails the run.
        {"a font line with no value", [] {}, "font=\nsave=c1n.pcx\n", 1,
         "Fehler: c1n.pcx nicht gespeichert", {"c1n.pcx", "c2n.pcx"}, {}},
        {"a name in the folder above", [] {}, "save=../c1n.pcx\nsave=c1m.pcx\n", 1,
         "Fehler: save=../c1n.pcx: nur ein Bildname", {"c1n.pcx"}, {"c1m.pcx"}},
        {"a picture type that is not written", [] {}, "save=c1n.gif\n", 1, "Fehler: save=c1n.gif: nur ein Bildname",
         {"c1n.gif"}, {}},
        {"a save with no name", [] {}, "save=\n", 1, "Fehler: save=: nur ein Bildname", {}, {}},
        {"a UTF-8 character Windows-1252 lacks", [] {}, "save=c1n.pcx\nsave=\xC5\x81odz.pcx\n", 1,
         "Fehler: script.txt, Zeile 2: ein Zeichen, das Windows-1252 nicht kennt", {}, {"c1n.pcx"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(folder.path()))
            fs::remove_all(e.path());
        c.setUp();
        if (!c.script.empty())
            folder.put("script.txt", c.script);
        testing::internal::CaptureStdout();
        int code = TypeforgeRun();
        std::fflush(stdout);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.code) << out;
        // What is printed is UTF-8.
        EXPECT_NE(out.find(vxplat_cp1252_to_utf8(c.said)), std::string::npos) << out;
        EXPECT_EQ(out.find("Fehler: ") != std::string::npos, c.code != 0) << out;
        for (const char* n : c.absent)
            EXPECT_FALSE(fs::exists(folder / n)) << n;
        for (const char* n : c.present)
            EXPECT_TRUE(fs::exists(folder / n)) << n;
    }
}

// The disk runs full while a sheet is written (a tmpfs with room for all but a page of the
// cut sheet, as root where mounts work): a part of a sheet under its name would be read
// by a game; neither it nor the temporary file stays, and the run ends with 1. An old
// sheet of that name stays as it was.
TEST_F(TypeforgeRun_, ASheetThatDoesNotFitLeavesNothingBehind)
{
    ASSERT_EQ(run("save=c1n.pcx\n"), 0);
    auto pages = [](uintmax_t bytes) { return int64_t((bytes + 4095) / 4096) * 4096; };
    int64_t cut = pages(fs::file_size(folder / "c1n.pcx"));

    std::string full = folder / "full";
    SmallFilesystem small(full, 1024);
    if (!small.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(vxdir_setcurrent(full.c_str()));
    std::ofstream(full + "/script.txt") << "save=c1n.pcx\n";
    std::ofstream(full + "/c1n.pcx") << "an old sheet";
    ASSERT_TRUE(small.leaveFree(cut - 4096));
    EXPECT_EQ(TypeforgeRun(), 1);
    EXPECT_EQ(ScratchDir::read(full + "/c1n.pcx"), "an old sheet");
    EXPECT_FALSE(fs::exists(full + "/c2n.pcx"));
    for (const auto& e : fs::directory_iterator(full))
        EXPECT_NE(e.path().filename().string().rfind(TypeforgeTempPrefix, 0), 0u) << e.path();
    ASSERT_TRUE(vxdir_setcurrent(folder.path().c_str()));
}

TEST_F(TypeforgeRun_, AFaceIsAFamilyNameNeverAPattern)
{
    // A fontconfig pattern in the face would name a file; the face is looked up as a
    // family of that name, which no font has, and the file is never opened.
    std::string bait = folder.put("bait.ttf", "no font");
    int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, bait.c_str(), IN_OPEN | IN_ACCESS), 0);
    std::string fontText = "Arial:file=" + bait + ",points=20";
    std::string found = TypeforgeFaceFound(fontText);
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(found.find("file="), std::string::npos);
    EXPECT_EQ(found, TypeforgeFaceFound("KeineSolcheSchrift,points=20"));
    EXPECT_EQ(run("font=" + fontText + "\nsave=c1n.pcx\n"), 0);
    EXPECT_EQ(size("c1n.pcx"), std::make_pair(896, 224));
    char events[4096];
    EXPECT_LT(read(watch, events, sizeof events), 0);   // nothing opened the file
    close(watch);
    // Arial itself is Liberation Sans through fontconfig's aliases.
    EXPECT_EQ(TypeforgeFaceFound("Arial,points=20,bold"), "Liberation Sans");
}

} // namespace
