// The game program's start-up and ends: the single-instance handshake on the control
// files, and whole runs of the program in their own process (headless on virtual time,
// and on SDL's dummy drivers with real threads): the start-up's log in order, the
// "Laden..." picture, every end, the restart's arguments, the folders the switches and
// marks choose.
#include "game/shell/startup/control.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/game_run.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// Whether each of want is a line of lines (or a line's beginning, for those ending in
// '*'), in this order.
::testing::AssertionResult inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want)
{
    size_t at = 0;
    for (const std::string& w : want) {
        bool prefix = !w.empty() && w.back() == '*';
        std::string text = prefix ? w.substr(0, w.size() - 1) : w;
        while (at < lines.size() && !(prefix ? lines[at].compare(0, text.size(), text) == 0 : lines[at] == text))
            at++;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing in order: \"" << w << "\"";
        at++;
    }
    return ::testing::AssertionSuccess();
}

// ---- the handshake ----------------------------------------------------------------

// A program that holds "running" until it finds the stop file (on the virtual clock's
// timer, so it ends while the handshake waits); with never set it never ends.
struct RunningHolder {
    std::string running, stop;
    int fd = -1;
    bool never = false;
    int timer = 0;

    void hold(const std::string& folder)
    {
        running = folder + "/running";
        stop = folder + "/stop";
        fd = open(running.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        ASSERT_EQ(write(fd, ".", 1), 1);
        timer = vxplat_periodic_start(5, poll, this);
        ASSERT_GT(timer, 0);
    }
    static void poll(void* data)
    {
        auto* h = static_cast<RunningHolder*>(data);
        if (h->never || h->fd < 0 || !exists(h->stop))
            return;
        unlink(h->running.c_str());
        close(h->fd);
        h->fd = -1;
    }
    ~RunningHolder()
    {
        if (timer)
            vxplat_periodic_stop(timer);
        if (fd >= 0)
            close(fd);
    }
};

class Startup : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        ASSERT_EQ(vxplat_start(), vxplat_headless);
    }
    void TearDown() override
    {
        RemoveRunningFile();
        ShellFolders::TearDown();
    }
};

