// The level editor's files read by outside tools: the parameter table written by the
// "Einstellungen" sub-tab, read by python3-dbfread.
#include "game/shell/content/contentsets.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/tests/support/leveleditor_sets.h"
#include "game/shell/tests/support/options_fixture.h"
#include "game/shell/tests/support/run_python.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/page.h"

#include <gtest/gtest.h>

using LevelEditorExternal = OptionsShell;

TEST_F(LevelEditorExternal, TheSavedTableReadByDbfread)
{
    MakeLeSet(program() + "/defaultlevel-d1", nullptr, "Vorlage");
    std::string data = DataDir;
    MakeLeSet(data + "/levels500", "Eigene", "Eigene");
    ScanLevelSets();
    LeChosenSet = 0;
    LeSubTab = 2;
    OptionsTab = 5;
    ASSERT_TRUE(OpenOptionsWindow());
    ASSERT_GE(GamePage->findElement("tabSettings"), 0);
    // Moving from sub-tab 2 (the parameter table) to sub-tab 3 makes the editor write the whole
    // table to the chosen set's levels01.dbf, so this click is what produces the file read below.
    GamePage->setValue("tabLE", 3);
    ASSERT_TRUE(HandleOptionsEvent(static_cast<vxElementHeader*>(GamePage->element("tabLE"))->codes[0]));

    // The script reads the file through dbfread. It requires exactly 20 records and 13 fields, all
    // of type 'C', and decodes with cp1252 in strict mode, so any byte outside Windows-1252 fails
    // the read.
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
assert t.header.numrecords == 20, t.header.numrecords
assert len(t.fields) == 13 and all(f.type == 'C' for f in t.fields), t.fields
rows = [[r[f.name] for f in t.fields] for r in t]
print(rows[0][0], rows[1][1], rows[10][4], rows[18][12])
)";
    // These four cells are the ones the page test checks through vxXBase, so both readers must
    // agree.
    EXPECT_EQ(RunPython(scratch, script, data + "/levels500/levels01.dbf"), "Stufe 101 gedreht 1812\n");
}
