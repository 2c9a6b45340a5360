// Tables of mark-up pages: the reader of their definitions (rows, cells, separators, bars,
// cell options), and tables built on a headless window's page (layout and borders by pixels,
// cell widgets, joins, data in cells, the level editor's parameter table).
#include "vexa/gui/markup/tabledef.h"

#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/lineinput.h"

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
        {"edit", vxpagecell_edit, 0, -1, false, false, "", ""},
        {"combobox entries=Kredit|Bar|bold", vxpagecell_combobox, 0, -1, false, false, "", "Kredit|Bar|bold"},
        {"width=80 combobox entries=Ja|Nein", vxpagecell_combobox, 0, 80, false, false, "", "Ja|Nein"},
        {"center bool grey", vxpagecell_bool, 1, -1, true, false, "", ""},
        {"bold font=Arial20", vxpagecell_text, 0, -1, false, true, "Arial20", ""},
        {"right font=crnew12 entries=a|b", vxpagecell_text, 2, -1, false, false, "crnew12", "a|b"},
        {"combobox entries=x|y font=Arial14", vxpagecell_combobox, 0, -1, false, false, "Arial14", "x|y"},
        {"button width=99999999999999", vxpagecell_button, 0, 1 << 26, false, false, "", ""},
        {"", vxpagecell_text, 0, -1, false, false, "", ""},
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

// ---- tables on a page ---------------------------------------------------------------------

struct PageTable : testing::Test {
    PageTable() { w.win.select(); }
    int px(int x, int y) { return w.pixel(x, y); }
    vxTable* table(const char* name) { return static_cast<vxTable*>(page.element(name)); }
    // Pixels in the rectangle that are not white.
    int inked(int x, int y, int xs, int ys)
    {
        int n = 0;
        for (int j = y; j < y + ys; j++)
            for (int i = x; i < x + xs; i++)
                n += px(i, j) != 0xFFFFFF;
        return n;
    }
    vxtest_window w{"test,xs=600,ys=500,bgcolor=ffffff,noquit"};
    vxGUIScript page;
};

constexpr int white = 0xFFFFFF, black = 0, grey = 0x808080;

TEST_F(PageTable, TwoByTwoWithAnEditCell)
{
    int y = page.show("<table=tabSettings,3dframe>A,B\nC,#edit\n</table>danach");
    vxTable* t = table("tabSettings");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns, 2);
    ASSERT_EQ(t->rows, 2);
    // At the pen (10, 10), columns of 60, rows of 20; the words go on below the table.
    EXPECT_EQ(t->originX, 10);
    EXPECT_EQ(t->originY, 10);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(page.x, 10 + vxfont_textwidth(vxfont_arial16(), "danach"));
    EXPECT_GT(inked(10, 55, 60, 14), 0);   // below the shadow
    EXPECT_EQ(t->cell(0, 0)->fontId, vxfont_arial16());
    EXPECT_STREQ(t->cell(0, 1)->text, "C");
    EXPECT_GT(inked(11, 11, 58, 18), 0);   // "A"

    // Grid lines in the page's line colour; the frame and its shadow in black.
    const struct {
        int x, y, colour;
    } pixels[] = {
        {70, 20, grey},   {40, 30, grey},   {10, 20, black},  {130, 40, black},
        {40, 10, black},  {40, 50, black},  {131, 20, black}, {132, 49, black},
        {131, 11, white}, {40, 52, black},  {11, 51, white},  {133, 30, white},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(px(p.x, p.y), p.colour) << p.x << "," << p.y;

    // The edit cell holds an empty line input filling the cell inside its lines.
    vxTableCell* c = t->cell(1, 1);
    ASSERT_EQ(c->kind, vxcell_edit);
    ASSERT_TRUE(c->lineInput && c->lineInput->head.isOpen);
    EXPECT_EQ(c->lineInput->head.geometry.x, 71);
    EXPECT_EQ(c->lineInput->head.geometry.y, 31);
    EXPECT_EQ(c->lineInput->head.geometry.xs, 58);
    EXPECT_EQ(c->lineInput->head.geometry.ys, 18);
    EXPECT_EQ(c->lineInput->getText(), "");

    // The program reaches the cells through the table element; the operations by name
    // pass tables over, and a cell's code belongs to no element of the page.
    c->lineInput->setText("42");
    EXPECT_EQ(c->lineInput->getText(), "42");
    int code = c->lineInput->head.codes[0];
    EXPECT_EQ(t->findCellColumn(code, 1), 2);
    std::string name = "vorher";
    EXPECT_FALSE(page.nameOfCode(code, &name));
    EXPECT_FALSE(page.isElement(code, "tabSettings"));
    EXPECT_FALSE(page.getText("tabSettings", &name));
    EXPECT_EQ(name, "vorher");
    EXPECT_EQ(page.getValue("tabSettings"), 0);
    EXPECT_FALSE(page.setText("tabSettings", "x"));
    EXPECT_EQ(page.setValue("tabSettings", 1), 0);
    EXPECT_FALSE(page.clear("tabSettings"));
    page.grey("tabSettings");
    page.repaint("tabSettings");
    EXPECT_FALSE(c->lineInput->head.greyed);
    EXPECT_EQ(c->lineInput->getText(), "42");

    // The next build deletes the table with its widgets and erases it.
    page.show("neu");
    EXPECT_EQ(page.element("tabSettings"), nullptr);
    EXPECT_EQ(px(130, 40), white);
    EXPECT_EQ(px(70, 20), white);
}

