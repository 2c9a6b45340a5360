// The options dialog on the headless backend: the window-mode rows, the choices of the
// tabs and what they change, the sound lists, the own colours' cancel, the web link's
// normal end and the word-list figures.
#include "game/shell/boxes.h"
#include "game/shell/edition.h"
#include "game/shell/options/options.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/options_fixture.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/html/htmlconv.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/widgets/tabbar.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(OptionsModes, RowsForTheScreen)
{
    struct Case {
        const char* what;
        int w, h;
        bool tooSmall;
        std::vector<int> modes;
        const char* firstRow;
    };
    const Case cases[] = {
        {"exactly the game's size", 1024, 768, false, {0, 2, 7, 8}, " ,Fenster -- Quorbel-D wird als Fenster angezeigt (1024x768 Pixel) - hier nicht m\366glich\n"},
        {"wider only", 1280, 768, false, {0, 2, 7, 8}, nullptr},
        {"larger", 1280, 1024, false, {1, 2, 7, 8}, "#bool,Fenster -- Quorbel-D wird als Fenster angezeigt (1024x768 Pixel)\n"},
        {"too small", 800, 600, true, {4, 7}, "#bool,Fenster -- Quorbel-D wird als Fenster angezeigt (512x384 Pixel)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<WindowModeRow> rows = WindowModeRows(c.w, c.h, c.tooSmall, 780, 585);
        std::vector<int> modes;
        for (const WindowModeRow& r : rows)
            modes.push_back(r.mode);
        EXPECT_EQ(modes, c.modes);
        if (c.firstRow) {
            EXPECT_EQ(rows[0].line, c.firstRow);
        }
        if (c.tooSmall) {
            EXPECT_EQ(rows[1].line, "#bool,Vollbild angepasst -- optimal an die Bildschirmgr\366\337e angepasst: 780x585 Pixel\n");
        }
    }
    std::vector<WindowModeRow> small = WindowModeRows(800, 600, true, 780, 585);
    std::vector<WindowModeRow> large = WindowModeRows(1280, 1024, false, 0, 0);
    std::vector<WindowModeRow> exact = WindowModeRows(1024, 768, false, 0, 0);
    EXPECT_EQ(WindowModeRowOf(small, 4, true), 0);
    EXPECT_EQ(WindowModeRowOf(small, 2, true), 1);
    EXPECT_EQ(WindowModeRowOf(large, 8, false), 3);
    EXPECT_EQ(WindowModeRowOf(exact, 1, false), -1);   // no box to tick
}

TEST(OptionsPictures, FitIntoCell)
{
    struct Case {
        int w, h;
        bool ok;
        CellFit fit;
    };
    const Case cases[] = {
        {70, 105, true, {0, 0, 70, 105}},
        {35, 50, true, {17, 27, 35, 50}},     // never enlarged, centred
        {140, 105, true, {0, 26, 70, 53}},    // 52.5 rounds to 53
        {70, 210, true, {17, 0, 35, 105}},
        {1000, 1, true, {0, 52, 70, 1}},
        {0, 0, false, {}},                    // a missing picture never divides
        {10, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CellFit fit{-1, -1, -1, -1};
        ASSERT_EQ(FitIntoCell(c.w, c.h, 70, 105, &fit), c.ok);
        if (c.ok) {
            EXPECT_EQ(fit.x, c.fit.x);
            EXPECT_EQ(fit.y, c.fit.y);
            EXPECT_EQ(fit.w, c.fit.w);
            EXPECT_EQ(fit.h, c.fit.h);
        }
    }
}

class Options : public OptionsShell {
protected:
    void SetUp() override
    {
        OptionsShell::SetUp();
        ForgetGameSound();
        ASSERT_TRUE(PlaySoundInit());
        WinMode = 2;
        ScreenTooSmall = false;
        SoundOn = true;
        RestartRequested = false;
        EndRequested = false;
        TestGameRequested = false;
        OptionsOnStart = false;
        OptionsTab = 0;
        setSets(GameColorSets, {{"Gr\374n", "graphic_game001", 1}, {"Blau", "graphic_game002", 2}});  // "Grün"
        setSets(MenuColorSets, {{"Men\374", "graphic_menu001", 1}});  // "Menü"
        setSets(PictureSets, {{"Tiere", "avatar001", 1}, {"Mehr Tiere", "avatar002", 2}});
        setSets(Charsets, {{"Schreibschrift", "charset001", 1}, {"Druckschrift", "charset002", 2}});
        setSets(SoundSets, {{"Standard", "sound001", 1}, {"Haus", "sound002", 2}, {"Leer", "sound003", 3}});
        std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game001");
        std::snprintf(MenuColorSetDir, SetDirRoom, "graphic_menu001");
        std::snprintf(PictureSetDir, SetDirRoom, "avatar001");
        std::snprintf(CharsetDir[0], SetDirRoom, "charset001");
        BilderSet = 0;
        UseOwnCharset[0] = false;
        for (int role = 0; role < SoundRoles; role++)
            SoundSet[role] = 1;
        game_folder::PutFile(program() + "/sound001/right.wav", game_folder::WavBytes(400));
        game_folder::PutFile(program() + "/sound002/right.wav", game_folder::WavBytes(800));
        game_folder::PutFile(program() + "/sound003/wrong.wav", game_folder::WavBytes(400));
    }
    void TearDown() override
    {
        ForgetGameSound();
        for (ContentSetTable* t : {&GameColorSets, &MenuColorSets, &PictureSets, &Charsets, &SoundSets})
            t->count = 0;
        RestartRequested = false;
        EndRequested = false;
        OptionsShell::TearDown();
    }
    static int changeCode(const char* list)
    {
        auto* l = static_cast<vxListBox*>(GamePage->element(list));
        return l ? l->head.codes[14] : -1;
    }
    // The list's line chosen as by the user: its change handled by the dialog.
    static bool choose(const char* list, int line)
    {
        GamePage->setValue(list, line);
        return HandleOptionsEvent(changeCode(list));
    }
    static std::vector<std::string> lines(const char* list)
    {
        std::vector<std::string> out;
        auto* l = static_cast<vxListBox*>(GamePage->element(list));
        for (int i = 0; l && i < l->count; i++) {
            GamePage->setValue(list, i);
            out.push_back(GamePage->getText(list));
        }
        return out;
    }
    static vxCheckBox* modeBox(int row)
    {
        auto* t = static_cast<vxTable*>(GamePage->element("tabmode"));
        vxTableCell* c = t ? t->cell(0, row + 1) : nullptr;
        return c ? c->checkBox.get() : nullptr;
    }
    void openOn(int tab)
    {
        OptionsTab = tab;
        ASSERT_TRUE(OpenOptionsWindow());
    }
    std::string logText() { return readFile(logFile()); }
};

TEST_F(Options, TheModeInUseChangesNothingAnotherRestarts)
{
    openOn(TabDisplay);   // the headless screen is 1280 x 1024: four rows
    ASSERT_NE(modeBox(1), nullptr);
    EXPECT_TRUE(modeBox(1)->isChecked());
    EXPECT_FALSE(modeBox(0)->isChecked());

    EXPECT_TRUE(HandleOptionsEvent(modeBox(1)->head.codes[0]));
    EXPECT_EQ(WinMode.load(), 2);
    EXPECT_FALSE(RestartRequested.load());
    EXPECT_TRUE(modeBox(1)->isChecked());

    EXPECT_FALSE(HandleOptionsEvent(modeBox(0)->head.codes[0]));
    EXPECT_EQ(WinMode.load(), 1);
    EXPECT_TRUE(RestartRequested.load());
}

TEST_F(Options, ACantBeChosenWindowRowHasNoBox)
{
    vxplat_display d = savedDisplay;
    d.width = 1024;
    d.height = 768;
    vxheadless_set_display(d);
    openOn(TabDisplay);
    EXPECT_EQ(modeBox(0), nullptr);
    ASSERT_NE(modeBox(1), nullptr);
    EXPECT_TRUE(modeBox(1)->isChecked());
}

// A colour-set change restarts the program once the dialog is closed; sounds and
// pictures do not. The dialog runs its own loop, answered by steps.
TEST_F(Options, OnlyAColourSetChangeRestartsAfterClosing)
{
    struct Case {
        int tab;
        const char* list;
        bool restart;
    };
    const Case cases[] = {{TabDisplay, "lbFarbsets", true}, {TabSounds, "lbTon1", false}, {TabPictures, "lbBilder", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        RestartRequested = false;
        OptionsTab = c.tab;
        vxtest_modal answer({[&] {
                                 GamePage->setValue(c.list, 1);
                                 vxevent_post(changeCode(c.list));
                             },
                             [] { vxevent_post(vxkey_escape); }});
        RunOptionsDialog();
        EXPECT_TRUE(answer.finished());
        EXPECT_EQ(RestartRequested.load(), c.restart);
    }
    EXPECT_STREQ(GameColorSetDir, "graphic_game002");
    EXPECT_STREQ(PictureSetDir, "avatar002");
    EXPECT_EQ(BilderSet.load(), 1);
}

TEST_F(Options, SoundListsHoldTheSetsWithTheRolesFile)
{
    SoundSet[0] = 2;
    openOn(TabSounds);
    EXPECT_EQ(GamePage->getValue("lbTon1"), 2);   // the set in use
    EXPECT_EQ(lines("lbTon1"), (std::vector<std::string>{"aus", "Standard", "Haus"}));
    EXPECT_EQ(lines("lbTon2"), (std::vector<std::string>{"aus", "Leer"}));
    EXPECT_EQ(lines("lbTon3"), (std::vector<std::string>{"aus"}));

    // "Haus" is a set, not "off": it is chosen and played.
    vxheadless_clear_records();
    EXPECT_TRUE(choose("lbTon1", 2));
    EXPECT_EQ(SoundSet[0].load(), 2);
    auto played = vxheadless_sounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].tag, 1);
    EXPECT_EQ(played[0].length, 1600u);   // sound002's file

    // Line 0 turns the role off, whatever the sets are called.
    EXPECT_TRUE(choose("lbTon2", 0));
    EXPECT_EQ(SoundSet[1].load(), 0);
    EXPECT_TRUE(choose("lbTon2", 1));
    EXPECT_EQ(SoundSet[1].load(), 3);

    // Off, then a test button: sound on again.
    EXPECT_TRUE(HandleOptionsEvent(static_cast<vxCheckBox*>(GamePage->element("cbTonAus"))->head.codes[0]));
    EXPECT_FALSE(SoundOn.load());
    vxheadless_clear_records();
    EXPECT_TRUE(HandleOptionsEvent(static_cast<vxButton*>(GamePage->element("btTon1"))->head.codes[0]));
    EXPECT_TRUE(SoundOn.load());
    EXPECT_EQ(vxheadless_sounds().size(), 1u);
}

TEST_F(Options, GoptionsOpensTheSoundTabOnce)
{
    OptionsOnStart = true;
    OptionsTab = TabCharset;
    {
        vxtest_modal answer({[] { vxevent_post(vxkey_escape); }});
        RunOptionsDialog();
    }
    EXPECT_EQ(OptionsTab.load(), TabSounds);
    EXPECT_FALSE(OptionsOnStart.load());
    OptionsTab = TabPictures;
    {
        vxtest_modal answer({[] { vxevent_post(vxkey_escape); }});
        RunOptionsDialog();
    }
    EXPECT_EQ(OptionsTab.load(), TabPictures);   // the dialog reopens where it was closed
    std::string log = logText();
    EXPECT_NE(log.find("Optionen ge\366ffnet"), std::string::npos);  // "Optionen geöffnet"
    EXPECT_NE(log.find("Optionen geschlossen"), std::string::npos);
}

TEST_F(Options, ACancelledColourChoiceMakesNoCharset)
{
    openOn(TabCharset);
    int press = static_cast<vxButton*>(GamePage->element("btChangeColor"))->head.codes[0];
    vxtest_modal answer({[] { vxtest_key(vxkey_escape); }});
    EXPECT_TRUE(HandleOptionsEvent(press));   // the window is open again
    EXPECT_TRUE(answer.finished());
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Farben einstellen:\nzun\344chst die Hintergrundfarbe."}));
    EXPECT_FALSE(UseOwnCharset[0].load());
    EXPECT_NE(logText().find("Farbwahl abgebrochen"), std::string::npos);
    EXPECT_NE(GamePage->element("lbZeichensatz"), nullptr);
}

TEST_F(Options, ACharsetChoiceIsTakenByItsLine)
{
    UseOwnCharset[0] = true;
    openOn(TabCharset);
    EXPECT_EQ(GamePage->getValue("lbZeichensatz"), 0);
    EXPECT_TRUE(choose("lbZeichensatz", 1));
    EXPECT_STREQ(CharsetDir[0], "charset002");
    EXPECT_FALSE(UseOwnCharset[0].load());
}

// The web link opens the page and ends the program the normal way (the main loop's
// end saves the settings and removes "running"), never at once.
TEST_F(Options, TheWebLinkEndsTheNormalWay)
{
    openOn(OptionsD1.aboutTab);
    auto* link = GamePage->element("liWWW");
    ASSERT_NE(link, nullptr);
    int code = static_cast<vxButton*>(link)->head.codes[0];
    EXPECT_FALSE(HandleOptionsEvent(code));
    EXPECT_TRUE(EndRequested.load());
    EXPECT_TRUE(vxrunning());
    auto starts = vxheadless_starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].kind, "document");
    EXPECT_EQ(starts[0].argv.back(), program() + "/info/index.html");
}

