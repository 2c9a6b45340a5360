// Table definitions of mark-up pages: rows, cells, separators, bars and cell options.
#include "vexa/gui/markup/tabledef.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MarkupTable, RowsCellsSeparatorsAndBars)
{
    vxPageTableDef d;
    vxpage_readtable("\r\nName,Punkte\r\n-,x,-\n|Anna|,12#right\nBen,,9\n\n-5,-\nA,-\n", &d);
    ASSERT_EQ(d.columns, 2);
    ASSERT_EQ(d.rows.size(), 4u);   // the empty lines make no row, "-5" is a separator
    EXPECT_EQ(d.rows[0][1].text, "Punkte");
    EXPECT_EQ(d.rows[1][0].text, "Anna");
    EXPECT_TRUE(d.rows[1][0].leftBar && d.rows[1][0].rightBar);
    EXPECT_EQ(d.rows[1][1].align, 2);
    EXPECT_EQ(d.rows[2][0].text, "Ben,9");   // a doubled comma is text
    EXPECT_EQ(d.rows[2][1].text, "");
    EXPECT_EQ(d.rows[3][1].text, "-");       // a row's later field may begin with '-'
    ASSERT_EQ(d.borders.size(), 4u);
    EXPECT_EQ(d.borders[0].column, 0);
    EXPECT_EQ(d.borders[0].row, 0);
    EXPECT_EQ(d.borders[0].side, 'b');
    EXPECT_EQ(d.borders[1].column, 2);       // past the last column: the table ignores it
    EXPECT_EQ(d.borders[2].row, 2);
    EXPECT_EQ(d.borders[3].column, 1);

    vxpage_readtable("-,-\nA,B", &d);
    ASSERT_EQ(d.borders.size(), 2u);
    EXPECT_EQ(d.borders[0].side, 't');
    EXPECT_EQ(d.borders[0].row, 0);

    vxpage_readtable("", &d);
    EXPECT_EQ(d.columns, 0);
    EXPECT_TRUE(d.rows.empty());
    vxpage_readtable("-,-\n-\n", &d);
    EXPECT_EQ(d.columns, 0);
}

TEST(MarkupTable, CellOptions)
{
    struct Case {
        const char* options;
        vxPageCellKind kind;
        int align, width;
        bool grey, bold;
        const char* font;
        const char* entries;
    };
    const Case cases[] = {
        {"edit", vxcell_edit, 0, -1, false, false, "", ""},
        {"combobox entries=Kredit|Bar|bold", vxcell_combobox, 0, -1, false, false, "", "Kredit|Bar|bold"},
        {"width=80 combobox entries=Ja|Nein", vxcell_combobox, 0, 80, false, false, "", "Ja|Nein"},
        {"center bool grey", vxcell_bool, 1, -1, true, false, "", ""},
        {"bold font=Arial20", vxcell_text, 0, -1, false, true, "Arial20", ""},
        {"right font=crnew12 entries=a|b", vxcell_text, 2, -1, false, false, "crnew12", "a|b"},
        {"combobox entries=x|y font=Arial14", vxcell_combobox, 0, -1, false, false, "Arial14", "x|y"},
        {"button width=99999999999999", vxcell_button, 0, 1 << 26, false, false, "", ""},
        {"", vxcell_text, 0, -1, false, false, "", ""},
    };
    for (const Case& c : cases) {
        vxPageCell cell;
        vxpage_readcelloptions(c.options, &cell);
        EXPECT_EQ(cell.kind, c.kind) << c.options;
        EXPECT_EQ(cell.align, c.align) << c.options;
        EXPECT_EQ(cell.width, c.width) << c.options;
        EXPECT_EQ(cell.grey, c.grey) << c.options;
        EXPECT_EQ(cell.bold, c.bold) << c.options;
        EXPECT_EQ(cell.font, c.font) << c.options;
        EXPECT_EQ(cell.entries, c.entries) << c.options;
    }
    vxPageCell cell;
    vxpage_readcelloptions("rowspan colspan textcolor=ff0000 bgcolor=00ff00", &cell);
    EXPECT_TRUE(cell.rowspan && cell.colspan);
    EXPECT_EQ(cell.textColor, 0xFF0000);
    EXPECT_EQ(cell.fillColor, 0x00FF00);
}

TEST(MarkupTable, HugeDefinitionsAreBounded)
{
    std::string wide(30000, ',');   // 15,000 doubled commas: one cell of commas
    vxPageTableDef d;
    vxpage_readtable(wide, &d);
    EXPECT_EQ(d.columns, 1);
    std::string many;
    for (int i = 0; i < 20000; i++)
        many += "x,";
    many += "\n";
    for (int r = 0; r < 30; r++)
        many += "a\n";
    vxpage_readtable(many, &d);
    EXPECT_EQ(d.columns, vxpage_maxcolumns);
    EXPECT_EQ(long(d.rows.size()) * d.columns, vxpage_maxcells);
}

}  // namespace
