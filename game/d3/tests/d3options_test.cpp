// Edition D3's level-editor pages in the options dialog on the headless backend: the
// parameter table (14 records, a label column of 240 pixels) and the editor left on a
// tab switch with its words saved.
#include "game/d2/common/optionsd2.h"
#include "game/d3/lepages.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"
#include "game/shell/tests/support/leveleditor_leave.h"
#include "game/shell/tests/support/options_fixture.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/table/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class D3Editor : public OptionsShell {
protected:
    void SetUp() override
    {
        OptionsShell::SetUp();
        SelectEdition(EditionD3);
        RegisterLeveleditorPagesD3();
        data = DataDir;
        MakeLeSet(program() + "/defaultlevel-d3", nullptr, "Vorlage", "", "#D3#", 14);
        MakeLeSet(data + "/levels003", "Standard", "Haus Hauss", "", "#D3#", 14);
        ScanLevelSets();
        ASSERT_EQ(LevelSets.count, 1);
        LeChosenSet = 0;
        OptionsTab = TabLeveleditor;
        TestGameRequested = false;
    }
    void TearDown() override
    {
        LeLockedElsewhere = false;
        SelectEdition(EditionD1);
        OptionsShell::TearDown();
    }
    std::string data;
};

} // namespace

TEST_F(D3Editor, TheTableWordsAndTheTabSwitch)
{
    LeSubTab = 2;
    ASSERT_TRUE(OpenOptionsWindowD2());
    EXPECT_EQ(static_cast<vxTable*>(GamePage->element("tabSettings"))->columnWidths[0], 240);
    ExpectLeTableWrittenWhole(data + "/levels003", 14);
    vxXBase db;
    ASSERT_TRUE(db.open((data + "/levels003/levels01.dbf").c_str()));
    // The rows' kinds: the last row is a check box, the one before a number.
    EXPECT_EQ(db.getString(12, 12), "1212");
    EXPECT_EQ(db.getString(13, 12), "1");
    db.close();
    ExpectWordsSavedOnTabSwitch(data, data + "/levels003", "Igel Iegel Igl", TabPictures);
}

// The help sub-tab shows D3's page with its link to the handbook.
TEST_F(D3Editor, TheHelpSubTab)
{
    LeSubTab = 5;
    ASSERT_TRUE(OpenOptionsWindowD2());
    EXPECT_NE(GamePage->element("liBegleitheft"), nullptr);
    std::string help;
    BuildLeParameterHelpPageD3(help);
    FitLeHelpColumn(help);
    EXPECT_EQ(std::string(LeCurrentEditionPages().help), help);
}