TEST_F(Options, TheWordListsStateTheShippedFigures)
{
    auto levelSet = [&](const char* folder, const char* marker, int levels, const char* words) {
        game_folder::PutFile(program() + "/" + folder + "/_compat.txt", marker);
        for (int l = 1; l <= levels; l++) {
            char name[40];
            std::snprintf(name, sizeof name, "/woerter%02d.txt", l);
            game_folder::PutFile(program() + "/" + folder + name, words);
        }
    };
    levelSet("levels001", "#D1#\n", 12, "Alm,alm\r\nArt,art\r\n\r\nBau,bau");
    levelSet("levels002", "#D2#\n", 12, "a\nb\n");
    levelSet("levels011", "#D1#\n#D3#\n", 2, "Hund\n");
    levelSet("levelsxyz", "#D1#\n", 1, "x\n");
    WordListFigures f = CountShippedWords(program().c_str());
    EXPECT_EQ(f.levels, 14);
    EXPECT_EQ(f.words, 12 * 3 + 2);

    std::string text;
    BuildWordListsPage(text);
    EXPECT_NE(text.find("Die umfangreichen W\366rterlisten mit 38 W\366rtern in 14 Stufen k\366nnen hier eingesehen werden:"),
              std::string::npos);
}

TEST_F(Options, TheAboutPage)
{
    openOn(OptionsD1.aboutTab);
    std::string text;
    BuildAboutText(text);
    EXPECT_EQ(text.rfind("Quorbel-D   Version 6.2\n\n", 0), 0u);
    EXPECT_NE(text.find("<link=liWWW,info/index.html>"), std::string::npos);
    EXPECT_NE(text.find("<b>Haftungsausschluss</b>"), std::string::npos);
    EXPECT_NE(GamePage->element("btClose"), nullptr);
    EXPECT_FALSE(HandleOptionsEvent(static_cast<vxButton*>(GamePage->element("btClose"))->head.codes[0]));
}