TEST_F(Startup, HandshakeOnTheRunningFile)
{
    struct Case {
        const char* name;
        bool running, live, never, network;
        HandshakeResult want;
    };
    const Case cases[] = {
        {"no program runs", false, false, false, false, {false, false, false, 0}},
        {"a killed program left running", true, false, false, false, {true, false, false, 0}},
        {"network mode with a live program", true, true, true, true, {true, false, false, 0}},
        {"a live program that ends on the stop file", true, true, false, false, {true, true, true, -1}},
        {"a live program that does not end", true, true, true, false, {true, true, true, HandshakeWaitSteps}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        std::filesystem::create_directories(s / "prog");
        if (c.network) {
            s.put("prog/netsetup.ini", s / "net");
            std::filesystem::create_directories(s / "net");
        }
        ForgetFolders();
        ASSERT_TRUE(FixProgramDirForTests((s / "prog").c_str()));
        SetUpFolders();
        std::string data = DataDir;
        EXPECT_EQ(data, c.network ? s / "net/quorbel4_appdata" : settingsDir());
        RunningHolder holder;
        holder.never = c.never;
        if (c.live)
            holder.hold(data);
        else if (c.running)
            std::ofstream(data + "/running") << ".";

        uint32_t start = vxplat_clock_ms();
        HandshakeResult r = SingleInstanceHandshake();
        uint32_t waited = vxplat_clock_ms() - start;
        EXPECT_EQ(r.foundRunning, c.want.foundRunning);
        EXPECT_EQ(r.liveHolder, c.want.liveHolder);
        EXPECT_EQ(r.wroteStop, c.want.wroteStop);
        if (c.want.waitSteps >= 0) {
            EXPECT_EQ(r.waitSteps, c.want.waitSteps);
        } else {
            EXPECT_GT(r.waitSteps, 0);
            EXPECT_LT(r.waitSteps, 20);
        }
        if (r.waitSteps == 0) {
            EXPECT_LT(waited, 10u);
        }
        EXPECT_FALSE(exists(data + "/stop"));
        EXPECT_EQ(ScratchDir::read(data + "/running"), ".");
        EXPECT_EQ(ScratchDir::read(data + "/recentmodul"), "quorbel-d1");
        // This program holds the lock of a file of its own, also once a program that
        // ignored the stop file has ended: a third start finds it live.
        if (holder.fd >= 0) {
            struct stat old, now;
            ASSERT_EQ(fstat(holder.fd, &old), 0);
            ASSERT_EQ(stat((data + "/running").c_str(), &now), 0);
            EXPECT_NE(old.st_ino, now.st_ino);
            close(holder.fd);
            holder.fd = -1;
        }
        int probe = open((data + "/running").c_str(), O_RDONLY);
        EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
        close(probe);
        RemoveRunningFile();
        EXPECT_FALSE(exists(data + "/running"));
    }
}

// A folder named "stop" while a live program holds "running": the start cannot ask it to
// end, so it says so (naming the folder) and ends, instead of playing beside it on the
// same data folder after a wait.
TEST_F(Startup, AStopFolderBesideALiveProgramEndsTheSecondStart)
{
    std::filesystem::create_directories(scratch / "prog");
    ASSERT_TRUE(FixProgramDirForTests((scratch / "prog").c_str()));
    SetUpFolders();
    std::string data = DataDir;
    RunningHolder holder;
    holder.never = true;
    holder.hold(data);
    std::filesystem::create_directories(data + "/stop");
    EXPECT_EXIT(SingleInstanceHandshake(), testing::ExitedWithCode(1),
                "Quorbel l\xE4uft schon und kann nicht beendet werden: im Datenordner liegt ein Ordner namens "
                "\"stop\" \\(" + data + "/stop\\)");
    EXPECT_TRUE(std::filesystem::is_directory(data + "/stop"));
    // The live program's "running" is its own still.
    struct stat st;
    ASSERT_EQ(fstat(holder.fd, &st), 0);
    struct stat there;
    ASSERT_EQ(stat((data + "/running").c_str(), &there), 0);
    EXPECT_EQ(st.st_ino, there.st_ino);
}

// A program that ignored the stop file ends after the one that started behind it: it
// leaves that program's "running" (and its lock) alone, at its end and in its crash hook.
TEST_F(Startup, ALateEndLeavesTheRunningFileOfTheNextProgram)
{
    std::filesystem::create_directories(scratch / "prog");
    ASSERT_TRUE(FixProgramDirForTests((scratch / "prog").c_str()));
    SetUpFolders();
    std::string data = DataDir;
    SingleInstanceHandshake();
    std::string running = data + "/running";
    ASSERT_TRUE(exists(running));
    // The next program's handshake: the file made afresh and locked.
    ASSERT_EQ(unlink(running.c_str()), 0);
    int next = open(running.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(next, 0);
    ASSERT_EQ(flock(next, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(RemoveRunningFileIfHeld(running.c_str()));
    RemoveRunningFile();
    EXPECT_TRUE(exists(running));
    // Still its lock: a third start finds a live program.
    int probe = open(running.c_str(), O_RDONLY);
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
    close(probe);
    close(next);
    // Before any handshake the program holds nothing and deletes nothing.
    EXPECT_FALSE(RemoveRunningFileIfHeld(running.c_str()));
    EXPECT_TRUE(exists(running));
}

// A stop file that is there when the program starts was written for the programs that
// ran then: this one ignores that file (and leaves it to them), and takes one written
// after its start. In network mode it looks for "stop" and for its computer's own, and
// holds the lock of its computer's own "running" beside the shared one.
TEST_F(Startup, AStopFileFromBeforeTheStartIsNotForThisProgram)
{
    for (bool network : {false, true}) {
        SCOPED_TRACE(network ? "network mode" : "plain");
        ScratchDir s;
        std::filesystem::create_directories(s / "prog");
        if (network) {
            s.put("prog/netsetup.ini", s / "net");
            std::filesystem::create_directories(s / "net");
            vxheadless_set_computername("pc1");
        }
        ForgetFolders();
        ASSERT_TRUE(FixProgramDirForTests((s / "prog").c_str()));
        SetUpFolders();
        std::string data = DataDir;
        std::string stop = data + (network ? "/stop-pc1" : "/stop");
        std::ofstream(stop) << (network ? "pc1" : ".");
        SingleInstanceHandshake();
        EXPECT_FALSE(StopFileExists());
        EXPECT_TRUE(exists(stop));
        if (network) {
            int probe = open((data + "/running-pc1").c_str(), O_RDONLY);
            EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
            close(probe);
            // Another computer's stop is not this one's.
            std::ofstream(data + "/stop-pc2") << "pc2";
            EXPECT_FALSE(StopFileExists());
        }
        // A stop written after the start: a new file, as the stop tool writes it.
        std::ofstream(stop + ".neu") << (network ? "pc1" : ".");
        ASSERT_EQ(rename((stop + ".neu").c_str(), stop.c_str()), 0);
        EXPECT_TRUE(StopFileExists());
        DeleteStopFile();
        EXPECT_FALSE(exists(stop));
        RemoveRunningFile();
        EXPECT_FALSE(exists(data + "/running"));
        EXPECT_FALSE(exists(data + "/running-pc1"));
    }
}

// ---- whole runs ---------------------------------------------------------------------

TEST_F(Startup, AWholeRunLogsTheStartUpInOrderShowsLoadingAndEndsOnF10)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.lines.push_back("display 1024 768");
    run.at(200, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    std::vector<std::string> log = run.logTexts();
    EXPECT_TRUE(inOrder(log, {
                                 " ",
                                 "--------------------",
                                 "##### Start #####    Version 6.2    Variante=quorbel-d1",
                                 "AppDataLocal=" + run.settingsDir(),
                                 "AppData=" + run.dataDir(),
                                 "BinDir= " + run.program.path(),
                                 "Bildschirm:  1024x 768",
                                 "Hintergrund: 1024x 768",
                                 "Windows: *",
                                 "VideoMem=*",
                                 "Default Fenstermodus ermitteln",
                                 "RetracerInit DisplayIdx=0",
                                 "Fenster ge\366ffnet: Quorbel-D1,xs=1024,ys=768,x=0,y=0,noredraw,fullscreen,"
                                 "bgcolor=000001,directx,noclose,noquit,no//clipper",
                                 "  win.DirectX=1",
                                 "vxDDBits16Format=*",
                                 "retracer_mspf=*",
                                 "Videospeicher frei=*",
                                 "Hauptschleife",
                                 "Videospeicher: frei=*",
                                 "retracer_mspf=*",
                                 "retracer_frame=*",
                                 "retracer_framedivider=1",
                                 "exit",
                             }));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "exit");
    EXPECT_EQ(run.report("loading_present"), "1");
    EXPECT_EQ(run.report("loading_present_at"), "10 10");
    EXPECT_GT(std::stoi(run.report("loading_red")), 100);
    int x, y, w, h;
    ASSERT_EQ(std::sscanf(run.report("loading_box").c_str(), "%d %d %d %d", &x, &y, &w, &h), 4);
    EXPECT_GE(x, 10);
    EXPECT_GE(y, 10);
    EXPECT_LE(x + w, 210);
    EXPECT_LE(y + h, 35);
    EXPECT_TRUE(run.starts().empty());
}

TEST_F(Startup, EveryEndDeletesRunningSavesTheSettingsAndLogsTheEnd)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool appDir;                        // started with "-AppDir=" and switches that are not passed on
        std::vector<std::string> endLines;  // after "Hauptschleife", in order
        bool curtain;
        int deferredRuns;
    };
    const std::vector<Case> cases = {
        {"F10", {"at 100 key f10"}, false, {"exit"}, false, 0},
        {"stop file", {"at 100 stopfile"}, false, {"Stopdatei gefunden", "exit"}, false, 0},
        {"window closed", {"menu", "at 100 close"}, false, {"Fenster geschlossen", "  ok", "exit"}, true, 0},
        {"end button", {"menu", "at 100 end"}, false, {"Fenster geschlossen", "  ok", "exit"}, true, 0},
        {"restart", {"at 100 restart"}, true, {"Aufl\366sung ge\344ndert, Neustart", "exit"}, false, 0},
        {"closed while a game starts", {"menu", "at 100 gamestart", "at 150 close"}, false,
         {"Fenster geschlossen", "  ok", "exit"}, true, 1},
        // A logout or a shutdown (SIGTERM), a closed terminal (SIGHUP), Ctrl+C (SIGINT).
        {"SIGTERM", {"menu", "at 100 signal TERM"}, false,
         {"Fenster geschlossen", "  ok", "Signal 15: Programm wird beendet", "exit"}, true, 0},
        {"SIGHUP while a game starts", {"menu", "at 100 gamestart", "at 150 signal HUP"}, false,
         {"Fenster geschlossen", "  ok", "Signal 1: Programm wird beendet", "exit"}, true, 1},
        {"SIGINT", {"at 100 signal INT"}, false, {"Signal 2: Programm wird beendet", "exit"}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        GameRun run(s, SHELL_GAMEHELPER);
        run.lines = c.lines;
        std::string data = run.dataDir();
        if (c.appDir) {
            data = s / "other";
            std::filesystem::create_directories(data);
            run.args = {"-AppDir=" + data, "-firstafterinstallation", "-goptions"};
        }
        ASSERT_EQ(run.run(), 0) << run.output();
        std::vector<std::string> log = run.logTexts();
        std::vector<std::string> want = {"Hauptschleife"};
        want.insert(want.end(), c.endLines.begin(), c.endLines.end());
        EXPECT_TRUE(inOrder(log, want));
        EXPECT_EQ(log.back(), "exit");
        bool closedCurtain = false;
        for (const std::string& l : log)
            closedCurtain = closedCurtain || l == "Fenster geschlossen";
        EXPECT_EQ(closedCurtain, c.curtain);
        EXPECT_FALSE(exists(data + "/running"));
        EXPECT_FALSE(exists(data + "/stop"));
        EXPECT_EQ(ScratchDir::read(data + "/recentmodul"), "quorbel-d1");
        EXPECT_TRUE(exists(run.settingsDir() + "/settings-d.dbf"));
        EXPECT_EQ(run.report("deferred_runs"), std::to_string(c.deferredRuns));
        EXPECT_EQ(run.report("menu_events_in_curtain"), "0");
        auto starts = run.starts();
        if (c.appDir) {
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0], (std::vector<std::string>{"program", run.program.path() + "/quorbel-d1",
                                                          "-AppDir=" + data}));
        } else {
            EXPECT_TRUE(starts.empty());
        }
    }
}

