// Edition D3's game in the test's own process (edition_game.h): a level set "levels003"
// with a level table of 14 records and word files written by the test, the player
// "data-d3/anna" at level 3, difficulty 1, D3's rules registered, and letter
// sheets of 48 x 48 cells: each sheet's cell k is one colour of its own (Colour (sheet,
// k)) with a black, transparent top-left pixel. Sheets: 0 and 1 (mutilated), the hover
// and pressed companions of 0 and 1, the right and the wrong sheet.
#pragma once

#include "game/d1/common/gamestart.h"
#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d3/config.h"
#include "game/d3/game.h"
#include "game/d3/groups.h"
#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/tests/support/edition_game.h"
#include "vexa/core/files/dates.h"

#include <string>
#include <vector>

class D3Game : public EditionGameTest {
protected:
    D3Game() : EditionGameTest(EditionD3, 14) {}

    static constexpr int Cell = 48;
    static constexpr int FieldW = 621, FieldH = 501, FieldX = 388, FieldY = 12;
    enum Sheet { Normal0, Normal1, Hover0, Pressed0, Hover1, Pressed1, Right, Wrong, Sheets };
    static constexpr int32_t Colour(int sheet, int k) { return 0x100000 * (sheet + 1) + 0x000200 * k + 0x10; }

    void SetUp() override
    {
        EditionGameTest::SetUp();
        Timeout = 500;
        punishtime = 300;
        waitright = 30;
        waitwrong = 40;
        LeftClicked = false;
        LeftDown = false;
        SetEditionRules(D3Rules);
        makeSheets();
        vxdate_setnow(1700000000);
    }
    void TearDown() override
    {
        LoadGameConfigD3Hook = nullptr;
        EditionGameTest::TearDown();
    }

    // A table and word file, loaded, the picks in file order.
    void loadGroups(const std::vector<std::string>& lines)
    {
        writeTable({{1, "5000"}, {2, "3"}, {3, "1"}, {4, "2000"}, {5, "3000"}, {6, "300"}, {7, "400"}});
        writeWords(lines);
        ASSERT_TRUE(LoadGameConfigD3());
        for (int i = 0; i < GroupPicks; i++)
            GroupPicksD3[i] = i % int(lines.size());
        WordIndex = 0;
    }
    // How often a whole line stands in the log.
    size_t countLogged(const std::string& line)
    {
        std::string l = log(), needle = " " + line + "\r\n";
        size_t n = 0;
        for (size_t at = l.find(needle); at != std::string::npos; at = l.find(needle, at + 1))
            n++;
        return n;
    }

    static void makeSheet(vxImage& s, int sheet)
    {
        ASSERT_TRUE(s.load("xs=%d,ys=%d,directx,nostdout", 16 * Cell, 4 * Cell));
        for (int k = 0; k < 64; k++) {
            int x = (k % 16) * Cell, y = (k / 16) * Cell;
            s.fillRect(x, y, Cell, Cell, Colour(sheet, k));
            s.setPixel(x, y, 0);
        }
    }
    static void makeSheets()
    {
        chs_xs = Cell;
        chs_ys = Cell;
        for (int i = 0; i < 2; i++) {
            makeSheet(GlyphSheets[i], i == 0 ? Normal0 : Normal1);
            makeSheet(GlyphSheetsHover[i], i == 0 ? Hover0 : Hover1);
            makeSheet(GlyphSheetsPressed[i], i == 0 ? Pressed0 : Pressed1);
            HasGlyphSheet[i] = true;
            HasGlyphSheetHover[i] = true;
            HasGlyphSheetPressed[i] = true;
        }
        makeSheet(RightSheet, Right);
        makeSheet(WrongSheet, Wrong);
    }
    // The colour of the screen's pixel at (x, y) of the field.
    static uint32_t fieldPixel(int x, int y) { return uint32_t(BackBuffer.getPixel(FieldX + x, FieldY + y)) & 0xFFFFFF; }
    // The colour of letter j of row r where it is drawn (one pixel in from its corner).
    static uint32_t letterPixel(int r, int j, bool atTarget = true)
    {
        const SpellingRowD3& row = SpellingRows[r];
        return atTarget ? fieldPixel(row.targetX[j] + 1, row.y + 1)
                        : fieldPixel(row.currentX[j] + 1, row.currentY[j] + 1);
    }
    static uint32_t glyphColour(int sheet, char c) { return uint32_t(Colour(sheet, GlyphIndex((unsigned char)c))); }

    // Calls the current phase's handler with kind until the phase changes; the calls
    // made (limit + 1 when it never changed).
    static int calls(int kind, int limit = 100000) { return runPhase(FindPhaseRowD3, kind, false, limit); }
    // Runs the phase with a frame step and a draw per round until it changes; the rounds.
    static int frames(int limit = 100000) { return runPhase(FindPhaseRowD3, GameFrameStep, true, limit); }
};
