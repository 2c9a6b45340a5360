// The shipped character sets in the program folder, as the game loads them: the cell size
// from the first sheet, every companion, the mark, the mask, the script and the
// turn-and-mirror table of the D1 sets; the charset scan lists them by name.
#include "content/charsets/glyphcheck.h"
#include "game/shell/charset/charset.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/image/image.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>

namespace {

struct Set {
    const char* folder;
    int cell;
    const char* markers;
    bool turnTable;
};
const Set sets[] = {
    {"charset001", 48, "#D1##D3#", true},
    {"charset002", 56, "#D1##D2#", true},
    {"charset003", 80, "#D2#", false},
};
const std::string dist = VEXA_DIST_DIR;
// Blank, a-z, A-Z, the umlauts, ß, full stop, hyphen, slash, exclamation mark.
const std::string glyphs = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4\xf6\xfc\xc4\xd6\xdc\xdf.-/!";

class ShippedCharsets : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        ASSERT_TRUE(FixProgramDirForTests(dist.c_str()));
        SetUpFolders();
        vxplat_start();
        SelectEdition(EditionD1);
        UseOwnCharset[0] = false;
    }
};

// Every mutilated glyph, on the normal, pointer-over and pressed sheets, keeps its marks and
// stays clearly nearer its clean twin than anything it could be taken for.
TEST(ShippedCharsetGlyphs, MutilatedGlyphsStayTheirOwnLetters)
{
    const int margins[] = {2, 2, 3};
    for (size_t k = 0; k < 3; k++) {
        const Set& s = sets[k];
        for (const char* suffix : {"", "_m", "_p"}) {
            std::string dir = dist + "/" + s.folder + "/";
            vxImage clean("load=%s,nostdout", (dir + "chs01" + suffix + ".pcx").c_str());
            vxImage cut("load=%s,nostdout", (dir + "chs02" + suffix + ".pcx").c_str());
            ASSERT_EQ(clean.pxmap.width, 16 * s.cell) << dir << suffix;
            ASSERT_EQ(cut.pxmap.width, 16 * s.cell) << dir << suffix;
            std::vector<GlyphInk> before = GlyphSheetInk(clean, s.cell, margins[k]);
            std::vector<GlyphInk> after = GlyphSheetInk(cut, s.cell, margins[k]);
            for (int i = 1; i < 64; i++)
                EXPECT_EQ(GlyphMutilationFault(before, after[size_t(i)], i, s.cell), "")
                    << s.folder << " chs02" << suffix << " glyph " << i;
        }
    }
}

// The check itself: an umlaut without its dots, an i without its dot and an E without its
// lower bar are refused; a nick in the bar of a letter is not.
TEST(ShippedCharsetGlyphs, TheCheckRefusesWhatReadsAsAnotherLetter)
{
    std::string dir = dist + "/charset002/";
    vxImage clean("load=%s,nostdout", (dir + "chs01.pcx").c_str());
    const int cell = 56;
    std::vector<GlyphInk> ink = GlyphSheetInk(clean, cell, 2);
    auto index = [](char c) { return int(glyphs.find(c)); };
    auto erase = [&](GlyphInk g, int y0, int y1) {
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < cell; x++)
                g[size_t(y) * cell + x] = 0;
        return g;
    };
    // The marks lie above the x-height: the top third of the cell holds them.
    EXPECT_NE(GlyphMutilationFault(ink, erase(ink[size_t(index('\xe4'))], 0, cell / 3), index('\xe4'), cell), "");
    EXPECT_NE(GlyphMutilationFault(ink, erase(ink[size_t(index('i'))], 0, cell / 3), index('i'), cell), "");
    GlyphInk marks = GlyphMarks(ink, index('\xfc'), cell);
    int dots = 0;
    for (uint8_t v : marks)
        dots += v;
    EXPECT_GT(dots, 20);
    // E without the lowest quarter of its ink (its lower bar) reads as F.
    int top = cell, bottom = 0;
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++)
            if (ink[size_t(index('E'))][size_t(y) * cell + x])
                top = std::min(top, y), bottom = std::max(bottom, y);
    int cutAt = top + (bottom - top) * 3 / 4;
    EXPECT_NE(GlyphMutilationFault(ink, erase(ink[size_t(index('E'))], cutAt, cell), index('E'), cell), "");
    GlyphInk nicked = ink[size_t(index('H'))];
    for (int y = cell / 2 - 2; y < cell / 2 + 2; y++)
        for (int x = 0; x < cell / 3; x++)
            nicked[size_t(y) * cell + x] = 0;
    EXPECT_EQ(GlyphMutilationFault(ink, nicked, index('H'), cell), "");
}