// A "stop" that is a folder can never be removed: it is logged once and ignored, and the
// program runs on until the user ends it.
TEST_F(Startup, AStopThatIsAFolderEndsNoStart)
{
    ScratchDir s;
    GameRun run(s, SHELL_GAMEHELPER);
    std::string stop = run.dataDir() + "/stop";
    std::filesystem::create_directories(stop);
    run.at(3000, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    std::vector<std::string> log = run.logTexts();
    const std::string ignored = "Stopdatei ist keine Datei, ignoriert: ";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& l) {
                                return l.compare(0, ignored.size(), ignored) == 0 && l.size() > ignored.size() + 5 &&
                                       l.compare(l.size() - 5, 5, "/stop") == 0;
                            }),
              1)
        << run.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Stopdatei gefunden"), 0);
    EXPECT_EQ(log.back(), "exit");
    EXPECT_TRUE(std::filesystem::is_directory(stop));
}

TEST_F(Startup, TheDataFolderFollowsTheSwitchesAndMarks)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* file;       // a file of the program folder
        const char* data;       // the data folder below the scratch folder
        const char* restarted;  // the program file a restart starts
    };
    const Case cases[] = {
        {"default", {}, nullptr, "xdg/quorbel4", "quorbel-d1"},
        {"localdir", {"+localdir"}, nullptr, "prog", "quorbel-d1"},
        {"portable copy", {}, "portable.txt", "prog", "quorbel"},
        {"relative AppDir", {"-AppDir=rel"}, nullptr, "rel", "quorbel-d1"},
        {"network mode", {}, "netsetup.ini", "net/quorbel4_appdata", "quorbel-d1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        GameRun run(s, SHELL_GAMEHELPER);
        std::filesystem::create_directories(s / "rel");
        std::filesystem::create_directories(s / "net");
        if (c.file)
            run.program.put(c.file, std::string(c.file) == "netsetup.ini" ? s / "net" : ".");
        run.args = c.args;
        run.at(100, "restart");
        // A relative AppDir is taken from the folder the program starts in.
        run.startFolder = s.path();
        ASSERT_EQ(run.run(), 0) << run.output();
        std::string data = s / c.data;
        EXPECT_TRUE(inOrder(run.logTexts(), {"AppData=" + data}));
        EXPECT_EQ(ScratchDir::read(data + "/recentmodul"), "quorbel-d1");
        auto starts = run.starts();
        ASSERT_EQ(starts.size(), 1u);
        std::vector<std::string> want = {"program", run.program.path() + "/" + c.restarted};
        if (c.args.size() && c.args[0] == "+localdir")
            want.push_back("-localdir");
        if (c.args.size() && c.args[0] == "-AppDir=rel")
            want.push_back("-AppDir=" + s.path() + "/rel");
        EXPECT_EQ(starts[0], want);
    }
}

