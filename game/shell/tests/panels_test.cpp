// The game screen's panels over a fixture program folder of plain pictures: loading,
// the animal area's fit, the time bar, the buttons, the bar chart, the progress bars,
// the big times, the names, the icons and the gradient.
#include "game/shell/tests/support/game_screen_fixture.h"

#include "vexa/core/files/curdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace gf = game_folder;
using Panels = GameScreenTest;

constexpr uint32_t rgb(int32_t c)
{
    return uint32_t(c) & 0xFFFFFF;
}

TEST_F(Panels, LoadingComposesTheBackgroundAndLoadsEveryPanel)
{
    EXPECT_EQ(BackBuffer.pxmap.width, 1024);
    EXPECT_EQ(BackBuffer.pxmap.height, 768);
    EXPECT_EQ(BackBuffer.pxmap.format, uint32_t(vxpxmap_directx));
    EXPECT_EQ(pixel(5, 5), rgb(gf::Title));
    EXPECT_EQ(pixel(369, 129), rgb(gf::Title));
    EXPECT_EQ(pixel(370, 129), rgb(gf::Background));
    EXPECT_EQ(pixel(1023, 767), rgb(gf::InfoBackground));
    EXPECT_EQ(pixel(733, 767), rgb(gf::Background));
    EXPECT_EQ(uint32_t(FieldBackground.getPixel(0, 0)) & 0xFFFFFF, rgb(gf::GameField));
    EXPECT_EQ(FieldBuffer.pxmap.width, 621);
    EXPECT_EQ(SeparatorLine.pxmap.height, 3);
    EXPECT_EQ(PanelPictures.levelIcons[11].pxmap.width, 250);
    EXPECT_EQ(PanelPictures.info[2].pxmap.width, 170);
    // The start button lies in the middle of the field.
    FieldRect s = StartButtonRect();
    EXPECT_EQ(s.x, 388 + (621 - 300) / 2);
    EXPECT_EQ(s.y, 12 + (501 - 100) / 2);
    std::string l = log();
    for (const char* line : {"LoadGameGraphics", "Lade Hintergrund", "  Hintergrund geladen 1024x768",
                             "Lade Zeitstrahl", "  Zeitstrahl geladen 360x40 / 12x38", "Lade Balkendiagramm HG",
                             "Lade Hauptmenuebutton:", "Lade Infobutton:", "Lade Spielfeld", "  ok 621x501",
                             "Lade Trennlinie", "Lade Stufeninfos", "  Startbutton geladen 300x100", "Lade Infobalken:"})
        EXPECT_NE(l.find(line), std::string::npos) << line;
}