TEST_F(PageTable, SeparatorsBarsAndJoins)
{
    // A separator line makes no row: its '-' fields give the cells above a black bottom.
    // Joins at the last row or column have nothing to join and change nothing.
    page.show("<table=t,border,linecolor=ff0000,lineheight=16,mincolwidth=70,x=50>"
              "-,x\n|A|,B#rowspan,C#colspan\n-,x,-\nD,E,F#rowspan colspan\n-,-,-\n</table>");
    vxTable* t = table("t");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns, 3);
    ASSERT_EQ(t->rows, 2);
    EXPECT_EQ(t->originX, 50);
    EXPECT_EQ(page.y, 10 + 32);
    EXPECT_EQ(t->columnWidths[0], 70);
    EXPECT_STREQ(t->cell(0, 0)->text, "A");
    EXPECT_FALSE(t->cell(2, 0)->joinedRight);
    // Borders top, bottom, left, right: 0 none, 1 grid, 2 black.
    const struct {
        int column, row, top, bottom, left, right;
    } borders[] = {
        {0, 0, 2, 2, 2, 2},   // the bars, the first separator above, the second below
        {1, 0, 1, 0, 1, 1},   // joined with the cell below
        {1, 1, 0, 2, 1, 1},
        {2, 0, 1, 2, 1, 1},   // its colspan has no cell to join
        {2, 1, 1, 2, 1, 1},   // the last separator's bottom below the last row
    };
    for (const auto& b : borders) {
        const vxTableCell* c = t->cell(b.column, b.row);
        EXPECT_EQ(c->borderTop, b.top) << b.column << "," << b.row;
        EXPECT_EQ(c->borderBottom, b.bottom) << b.column << "," << b.row;
        EXPECT_EQ(c->borderLeft, b.left) << b.column << "," << b.row;
        EXPECT_EQ(c->borderRight, b.right) << b.column << "," << b.row;
    }

    // By pixels: black over the red grid, nothing where the cells are joined.
    const int x1 = 50 + 70, top = 10, mid = 26;
    EXPECT_EQ(px(50, top + 8), black);       // the left bar (and the frame)
    EXPECT_EQ(px(x1, top + 8), black);       // the right bar
    EXPECT_EQ(px(100, mid), black);          // the separator
    EXPECT_EQ(px(x1 + 50, mid), white);      // B joins the cell below
    EXPECT_EQ(px(x1 + 70, top + 8), 0xFF0000);
    EXPECT_EQ(px(x1, mid + 8), 0xFF0000);
}