// A class folder named beyond ASCII, as a shell passes it (UTF-8): the game plays there
// and a restart passes the folder on by its Windows-1252 name (the start converts it).
TEST_F(Startup, AnAppDirWithAnUmlautIsEnteredAndPassedOnToARestart)
{
    ScratchDir s;
    GameRun run(s, SHELL_GAMEHELPER);
    std::string linuxName = s / "Sch\xC3\xBCler klasse, 3.b";
    std::filesystem::create_directories(linuxName);
    run.args = {"-AppDir=" + linuxName};
    run.at(100, "restart");
    ASSERT_EQ(run.run(), 0) << run.output();
    std::string ownName = s / "Sch\xFCler klasse, 3.b";
    EXPECT_TRUE(inOrder(run.logTexts(), {"AppData=" + ownName}));
    EXPECT_EQ(ScratchDir::read(linuxName + "/recentmodul"), "quorbel-d1");
    auto starts = run.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (std::vector<std::string>{"program", run.program.path() + "/quorbel-d1", "-AppDir=" + ownName}));
}

// After an installation the shipped level sets are copied into the data folder afresh;
// where the data folder is the program folder, they are the shipped sets and stay.
TEST_F(Startup, FirstAfterInstallationRenewsTheCopiesOfTheShippedLevelSets)
{
    for (bool localdir : {false, true}) {
        SCOPED_TRACE(localdir ? "localdir" : "data folder of its own");
        ScratchDir s;
        GameRun run(s, SHELL_GAMEHELPER);
        run.program.put("levels001/_compat.txt", "#D1#");
        run.program.put("levels001/_name.txt", "Grundstufe");
        run.program.put("levels001/words.txt", "shipped");
        std::string data = localdir ? run.program.path() : run.dataDir();
        if (!localdir) {
            std::filesystem::create_directories(data);
            std::filesystem::copy(run.program.path() + "/levels001", data + "/levels001");
            std::ofstream(data + "/levels001/words.txt") << "changed";
        }
        run.args = {"-firstafterinstallation"};
        if (localdir)
            run.args.push_back("-localdir");
        run.at(100, "key f10");
        ASSERT_EQ(run.run(), 0) << run.output();
        EXPECT_EQ(ScratchDir::read(data + "/levels001/words.txt"), "shipped");
        EXPECT_EQ(ScratchDir::read(run.program.path() + "/levels001/words.txt"), "shipped");
    }
}