// Every tab can be reached: the tab bar's titles fit the window.
TEST_F(Options, EveryTabFitsTheWindow)
{
    openOn(TabSounds);
    auto* bar = static_cast<vxTabBar*>(GamePage->element("tab"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count, 10);
    EXPECT_GT(bar->tabs[9].end, 0);
    EXPECT_LE(bar->head.geometry.x + bar->tabs[9].end, GameDialogWindow->getWidth());
}

// The charset preview: the product's name in the sheet's letters on a green strip below
// the list.
TEST_F(Options, TheCharsetPreviewShowsTheSheetsLetters)
{
    fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001", program() + "/charset001");
    openOn(TabCharset);
    int y = GamePage->getValue("yPreview");
    vxpxmap* page = GameDialogWindow->currentPage->content;
    EXPECT_EQ(vxpxmap_getpixel(page, 12, y + 2), 0xA2D043);
}

// Every shipped info page is shown whole, and the foot's close button lies in sight
// without scrolling: a page that runs further than the foot scrolls in a view of its
// own, high enough for all of it, above the foot.
TEST_F(Options, EveryShippedInfoPageLeavesTheCloseButtonInSight)
{
    fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/info", program() + "/info",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    int scrolling = 0;
    for (const GameEdition* edition : {&EditionD1, &EditionD2, &EditionD3}) {
        SelectEdition(*edition);
        const OptionsEdition& ed = CurrentOptionsEdition();
        openOn(TabInfo);
        int foot = GamePage->getValue("yFoot");
        auto* close = static_cast<vxButton*>(GamePage->element("btClose"));
        ASSERT_NE(close, nullptr);
        int shown = GameDialogWindow->page.head.geometry.ys;   // the page's part in the window
        EXPECT_LE(GameDialogWindow->currentPage->content->height, shown) << ed.infoPage;
        EXPECT_LE(close->head.geometry.y + close->head.geometry.ys, shown) << ed.infoPage;
        EXPECT_GE(foot, 600) << ed.infoPage;
        std::string info;
        ASSERT_TRUE(vxhtml_convert(info, (program() + "/" + ed.infoPage).c_str(), 1));
        std::string head = "<font=arial16><b><x=0><tabbar=tab,xs=100%,greystyle,tabs=";
        if (auto* view = static_cast<vxView*>(GamePage->element("vInfo"))) {
            scrolling++;
            EXPECT_LE(view->head.geometry.y + view->head.geometry.ys, foot) << ed.infoPage;
            // The text laid out in the view's width ends inside its content.
            vxView probe;
            ASSERT_TRUE(probe.open("x=0,y=0,xs=%d,ys=100,pys=20000,bgcolor=white", view->head.geometry.xs));
            vxGUIScript page;
            int end = page.show(("<font=arial16>" + info).c_str());
            EXPECT_LE(end, view->content->height) << ed.infoPage;
        } else {
            int end = GamePage->show((head + ed.tabTitles + "></b><font=arial16>\n" + info).c_str());
            EXPECT_GE(foot, end) << ed.infoPage;
        }
        CloseOptionsWindow();
    }
    SelectEdition(EditionD1);
    EXPECT_GE(scrolling, 1);   // D1's page is longer than the room above the foot
}

// The picture preview shows each animal in its cell (the pictures stretched as the
// stretch takes them), and nothing is printed about formats it does not take.
TEST_F(Options, ThePicturePreviewShowsTheAnimals)
{
    game_folder::PutPlainPicture(program() + "/avatar001/avatar-1-1.pcx", 140, 210, 0x3366CC);
    game_folder::PutPlainPicture(program() + "/avatar001/avatar-12-3.pcx", 70, 105, 0xCC6633);
    testing::internal::CaptureStdout();
    openOn(TabPictures);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("unsupported"), std::string::npos) << printed;
    int y = GamePage->getValue("yPreview");
    vxpxmap* page = GameDialogWindow->currentPage->content;
    // Cell (level, difficulty) at x 10 + 73 (level - 1) + 2, y + 110 (difficulty - 1), 70 x 105.
    EXPECT_EQ(vxpxmap_getpixel(page, 12 + 35, y + 52) & 0xFFFFFF, 0x3366CC);
    EXPECT_EQ(vxpxmap_getpixel(page, 12 + 73 * 11 + 35, y + 220 + 52) & 0xFFFFFF, 0xCC6633);
    EXPECT_EQ(vxpxmap_getpixel(page, 12 + 73 + 35, y + 52) & 0xFFFFFF, 0);   // no picture: a black cell
}