TEST_F(PageTable, ComboCells)
{
    // Options are looked for before "entries=" only: entries named "grey", "right" and
    // "Kredit" make no greyed, right-aligned or edit cell. A width before the entries sets
    // the column; a doubled comma and a '%' stay in an entry.
    page.show("<table=t>Zahlung,Kredit#combobox entries=Bar|grey|right|Kredit,Ja#width=80 combobox "
              "entries=Ja|Nein\nx,50%#combobox entries=a,,b|50%\n</table>");
    vxTable* t = table("t");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns, 3);
    vxTableCell* c = t->cell(1, 0);
    EXPECT_EQ(c->kind, vxcell_combobox);
    EXPECT_FALSE(c->greyed);
    EXPECT_EQ(c->align, 0);
    EXPECT_FALSE(c->lineInput);
    ASSERT_TRUE(c->comboBox && c->comboBox->head.isOpen);
    EXPECT_EQ(c->comboBox->count, 4);
    EXPECT_EQ(c->comboBox->getIndex(), 3);   // the cell text chooses the entry
    EXPECT_EQ(c->comboBox->getText(), "Kredit");
    EXPECT_EQ(c->comboBox->head.geometry.x, t->cell(1, 0)->x + 1);
    EXPECT_EQ(c->comboBox->head.geometry.y, 11);
    EXPECT_EQ(c->comboBox->head.geometry.ys, 18);
    EXPECT_EQ(t->columnWidths[2], 80);
    EXPECT_EQ(t->cell(2, 0)->comboBox->count, 2);
    EXPECT_EQ(t->cell(2, 0)->comboBox->getText(), "Ja");
    vxComboBox* odd = t->cell(1, 1)->comboBox.get();
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->count, 2);
    EXPECT_STREQ(odd->entries[0], "a,b");
    EXPECT_STREQ(odd->entries[1], "50%");
    EXPECT_EQ(odd->getIndex(), 1);

    // The program reaches the combo box through the table; its code is no page element's.
    int code = c->comboBox->head.codes[0];
    EXPECT_FALSE(page.nameOfCode(code, nullptr));
    EXPECT_EQ(t->findCellColumn(code, 0), 2);
    t->setCellText(1, 0, "%s", "grey");
    EXPECT_EQ(c->comboBox->getIndex(), 1);
}

TEST_F(PageTable, DefinitionsThatEndOddly)
{
    // A "/table" without "table" ends nothing: the words around it flow on.
    int y = page.show("eins</table> zwei</table>");
    EXPECT_EQ(y, 10);
    EXPECT_EQ(page.x, 10 + vxfont_textwidth(vxfont_arial16(), "eins zwei"));
    EXPECT_EQ(page.findElement(""), -1);

    // A second "/table" after a table, and a table without cells: no more table, pen kept.
    y = page.show("<table=a>x,y\n</table></table><table=leer>\n-,-\n</table>z");
    ASSERT_TRUE(table("a"));
    EXPECT_EQ(y, 30);
    ASSERT_TRUE(table("leer"));
    EXPECT_EQ(table("leer")->columns, 0);
    EXPECT_EQ(page.x, 10 + vxfont_textwidth(vxfont_arial16(), "z"));

    // A page that ends inside a definition shows nothing of it and builds no table.
    y = page.show("<table=offen>a,b\nc,d");
    EXPECT_EQ(y, 10);
    ASSERT_TRUE(table("offen"));
    EXPECT_EQ(table("offen")->columns, 0);
    EXPECT_EQ(inked(0, 0, 600, 60), 0);
    page.show("<table=t>a\n</table>");
    EXPECT_EQ(table("t")->rows, 1);
}