TEST_F(Startup, AFailedRestartIsShown)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.lines = {"startfails", "recordboxes"};
    run.at(100, "restart");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("messagebox"),
              "Das Programm konnte nicht neu gestartet werden. Bitte starten Sie es noch einmal.");
    EXPECT_TRUE(inOrder(run.logTexts(), {"exit", "Neustart fehlgeschlagen: " + run.program.path() + "/quorbel-d1"}));
    EXPECT_FALSE(exists(run.dataDir() + "/running"));
}

TEST_F(Startup, WithoutABeamTheWarningIsShownAndTheProgramGoesOn)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.lines = {"nobeam"};
    run.at(100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_TRUE(inOrder(run.logTexts(), {"RetracerInit DisplayIdx=0",
                                         "Grafikproblem!! retracer_scanlinedetectionworks=0 totalvmem=*",
                                         "Fenster ge\366ffnet: *", "Hauptschleife", "exit"}));  // "Fenster geöffnet: *"
}

// ---- whole runs with real threads ---------------------------------------------------

class StartupSdl : public ShellFolders {};

TEST_F(StartupSdl, ASecondStartEndsTheRunningProgram)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.sdl = true;
    std::string data = run.dataDir();
    std::filesystem::create_directories(data);
    pid_t first = vxplat_spawn({SHELL_STANDIN, "--hold-running", data}, nullptr);
    ASSERT_GT(first, 0);
    for (int i = 0; i < 6000 && !exists(data + "/standin.ready"); i++)
        usleep(10000);
    ASSERT_TRUE(exists(data + "/standin.ready"));
    run.at(100, "key f10");
    EXPECT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(GameRun::wait(first), 0) << "the first program did not end on the stop file";
    EXPECT_FALSE(exists(data + "/stop"));
    EXPECT_FALSE(exists(data + "/running"));
    EXPECT_TRUE(inOrder(run.logTexts(), {"Hauptschleife", "exit"}));
}

