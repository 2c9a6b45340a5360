// Edition D2's (and D3's) options dialog and level-editor pages on the headless backend:
// the record's window and tabs, the two charset lists of the large and the small
// letters, the small letters' own colours, the parameter table, and the editor left on
// a tab switch with its words saved; the exchange file keeps the exceptions.
#include "game/d2/common/optionsd2.h"
#include "game/d2/lepages.h"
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
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/widgets/tabbar.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class D2Options : public OptionsShell {
protected:
    void SetUp() override
    {
        OptionsShell::SetUp();
        SelectEdition(EditionD2);
        RegisterLeveleditorPagesD2();
        OptionsOnStart = false;
        OptionsTab = 0;
        RestartRequested = false;
        TestGameRequested = false;
        EndRequested = false;
        setSets(Charsets, {{"Schreibschrift", "charset001", 1}, {"Druckschrift", "charset002", 2},
                           {"Gro\337", "charset003", 3}});  // "Groß"
        std::snprintf(CharsetDir[1], SetDirRoom, "charset003");
        std::snprintf(CharsetDir[3], SetDirRoom, "charset002");
        UseOwnCharset[1] = false;
        UseOwnCharset[3] = false;
        for (const char* c : {"charset001", "charset002"})
            fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/" + c, program() + "/" + c);
        fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001", program() + "/charset003");
    }
    void TearDown() override
    {
        Charsets.count = 0;
        RestartRequested = false;
        TestGameRequested = false;
        EndRequested = false;
        SelectEdition(EditionD1);
        OptionsShell::TearDown();
    }
    static int code(const char* name) { return LeElementCode(name); }
    static bool choose(const char* list, int line)
    {
        auto* l = static_cast<vxListBox*>(GamePage->element(list));
        GamePage->setValue(list, line);
        return HandleOptionsEvent(l ? l->head.codes[14] : -1);
    }
    static int pixel(int x, int y) { return vxpxmap_getpixel(GameDialogWindow->currentPage->content, x, y); }
};

void type(const char* text)
{
    for (const char* p = text; *p; p++)
        vxtest_key(static_cast<unsigned char>(*p));
}

} // namespace

// "goptions" opens the picture tab of the edition's window: D2's and D3's record.
TEST_F(D2Options, GoptionsOpensThePictureTabOfTheEditionsWindow)
{
    struct Case {
        const GameEdition* edition;
        const char* title;
    };
    for (const Case& c : {Case{&EditionD2, "Quorbel-D2 Optionen"}, Case{&EditionD3, "Quorbel-D3 Optionen"}}) {
        SCOPED_TRACE(c.title);
        SelectEdition(*c.edition);
        OptionsOnStart = true;
        OptionsTab = TabCharset;
        int startTab = -1, tabs = 0, width = 0, closeX = 0;
        std::vector<std::string> soundLists;
        {
            vxtest_modal answer({[&] {
                                     startTab = OptionsTab;
                                     tabs = static_cast<vxTabBar*>(GamePage->element("tab"))->count;
                                     width = GameDialogWindow->getWidth();
                                     closeX = static_cast<vxElementHeader*>(GamePage->element("btClose"))->geometry.x;
                                     GamePage->setValue("tab", TabSounds);
                                     vxevent_post(code("tab"));
                                 },
                                 [&] {
                                     for (int i = 1; i <= 7; i++) {
                                         std::string name = "lbTon" + std::to_string(i);
                                         if (GamePage->element(name.c_str()))
                                             soundLists.push_back(name);
                                     }
                                 },
                                 [] { vxevent_post(vxkey_escape); }});
            RunOptionsDialogD2();
            EXPECT_TRUE(answer.finished());
        }
        EXPECT_EQ(startTab, TabPictures);
        EXPECT_FALSE(OptionsOnStart.load());
        EXPECT_EQ(tabs, 9);
        EXPECT_EQ(width, 980);
        EXPECT_EQ(closeX, 700);
        EXPECT_EQ(soundLists, (std::vector<std::string>{"lbTon1", "lbTon2", "lbTon3"}));
    }
    EXPECT_EQ(readFile(logFile()).find("Optionen ge"), std::string::npos);
}