TEST_F(PageTable, DataInCellsShowsAsItStands)
{
    // Names spliced as literal text: '<' and '>' come as char tags, which join the cell;
    // a '%' is no format ("%%" gives one '%'); a comma from a char tag stays in its cell.
    std::string text = "<table=t>" + vxmarkup_literal("<button=x>") + ",%s%n%d 50%,a%%b,x<char=,>y\n" +
                       vxmarkup_literal("a>b") + "<b>,fett\n</table></b>";
    page.show(text.c_str());
    vxTable* t = table("t");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns, 4);
    ASSERT_EQ(t->rows, 2);
    EXPECT_STREQ(t->cell(0, 0)->text, "<button=x>");
    EXPECT_STREQ(t->cell(1, 0)->text, "%s%n%d 50%");
    EXPECT_STREQ(t->cell(2, 0)->text, "a%b");
    EXPECT_STREQ(t->cell(3, 0)->text, "x,y");
    EXPECT_STREQ(t->cell(0, 1)->text, "a>b");
    EXPECT_EQ(page.findElement("x"), -1);   // no button was made
    // The cells take the page's font at "/table".
    EXPECT_EQ(t->cell(0, 0)->fontId, vxfont_arial16b());

    // A cell text is cut at the table's room; a line of 120,000 characters keeps the cell
    // after it; more than 10,000 columns keep the first 10,000.
    std::string longline = "<table=lang>" + std::string(120000, 'a') + ",B\n</table>";
    page.show(longline.c_str());
    ASSERT_TRUE(table("lang"));
    EXPECT_EQ(strlen(table("lang")->cell(0, 0)->text), size_t(vxtable_textroom));
    EXPECT_STREQ(table("lang")->cell(1, 0)->text, "B");
    std::string wide = "<table=breit,mincolwidth=1>";
    for (int i = 0; i < 12000; i++)
        wide += "x,";
    wide += "\nende\n</table>";
    page.show(wide.c_str());
    ASSERT_TRUE(table("breit"));
    EXPECT_EQ(table("breit")->columns, vxtable_maxcolumns);
    EXPECT_EQ(table("breit")->rows, 2);
    EXPECT_EQ(page.y, 10 + 40);
}

// The level editor's parameter table (13 columns, 20 rows), built as the editor builds it.
std::string leveleditorpage()
{
    std::string text = "<yinc=-5><x=0><b><tabbar=tabLE,xs=100%,greystyle,tabs=Allgemein|W\366rter|Einstellungen|Test|"
                       "Import & Export|Erl\344uterung der Parameter></b>\n"
                       "Spielstufenset:   <x=101><combobox=cbStufen,xs=250>    <yinc=-3><button=btNeu,Neues "
                       "Stufenset,xs=150>     <button=btKopieren,Stufenset kopieren,xs=180>     "
                       "<button=btLoeschen,Stufenset l\366schen,xs=180>\n\n"
                       "<table=tabSettings,3dframe>Stufe#bold";
    for (int i = 1; i <= 12; i++)
        text += "," + std::to_string(i) + "#bold center";
    text += "\n";
    struct Row {
        const char* label;
        char kind;   // n number, b check box, c choice, h heading
        const char* entries;
    };
    const Row rows[] = {
        {"Geschwindigkeit [%]", 'n', ""},
        {"Anzahl W\366rter pro Runde", 'n', ""},  // "Anzahl Wörter pro Runde"
        {"Runden zum Weiterkommen", 'n', ""},
        {"Zeitwert zum Weiterkommen [ms]", 'n', ""},
        {"Strafabzug bei Fehler[ms]", 'n', ""},
        {"Wortanzeige vorher unten [ms]", 'n', ""},
        {"Wortanzeige permanent", 'b', ""},
        {"Zielposition blinkt", 'b', ""},
        {"Mauer weg nach x Richtigen", 'n', ""},
        {"Startlage", 'c', "normal|gedreht|gespiegelt+gedreht"},
        {"Zusatzbuchstaben", 'c', "keine|x|bdpqnu|alle"},
        {"Anzeigezeit richtiges Wort [ms]", 'n', ""},
        {"Anzeigezeit falsches Wort [ms]", 'n', ""},
        {"Mittlere Stufe #bold", 'h', ""},
        {"Geschwindigkeit [+%]", 'n', ""},
        {"Verst\374mmelte Zeichen", 'b', ""},  // "Verstümmelte Zeichen"
        {"Schwierige Stufe #bold", 'h', ""},
        {"Geschwindigkeit [+%]", 'n', ""},
        {"Verst\374mmelte Zeichen", 'b', ""},  // "Verstümmelte Zeichen"
    };
    for (const Row& r : rows) {
        text += r.label;
        for (int i = 1; i <= 12 && r.kind != 'h'; i++) {
            if (r.kind == 'n')
                text += ",#edit right";
            else if (r.kind == 'b')
                text += ",#bool";
            else
                text += std::string(",#combobox entries=") +
                        (i == 1 && r.entries[0] == 'k' ? "keine|x|bdpqnu|allen" : r.entries);
        }
        text += "\n";
    }
    return text + "</table>";
}

