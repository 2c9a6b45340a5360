// The launcher: its hot areas, and whole runs in their own process on the headless
// backend (tests/support/launcher_run.h) with stand-in editions that record how they
// were started.
#include "tools/launcher/start/launcher.h"
#include "tools/launcher/tests/support/launcher_run.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(LauncherAreas, AnAreasEdgesBelongToNoArea)
{
    struct Case {
        int x, y, area;
    } cases[] = {
        {27, 120, 0}, {28, 121, 1}, {890, 249, 1}, {891, 200, 0}, {100, 250, 0}, {100, 260, 0}, {100, 270, 0},
        {28, 271, 2}, {890, 399, 2}, {28, 421, 3}, {890, 549, 3}, {28, 561, 4}, {526, 587, 4}, {527, 570, 0},
        {530, 570, 0}, {531, 561, 5}, {754, 587, 5}, {755, 570, 0}, {600, 588, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LauncherAreaAt(c.x, c.y), c.area) << c.x << ", " << c.y;
}

// Pixels of a rectangle of a picture file that differ from the same rectangle of another.
int differing(vxImage& a, vxImage& b, const LauncherArea& r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; y++)
        for (int x = r.x; x < r.x + r.width; x++)
            n += a.getPixel(x, y) != b.getPixel(x, y);
    return n;
}

class LauncherRuns : public ::testing::Test {
protected:
    void SetUp() override { vxplat_start(); }
    ScratchDir scratch;
};

// The pointer selects the area under it, edges excluded; moving from area 1 straight
// into area 2 shows area 1 passive and area 2 lit in one step. The window is 900 x 600,
// centred, without caption or frame, and has a title.
TEST_F(LauncherRuns, ThePointerLightsTheAreaUnderIt)
{
    LauncherRun run(scratch);
    run.addPictures();
    run.at(1, 100, "move 27 120");
    run.at(1, 110, "mark edge");
    run.at(1, 120, "move 28 121");
    run.at(1, 130, "mark one");
    run.at(1, 140, "move 100 260");
    run.at(1, 150, "mark between");
    run.at(1, 160, "move 100 200");
    run.at(1, 170, "move 100 300");
    run.at(1, 180, "mark two");
    run.at(1, 190, "save lit");
    run.at(1, 200, "key escape");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.reportNumber("area_edge"), 0);
    EXPECT_EQ(run.reportNumber("area_one"), 1);
    EXPECT_EQ(run.reportNumber("area_between"), 0);
    EXPECT_EQ(run.reportNumber("area_two"), 2);

    vxplat_display d;
    vxplat_display_get(&d);
    EXPECT_EQ(run.report("window"), std::to_string((d.width - 900) / 2) + " " + std::to_string((d.height - 600) / 2) +
                                        " 900 600");
    EXPECT_EQ(std::stoul(run.report("styles")) & (vxws_caption | vxws_sizeframe), 0u);
    EXPECT_EQ(run.report("title"), "Quorbel-D");   // a task bar names it

    vxImage passive, active, screen;
    ASSERT_TRUE(passive.load("load=%s,nostdout", LauncherRun::shippedFile(LauncherPassivePicture).c_str()));
    ASSERT_TRUE(active.load("load=%s,nostdout", LauncherRun::shippedFile(LauncherActivePicture).c_str()));
    ASSERT_TRUE(screen.load("load=%s,nostdout", run.screenFile("lit").c_str()));
    ASSERT_EQ(screen.pxmap.width, 900);
    ASSERT_EQ(screen.pxmap.height, 600);
    // The pictures differ in both areas, so the screen tells them apart.
    ASSERT_GT(differing(passive, active, LauncherAreas[0]), 1000);
    ASSERT_GT(differing(passive, active, LauncherAreas[1]), 1000);
    EXPECT_EQ(differing(screen, active, LauncherAreas[1]), 0);
    EXPECT_EQ(differing(screen, passive, LauncherAreas[0]), 0);
    EXPECT_EQ(differing(screen, passive, LauncherArea{0, 0, 900, 120}), 0);
    EXPECT_EQ(differing(screen, passive, LauncherArea{0, 400, 900, 200}), 0);
}

