// A saved table read back by dbfread (python3-dbfread through Debian's interpreter):
// umlauts in Windows-1252, check boxes as "1" and "0", a combo box's chosen entry, the
// offset record left blank.
#include "vexa/core/tests/support/run_command.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"

#include <gtest/gtest.h>

#include <string>

// Fills a four-column, two-row table with Windows-1252 text, two check-box cells and two combo-box
// cells, saves it as a dbf file and has a Python script read it back with dbfread in strict
// decoding mode. The script asserts the encoding, five field names and three records. In those
// records an empty first record and an empty first field come ahead of the table's own cells.
TEST(TableExternal, ASavedTableReadByDbfread)
{
    vxtest_window w("test,xs=400,ys=300,noquit");
    w.win.select();
    ScratchDir dir;
    vxTable t;
    t.allocate(4, 2);
    t.setCellText(0, 0, "%s", "J\366rg");  // "Jörg"
    t.setCellText(1, 0, "%s", "D\374sseldorf, Stra\337e");  // "Düsseldorf, Straße"
    t.setCellKind(2, 0, "bool");
    t.setCellKind(2, 1, "bool");
    t.setCellText(2, 0, "1");
    t.setCellText(0, 1, "%s", "\304hre");  // "Ähre"
    for (int row = 0; row < 2; row++) {
        t.setCellKind(3, row, "combobox");
        t.setCellEntries(3, row, "Gr\374n|Wei\337, hell");  // "Grün|Weiß, hell"
        t.setCellText(3, row, "%s", "Gr\374n");  // "Grün"
    }
    t.layout(0, 0);
    // After layout, row 1's check box is cleared and its combo box moves to entry 1, so the script
    // expects "0" and "Weiß, hell" there, while row 0 keeps "1" and "Grün".
    t.cell(2, 1)->checkBox->setChecked(false);
    t.cell(3, 1)->comboBox->select(1);
    ASSERT_TRUE(t.saveDbf((dir / "werte").c_str(), 1, 1));
    std::string script = dir.put("check.py", R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
assert t.encoding == 'cp1252', t.encoding
assert t.field_names == ['C0', 'C1', 'C2', 'C3', 'C4'], t.field_names
rows = [tuple(r.values()) for r in t]
want = [('', '', '', '', ''),
        ('', 'J\u00f6rg', 'D\u00fcsseldorf, Stra\u00dfe', '1', 'Gr\u00fcn'),
        ('', '\u00c4hre', '', '0', 'Wei\u00df, hell')]
assert rows == want, rows
print('ok')
)");
    std::string out;
    // 2>&1 puts Python's assertion text into out, which the check prints when the exit code is not
    // 0.
    EXPECT_EQ(run_command("/usr/bin/python3 " + script + " " + (dir / "werte.dbf") + " 2>&1", &out), 0) << out;
    EXPECT_EQ(out, "ok\n");
}