TEST_F(PageTable, LevelEditorParameterTable)
{
    vxtest_window big("le,xs=950,ys=650,bgcolor=ffffff,noquit");
    big.win.select();
    vxGUIScript page;   // goes before its window
    auto table = [&](const char* name) { return static_cast<vxTable*>(page.element(name)); };
    std::string text = leveleditorpage();
    int y = page.show(text.c_str());
    vxTable* t = table("tabSettings");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns, 13);
    ASSERT_EQ(t->rows, 20);
    EXPECT_EQ(y, t->originY + 20 * 20);
    EXPECT_EQ(t->originX, 10);
    int bold = vxfont_arial16b(), plain = vxfont_arial16();
    EXPECT_STREQ(t->cell(0, 0)->text, "Stufe");
    EXPECT_STREQ(t->cell(12, 0)->text, "12");
    EXPECT_EQ(t->cell(12, 0)->fontId, bold);
    EXPECT_EQ(t->cell(12, 0)->align, 1);
    EXPECT_STREQ(t->cell(0, 1)->text, "Geschwindigkeit [%]");
    EXPECT_EQ(t->cell(0, 1)->fontId, plain);
    EXPECT_STREQ(t->cell(0, 14)->text, "Mittlere Stufe ");
    EXPECT_EQ(t->cell(0, 14)->fontId, bold);
    EXPECT_EQ(t->cell(5, 14)->kind, vxcell_text);
    EXPECT_EQ(t->columnWidths[0], vxfont_textwidth(plain, "Zeitwert zum Weiterkommen [ms]") + 9);
    EXPECT_EQ(t->columnWidths[1], 60);
    for (int c = 1; c <= 12; c++) {
        EXPECT_EQ(t->cell(c, 1)->kind, vxcell_edit);
        EXPECT_EQ(t->cell(c, 1)->align, 2);
        EXPECT_TRUE(t->cell(c, 7)->checkBox && t->cell(c, 7)->checkBox->head.isOpen);
        EXPECT_EQ(t->cell(c, 10)->kind, vxcell_combobox);
        EXPECT_EQ(t->cell(c, 19)->kind, vxcell_bool);
    }
    EXPECT_EQ(t->cell(1, 11)->entries, "keine|x|bdpqnu|allen");
    EXPECT_EQ(t->cell(2, 11)->entries, "keine|x|bdpqnu|alle");
    vxLineInput* speed = t->cell(3, 1)->lineInput.get();
    ASSERT_TRUE(speed && speed->head.isOpen);
    EXPECT_EQ(speed->head.geometry.y, t->originY + 20 + 1);
    // The tab bar and the buttons above it are the page's elements as usual.
    EXPECT_TRUE(page.element("tabLE"));
    EXPECT_TRUE(page.element("btLoeschen"));

    // The editor saves the table and loads it into the page built again.
    speed->setText("70");
    t->cell(4, 7)->checkBox->setChecked(true);
    ASSERT_TRUE(t->cell(6, 10)->comboBox && t->cell(6, 10)->comboBox->head.isOpen);
    t->cell(6, 10)->comboBox->setIndex(2);
    ScratchDir dir;
    std::string file = dir / "levels01.dbf";
    ASSERT_TRUE(t->saveDbf(file.c_str(), 0, 0));
    page.show(text.c_str());
    t = table("tabSettings");
    ASSERT_TRUE(t && t->loadDbf(file.c_str(), 0, 0));
    EXPECT_EQ(t->cell(3, 1)->lineInput->getText(), "70");
    EXPECT_TRUE(t->cell(4, 7)->checkBox->isChecked());
    EXPECT_FALSE(t->cell(5, 7)->checkBox->isChecked());
    EXPECT_EQ(t->cell(6, 10)->comboBox->getText(), "gespiegelt+gedreht");
    EXPECT_EQ(t->cell(7, 10)->comboBox->getIndex(), 0);
    EXPECT_STREQ(t->cell(0, 4)->text, "Zeitwert zum Weiterkommen [ms]");
}

}  // namespace