TEST_F(ShippedCharsets, TheGameLoadsEverySetWithAllItsSheets)
{
    for (const Set& s : sets) {
        SCOPED_TRACE(s.folder);
        std::snprintf(CharsetDir[0], SetDirRoom, "%s", s.folder);
        LoadCharset();
        EXPECT_EQ(chs_xs, s.cell);
        EXPECT_EQ(chs_ys, s.cell);
        EXPECT_EQ(GlyphSheetCount, 2);
        for (int i = 0; i < 2; i++) {
            EXPECT_TRUE(HasGlyphSheetHover[i]) << i;
            EXPECT_TRUE(HasGlyphSheetPressed[i]) << i;
            EXPECT_EQ(GlyphSheetsPressed[i].pxmap.width, 16 * s.cell) << i;
        }
        EXPECT_EQ(WrongSheet.pxmap.width, 16 * s.cell);
        EXPECT_EQ(RightSheet.pxmap.height, 4 * s.cell);
        int w = 0, h = 0;
        std::string dir = dist + "/" + s.folder + "/";
        ASSERT_TRUE(vxpxmap_pcxsize((dir + "unterstrich.pcx").c_str(), &w, &h));
        EXPECT_EQ(w, s.cell);
        EXPECT_EQ(h, 6);
        // The mutilated sheet differs from the normal one only where the mask is red.
        vxImage mask("load=%s,nostdout", (dir + "verstuemmelt.pcx").c_str());
        ASSERT_EQ(mask.pxmap.width, 16 * s.cell);
        ASSERT_EQ(mask.pxmap.height, 4 * s.cell);
        // Where the mask is red the mutilated sheet has the background colour.
        int red = 0, background = SheetColour(GlyphSheets[0], 10, 10);
        for (int y = 0; y < mask.pxmap.height; y++)
            for (int x = 0; x < mask.pxmap.width; x++) {
                int c = mask.getPixel(x, y);
                bool stroke = ((c >> 16) & 0xFF) > 190 && ((c >> 8) & 0xFF) < 40;
                red += stroke;
                ASSERT_TRUE(stroke || c == 0) << x << "," << y;
                int want = stroke ? background : SheetColour(GlyphSheets[0], x, y);
                ASSERT_EQ(SheetColour(GlyphSheets[1], x, y), want) << x << "," << y;
            }
        EXPECT_GT(red, 63 * s.cell);
    }
}

TEST_F(ShippedCharsets, TheScanListsTheSetsOfEachEditionByName)
{
    struct {
        const GameEdition& edition;
        std::map<std::string, std::string> sets;
    } cases[] = {
        {EditionD1, {{"charset001", "Blau, 48 Pixel"}, {"charset002", "Gr\xfcn, 56 Pixel"}}},
        {EditionD2, {{"charset002", "Gr\xfcn, 56 Pixel"}, {"charset003", "Lila, 80 Pixel"}}},
        {EditionD3, {{"charset001", "Blau, 48 Pixel"}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.edition.suffix);
        SelectEdition(c.edition);
        ScanContentSets(CharsetKind, dist.c_str());
        std::map<std::string, std::string> listed;
        for (int i = 0; i < Charsets.count; i++)
            listed[Charsets.rows[i].folder] = Charsets.rows[i].name;
        EXPECT_EQ(listed, c.sets);
    }
    SelectEdition(EditionD1);
}

TEST_F(ShippedCharsets, TheTextFilesAreWhatTheGameAndTheGeneratorRead)
{
    for (const Set& s : sets) {
        SCOPED_TRACE(s.folder);
        std::string dir = dist + "/" + s.folder + "/";
        std::string compat = readFile(dir + "_compat.txt");
        for (const char* m : {"#D1#", "#D2#", "#D3#"})
            EXPECT_EQ(compat.find(m) != std::string::npos, std::string(s.markers).find(m) != std::string::npos) << m;
        std::string name = readFile(dir + "_name.txt");
        ASSERT_GE(name.size(), 3u);
        EXPECT_LE(name.find("\r\n"), 29u);

        // The script: CR LF lines, the five sheets and the mark, and no colour before the
        // first sheet, so that a player's colours make it.
        std::string script = readFile(dir + "script.txt");
        for (size_t i = 0; i < script.size(); i++)
            if (script[i] == '\n') {
                ASSERT_EQ(script[i - 1], '\r') << i;
            }
        for (const char* line : {"save=c1n.pcx\r\n", "save=c1m.pcx\r\n", "save=c1p.pcx\r\n", "save=c1w.pcx\r\n",
                                 "save=c1r.pcx\r\n", "unterstrich\r\n"})
            EXPECT_NE(script.find(line), std::string::npos) << line;
        std::string head = script.substr(0, script.find("save="));
        EXPECT_EQ(head.find("hgfarbe="), std::string::npos);
        EXPECT_EQ(head.find("zeichenfarbe="), std::string::npos);

        std::string table = readFile(dir + "drehspiegeltab.txt");
        if (!s.turnTable) {
            EXPECT_TRUE(table.empty());
            continue;
        }
        // At most 60 lines: a glyph at column 0, its forms at columns 2 to 14, '-' none.
        int lines = 0;
        std::string rows;
        for (size_t at = 0; at < table.size(); lines++) {
            size_t end = table.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            std::string row = table.substr(at, end - at);
            ASSERT_EQ(row.size(), 15u) << row;
            ASSERT_NE(glyphs.find(row[0]), std::string::npos) << row;
            bool any = false;
            for (int k = 1; k <= 7; k++) {
                ASSERT_EQ(row[2 * k - 1], ' ') << row;
                ASSERT_TRUE(row[2 * k] == '-' || glyphs.find(row[2 * k]) != std::string::npos) << row;
                any = any || row[2 * k] != '-';
            }
            EXPECT_TRUE(any) << row;
            rows += row[0];
            at = end + 2;
        }
        EXPECT_LE(lines, 60);
        for (char c : std::string("bdpqnuosxzHINOSXZ"))
            EXPECT_NE(rows.find(c), std::string::npos) << c;
        // Turned upside down, b shows q; mirrored, d; both, p.
        EXPECT_NE(table.find("b - q - d - p -\r\n"), std::string::npos);
        EXPECT_NE(table.find("n - u - - - - -\r\n"), std::string::npos);
    }
}

} // namespace