// The editions start by their absolute path from the program folder, whose name here
// holds a blank and a double quote, with the launcher's folder switches ("AppDir" made
// absolute); "firstafterinstallation" reaches only the first start of each edition.
TEST_F(LauncherRuns, EditionsStartWithTheirSwitchesAndTheStartScreenComesBack)
{
    std::filesystem::create_directories(scratch / "start/da ta\"x");
    LauncherRun run(scratch, "pro g\"1");
    run.addEditions({1, 2, 3});
    run.process.args = {"+firstafterinstallation", "-AppDir=da ta\"x"};
    run.process.startFolder = scratch / "start";
    run.at(1, 100, "press 400 300");
    run.at(2, 100, "press 401 301");
    run.at(3, 100, "press 400 150");
    run.at(4, 100, "key escape");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.reportNumber("opens"), 4);
    std::string prog = run.programFolder(), appDir = "-AppDir=" + (scratch / "start/da ta\"x");
    EXPECT_EQ(run.editionRuns(2), (std::vector<Args>{{prog, "-firstafterinstallation", appDir}, {prog, appDir}}));
    EXPECT_EQ(run.editionRuns(1), (std::vector<Args>{{prog, "-firstafterinstallation", appDir}}));
    EXPECT_TRUE(run.editionRuns(3).empty());
}

// A click acts when it is let go over the area it was pressed on, also with no move
// before (the window opened under a resting pointer): a press on D1 let go over D2, on
// the end let go over the web page, or on D2 let go beside the areas does nothing; D2
// starts once its press, held a while, is let go over it; a tap on D1 starts D1.
TEST_F(LauncherRuns, AClickActsWhenLetGoOverTheAreaItWasPressedOn)
{
    LauncherRun run(scratch);
    run.addEditions({1, 2});
    run.at(1, 100, "down 400 180");
    run.at(1, 110, "up 400 330");
    run.at(1, 120, "down 600 570");
    run.at(1, 130, "up 100 570");
    run.at(1, 140, "down 400 330");
    run.at(1, 150, "up 400 260");
    run.at(1, 200, "down 400 330");
    run.at(1, 300, "flag held");
    run.at(1, 400, "up 400 330");
    run.at(2, 100, "press 400 180");
    run.at(3, 100, "key escape");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_TRUE(std::filesystem::exists(scratch / "scenario.txt.held"));
    EXPECT_EQ(run.editionRuns(2).size(), 1u);
    EXPECT_EQ(run.editionRuns(1).size(), 1u);
    EXPECT_EQ(run.reportNumber("opens"), 3);
    EXPECT_TRUE(run.starts().empty());
}

TEST_F(LauncherRuns, LocaldirIsPassedOn)
{
    LauncherRun run(scratch);
    run.addEditions({3});
    run.process.args = {"-firstafterinstallation", "-localdir"};
    run.at(1, 100, "press 400 450");
    run.at(2, 100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.editionRuns(3),
              (std::vector<Args>{{run.programFolder(), "-firstafterinstallation", "-localdir"}}));
}

// Escape, F10 and area 5 end at once; area 4 opens the shipped web page as a document,
// then ends. No edition starts.
TEST_F(LauncherRuns, TheEndsAndTheWebPage)
{
    struct Case {
        const char* step;
        bool webPage;
    } cases[] = {{"key escape", false}, {"key f10", false}, {"press 600 570", false}, {"press 100 570", true}};
    for (const Case& c : cases) {
        ScratchDir one;
        LauncherRun run(one);
        run.addEditions({1, 2, 3});
        run.at(1, 100, c.step);
        ASSERT_EQ(run.run(), 0) << c.step << run.output();
        EXPECT_LE(run.reportNumber("end_ms"), 150) << c.step;
        EXPECT_EQ(run.reportNumber("opens"), 1) << c.step;
        std::vector<Args> starts;
        if (c.webPage)
            starts.push_back({"document", "xdg-open", run.programFolder() + "/info/index.html"});
        EXPECT_EQ(run.starts(), starts) << c.step;
        for (int n : {1, 2, 3})
            EXPECT_TRUE(run.editionRuns(n).empty()) << c.step;
    }
}

