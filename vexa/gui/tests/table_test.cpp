// The table on a headless window's page: layout sizes, borders and frames by pixels,
// widgets in cells, values, saving and loading, and the faults of the old cell store.
#include "vexa/gui/table/table.h"

#include "vexa/core/dbase/xbase.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/image/image.h"
#include "vexa/core/image/target.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/lineinput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Table : testing::Test {
    Table() { w.win.select(); }
    int px(int x, int y) { return w.pixel(x, y); }
    vxtest_window w{"test,xs=400,ys=300,noquit"};
};

constexpr int grid = 0xD0D0D0;

void clear_target()
{
    vxgraphic_command(vxdc_clear, 0xFFFFFF);
}

TEST_F(Table, LaysOutCellsBordersAndTexts)
{
    vxTable t;
    ASSERT_TRUE(t.allocate(3, 2));
    t.setCellText(0, 0, "%s", "Name");
    t.setCellText(1, 0, "%s", "rechts");
    t.setCellAlign(1, 0, "right");
    t.setCellBorder(1, 1, 't');
    t.setCellKind(2, 1, "grey");
    t.setCellFillColor(0, 1, 0xFFFF00);
    EXPECT_EQ(t.layout(10, 10), 50);
    EXPECT_EQ(t.getTotalWidth(), 180);
    // Grid lines at the column and row edges, fill inside.
    EXPECT_EQ(px(10, 20), grid);
    EXPECT_EQ(px(70, 20), grid);
    EXPECT_EQ(px(40, 30), grid);
    EXPECT_EQ(px(40, 40), 0xFFFF00);
    EXPECT_EQ(px(150, 40), 0xE8E8E8);
    // The black top line of (1, 1) lies over the grid line of the cell above.
    EXPECT_EQ(px(100, 30), 0);
    EXPECT_EQ(px(160, 30), grid);
    // The right-aligned text (36 pixels) ends 4 pixels before the cell's edge at 130.
    int first = 999, last = 0;
    for (int x = 71; x < 130; x++)
        for (int y = 11; y < 30; y++)
            if (px(x, y) == 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_GE(first, 130 - 4 - 36);
    EXPECT_LE(first, 130 - 4 - 36 + 2);
    EXPECT_LE(last, 130 - 4 - 1);
    EXPECT_GE(last, 130 - 4 - 3);
}

TEST_F(Table, JoinedCellsShareTheirSpace)
{
    vxTable t;
    t.allocate(3, 2);
    t.setCellText(0, 0, "%s", "ein langer Text der weiter l\344uft");  // "ein langer Text der weiter läuft"
    t.setCellText(1, 0, "%s", "verdeckt");
    t.joinCellsHorizontally(0, 0);
    t.setCellKind(0, 1, "button");
    t.setCellText(0, 1, "%s", "OK, gut");
    t.joinCellsHorizontally(0, 1);
    t.joinCellsVertically(2, 0);
    t.joinCellsHorizontally(2, 0);   // no neighbour: nothing changes
    t.joinCellsVertically(0, 1);
    t.layout(10, 10);
    EXPECT_FALSE(t.cell(2, 0)->joinedRight);
    EXPECT_EQ(t.cell(2, 0)->borderRight, 1);
    EXPECT_EQ(t.cell(0, 1)->borderBottom, 1);
    EXPECT_EQ(t.cell(0, 0)->borderRight, 0);
    EXPECT_EQ(t.cell(1, 0)->borderLeft, 0);
    // The second cell is not painted: the first's text runs across it.
    bool inked = false;
    for (int x = 72; x < 128; x++)
        for (int y = 12; y < 28; y++)
            inked = inked || px(x, y) == 0;
    EXPECT_TRUE(inked);
    EXPECT_NE(px(70, 20), grid);   // no line between them
    ASSERT_TRUE(t.cell(0, 1)->button);
    EXPECT_EQ(t.cell(0, 1)->button->head.geometry.xs, 117);
    EXPECT_STREQ(t.cell(0, 1)->button->label, "OK, gut");
    EXPECT_EQ(t.cell(2, 0)->borderBottom, 0);   // joined downwards: no line
    EXPECT_NE(px(160, 30), grid);
}

TEST_F(Table, FramesAreDrawnInBlack)
{
    struct Case {
        const char* name;
        void (vxTable::*set)();
        std::vector<std::pair<int, int>> black, clear;   // pixels relative to the origin; W 120, H 40
    } cases[] = {
        {"single", &vxTable::setSingleFrame, {{0, 10}, {120, 10}, {50, 0}, {50, 40}}, {{122, 10}, {50, 42}}},
        {"shadow", &vxTable::setShadowFrame, {{121, 10}, {122, 10}, {50, 41}, {50, 42}, {0, 10}}, {{121, 1}, {1, 42}}},
        {"thick", &vxTable::setThickFrame, {{-1, 10}, {1, 10}, {119, 10}, {121, 10}, {50, -1}, {50, 41}}, {{2, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_target();
        vxTable t;
        t.allocate(2, 2);
        (t.*c.set)();
        t.layout(100, 100);
        for (auto [x, y] : c.black)
            EXPECT_EQ(px(100 + x, 100 + y), 0) << x << "," << y;
        for (auto [x, y] : c.clear)
            EXPECT_NE(px(100 + x, 100 + y), 0) << x << "," << y;
    }
    clear_target();
    vxTable both;
    both.allocate(2, 2);
    both.setShadowFrame();
    both.setThickFrame();
    both.layout(100, 100);
    EXPECT_EQ(px(100 + 124, 100 + 20), 0);   // the 5-pixel shadow
    EXPECT_EQ(px(100 + 50, 100 + 44), 0);
}

TEST_F(Table, WidgetCellsTakeAndGiveTheirValues)
{
    vxTable t;
    t.allocate(3, 1);
    t.setCellKind(0, 0, "bool");
    t.setCellKind(1, 0, "edit");
    t.setCellKind(2, 0, "button");
    t.setCellText(0, 0, "1");
    t.setCellText(1, 0, "%s", "Hallo");
    t.setCellText(2, 0, "%s", "Los");
    t.layout(0, 0);
    vxTableCell* box = t.cell(0, 0);
    ASSERT_TRUE(box->checkBox && box->checkBox->head.isOpen);
    EXPECT_TRUE(box->checkBox->isChecked());
    EXPECT_EQ(t.cell(1, 0)->lineInput->getText(), "Hallo");
    t.setCellInt(0, 0, 0);
    EXPECT_FALSE(box->checkBox->isChecked());
    t.setCellText(1, 0, "%d", 42);
    EXPECT_EQ(t.cell(1, 0)->lineInput->getText(), "42");
    t.setCellInt(2, 0, 1);
    EXPECT_TRUE(t.cell(2, 0)->button->pressed);
    EXPECT_EQ(t.findCellColumn(box->checkBox->head.codes[0], 0), 1);
    EXPECT_EQ(t.findCellColumn(t.cell(2, 0)->button->head.codes[0], 0), 3);
    EXPECT_EQ(t.findCellColumn(-5, 0), 0);
    EXPECT_EQ(t.findCellColumn(box->checkBox->head.codes[0], 7), 0);

    // A kind set again replaces the widget: the old one is closed and gone.
    int oldCode = box->checkBox->head.codes[0];
    t.setCellKind(0, 0, "edit");
    EXPECT_FALSE(box->checkBox);
    EXPECT_TRUE(box->lineInput);
    EXPECT_EQ(t.findCellColumn(oldCode, 0), 0);
    t.setCellKind(0, 0, "Bool");   // case matters: nothing happens
    EXPECT_EQ(box->kind, vxcell_edit);
}

// Columns of ink (black pixels) between x0 and x1 in the rows y0..y1: first and last.
std::pair<int, int> ink_span(Table& f, int x0, int x1, int y0, int y1)
{
    int first = 999, last = -1;
    for (int x = x0; x <= x1; x++)
        for (int y = y0; y <= y1; y++)
            if (f.px(x, y) == 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(Table, ComboBoxCellsShowTheirEntriesAndValues)
{
    vxTable t;
    t.allocate(3, 2);
    t.setCellKind(1, 0, "combobox");
    t.setCellEntries(1, 0, "Rot|Gr\374n, hell|50%|x%n");   // data: commas and per cent signs stay
    t.setCellText(1, 0, "%s", "Gr\374n, hell");  // "Grün, hell"
    t.setCellKind(1, 1, "combobox");
    t.setCellEntries(1, 1, "A|B");
    t.setCellText(1, 1, "%s", "B");
    t.setCellAlign(1, 1, "right");
    t.setCellKind(2, 1, "grey");
    t.setCellKind(2, 1, "combobox");
    t.setCellEntries(2, 1, "eins|zwei");
    t.setCellText(2, 1, "%s", "keins");   // no such entry: the first stays chosen
    EXPECT_EQ(t.layout(10, 10), 50);

    vxComboBox* combo = t.cell(1, 0)->comboBox.get();
    ASSERT_TRUE(combo && combo->head.isOpen);
    const vxGeometry& g = combo->head.geometry;
    EXPECT_EQ(std::vector<int>({g.x, g.y, g.xs, g.ys}), std::vector<int>({71, 11, 58, 18}));
    ASSERT_EQ(combo->count, 4);
    EXPECT_STREQ(combo->entries[1], "Gr\374n, hell");  // "Grün, hell"
    EXPECT_STREQ(combo->entries[2], "50%");
    EXPECT_STREQ(combo->entries[3], "x%n");
    EXPECT_EQ(combo->getText(), "Gr\374n, hell");  // "Grün, hell"
    EXPECT_EQ(t.cell(2, 1)->comboBox->getText(), "eins");

    // No frame and no button while unfocused: white up to the grid lines, which stay.
    EXPECT_EQ(px(70, 20), grid);
    EXPECT_EQ(px(130, 20), grid);
    EXPECT_EQ(px(100, 10), grid);
    EXPECT_EQ(px(100, 30), grid);
    EXPECT_EQ(px(71, 11), 0xFFFFFF);
    EXPECT_EQ(px(128, 28), 0xFFFFFF);
    // "Grün, hell" (60 pixels) is cut before the cell's right edge; "B" sits at the right.
    auto [first, last] = ink_span(*this, 71, 129, 11, 29);
    EXPECT_GE(first, 72);
    EXPECT_LE(first, 75);
    EXPECT_LT(last, 129);
    auto [bFirst, bLast] = ink_span(*this, 71, 129, 31, 49);
    EXPECT_GE(bFirst, 129 - 2 - 6);
    EXPECT_LE(bLast, 128);
    EXPECT_GE(bLast, 129 - 2 - 3);

    // Values after the layout: a text chooses the equal entry, a number the index.
    t.setCellText(1, 0, "%s", "50%");
    EXPECT_EQ(combo->getIndex(), 2);
    t.setCellText(1, 0, "%s", "Blau");
    EXPECT_EQ(combo->getIndex(), 2);
    t.setCellInt(1, 0, 0);
    EXPECT_EQ(combo->getText(), "Rot");
    t.setCellInt(1, 0, 99);
    EXPECT_EQ(combo->getIndex(), 3);
    EXPECT_EQ(t.findCellColumn(combo->head.codes[0], 0), 2);

    // A kind set again replaces the combo box; the old one is closed and gone.
    int oldCode = combo->head.codes[0];
    t.setCellKind(1, 0, "combobox");
    ASSERT_TRUE(t.cell(1, 0)->comboBox);
    EXPECT_FALSE(t.cell(1, 0)->comboBox->head.isOpen);
    EXPECT_EQ(t.findCellColumn(oldCode, 0), 0);
    t.setCellKind(1, 1, "bool");
    EXPECT_FALSE(t.cell(1, 1)->comboBox);
    EXPECT_TRUE(t.cell(1, 1)->checkBox);
}

TEST_F(Table, SettersIgnoreCellsOutsideTheGridAndSizesAreChecked)
{
    vxTable t;
    EXPECT_FALSE(t.allocate(10001, 1));
    EXPECT_FALSE(t.allocate(0, 5));
    EXPECT_FALSE(t.allocate(3, -1));
    ASSERT_TRUE(t.allocate(10000, 1));
    ASSERT_TRUE(t.allocate(2, 2));
    for (auto [c, r] : {std::pair{-1, 0}, {2, 0}, {0, 2}, {0, -1}, {100000, 100000}}) {
        t.setCellText(c, r, "%s", "x");
        t.setCellInt(c, r, 1);
        t.setCellKind(c, r, "bool");
        t.setCellAlign(c, r, "right");
        t.setCellBorder(c, r, 't');
        t.joinCellsHorizontally(c, r);
        t.joinCellsVertically(c, r);
        t.setCellFont(c, r, 3);
        t.setCellTextColor(c, r, 1);
        t.setCellFillColor(c, r, 1);
        t.setCellEntries(c, r, "a|b");
    }
    t.setColumnWidth(-1, 5);
    t.setColumnWidth(2, 5);
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(t.cells[size_t(i)].text, "");
    EXPECT_EQ(t.getTotalWidth(), 120);
    // A text longer than the cell holds is cut, never written past it; a text with
    // format characters is kept as it is.
    t.setCellText(0, 0, "%s", std::string(500, 'a').c_str());
    EXPECT_EQ(std::string(t.cell(0, 0)->text), std::string(vxtable_textroom, 'a'));
    t.setCellText(1, 0, "%s", "%s%n");
    EXPECT_STREQ(t.cell(1, 0)->text, "%s%n");
}

TEST_F(Table, FittingWidensColumnsToTheirTexts)
{
    vxTable t;
    t.allocate(2, 2);
    t.setCellText(0, 1, "%s", "eine ganz lange Zelle");
    t.setColumnWidth(1, 90);
    t.fitColumnWidths(20);
    EXPECT_EQ(t.columnWidths[0], 21 * 6 + 9);
    EXPECT_EQ(t.columnWidths[1], 90);   // columns only grow
}

TEST_F(Table, SavedThenLoadedGivesTheSameValues)
{
    ScratchDir dir;
    vxTable t;
    t.allocate(2, 3);
    t.setCellKind(1, 0, "bool");
    t.setCellKind(1, 1, "edit");
    t.setCellText(0, 0, "%s", "J\366rg");  // "Jörg"
    t.setCellText(0, 1, "%s", std::string(150, 'x').c_str());
    t.setCellText(1, 1, "%s", "ge\344ndert");  // "geändert"
    t.setCellText(0, 2, "%s", "");
    t.layout(0, 0);
    t.cell(1, 0)->checkBox->setChecked(true);
    t.cell(1, 1)->lineInput->setText("neu");
    ASSERT_TRUE(t.saveDbf((dir / "werte.DBF").c_str(), 1, 0));   // ".dbf" in any case stays
    vxXBase db;
    ASSERT_TRUE(db.open((dir / "werte.DBF").c_str()));
    EXPECT_EQ(db.getRecordCount(), 4);
    EXPECT_EQ(db.getFieldCount(), 2);
    EXPECT_EQ(db.getString(0, 0), "");   // the offset's record stays blank
    db.close();

    vxTable back;
    back.allocate(2, 3);
    back.setCellKind(1, 0, "bool");
    back.setCellKind(1, 1, "edit");
    back.setColumnWidth(0, 6);           // narrower than 8 pixels: shows nothing, ends
    back.setCellText(0, 2, "%s", "bleibt");
    back.layout(0, 100);
    ASSERT_TRUE(back.loadDbf((dir / "werte.DBF").c_str(), 1, 0));
    EXPECT_STREQ(back.cell(0, 0)->text, "J\366rg");  // "Jörg"
    EXPECT_EQ(std::string(back.cell(0, 1)->text), std::string(101, 'x'));   // cut at the field width
    EXPECT_TRUE(back.cell(1, 0)->checkBox->isChecked());
    EXPECT_EQ(back.cell(1, 1)->lineInput->getText(), "neu");
    EXPECT_STREQ(back.cell(0, 2)->text, "");

    // A table shorter or narrower than the grid leaves the other cells as they were.
    vxTable wide;
    wide.allocate(3, 5);
    wide.setCellText(2, 0, "%s", "rechts");
    wide.setCellText(0, 4, "%s", "unten");
    ASSERT_TRUE(wide.loadDbf((dir / "werte.DBF").c_str(), 0, 0));
    EXPECT_STREQ(wide.cell(0, 1)->text, "J\366rg");  // "Jörg"
    EXPECT_STREQ(wide.cell(2, 0)->text, "rechts");
    EXPECT_STREQ(wide.cell(0, 4)->text, "unten");
    EXPECT_FALSE(wide.loadDbf((dir / "fehlt").c_str(), 0, 0));
    EXPECT_FALSE(wide.saveDbf((dir / "kein/ordner").c_str(), 0, 0));
}

TEST_F(Table, ComboBoxValuesAreSavedAndLoaded)
{
    ScratchDir dir;
    auto make = [](vxTable& t) {
        t.allocate(2, 2);
        for (int row = 0; row < 2; row++) {
            t.setCellKind(0, row, "combobox");
            t.setCellEntries(0, row, "Ja|Nein|Vielleicht, sp\344ter");  // "Ja|Nein|Vielleicht, später"
            t.setCellKind(1, row, "bool");
        }
    };
    vxTable t;
    make(t);
    t.setCellText(0, 0, "%s", "Nein");
    t.setCellText(0, 1, "%s", "Ja");
    // Before the layout the cell texts are the values.
    t.setCellText(1, 0, "1");
    ASSERT_TRUE(t.saveDbf((dir / "wahl").c_str(), 0, 0));
    vxXBase db;
    ASSERT_TRUE(db.open((dir / "wahl.dbf").c_str()));
    EXPECT_EQ(db.getString(0, 0), "Nein");
    EXPECT_EQ(db.getString(0, 1), "1");
    db.close();

    // After it the widgets are: the user's choice is saved.
    t.layout(0, 0);
    t.cell(0, 1)->comboBox->select(2);
    ASSERT_TRUE(t.saveDbf((dir / "wahl").c_str(), 0, 0));
    vxTable back;
    make(back);
    back.layout(0, 100);
    ASSERT_TRUE(back.loadDbf((dir / "wahl").c_str(), 0, 0));
    EXPECT_EQ(back.cell(0, 0)->comboBox->getText(), "Nein");
    EXPECT_EQ(back.cell(0, 1)->comboBox->getIndex(), 2);
    EXPECT_STREQ(back.cell(0, 1)->text, "Vielleicht, sp\344ter");  // "Vielleicht, später"
    EXPECT_TRUE(back.cell(1, 0)->checkBox->isChecked());
}

TEST_F(Table, DbfNamesGetTheirExtensionOnce)
{
    EXPECT_EQ(vxtable_dbfname("a"), "a.dbf");
    EXPECT_EQ(vxtable_dbfname("a.dbf"), "a.dbf");
    EXPECT_EQ(vxtable_dbfname("a.DBF"), "a.DBF");
    EXPECT_EQ(vxtable_dbfname("a.DBF.bak"), "a.DBF.bak");
}

} // namespace

// A table longer than its page's window: only the rows in sight are drawn at the layout,
// the others as the page scrolls to them, and the picture is the one a whole drawing gives
// (black borders over grid lines between rows drawn apart, grey cells, joins, frames).
TEST(TableInAView, RowsOutOfSightAreDrawnWhenThePageShowsThem)
{
    vxtest_window w{"test,xs=300,ys=200,pys=2400,noquit"};
    w.win.select();
    vxView* page = w.win.currentPage;
    auto build = [](vxTable& t) {
        t.allocate(3, 100);
        for (int row = 0; row < 100; row++)
            t.setCellText(0, row, "Zeile %d", row);
        t.setCellBorder(1, 49, 'b');   // the edge between rows 49 and 50, drawn apart
        t.setCellBorder(1, 50, 't');
        t.setCellBorder(2, 9, 'b');    // the edge at the bottom of the first rows in sight
        t.setCellKind(2, 60, "grey");
        t.setCellBorder(2, 60, 'b');
        t.joinCellsHorizontally(0, 70);
        t.setShadowFrame();
        return t.layout(10, 10);
    };
    int bg = vxpxmap_getpixel(page->content, 299, 2399);
    vxTable t;
    EXPECT_EQ(build(t), 2010);
    EXPECT_GT(t.rowsLeft, 0);
    t.setCellText(1, 90, "%s", "neu");   // waits, and is drawn with the new text
    EXPECT_EQ(vxpxmap_getpixel(page->content, 70, 10 + 80 * 20), bg) << "row 80 waits";
    for (int i = 0; i < 30 && page->scrollY < 2400 - 200; i++)
        page->scrollDown(70);
    EXPECT_EQ(t.rowsLeft, 0);

    vxImage whole;
    ASSERT_TRUE(whole.load("xs=300,ys=2400,nostdout"));
    whole.clear(bg);
    vxGraphicSave saved = vxgraphic_save();
    vxgraphic_select(vxImage::eventCallback, &whole);
    vxTable reference;
    build(reference);
    reference.setCellText(1, 90, "%s", "neu");
    vxgraphic_restore(saved);
    int differ = 0;
    for (int y = 0; y < 2030; y++)
        for (int x = 0; x < 300; x++)
            differ += vxpxmap_getpixel(page->content, x, y) != whole.getPixel(x, y);
    EXPECT_EQ(differ, 0);

    // A clear of the page drops what waits.
    vxTable later;
    page->scrollUp(2400);
    build(later);
    vxgraphic_command(vxdc_clear, bg);
    page->scrollDown(2400);
    EXPECT_EQ(vxpxmap_getpixel(page->content, 70, 10 + 95 * 20), bg);
}