TEST_F(StartupSdl, ARestartStartsTheProgramFileAgain)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.sdl = true;
    run.program.addStandIn("quorbel-d1", SHELL_STANDIN);
    run.args = {"-localdir", "-firstafterinstallation", "-goptions"};
    run.at(100, "restart");
    ASSERT_EQ(run.run(), 0) << run.output();
    std::vector<std::string> args;
    ASSERT_TRUE(run.program.recordedArgs("quorbel-d1", &args));
    EXPECT_EQ(args, std::vector<std::string>{"-localdir"});
    EXPECT_FALSE(exists(run.program.path() + "/running"));
    EXPECT_TRUE(inOrder(run.logTexts(), {"Aufl\366sung ge\344ndert, Neustart", "exit"}));
}

TEST_F(StartupSdl, ACloseWhileAGameStartsEndsBehindTheCurtain)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.sdl = true;
    run.lines.push_back("menu");
    run.at(100, "gamestart");
    run.at(250, "close");
    ASSERT_EQ(run.run(), 0) << run.output();
    // Whether the curtain closed (and the callback ran) before the end's wait gave up
    // depends on the load; on virtual time the Startup and MainLoop tests check it.
    EXPECT_TRUE(inOrder(run.logTexts(), {"Hauptschleife", "Fenster geschlossen", "  ok", "exit"}));
    EXPECT_FALSE(exists(run.dataDir() + "/running"));
}

// A fatal error while the frame timer presents the menu: the timer stops before the
// pictures it draws from are freed, and the error is shown and ends the program with 1.
TEST_F(StartupSdl, AFatalErrorStopsTheFrameTimerBeforeThePicturesGo)
{
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.sdl = true;
    run.lines.push_back("menu");
    run.at(300, "fatal");
    ASSERT_EQ(run.run(), 1) << run.output();
    EXPECT_EQ(run.report("messagebox"), "Fehler: Testfehler");
    EXPECT_TRUE(inOrder(run.logTexts(), {"Hauptschleife", "Fehler: Testfehler", "!!!!!!!!!!"}))
        << run.output() << run.log();
}

} // namespace

// Settings that cannot be saved at the end are shown, not only logged (here the table's
// name is taken by a folder, so the new table cannot replace it); the end goes on.
TEST_F(Startup, SettingsThatCannotBeSavedAtTheEndAreShown)
{
    ScratchDir s;
    GameRun run(s, SHELL_GAMEHELPER);
    std::filesystem::create_directories(run.settingsDir() + "/settings-d.dbf/taken");
    run.lines = {"recordboxes", "at 100 key f10"};
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_NE(run.report("messagebox").find("Die Einstellungen konnten nicht gespeichert werden"), std::string::npos)
        << run.report("messagebox");
    std::vector<std::string> log = run.logTexts();
    EXPECT_EQ(log.back(), "exit");
    EXPECT_FALSE(exists(run.dataDir() + "/running"));
}
