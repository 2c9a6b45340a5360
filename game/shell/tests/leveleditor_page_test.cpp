// The level editor on the options dialog's tab 5 (headless): a new set, words typed and
// saved by a level button, the parameter table, the test game's request and the lock
// of another computer.
#include "game/shell/content/contentsets.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"
#include "game/shell/tests/support/leveleditor_sets.h"
#include "game/shell/tests/support/options_fixture.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/tabbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* g_typed = "";

bool type_name(const char*, std::string* out)
{
    *out = g_typed;
    return true;
}

class EditorTab : public OptionsShell {
protected:
    void SetUp() override
    {
        OptionsShell::SetUp();
        MakeLeSet(program() + "/defaultlevel-d1", nullptr, "Vorlage");
        data = DataDir;
        MakeLeSet(data + "/levels001", "Standard", "Standard");
        ScanLevelSets();
        LeChosenSet = 0;
        LeSubTab = 1;
        OptionsTab = 5;
        TestGameRequested = false;
        SetLeInputHook(type_name);
        SetLeAskHook([](const char*) { return true; });
    }
    void TearDown() override
    {
        SetLeInputHook(nullptr);
        SetLeAskHook(nullptr);
        LeLockedElsewhere = false;
        TestGameRequested = false;
        vxdate_setnow(0);
        OptionsShell::TearDown();
    }
    // The main code of the page's element.
    static int code(const char* name)
    {
        auto* head = static_cast<vxElementHeader*>(GamePage->element(name));
        return head ? head->codes[0] : -1;
    }
    // A click on the element as the dialog's loop hands it on: whether the dialog goes on.
    static bool click(const char* name) { return HandleOptionsEvent(code(name)); }
    static bool subTab(int tab)
    {
        GamePage->setValue("tabLE", tab);
        return click("tabLE");
    }
    std::string data;
};

} // namespace

TEST_F(EditorTab, NewSetWordsAndLevelButtons)
{
    ASSERT_TRUE(OpenOptionsWindow());
    ASSERT_GE(GamePage->findElement("ed"), 0);
    EXPECT_EQ(GamePage->getValue("tabLE"), 1);
    EXPECT_TRUE(fs::exists(data + "/le-d_lock"));

    g_typed = "Klasse 3, Diktat";
    ASSERT_TRUE(click("btNeu"));
    EXPECT_STREQ(LeChosenFolder(), "levels500");
    EXPECT_STREQ(static_cast<vxButton*>(GamePage->element("btKopieren"))->label, "\"Klasse 3, Diktat\" kopieren");
    EXPECT_EQ(GamePage->getValue("cbStufen"), LeChosenSet);

    GamePage->clear("ed");
    GamePage->setText("ed", "Igel\nDachs");
    GamePage->setValue("cb3", 1);
    ASSERT_TRUE(click("bt2"));
    EXPECT_EQ(LeLevel, 2);
    std::string set = data + "/levels500";
    std::string typed = ReadLeFile(set + LeWordFile(1));
    EXPECT_NE(typed.find("Igel"), std::string::npos) << typed;
    EXPECT_NE(typed.find("Dachs"), std::string::npos) << typed;
    EXPECT_EQ(ReadLeFile(set + LeWordFile(3)), typed);
    EXPECT_EQ(ReadLeFile(set + LeWordFile(2)), "Vorlage 2\r\n");
    EXPECT_EQ(ReadLeFile(data + "/levels001" + LeWordFile(1)), "Standard 1\r\n");
    // Back on level 1: level 3's box shows the same words.
    ASSERT_TRUE(click("bt1"));
    EXPECT_EQ(GamePage->getValue("cb3"), 1);
    EXPECT_EQ(GamePage->getValue("cb2"), 0);

    // The parameter table: loaded, then written whole when the sub-tab is left. A choice
    // too wide for its cell shows its short form and is kept in the file as it stands.
    ASSERT_TRUE(subTab(2));
    ASSERT_GE(GamePage->findElement("tabSettings"), 0);
    auto* table = static_cast<vxTable*>(GamePage->element("tabSettings"));
    ASSERT_NE(table->cell(9, 10)->comboBox, nullptr);
    EXPECT_EQ(table->cell(9, 10)->comboBox->getText(), "beides");
    EXPECT_EQ(table->cell(4, 10)->comboBox->getText(), "gedreht");
    int cell = vxfont_textwidth(table->cell(9, 10)->comboBox->head.fontId, "beides");
    EXPECT_LE(cell + 8, table->columnWidths[9]);
    ASSERT_TRUE(subTab(3));
    vxXBase db;
    ASSERT_TRUE(db.open((set + "/levels01.dbf").c_str()));
    EXPECT_EQ(db.getRecordCount(), 20);
    EXPECT_EQ(db.getFieldCount(), 13);
    // The table round-trips the set's file: its labels, its numbers, a choice kept
    // when it is one of the entries, a check box as "1" or "0".
    EXPECT_EQ(db.getString(0, 0), "Stufe");
    EXPECT_EQ(db.getString(1, 1), "101");
    EXPECT_EQ(db.getString(18, 12), "1812");
    EXPECT_EQ(db.getString(10, 4), "gedreht");
    EXPECT_EQ(db.getString(10, 9), "gespiegelt+gedreht");
    EXPECT_EQ(db.getString(7, 2), "1");
    EXPECT_EQ(db.getString(8, 2), "0");
    db.close();

    // "Stufe 02 mittel" asks for the test game: the dialog ends.
    EXPECT_FALSE(click("bttest_02_2"));
    EXPECT_TRUE(TestGameRequested.load());
    std::string player = data + "/data-d1/leveleditor";
    ASSERT_TRUE(db.open((player + "/settings.dbf").c_str()));
    EXPECT_EQ(db.getInt(0, 1), 2);
    EXPECT_EQ(db.getInt(1, 1), 2);
    EXPECT_EQ(db.getString(3, 2), "levels500");
}