// A program folder named with a comma, a blank and dots: the previews load their
// pictures from it all the same (the charset's letters, the animals, a colour set's
// thumbnail).
class OptionsInAFolderWithAComma : public Options {
protected:
    void SetUp() override
    {
        programName = "Programme, Kl. 3.b";
        Options::SetUp();
        ImageFormat = "directx";   // as the game's window sets it
    }
    void TearDown() override
    {
        ImageFormat = "";
        Options::TearDown();
    }
};

TEST_F(OptionsInAFolderWithAComma, ThePreviewsShowTheirPictures)
{
    fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001", program() + "/charset001");
    game_folder::PutPlainPicture(program() + "/avatar001/avatar-1-1.pcx", 70, 105, 0x5080C0);
    game_folder::PutPlainPicture(program() + "/graphic_game001/thumbnail.pcx", 40, 30, 0x30A050);
    struct Case {
        int tab;
        const char* place;   // the saved y of the picture
        int x, dy;
        int32_t colour;
    } cases[] = {
        {TabCharset, "yPreview", 12, 2, 0xA2D043},
        {TabPictures, "yPreview", 10 + 2 + 35, 50, 0x5080C0},
        {TabDisplay, "yFarbset", 300 + 20, 15, 0x30A050},
    };
    for (const Case& c : cases) {
        openOn(c.tab);
        int y = GamePage->getValue(c.place);
        vxpxmap* page = GameDialogWindow->currentPage->content;
        EXPECT_EQ(vxpxmap_getpixel(page, c.x, y + c.dy) & 0xFFFFFF, c.colour) << "tab " << c.tab;
        CloseOptionsWindow();
    }
}