// The stop tool's note ends the launcher at its next look, once a second; the note stays
// for every other launcher. The game's stop file is the game's: the launcher neither
// ends on it nor deletes it.
TEST_F(LauncherRuns, TheStopNoteEndsItWithinOneTimerPeriod)
{
    LauncherRun run(scratch);
    run.at(1, 300, "stopfile");
    run.at(1, 2500, "stopnote");
    ASSERT_EQ(run.run(), 0) << run.output();
    int written = run.reportNumber("stopnote_ms"), ended = run.reportNumber("end_ms");
    ASSERT_GE(written, 2500);
    EXPECT_GE(ended, written);
    EXPECT_LE(ended, written + LauncherStopPollMs + 20);
    EXPECT_TRUE(std::filesystem::exists(run.dataDir() + "/stoplauncher"));
    EXPECT_TRUE(std::filesystem::exists(run.dataDir() + "/stop"));
}

// The note ends the launcher also while one of its boxes waits (here the box about the
// missing pictures, left open).
TEST_F(LauncherRuns, TheStopNoteEndsItFromABox)
{
    LauncherRun run(scratch);
    run.line("keepboxes");
    run.at(1, 500, "stopnote");
    ASSERT_EQ(run.run(60), 0) << run.output();
    EXPECT_EQ(run.report("message").rfind("Bilder des Startbildschirms fehlen", 0), 0u) << run.report("message");
    EXPECT_GE(run.reportNumber("end_ms"), run.reportNumber("stopnote_ms"));
    EXPECT_GE(run.reportNumber("stopnote_ms"), 500);
}

// A note that was there when the launcher started is an old stop's: it ends nothing. In
// network mode a note for another computer ends nothing either.
TEST_F(LauncherRuns, AnOldNoteOrAnotherComputersEndsNothing)
{
    for (bool network : {false, true}) {
        ScratchDir one;
        LauncherRun run(one);
        std::string data = run.dataDir();
        if (network) {
            std::filesystem::create_directories(one / "share");
            one.put("prog/netsetup.ini", one / "share");
            data = one / "share/quorbel4_appdata";
        }
        std::filesystem::create_directories(data);
        one.put(data.substr(one.path().size() + 1) + "/stoplauncher", "ein-anderer-pc\r\n1\r\n");
        if (network)
            run.at(1, 1500, "stopnote ein-anderer-pc");
        run.at(1, 3500, "key escape");
        ASSERT_EQ(run.run(), 0) << run.output();
        EXPECT_GE(run.reportNumber("end_ms"), 3500) << network;
    }
}

// What keeps the launcher from working is said in a box: the start screen's pictures
// that are missing (the areas still work), an edition that is missing or not executable
// (the start screen stays open).
TEST_F(LauncherRuns, MissingPicturesAndEditionsAreSaid)
{
    LauncherRun run(scratch);
    run.addEditions({1});
    scratch.put("prog/quorbel-d2", "#!/bin/sh\n");   // not executable
    run.at(1, 100, "move 100 200");
    run.at(1, 110, "mark one");
    run.at(1, 120, "save empty");
    run.at(1, 130, "press 100 500");
    run.at(1, 140, "press 100 300");
    run.at(1, 150, "press 100 200");
    run.at(2, 100, "key escape");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.reportNumber("area_one"), 1);
    EXPECT_EQ(run.reportNumber("opens"), 2);
    EXPECT_EQ(run.editionRuns(1).size(), 1u);
    std::string prog = run.programFolder();
    EXPECT_EQ(run.report("message"),
              "Bilder des Startbildschirms fehlen oder sind besch\xe4""digt:|" + prog + "/" + LauncherPassivePicture +
                  "|" + prog + "/" + LauncherActivePicture + "|Das Programm fehlt:|" + prog +
                  "/quorbel-d3|Das Programm kann nicht gestartet werden (es ist nicht ausf\xfchrbar):|" + prog +
                  "/quorbel-d2");
    vxImage screen;
    ASSERT_TRUE(screen.load("load=%s,nostdout", run.screenFile("empty").c_str()));
    int other = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 900; x++)
            other += screen.getPixel(x, y) != screen.getPixel(0, 0);
    EXPECT_EQ(other, 0);
}