TEST_F(Panels, WithoutTheOptionalPicturesTheFieldIsCutFromTheBackgroundAndTheLineIsWhite)
{
    ScratchDir own;
    gf::AddGameColorSet(own.path());
    std::filesystem::remove(own / "graphic_game001/gamefield.pcx");
    std::filesystem::remove(own / "graphic_game001/trennlinie.pcx");
    ASSERT_TRUE(FixProgramDirForTests(own.path().c_str()));
    LoadGameGraphics();
    EXPECT_EQ(uint32_t(FieldBackground.getPixel(10, 10)) & 0xFFFFFF, rgb(gf::Background));
    EXPECT_EQ(FieldBackground.pxmap.width, 621);
    EXPECT_EQ(FieldBackground.pxmap.height, 501);
    EXPECT_EQ(SeparatorLine.pxmap.width, 621);
    EXPECT_EQ(SeparatorLine.pxmap.height, 1);
    EXPECT_EQ(uint32_t(SeparatorLine.getPixel(620, 0)) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Panels, TheEditionsOwnLoadersRunWithThePanels)
{
    static int underscore, table, sequences;
    underscore = table = sequences = 0;
    EditionRules rules{};
    rules.loadUnderscore = [] { underscore++; };
    rules.loadTurnMirrorTable = [] { table++; };
    rules.resetTypedSequences = [] { sequences++; };
    SetEditionRules(rules);
    LoadGameGraphics();
    EXPECT_EQ(underscore, 1);
    EXPECT_EQ(table, 1);
    InitGame();
    EXPECT_EQ(sequences, 1);
    // D2 has neither the info button nor the separator line.
    SelectEdition(EditionD2);
    SeparatorLine.free();
    LoadGameGraphics();
    EXPECT_EQ(SeparatorLine.pxmap.width, 0);
    EXPECT_EQ(FieldBackground.pxmap.width, 621);   // the fixture's field picture is D1's
    SelectEdition(EditionD1);
}

TEST(PanelFit, TheLargestSizeOfTheRatioCentred)
{
    struct Case {
        int w, h;
        bool fits;
        FieldRect want;
    } cases[] = {
        {180, 140, true, {0, 0, 360, 280}},   // small pictures are scaled up
        {800, 200, true, {0, 95, 360, 90}},
        {100, 400, true, {145, 0, 70, 280}},
        {360, 280, true, {0, 0, 360, 280}},
        {0, 0, false, {}},
        {100, 0, false, {}},
    };
    for (const Case& c : cases) {
        FieldRect got{};
        EXPECT_EQ(FitIntoArea(c.w, c.h, 360, 280, &got), c.fits) << c.w << "x" << c.h;
        if (!c.fits)
            continue;
        EXPECT_EQ(got.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(got.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(got.h, c.want.h) << c.w << "x" << c.h;
    }
}

// The animal area of D1: (16, 145), 360 x 280.
TEST_F(Panels, TheAnimalIsFittedIntoItsAreaAndAPictureThatDidNotLoadLeavesTheBackground)
{
    ScratchDir own;
    std::string set = own / "tiere";
    ASSERT_TRUE(FixProgramDirForTests(own.path().c_str()));
    std::snprintf(PictureSetDir, SetDirRoom, "tiere");
    gf::PutPlainPicture(set + "/avatar-1-1.pcx", 800, 200, gf::Animal(1, 1));
    ShowAnimal();
    EXPECT_EQ(pixel(100, 200), rgb(gf::Background));   // above the picture: the saved area
    EXPECT_EQ(pixel(16, 240), 0x000001u);               // the outline on its edge
    EXPECT_EQ(pixel(100, 260), rgb(gf::Animal(1, 1)));
    EXPECT_EQ(pixel(375, 329), 0x000001u);
    EXPECT_EQ(pixel(100, 340), rgb(gf::Background));
    EXPECT_NE(log().find("  stretch 800x200 -> 360x90"), std::string::npos);

    gf::PutFile(set + "/avatar-1-1.pcx", "not a picture");
    ShowAnimal();
    EXPECT_EQ(pixel(100, 260), rgb(gf::Background));
    EXPECT_FALSE(AvatarEffectLoaded.load());
}

TEST_F(Panels, TheEffectPictureLoadsWithTheAnimalAndShowsOnRequest)
{
    ShowAnimal();
    EXPECT_TRUE(AvatarEffectLoaded.load());
    EXPECT_EQ(pixel(100, 200), rgb(gf::Animal(1, 1)));
    FieldRect e = AvatarEffectRect();
    EXPECT_EQ(e.x, 16);
    EXPECT_EQ(e.y, 145);
    EXPECT_EQ(e.w, 360);
    AvatarEffectRequest = true;
    ShowAvatarEffect();
    EXPECT_FALSE(AvatarEffectRequest.load());
    EXPECT_EQ(pixel(100, 200), rgb(gf::AnimalEffect));
    ReshowAnimalRequest = true;
    ReshowAnimal();
    EXPECT_FALSE(ReshowAnimalRequest.load());
    EXPECT_EQ(pixel(100, 200), rgb(gf::Animal(1, 1)));

    AllLevelsDone = 1;
    ShowAnimal();
    EXPECT_EQ(pixel(100, 200), rgb(gf::Champion));
    EXPECT_FALSE(AvatarEffectLoaded.load());
}

// Time bar at (17, 482) of 360, pointer of 12 at (18 + offset, 483): 346 pixels of
// room.
TEST_F(Panels, TimeBarPointer)
{
    struct Step {
        int32_t t;
        int32_t offset;
    };
    struct Case {
        const char* what;
        int32_t min, max;
        std::vector<Step> steps;
    } cases[] = {
        {"steady steps follow the time", 0, 346, {{0, 0}, {100, 100}, {200, 200}, {300, 300}}},
        {"below the minimum is 0 and still counted", 100, 300, {{0, 0}, {50, 0}, {300, 173}}},
        {"beyond the maximum stays at the end", 0, 300, {{0, 0}, {1000, 346}, {5000, 346}}},
        {"equal limits leave the pointer at the start", 0, 0, {{0, 0}, {100, 0}, {250, 0}}},
    };
    for (const Case& c : cases) {
        TimeBarMin = c.min;
        TimeBarMax = c.max;
        for (const Step& s : c.steps) {
            DrawTimeBar(s.t);
            EXPECT_EQ(TimeBarOffset(), s.offset) << c.what << ", t " << s.t;
            EXPECT_EQ(pixel(18 + s.offset, 483), rgb(gf::TimePointer)) << c.what << ", t " << s.t;
            if (s.offset > 0) {
                EXPECT_EQ(pixel(17 + s.offset, 483), rgb(gf::TimeBar)) << c.what << ", t " << s.t;
            }
        }
    }
}

// Main-menu button at (19, 439), 170 x 38: edges excluded.
TEST_F(Panels, MainMenuButtonStates)
{
    struct Case {
        int32_t x, y;
        bool down, blink;
        int32_t colour;
        bool pressed;
    } cases[] = {
        {100, 450, false, false, gf::MainMenu[2], false},
        {100, 450, true, false, gf::MainMenu[3], true},
        {19, 450, true, false, gf::MainMenu[0], false},    // on the left edge: not over it
        {189, 450, false, false, gf::MainMenu[0], false},  // on the right edge
        {500, 500, false, true, gf::MainMenu[1], false},
    };
    for (const Case& c : cases) {
        MouseX = c.x;
        MouseY = c.y;
        LeftDown = c.down;
        BannerRunning = c.blink;
        for (int i = 0; i < 21; i++)
            BlinkMainMenuButton();
        DrawMainMenuButton();
        EXPECT_EQ(pixel(20, 440), rgb(c.colour)) << c.x << "," << c.y;
        EXPECT_EQ(MainMenuButtonPressed.load(), c.pressed) << c.x << "," << c.y;
    }
    MouseX = 210;
    MouseY = 450;
    LeftDown = true;
    DrawInfoButton();
    EXPECT_TRUE(InfoButtonPressed.load());
    EXPECT_EQ(pixel(201, 440), rgb(gf::Info[2]));
}

TEST_F(Panels, TheStartButtonIsPressedByAReleaseOverIt)
{
    FieldRect s = StartButtonRect();
    MouseX = s.x + s.w;   // the edge belongs to it
    MouseY = s.y;
    LeftDown = true;
    UpdateStartButton(3);
    UpdateStartButton(2);
    EXPECT_EQ(pixel(s.x + 1, s.y + 1), rgb(gf::StartButton[2]));
    EXPECT_EQ(pixel(s.x - 1, s.y), rgb(gf::GameField));
    EXPECT_FALSE(StartPressed.load());
    LeftDown = false;
    UpdateStartButton(3);
    EXPECT_TRUE(StartPressed.load());

    // A press elsewhere and a release over the button press nothing; the frames blink
    // every 20 ticks.
    ResetStartButton();
    MouseX = 10;
    LeftDown = true;
    UpdateStartButton(3);
    MouseX = s.x + 5;
    LeftDown = false;
    for (int i = 0; i < 19; i++)
        UpdateStartButton(3);
    EXPECT_FALSE(StartPressed.load());
    UpdateStartButton(2);
    EXPECT_EQ(pixel(s.x + 1, s.y + 1), rgb(gf::StartButton[1]));

    // Once pressed it is not drawn: the field stays as the phase leaves it.
    BackBuffer.fillRect(s.x, s.y, 5, 5, 0x123456);
    StartPressed = true;
    UpdateStartButton(2);
    EXPECT_EQ(pixel(s.x + 1, s.y + 1), 0x123456u);
}

// Bars at x 21 + 27 i, 17 wide, standing on row 749; 192 pixels for 50 to 800.
TEST_F(Panels, BarChart)
{
    int32_t means[] = {0, 30, 300, 800, 5000, 425};
    StatisticsCount = 6;
    for (int i = 0; i < 6; i++)
        StatisticsHistory.mean[i] = means[i];
    RoundCount = 1;   // the last two bars are this game's
    DrawBarChart();
    struct Bar {
        int i, height;
        uint32_t colour;
    } bars[] = {
        {0, 0, 0}, {1, 192, 0x00FFFF}, {2, 128, 0x00FFFF}, {3, 0, 0}, {4, 0, 0}, {5, 96, 0x00A0A0},
    };
    for (const Bar& b : bars) {
        int x = 21 + 27 * b.i;
        if (b.height == 0) {
            EXPECT_EQ(pixel(x + 8, 747), rgb(gf::BarChart)) << "bar " << b.i;
            continue;
        }
        EXPECT_EQ(pixel(x + 8, 747), b.colour) << "bar " << b.i;
        EXPECT_EQ(pixel(x + 8, 749 - b.height + 1), b.colour) << "bar " << b.i;
        EXPECT_EQ(pixel(x + 8, 749 - b.height), 0x008080u) << "bar " << b.i;   // the top outline
        EXPECT_EQ(pixel(x, 747), 0x008080u) << "bar " << b.i;
        EXPECT_EQ(pixel(x + 8, 749 - b.height - 1), rgb(gf::BarChart)) << "bar " << b.i;
    }
    // The target line for 3.00 s: dashed 3 on, 3 off from x 20 at y 620.
    for (int x : {20, 21, 22, 26})
        EXPECT_EQ(pixel(x, 620), 0x000001u) << x;
    EXPECT_EQ(pixel(23, 620), rgb(gf::BarChart));
    int label = 0;   // "3.00" beside it, ending at x 592
    for (int y = 613; y < 626; y++)
        for (int x = 560; x < 600; x++)
            label += pixel(x, y) == 0x000001u;
    EXPECT_GT(label, 10);

    // A target beyond the scale keeps its line inside the chart.
    struct Line {
        int32_t target, y;
    } lines[] = {{5000, 748}, {-100, 556}, {50, 556}};
    StatisticsCount = 0;
    for (const Line& l : lines) {
        erfolgskontrolle_sek = l.target;
        DrawBarChart();
        EXPECT_EQ(pixel(20, l.y), 0x000001u) << l.target;
    }
    erfolgskontrolle_cnt = 0;
    DrawBarChart();
    EXPECT_EQ(pixel(20, 556), rgb(gf::BarChart));
}

// Progress bars: frames of 30 x 170 at (630, 580) and (670, 580), 162 pixels inside.
TEST_F(Panels, ProgressBars)
{
    struct Case {
        int32_t done, perRound, needed, successful;
        bool full;
        int greenRows, blueRows;   // -1: no second frame
    } cases[] = {
        {2, 3, 1, 0, false, 108, -1},
        {0, 0, 2, 1, false, 0, 81},
        {5, 3, 2, 7, false, 162, 162},
        {1, 3, 3, 0, true, 162, 162},
    };
    for (const Case& c : cases) {
        BackBuffer.fillRect(600, 560, 120, 200, 0x111111);
        WordsDone = c.done;
        WordsPerRound = c.perRound;
        erfolgskontrolle_cnt = c.needed;
        SuccessfulRounds = c.successful;
        DrawInfoBar(c.full);
        std::string what = std::to_string(c.done) + "/" + std::to_string(c.perRound);
        EXPECT_EQ(pixel(631, 581), rgb(gf::InfoBar)) << what;
        if (c.greenRows > 0) {
            EXPECT_EQ(pixel(640, 746 - c.greenRows), 0x008000u) << what;
        }
        EXPECT_EQ(pixel(640, 745 - c.greenRows), rgb(gf::InfoBar)) << what;
        if (c.blueRows < 0) {
            EXPECT_EQ(pixel(671, 581), 0x111111u) << what;
            continue;
        }
        EXPECT_EQ(pixel(671, 581), rgb(gf::InfoBar)) << what;
        if (c.blueRows > 0) {
            EXPECT_EQ(pixel(680, 746 - c.blueRows), 0x0000FFu) << what;
        }
        EXPECT_EQ(pixel(680, 745 - c.blueRows), rgb(gf::InfoBar)) << what;
    }
}

// The columns of BackBuffer from x that a big time changed.
int changedColumns(vxImage* before, int x0, int y0, int h)
{
    int last = -1;
    for (int x = x0; x < x0 + 250; x++)
        for (int y = y0; y < y0 + h; y++)
            if (uint32_t(BackBuffer.getPixel(x, y)) != uint32_t(before->getPixel(x, y))) {
                last = x;
                break;
            }
    return last - x0 + 1;
}

TEST_F(Panels, BigTimesShowSecondsAndHundredthsAndNothingBelowZero)
{
    // Each character is its picture without the first and last column.
    DrawMeanTime(0);
    vxImage& zero = PanelPictures.meanDigits[0];
    vxImage& point = PanelPictures.meanDigits[10];
    ASSERT_GT(zero.pxmap.width, 2);
    int digit = zero.pxmap.width - 2, dot = point.pxmap.width - 2, h = zero.pxmap.height;
    vxImage before("xs=1024,ys=768,truecolor,nostdout");
    for (int y = 533; y < 533 + h; y++)
        for (int x = 160; x < 420; x++)
            before.setPixel(x, y, BackBuffer.getPixel(x, y));

    vxImage shown("xs=%d,ys=%d,truecolor,nostdout", 260, h);
    auto copyShown = [&] {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < 260; x++)
                shown.setPixel(x, y, BackBuffer.getPixel(160 + x, 533 + y));
    };
    copyShown();
    DrawMeanTime(-5);   // a negative punish time
    for (int y = 0; y < h; y++)
        for (int x = 0; x < 260; x++)
            ASSERT_EQ(BackBuffer.getPixel(160 + x, 533 + y), shown.getPixel(x, y)) << x << "," << y;

    // "12.34": four digits and the point, yellow ink in the first digit's place.
    BackBuffer.fillRect(160, 533, 260, h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 160; x < 420; x++)
            before.setPixel(x, y + 533, 0);
    DrawMeanTime(1234);
    EXPECT_EQ(changedColumns(&before, 160, 533, h), 4 * digit + dot);
    int ink = 0;
    for (int y = 533; y < 533 + h; y++)
        for (int x = 160; x < 160 + digit; x++)
            if ((pixel(x, y) & 0xFFFF00) == 0xFFFF00)
                ink++;
    EXPECT_GT(ink, 10);
}

// The target's label keeps clear of the shipped chart pictures' axis labels ("4 s" ...)
// at every target: none of the picture's label pixels lies within 3 pixels of it.
TEST_F(Panels, TheTargetLabelKeepsClearOfTheAxisLabels)
{
    for (const char* set : {"graphic_game001", "graphic_game002", "graphic_game003"}) {
        std::string chart = std::string(VEXA_SOURCE_DIR) + "/content/shipped/" + set + "/balkendiagramm.pcx";
        ASSERT_TRUE(PanelPictures.barChart.load("load=%s,%s,nostdout", chart.c_str(), ImageFormat.load())) << chart;
        StatisticsCount = 0;
        erfolgskontrolle_cnt = 0;   // the picture alone
        DrawBarChart();
        vxImage plain("xs=600,ys=220,truecolor,nostdout");
        for (int y = 0; y < 220; y++)
            for (int x = 0; x < 600; x++)
                plain.setPixel(x, y, BackBuffer.getPixel(17 + x, 531 + y));
        erfolgskontrolle_cnt = 3;
        for (int32_t target = 50; target <= 800; target += 10) {
            erfolgskontrolle_sek = target;
            DrawBarChart();
            int label = 0, onArt = 0;
            for (int y = 531; y < 751; y++)
                for (int x = 560; x < 617; x++) {
                    if (pixel(x, y) != 0x000001u)
                        continue;
                    label++;
                    // The paper and the grid lines are the same along a row; the axis
                    // labels are what differs from the row's colour at x 560. None lies
                    // within 3 pixels of a label pixel.
                    for (int dy = -3; dy <= 3; dy++)
                        for (int dx = 0; dx <= 3 && x + dx < 617; dx++) {
                            uint32_t under = uint32_t(plain.getPixel(x + dx - 17, y + dy - 531)) & 0xFFFFFF;
                            uint32_t row = uint32_t(plain.getPixel(560 - 17, y + dy - 531)) & 0xFFFFFF;
                            onArt += under != row;
                        }
                }
            EXPECT_GT(label, 10) << set << " " << target;
            EXPECT_EQ(onArt, 0) << set << " " << target;
        }
    }
}

TEST_F(Panels, NamesAreTextFittedIntoTheirPanels)
{
    BackBuffer.fillRect(734, 531, 290, 120, 0x304050);
    ShowNames("%s%n%s", std::string(200, 'W').c_str());
    int inName = 0, outside = 0;
    for (int y = 531; y < 640; y++)
        for (int x = 734; x < 1024; x++) {
            bool text = pixel(x, y) != 0x304050u;
            bool inside = x >= 744 && x < 744 + 260 && ((y >= 536 && y < 576) || (y >= 581 && y < 621));
            if (text && inside)
                inName++;
            if (text && !inside)
                outside++;
        }
    EXPECT_GT(inName, 100);
    EXPECT_EQ(outside, 0);
    // The long name reaches its panel's inner width (cut to its picture first), and keeps
    // 6 pixels from the panel's sides and 3 from its top and bottom.
    bool atRight = false;
    int inMargin = 0;
    for (int y = 581; y < 621; y++)
        for (int x = 744; x < 1004; x++) {
            bool text = pixel(x, y) != 0x304050u;
            if (x >= 985 && x < 998)
                atRight = atRight || text;
            if (x < 750 || x >= 998 || y < 584 || y >= 618)
                inMargin += text;
        }
    EXPECT_TRUE(atRight);
    EXPECT_EQ(inMargin, 0);
    EXPECT_NE(log().find("Namen anzeigen %s%n%s/WWW"), std::string::npos);
}

TEST_F(Panels, IconsShowTheValueClampedToTheirRange)
{
    struct Case {
        bool level;
        int32_t value;
        int32_t colour;
    } cases[] = {
        {true, 1, gf::LevelIcon(1)},  {true, 12, gf::LevelIcon(12)}, {true, 0, gf::LevelIcon(1)},
        {true, 40, gf::LevelIcon(12)}, {false, 2, gf::DifficultyIcon(2)}, {false, -3, gf::DifficultyIcon(1)},
        {false, 4, gf::DifficultyIcon(3)},
    };
    for (const Case& c : cases) {
        if (c.level)
            ShowLevel(c.value);
        else
            ShowDifficulty(c.value);
        EXPECT_EQ(pixel(760, c.level ? 670 : 710), rgb(c.colour)) << c.level << " " << c.value;
    }
}

TEST(PanelGradient, RowsFromTopToBottom)
{
    vxImage p("xs=3,ys=10,truecolor,nostdout");
    FillGradient(&p, 0x0A64FF, 0x6E0000);
    // Row r from 1: top + (r - 1) x (bottom - top) / 10 per channel; rows 0 and 1 the top.
    struct Row {
        int r;
        uint32_t colour;
    } rows[] = {{0, 0x0A64FF}, {1, 0x0A64FF}, {2, 0x145AE6}, {5, 0x323C99}, {9, 0x5A1433}};
    for (const Row& r : rows)
        EXPECT_EQ(uint32_t(p.getPixel(2, r.r)) & 0xFFFFFF, r.colour) << r.r;
}

} // namespace