// Deleting a set asks with "Nein" as the default: Return alone keeps the set, "Ja" takes
// a Tab first.
TEST_F(EditorTab, ReturnAloneKeepsTheSetToBeDeleted)
{
    ASSERT_TRUE(OpenOptionsWindow());
    g_typed = "Klasse 4";
    ASSERT_TRUE(click("btNeu"));
    ASSERT_STREQ(LeChosenFolder(), "levels500");
    SetLeAskHook(nullptr);
    {
        vxtest_modal answer({[] { vxtest_key(vxkey_return); }});
        click("btLoeschen");
        EXPECT_TRUE(answer.finished());
        EXPECT_FALSE(answer.watchdogFired);
    }
    EXPECT_TRUE(fs::exists(data + "/levels500"));
    {
        vxtest_modal answer({[] { vxtest_key(vxkey_tab); }, [] { vxtest_key(vxkey_return); }});
        click("btLoeschen");
        EXPECT_TRUE(answer.finished());
    }
    EXPECT_FALSE(fs::exists(data + "/levels500"));
}

// The set line's label stands clear of its combo box; a set's long name is cut in the
// buttons' captions so that their action shows; the file buttons' labels fit.
TEST_F(EditorTab, TheSetLineAndTheButtonsShowTheirWordsWhole)
{
    ASSERT_TRUE(OpenOptionsWindow());
    int font = vxmarkup_font("arial16");
    auto* combo = static_cast<vxElementHeader*>(GamePage->element("cbStufen"));
    ASSERT_NE(combo, nullptr);
    EXPECT_LT(10 + vxfont_textwidth(font, "Spielstufenset:"), combo->geometry.x);
    g_typed = "Grundwortschatz Klasse 1 bis 4";   // cut to 29 characters
    ASSERT_TRUE(click("btNeu"));
    for (const char* name : {"btKopieren", "btLoeschen", "btLoad", "btSave", "btDel", "btLoadWortliste"}) {
        auto* b = static_cast<vxButton*>(GamePage->element(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_LE(vxfont_textwidth(b->head.fontId, b->label) + 8, b->head.geometry.xs) << name << ": " << b->label;
    }
    std::string copy = static_cast<vxButton*>(GamePage->element("btKopieren"))->label;
    EXPECT_EQ(copy.rfind("\"Grundwort", 0), 0u) << copy;
    EXPECT_NE(copy.find("...\" kopieren"), std::string::npos) << copy;
}

// Words the game can never show are named with the reason when they are saved (not again
// while they stay as they were) and when a file brings them; a word list that a Linux
// editor wrote (UTF-8 with its mark) arrives in its letters, and a letter that has no
// Windows-1252 form is named with its line, standing as '?', also when it is in a level's
// word file; a word set in UTF-8 is inserted in its letters.
TEST_F(EditorTab, WordsTheGameCannotShowAreNamedWithTheReason)
{
    std::string sheets = program() + "/charset001";   // 48-pixel cells: 12 letters fit
    fs::create_directories(sheets);
    vxImage sheet("xs=768,ys=192,truecolor,nostdout");
    ASSERT_TRUE(sheet.save("%s/chs01.pcx", sheets.c_str()));
    std::snprintf(CharsetDir[0], SetDirRoom, "charset001");
    UseOwnCharset[0] = false;
    ASSERT_TRUE(OpenOptionsWindow());
    GamePage->clear("ed");
    GamePage->setText("ed", "Schmetterling\nKinder's\n Igel Dachs\n a");
    boxes().clear();
    ASSERT_TRUE(click("bt2"));
    ASSERT_EQ(boxes().size(), 1u);
    for (const char* line : {"Zeile 1, \"Schmetterling\": 13 Buchstaben, ins Spielfeld passen h\xF6" "chstens 12.",
                             "Zeile 2, \"Kinder's\": das Zeichen \xBB'\xAB gibt es im Spiel nicht.",
                             "Zeile 4, \"a\": das Spiel zeigt nur W\xF6rter ab zwei Buchstaben."})
        EXPECT_NE(boxes()[0].find(line), std::string::npos) << boxes()[0];
    EXPECT_EQ(boxes()[0].find("Igel"), std::string::npos) << boxes()[0];
    // Saved again as they were: nothing more to say.
    ASSERT_TRUE(click("bt1"));
    ASSERT_TRUE(click("bt2"));
    EXPECT_EQ(boxes().size(), 1u);

    std::string list = scratch / "Liste aus gedit.txt";
    std::ofstream(list, std::ios::binary) << "\xEF\xBB\xBF" "B\xC3\xA4r\nAy\xC5\x9F" "e\n";
    vxtest_modal answer({[] { vxtest_key(vxkey_selectall); },
                         [list] {
                             for (char c : list)
                                 vxtest_key((unsigned char)c);
                         },
                         [] { vxtest_key(vxkey_return); }});
    ASSERT_TRUE(click("btLoad"));
    EXPECT_TRUE(answer.finished());
    EXPECT_EQ(GamePage->getText("ed"), "B\xE4r\nAy?e\n");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_NE(boxes()[1].find("Zeile 2: U+015F"), std::string::npos) << boxes()[1];
    EXPECT_NE(boxes()[1].find("Zeile 2, \"Ay?e\": das Zeichen \xBB?\xAB"), std::string::npos) << boxes()[1];

    // A level's word file that a teacher saved in such an editor: opening the level names
    // the letter as well, in the box and in the log.
    std::ofstream(data + "/levels001/woerter03.txt", std::ios::binary) << "B\xC3\xA4r\r\nAy\xC5\x9F" "e\r\n";
    ASSERT_TRUE(click("bt3"));
    EXPECT_EQ(GamePage->getText("ed"), "B\xE4r\nAy?e\n");
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_NE(boxes()[2].find("Zeile 2: U+015F"), std::string::npos) << boxes()[2];
    std::ifstream logFile(std::string(SettingsDir) + "/log/quorbel_log.txt", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("LE: Zeile 2: das Zeichen U+015F gibt es im Spiel nicht"), std::string::npos);

    // A word set a teacher added in UTF-8 is inserted in its letters.
    std::string wordSet = program() + "/wortset001";
    fs::create_directories(wordSet);
    std::ofstream(wordSet + "/_compat.txt", std::ios::binary) << "#D1#\r\n";
    std::ofstream(wordSet + "/_name.txt", std::ios::binary) << "Tiere";
    std::ofstream(wordSet + "/woerter.txt", std::ios::binary) << "\xEF\xBB\xBFL\xC3\xB6we\r\nB\xC3\xA4r\r\n";
    ForgetLeWordSets();
    FillWordSetList();
    GamePage->setValue("lbWortlisten", 0);
    ASSERT_TRUE(click("btLoadWortliste"));
    EXPECT_EQ(GamePage->getText("ed"), "B\xE4r\nAy?e\nL\xF6we\nB\xE4r\n");
}

// "Erläuterung der Parameter": every bold title ends before the column its text starts
// in, so no title runs into its explanation.
TEST_F(EditorTab, TheHelpTitlesEndBeforeTheirTexts)
{
    LeSubTab = 5;
    ASSERT_TRUE(OpenOptionsWindow());
    EXPECT_NE(GamePage->element("liBegleitheft"), nullptr);
    std::string help = LeCurrentEditionPages().help;
    int font = vxmarkup_font("arial16b"), titles = 0;
    for (size_t end = help.find("</b><leftborder="); end != std::string::npos;
         end = help.find("</b><leftborder=", end + 1)) {
        size_t start = help.rfind("<b>", end);
        ASSERT_NE(start, std::string::npos);
        std::string title = help.substr(start + 3, end - start - 3);
        int column = std::atoi(help.c_str() + end + 16);
        EXPECT_LE(10 + vxfont_textwidth(font, title.c_str()) + 8, column) << title;
        titles++;
    }
    EXPECT_GE(titles, 10);
    // The widest title of the fitted text sets the column of every paragraph alike.
    std::string again = help;
    FitLeHelpColumn(again);
    EXPECT_EQ(again, help);
}

TEST_F(EditorTab, AnotherComputersLock)
{
    vxheadless_set_computername("this-pc");
    vxdate_setnow(1765800000);
    char lock[100];
    std::snprintf(lock, sizeof lock, "%02d.%02d.%04d %02d:%02d:%02d\nother-pc\n", vxgetday(), vxgetmonth(),
                  vxgetyear(), vxgethour(), vxgetminute(), vxgetsecond());
    put(data + "/le-d_lock", lock);
    ASSERT_TRUE(OpenOptionsWindow());
    EXPECT_LT(GamePage->findElement("tabLE"), 0);
    EXPECT_EQ(LeSubTab, 0);
    EXPECT_TRUE(LeLockedElsewhere);
    LeaveLeveleditorTab();
    EXPECT_EQ(ReadLeFile(data + "/le-d_lock"), lock);
}