// A colour set that several editions share shows each edition its own screen where the
// set has that picture ("thumbnail-d3.pcx"), else the set's one.
TEST_F(Options, EachEditionPreviewsItsOwnScreenOfASharedColourSet)
{
    const int32_t game = 0x30A050, gameD3 = 0x3050A0, menu = 0x20B020, menuD2 = 0xB02020, menuD3 = 0x2020B0;
    game_folder::PutPlainPicture(program() + "/graphic_game001/thumbnail.pcx", 40, 30, game);
    game_folder::PutPlainPicture(program() + "/graphic_game001/thumbnail-d3.pcx", 40, 30, gameD3);
    game_folder::PutPlainPicture(program() + "/graphic_menu001/thumbnail.pcx", 40, 30, menu);
    game_folder::PutPlainPicture(program() + "/graphic_menu001/thumbnail-d2.pcx", 40, 30, menuD2);
    game_folder::PutPlainPicture(program() + "/graphic_menu001/thumbnail-d3.pcx", 40, 30, menuD3);
    struct Case {
        const GameEdition* edition;
        int32_t game, menu;
    } cases[] = {{&EditionD1, game, menu}, {&EditionD2, game, menuD2}, {&EditionD3, gameD3, menuD3}};
    for (const Case& c : cases) {
        SelectEdition(*c.edition);
        std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game001");
        std::snprintf(MenuColorSetDir, SetDirRoom, "graphic_menu001");
        openOn(TabDisplay);
        vxpxmap* page = GameDialogWindow->currentPage->content;
        EXPECT_EQ(vxpxmap_getpixel(page, 320, GamePage->getValue("yFarbset") + 15) & 0xFFFFFF, c.game)
            << c.edition->suffix;
        EXPECT_EQ(vxpxmap_getpixel(page, 320, GamePage->getValue("yMenufarben") + 15) & 0xFFFFFF, c.menu)
            << c.edition->suffix;
        CloseOptionsWindow();
    }
    SelectEdition(EditionD1);
}