// An edition that exists but does not run is said in a box with its end and the last
// lines it wrote, and the start screen comes back: a missing library (127 and the
// loader's line), an end with 3, a crash at its start, a program file cut short.
TEST_F(LauncherRuns, AnEditionThatFailsToRunIsSaid)
{
    std::string library = "quorbel-d1: error while loading shared libraries: libSDL2-2.0.so.0: cannot open "
                          "shared object file: No such file or directory";
    struct Case {
        const char* label;
        std::string program;   // the edition's file
        std::string said;      // the box's text after the program's name
    } cases[] = {
        {"a missing library", "#!/bin/sh\necho '" + library + "' >&2\nexit 127\n",
         "Code 127||Seine letzten Ausgaben:|" + library},
        {"exit 3", "#!/bin/sh\nfor n in 1 2 3 4 5 6 7 8 9 10; do echo \"Zeile $n\"; done\nexit 3\n",
         "Code 3||Seine letzten Ausgaben:|Zeile 3|Zeile 4|Zeile 5|Zeile 6|Zeile 7|Zeile 8|Zeile 9|Zeile 10"},
        {"a crash at its start", "#!/bin/sh\nkill -SEGV $$\n", "Code 139 (Signal 11)||Es hat nichts ausgegeben."},
        {"cut short", ScratchDir::read(LAUNCHER_STANDIN).substr(0, 300), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir one;
        LauncherRun run(one);
        run.addPictures();
        one.put("prog/quorbel-d1", c.program);
        std::filesystem::permissions(run.programFolder() + "/quorbel-d1", std::filesystem::perms::owner_all);
        run.at(1, 100, "press 400 180");
        run.at(2, 100, "key escape");
        ASSERT_EQ(run.run(), 0) << run.output();
        EXPECT_EQ(run.reportNumber("opens"), 2);
        std::string program = run.programFolder() + "/quorbel-d1";
        std::string said = c.said.empty() ? "Das Programm kann nicht gestartet werden:|" + program
                                          : "Das Programm hat mit einem Fehler geendet:|" + program + "|" + c.said;
        EXPECT_EQ(run.report("message"), said);
    }
}

// Start-screen pictures whose data end early (cut to 300 bytes) are said as missing ones
// are, instead of a grey window.
TEST_F(LauncherRuns, DamagedPicturesAreSaid)
{
    LauncherRun run(scratch);
    run.addPictures();
    for (const char* p : {LauncherPassivePicture, LauncherActivePicture})
        scratch.put(std::string("prog/") + p, ScratchDir::read(run.programFolder() + "/" + p).substr(0, 300));
    run.at(1, 100, "key escape");
    ASSERT_EQ(run.run(), 0) << run.output();
    std::string prog = run.programFolder();
    EXPECT_EQ(run.report("message"), "Bilder des Startbildschirms fehlen oder sind besch\xe4""digt:|" + prog + "/" +
                                         LauncherPassivePicture + "|" + prog + "/" + LauncherActivePicture);
}

// A data folder that cannot be entered is said, and the launcher ends with 1 before its
// window opens.
TEST_F(LauncherRuns, AFolderItCannotUseIsSaid)
{
    LauncherRun run(scratch);
    run.process.args = {"-AppDir=" + (scratch / "fehlt")};
    ASSERT_EQ(run.run(), 1) << run.output();
    EXPECT_EQ(run.reportNumber("opens"), 0);
    EXPECT_EQ(run.report("message"), "Ordner kann nicht betreten werden: " + (scratch / "fehlt"));
}

} // namespace