// Tab 4: one list per letter size, each showing its slot's folder set; a choice sets only
// its own slot back to the folder set. D3 has one list.
TEST_F(D2Options, EachCharsetListSetsItsOwnSlot)
{
    UseOwnCharset[1] = true;
    UseOwnCharset[3] = true;
    // The own sets' first sheets: the previews show them.
    for (const char* own : {"typeforge-d2", "typeforge-d2a"}) {
        std::string work = std::string(DataDir) + "/" + own;
        fs::create_directories(work);
        fs::copy_file(program() + "/charset001/chs01.pcx", work + "/c1n.pcx");
    }
    OptionsTab = TabCharset;
    ASSERT_TRUE(OpenOptionsWindowD2());
    EXPECT_EQ(GamePage->getValue("lbZeichensatz"), 2);
    EXPECT_EQ(GamePage->getValue("lbZeichensatz2"), 1);
    EXPECT_NE(GamePage->element("btChangeColor2"), nullptr);
    int y1 = GamePage->getValue("yPreview"), y2 = GamePage->getValue("yPreview2");
    EXPECT_LT(y1, 320);
    EXPECT_GT(y2, 320);
    EXPECT_EQ(pixel(12, y1 + 2), 0xA2D043);
    EXPECT_EQ(pixel(12, y2 + 2), 0xA2D043);

    // Each level plays one letter size, whatever the difficulty: the lists say so.
    std::string text;
    BuildCharsetPage(text);
    EXPECT_EQ(text.find("Schwierigkeitsgrade"), std::string::npos) << text;
    EXPECT_NE(text.find("f\xFCr die Stufen, in denen \"Gro\xDF" "e Zeichen\" gew\xE4hlt ist"), std::string::npos);
    EXPECT_NE(text.find("kleine Zeichen f\xFCr die \xFC" "brigen Stufen"), std::string::npos);

    EXPECT_TRUE(choose("lbZeichensatz2", 0));
    EXPECT_STREQ(CharsetDir[3], "charset001");
    EXPECT_FALSE(UseOwnCharset[3].load());
    EXPECT_TRUE(UseOwnCharset[1].load());
    EXPECT_STREQ(CharsetDir[1], "charset003");
    EXPECT_EQ(GamePage->getValue("lbZeichensatz2"), 0);   // the page is built again

    EXPECT_TRUE(choose("lbZeichensatz", 1));
    EXPECT_STREQ(CharsetDir[1], "charset002");
    EXPECT_FALSE(UseOwnCharset[1].load());
    EXPECT_STREQ(CharsetDir[3], "charset001");

    // A missing sheet leaves its preview white; the page stays usable.
    fs::remove_all(program() + "/charset002");
    BuildOptionsPageD2();
    EXPECT_EQ(pixel(12, GamePage->getValue("yPreview") + 2), 0xFFFFFF);

    CloseOptionsWindow();
    SelectEdition(EditionD3);
    std::snprintf(CharsetDir[2], SetDirRoom, "charset001");
    ASSERT_TRUE(OpenOptionsWindowD2());
    EXPECT_NE(GamePage->element("lbZeichensatz"), nullptr);
    EXPECT_EQ(GamePage->element("lbZeichensatz2"), nullptr);
    EXPECT_EQ(GamePage->element("btChangeColor2"), nullptr);
}

// The small letters' own colours: both boxes answered, the generator (a stand-in) makes
// "typeforge-d2a" from slot 4's charset and only slot 4's flag is set.
TEST_F(D2Options, TheSmallLettersOwnColoursSetOnlyTheirSlot)
{
    ASSERT_TRUE(fs::exists(TYPEFORGE_STANDIN));
    fs::copy_file(TYPEFORGE_STANDIN, program() + "/typeforge");
    put(program() + "/charset002/script.txt", "save=c1n.pcx\r\n");
    OptionsTab = TabCharset;
    ASSERT_TRUE(OpenOptionsWindowD2());
    vxtest_modal answer({[] { type("FF0000"); }, [] { vxtest_key(vxkey_return); }, [] { type("0000FF"); },
                         [] { vxtest_key(vxkey_return); }},
                        100, 60000);   // the generator's run waits on virtual time too
    EXPECT_TRUE(HandleOptionsEvent(code("btChangeColor2")));
    EXPECT_TRUE(answer.finished());
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Farben einstellen:\nzun\344chst die Hintergrundfarbe.",
                                                 "Und jetzt die Zeichenfarbe."}));
    std::string work = std::string(DataDir) + "/typeforge-d2a";
    EXPECT_EQ(readFile(work + "/script.txt"), "hgfarbe=(255,0,0)\r\nzeichenfarbe=(0,0,255)\r\nsave=c1n.pcx\r\n");
    EXPECT_TRUE(fs::exists(work + "/c1n.pcx"));
    EXPECT_FALSE(fs::exists(std::string(DataDir) + "/typeforge-d2"));
    EXPECT_TRUE(UseOwnCharset[3].load());
    EXPECT_FALSE(UseOwnCharset[1].load());
    // The window is open again on the tab, its second preview the own red sheet.
    ASSERT_NE(GamePage->element("lbZeichensatz2"), nullptr);
    EXPECT_EQ(pixel(16, GamePage->getValue("yPreview2") + 6), 0xFF0000);
}