// Edition D3 runs the same dialog from its record: nine tabs, "goptions" opens the
// picture tab, the about page is tab 8, no log lines on opening and closing.
TEST_F(Options, EditionD3sDialog)
{
    SelectEdition(EditionD3);
    OptionsOnStart = true;
    int tabs = 0, startTab = -1;
    bool aboutOnTab8 = false;
    {
        vxtest_modal answer({[&] {
                                 startTab = OptionsTab;
                                 tabs = static_cast<vxTabBar*>(GamePage->element("tab"))->count;
                                 GamePage->setValue("tab", 8);
                                 vxevent_post(static_cast<vxTabBar*>(GamePage->element("tab"))->head.codes[0]);
                             },
                             [&] { aboutOnTab8 = GamePage->element("liWWW") && !GamePage->element("lbBilder"); },
                             [] { vxevent_post(vxkey_escape); }});
        RunOptionsDialog();
        EXPECT_TRUE(answer.finished());
    }
    EXPECT_EQ(startTab, TabPictures);
    EXPECT_EQ(tabs, 9);
    EXPECT_TRUE(aboutOnTab8);
    EXPECT_EQ(OptionsTab.load(), 8);
    EXPECT_EQ(logText().find("Optionen ge"), std::string::npos);
    SelectEdition(EditionD1);
}