namespace {

class D2Editor : public D2Options {
protected:
    void SetUp() override
    {
        D2Options::SetUp();
        data = DataDir;
        MakeLeSet(program() + "/defaultlevel-d2", nullptr, "Vorlage", "", "#D2#", 15);
        MakeLeSet(data + "/levels002", "Standard", "Hund Hunt", "", "#D2#", 15);
        PutLeFile(data + "/levels002/ausnahmen.txt", "Feld Fehld Fehl\r\nRad Rat Rat\r\n");
        vxXBase db;
        ASSERT_TRUE(db.open((data + "/levels002/levels01.dbf").c_str()));
        db.setString(6, 3, "1");   // "Große Zeichen" at levels 3 and 4
        db.setString(6, 4, "0");
        db.close();
        ScanLevelSets();
        ASSERT_EQ(LevelSets.count, 1);
        LeChosenSet = 0;
        SetLeAskHook([](const char*) { return true; });
    }
    void TearDown() override
    {
        SetLeAskHook(nullptr);
        LeLockedElsewhere = false;
        D2Options::TearDown();
    }
    std::string data;
};

} // namespace

// The parameter table holds D2's 15 records, saved back whole; words typed, then a
// switch to another tab: the words are saved and the lock is gone, also after closing.
TEST_F(D2Editor, TableWordsAndTheTabSwitch)
{
    LeSubTab = 2;
    OptionsTab = TabLeveleditor;
    ASSERT_TRUE(OpenOptionsWindowD2());
    ExpectLeTableWrittenWhole(data + "/levels002", 15);
    vxXBase db;
    ASSERT_TRUE(db.open((data + "/levels002/levels01.dbf").c_str()));
    // The rows' kinds: "Große Zeichen" and the last row are check boxes, the one
    // before a number.
    EXPECT_EQ(db.getString(6, 3), "1");
    EXPECT_EQ(db.getString(6, 4), "0");
    EXPECT_EQ(db.getString(13, 12), "1312");
    EXPECT_EQ(db.getString(14, 12), "1");
    db.close();
    ExpectWordsSavedOnTabSwitch(data, data + "/levels002", "Igel Igl\nDachs Dax", TabWordLists);
}

// The exceptions go with a set into the exchange file and come back with its import.
TEST_F(D2Editor, ExportAndImportKeepTheExceptions)
{
    std::string file = scratch / "klasse.qd2";
    ASSERT_TRUE(ExportLevelSetFrom(data.c_str(), "levels002", "Standard", file.c_str()));
    std::string exported = ReadLeFile(file);
    EXPECT_NE(exported.find("<ausnahmen>\r\nFeld Fehld Fehl\r\nRad Rat Rat\r\n</ausnahmen>\r\n"), std::string::npos);

    std::string other = scratch / "other";
    fs::create_directories(other);
    std::string folder, message;
    ASSERT_EQ(ImportLevelSetInto(file.c_str(), program().c_str(), other.c_str(), &folder, &message), 1);
    EXPECT_EQ(folder, "levels500");
    EXPECT_EQ(ReadLeFile(other + "/levels500/ausnahmen.txt"), ReadLeFile(data + "/levels002/ausnahmen.txt"));
    EXPECT_EQ(ReadLeFile(other + "/levels500" + LeWordFile(7)), "Hund Hunt 7\r\n");
}

// The help sub-tab shows D2's page with its link to the handbook.
TEST_F(D2Editor, TheHelpSubTab)
{
    LeSubTab = 5;
    OptionsTab = TabLeveleditor;
    ASSERT_TRUE(OpenOptionsWindowD2());
    EXPECT_NE(GamePage->element("liBegleitheft"), nullptr);
    std::string help;
    BuildLeParameterHelpPageD2(help);
    FitLeHelpColumn(help);
    EXPECT_EQ(std::string(LeCurrentEditionPages().help), help);
}
