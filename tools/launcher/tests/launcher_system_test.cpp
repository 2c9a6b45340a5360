// The launcher, a game and the stop tool as separate programs in one fixture program
// folder, on the SDL backend's dummy drivers (real time): the launcher starts the game
// and waits; the stop tool ends the game, which deletes its stop file, and the launcher
// with it, and a second launcher that shows its start screen. The launcher is the
// scenario helper copied in as "quorbel-d"; the game is a stand-in
// (helpers/game_standin.cpp) that keeps the stop protocol as a game does. And the stop
// tool in a terminal without a display against the program folder's real game, in the
// default folders, a portable copy and a network folder.
#include "tools/launcher/tests/support/launcher_run.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Waits up to a generous limit until the condition holds or the process has ended.
template <typename F> bool waitFor(pid_t pid, F condition)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        if (condition())
            return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void asAUser(ProgramRun& p, const std::string& home);

void onDummyDrivers(ProgramRun& p)
{
    p.env["VEXA_BACKEND"] = "sdl";
    p.env["SDL_VIDEODRIVER"] = "dummy";
    p.env["SDL_AUDIODRIVER"] = "dummy";
}

// One stop tool ends the game and every launcher of the data folder: the one that waits
// for the game (the game deletes the stop file long before that launcher could look) and
// another one that shows its start screen.
TEST(LauncherSystem, TheStopToolEndsTheGameAndEveryLauncher)
{
    ScratchDir scratch;
    std::string prog = scratch / "prog";
    fs::create_directories(prog);
    fs::copy_file(LAUNCHER_HELPER, prog + "/quorbel-d");
    fs::copy_file(LAUNCHER_GAME_STANDIN, prog + "/quorbel-d1");
    fs::copy_file(STOPQUORBEL, prog + "/stopquorbel");
    // The class folder, named relative to the launcher's start folder: the game must
    // get it made absolute to play where the stop tool looks.
    std::string classDir = scratch / "klasse";
    fs::create_directories(classDir);

    ScratchDir second;
    LauncherRun idle(second, "prog", prog + "/quorbel-d");
    idle.fixProgramFolder = false;
    onDummyDrivers(idle.process);
    idle.process.args = {"-AppDir=" + classDir};
    idle.at(1, 0, "flag open");
    pid_t idlePid = idle.start();
    ASSERT_GT(idlePid, 0);

    LauncherRun run(scratch, "prog", prog + "/quorbel-d");
    run.fixProgramFolder = false;   // its own folder, the fixture
    onDummyDrivers(run.process);
    run.process.startFolder = scratch.path();
    run.process.args = {"-AppDir=klasse"};
    run.at(1, 200, "press 400 180");   // area 1
    pid_t launcher = run.start();
    ASSERT_GT(launcher, 0);

    std::string running = classDir + "/running", stop = classDir + "/stop";
    ASSERT_TRUE(waitFor(launcher, [&] { return fs::exists(running); })) << run.output();
    ASSERT_TRUE(waitFor(idlePid, [&] { return fs::exists(second / "scenario.txt.open"); })) << idle.output();

    ProgramRun stopTool;
    stopTool.program = prog + "/stopquorbel";
    stopTool.args = {"-AppDir=" + classDir};
    onDummyDrivers(stopTool);
    EXPECT_EQ(stopTool.run(), 0);
    EXPECT_FALSE(fs::exists(running));
    std::string log = ScratchDir::read(prog + "/quorbel-d1.log");
    EXPECT_NE(log.find("Stopdatei gefunden"), std::string::npos) << log;
    EXPECT_EQ(ProgramRun::wait(launcher, 120), 0) << run.output();
    EXPECT_EQ(ProgramRun::wait(idlePid, 120), 0) << idle.output();
    EXPECT_EQ(idle.reportNumber("opens"), 1);
    EXPECT_FALSE(fs::exists(stop));
}

// The stop tool reaches the real game where the game keeps its data: in a portable copy
// (the program folder) and in network mode (the shared folder of "netsetup.ini"), from a
// terminal without a display.
TEST(LauncherSystem, TheStopToolReachesAPortableCopyAndANetworkFolder)
{
    for (const char* kind : {"portable", "network"}) {
        SCOPED_TRACE(kind);
        ScratchDir scratch;
        std::string home = scratch / "home", prog = scratch / "Quorbel Stick", share = scratch / "Klassen, 5a";
        fs::create_directories(home);
        fs::create_directories(share);
        fs::copy(VEXA_DIST_DIR, prog, fs::copy_options::recursive);
        std::string data = prog;
        if (std::string(kind) == "portable") {
            scratch.put("Quorbel Stick/portable.txt", "");
        } else {
            scratch.put("Quorbel Stick/netsetup.ini", share);
            data = share + "/quorbel4_appdata";
        }

        ProgramRun game;
        game.program = prog + "/quorbel-d1";
        asAUser(game, home);
        onDummyDrivers(game);
        game.outputFile = scratch / "game.txt";
        pid_t pid = game.start();
        ASSERT_GT(pid, 0);
        std::string log = home + "/.local/share/quorbel4/log/quorbel_log.txt";
        ASSERT_TRUE(waitFor(pid, [&] { return ScratchDir::read(log).find("Hauptschleife") != std::string::npos; }))
            << ScratchDir::read(scratch / "game.txt");
        ASSERT_TRUE(fs::exists(data + "/running"));

        ProgramRun stopTool;
        stopTool.program = prog + "/stopquorbel";
        asAUser(stopTool, home);
        stopTool.outputFile = scratch / "stop.txt";
        EXPECT_EQ(stopTool.run(), 0) << ScratchDir::read(scratch / "stop.txt");
        EXPECT_EQ(ProgramRun::wait(pid, 60), 0) << ScratchDir::read(scratch / "game.txt");
        EXPECT_NE(ScratchDir::read(log).find("Stopdatei gefunden"), std::string::npos);
        EXPECT_FALSE(fs::exists(data + "/running"));
        EXPECT_FALSE(fs::exists(data + "/stop"));
        EXPECT_FALSE(fs::exists(home + "/.local/share/quorbel4/stop"));
    }
}

// While an edition runs the launcher sleeps: it wakes for its stop-file timer once a
// second and for the edition's end, not to look whether the edition has ended. Counted
// by the program's own count of its wake-ups over the span of the run.
TEST(LauncherSystem, WhileAnEditionRunsTheLauncherSleeps)
{
    ScratchDir scratch;
    LauncherRun run(scratch);
    run.addEditions({1});
    onDummyDrivers(run.process);
    run.process.env["LAUNCHER_STANDIN_MS"] = "3000";
    run.at(1, 200, "press 400 180");
    run.at(2, 100, "key escape");
    ASSERT_EQ(run.run(), 0) << run.output();
    int ms = run.reportNumber("closed_ms"), wakeups = run.reportNumber("closed_wakeups");
    ASSERT_GE(ms, 2900);
    // At most ten a second, and a few for the run's start and end.
    EXPECT_LE(wakeups, 10 * ms / 1000 + 5) << wakeups << " wake-ups in " << ms << " ms";
}

// A user's environment: HOME as given, no XDG_* variables (the default data folder),
// nothing that chooses a backend or a display.
void asAUser(ProgramRun& p, const std::string& home)
{
    for (char** e = environ; *e; e++) {
        std::string v = *e;
        if (v.compare(0, 4, "XDG_") == 0)
            p.unset.push_back(v.substr(0, v.find('=')));
    }
    for (const char* name : {"VEXA_BACKEND", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        p.unset.push_back(name);
    p.env["HOME"] = home;
}

// The real game on the desktop of a user whose home is home (SDL's dummy display), started
// and waited for until its main loop runs; its process id, -1 when it did not come so far.
pid_t startGameOnTheDesktop(const ScratchDir& scratch, const std::string& home)
{
    ProgramRun game;
    game.program = std::string(VEXA_DIST_DIR) + "/quorbel-d1";
    asAUser(game, home);
    onDummyDrivers(game);   // the desktop's display, here SDL's dummy one
    game.outputFile = scratch / "game.txt";
    pid_t pid = game.start();
    std::string log = home + "/.local/share/quorbel4/log/quorbel_log.txt";
    if (pid > 0 && !waitFor(pid, [&] { return ScratchDir::read(log).find("Hauptschleife") != std::string::npos; })) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// A teacher ends the game that runs on the desktop from a terminal without a display: the
// stop tool then runs on the headless backend, and still keeps the stop file for three
// seconds of real time, so the game finds it and ends.
TEST(LauncherSystem, TheStopToolWithoutADisplayEndsARunningGame)
{
    ScratchDir scratch;
    std::string home = scratch / "Frau M\xc3\xbcller, 2.0";
    std::string data = home + "/.local/share/quorbel4";
    fs::create_directories(home);

    pid_t pid = startGameOnTheDesktop(scratch, home);
    ASSERT_GT(pid, 0) << ScratchDir::read(scratch / "game.txt");
    std::string log = data + "/log/quorbel_log.txt";
    ASSERT_TRUE(fs::exists(data + "/running"));

    ProgramRun stopTool;
    stopTool.program = std::string(VEXA_DIST_DIR) + "/stopquorbel";
    asAUser(stopTool, home);
    stopTool.outputFile = scratch / "stop.txt";
    auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(stopTool.run(), 0) << ScratchDir::read(scratch / "stop.txt");
    auto took = std::chrono::steady_clock::now() - began;
    EXPECT_GE(took, std::chrono::seconds(3));   // a lower bound: load only lengthens it

    EXPECT_EQ(ProgramRun::wait(pid, 60), 0) << ScratchDir::read(scratch / "game.txt");
    std::string text = ScratchDir::read(log);
    EXPECT_NE(text.find("Stopdatei gefunden"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(data + "/running"));
    EXPECT_FALSE(fs::exists(data + "/stop"));
}

// A logout (SIGTERM) or a closed terminal (SIGHUP) ends each program as its own end
// does: the game on the desktop saves and leaves no "running", the launcher's window
// closes with code 0, and a stop tool in its wait takes its stop file along, which would
// otherwise end the next game that starts.
TEST(LauncherSystem, ALogoutEndsTheGameTheLauncherAndTheStopToolCleanly)
{
    ScratchDir scratch;
    std::string home = scratch / "Frau M\xc3\xbcller, 2.0";
    std::string data = home + "/.local/share/quorbel4";
    fs::create_directories(home);

    pid_t pid = startGameOnTheDesktop(scratch, home);
    ASSERT_GT(pid, 0) << ScratchDir::read(scratch / "game.txt");
    std::string log = data + "/log/quorbel_log.txt";
    kill(pid, SIGTERM);
    EXPECT_EQ(ProgramRun::wait(pid, 60), 0) << ScratchDir::read(scratch / "game.txt");
    std::string text = ScratchDir::read(log);
    EXPECT_NE(text.find("Signal 15: Programm wird beendet"), std::string::npos) << text;
    std::string last = text.substr(0, text.find_last_not_of("\r\n") + 1);
    EXPECT_EQ(last.substr(last.find_last_of('\n') + 1 + 20), "exit") << text;
    EXPECT_FALSE(fs::exists(data + "/running"));
    EXPECT_TRUE(fs::exists(data + "/settings-d.dbf"));

    LauncherRun launcher(scratch);
    launcher.addEditions({1});
    onDummyDrivers(launcher.process);
    launcher.at(1, 0, "flag opened");
    pid_t shown = launcher.start();
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(waitFor(shown, [&] { return fs::exists(scratch / "scenario.txt.opened"); })) << launcher.output();
    kill(shown, SIGHUP);
    EXPECT_EQ(ProgramRun::wait(shown, 60), 0) << launcher.output();

    ProgramRun stopTool;
    stopTool.program = std::string(VEXA_DIST_DIR) + "/stopquorbel";
    asAUser(stopTool, home);
    stopTool.outputFile = scratch / "stop.txt";
    pid_t stopping = stopTool.start();
    ASSERT_TRUE(waitFor(stopping, [&] { return fs::exists(data + "/stop"); }));
    kill(stopping, SIGTERM);
    EXPECT_EQ(ProgramRun::wait(stopping, 60), 0) << ScratchDir::read(scratch / "stop.txt");
    EXPECT_FALSE(fs::exists(data + "/stop"));
}

// ---- two computers of a class on one shared folder ----------------------------------

// A program run on a computer of that name: in a user namespace of its own whose host
// name it is (unshare), as two computers of a class share one data folder.
void onComputer(ProgramRun& p, const std::string& computer)
{
    std::vector<std::string> args = {"-Ur", "-u", "sh", "-c", "hostname \"$0\" && exec \"$@\"", computer, p.program};
    args.insert(args.end(), p.args.begin(), p.args.end());
    p.program = "/usr/bin/unshare";
    p.args = args;
}

// Whether a program can be given a host name of its own here.
bool computersCanBeNamed()
{
    ProgramRun probe;
    probe.program = "/usr/bin/true";
    onComputer(probe, "pc1");
    return fs::exists("/usr/bin/unshare") && probe.run(60) == 0;
}

// The program folder of a class on a share: the game, the stop tool and the launcher
// (the scenario helper) copied in, the content linked, "netsetup.ini" naming the share
// "Klassen, 5a". Each computer's user has a HOME of their own.
struct ClassRoom {
    const ScratchDir& scratch;
    std::string prog, share, data;

    explicit ClassRoom(const ScratchDir& s)
        : scratch(s), prog(s / "Quorbel Netz"), share(s / "Klassen, 5a"), data(share + "/quorbel4_appdata")
    {
        fs::create_directories(prog);
        fs::create_directories(share);
        for (const fs::directory_entry& e : fs::directory_iterator(VEXA_DIST_DIR)) {
            std::string name = e.path().filename();
            if (name == "quorbel-d1" || name == "stopquorbel")
                fs::copy_file(e.path(), prog + "/" + name);
            else if (e.is_directory())
                fs::create_directory_symlink(e.path(), prog + "/" + name);
        }
        fs::copy_file(LAUNCHER_HELPER, prog + "/quorbel-d");
        std::ofstream(prog + "/netsetup.ini") << share;
    }
    std::string home(const std::string& computer) const { return scratch / ("home-" + computer); }
    std::string log(const std::string& computer) const
    {
        return ScratchDir::read(home(computer) + "/.local/share/quorbel4/log/quorbel_log.txt");
    }
    std::string output(const std::string& name) const { return ScratchDir::read(scratch / (name + ".txt")); }

    // The game on the computer's desktop, waited for until its main loop runs; -1 when
    // it did not come so far.
    pid_t startGame(const std::string& computer) const
    {
        fs::create_directories(home(computer));
        ProgramRun game;
        game.program = prog + "/quorbel-d1";
        asAUser(game, home(computer));
        onDummyDrivers(game);
        onComputer(game, computer);
        game.outputFile = scratch / ("game-" + computer + ".txt");
        pid_t pid = game.start();
        if (pid > 0 && !waitFor(pid, [&] { return log(computer).find("Hauptschleife") != std::string::npos; })) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        return pid;
    }
    // The stop tool on the computer, from a terminal without a display.
    pid_t startStopTool(const std::string& computer) const
    {
        fs::create_directories(home(computer));
        ProgramRun stop;
        stop.program = prog + "/stopquorbel";
        asAUser(stop, home(computer));
        onComputer(stop, computer);
        stop.outputFile = scratch / ("stop-" + computer + ".txt");
        return stop.start();
    }
};

bool alive(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

class TwoComputers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!computersCanBeNamed())
            GTEST_SKIP() << "no user namespace with a host name of its own here (unshare -Ur -u)";
    }
};

// A stop on a computer where no game plays (pc2's game holds the shared "running") is for
// that computer's programs of the moment only: a game that starts there while the stop
// tool still waits plays on, the tool ends with 0 after its three seconds, and pc2's game
// is not touched.
TEST_F(TwoComputers, AStopOnAComputerWithoutAGameEndsNoLaterGameThere)
{
    ScratchDir scratch;
    ClassRoom room(scratch);
    pid_t pc2 = room.startGame("pc2");
    ASSERT_GT(pc2, 0) << room.output("game-pc2");
    pid_t stop = room.startStopTool("pc1");
    ASSERT_TRUE(waitFor(stop, [&] { return fs::exists(room.data + "/stop-pc1") || fs::exists(room.data + "/stop"); }));
    pid_t pc1 = room.startGame("pc1");
    ASSERT_GT(pc1, 0) << room.output("game-pc1");
    EXPECT_EQ(ProgramRun::wait(stop, 120), 0) << room.output("stop-pc1");

    EXPECT_TRUE(alive(pc1));
    EXPECT_EQ(room.log("pc1").find("Stopdatei gefunden"), std::string::npos) << room.log("pc1");
    for (pid_t pid : {pc1, pc2}) {
        kill(pid, SIGTERM);
        EXPECT_EQ(ProgramRun::wait(pid, 60), 0);
    }
    EXPECT_EQ(room.log("pc2").find("Stopdatei gefunden"), std::string::npos) << room.log("pc2");
    for (const char* left : {"running", "running-pc1", "running-pc2", "stop", "stop-pc1"})
        EXPECT_FALSE(fs::exists(room.data + "/" + left)) << left;
}

// Two computers stop their programs at almost the same moment: each stop holds, and every
// game and every launcher of both computers ends.
TEST_F(TwoComputers, ThatStopAtOnceEndAllTheirPrograms)
{
    const std::string computers[2] = {"pc1", "pc2"};
    for (int gapMs : {0, 50, 200}) {
        SCOPED_TRACE(std::to_string(gapMs) + " ms apart");
        ScratchDir scratch;
        ClassRoom room(scratch);
        pid_t games[2], launchers[2];
        std::vector<std::unique_ptr<ScratchDir>> launcherDirs;
        for (int i = 0; i < 2; i++) {
            games[i] = room.startGame(computers[i]);
            ASSERT_GT(games[i], 0) << room.output("game-" + computers[i]);
            launcherDirs.push_back(std::make_unique<ScratchDir>());
            LauncherRun launcher(*launcherDirs.back(), "prog", room.prog + "/quorbel-d");
            launcher.fixProgramFolder = false;
            onDummyDrivers(launcher.process);
            onComputer(launcher.process, computers[i]);
            launcher.at(1, 0, "flag open");
            launchers[i] = launcher.start();
            ASSERT_TRUE(waitFor(launchers[i], [&] { return fs::exists(*launcherDirs.back() / "scenario.txt.open"); }))
                << launcher.output();
        }
        pid_t first = room.startStopTool("pc1");
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        pid_t second = room.startStopTool("pc2");
        EXPECT_EQ(ProgramRun::wait(first, 120), 0) << room.output("stop-pc1");
        EXPECT_EQ(ProgramRun::wait(second, 120), 0) << room.output("stop-pc2");
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(ProgramRun::wait(games[i], 60), 0) << computers[i];
            EXPECT_NE(room.log(computers[i]).find("Stopdatei gefunden"), std::string::npos) << computers[i];
            EXPECT_EQ(ProgramRun::wait(launchers[i], 60), 0) << computers[i];
        }
    }
}

// A computer's game that looks late (held still with SIGSTOP, as on a busy machine) is
// waited for, though the shared "running" is another computer's game's, which has ended
// meanwhile: it finds the stop file when it goes on, and the tool ends with 0.
TEST_F(TwoComputers, ABusyGameIsWaitedFor)
{
    ScratchDir scratch;
    ClassRoom room(scratch);
    pid_t pc1 = room.startGame("pc1");
    ASSERT_GT(pc1, 0) << room.output("game-pc1");
    pid_t pc2 = room.startGame("pc2");
    ASSERT_GT(pc2, 0) << room.output("game-pc2");
    kill(pc2, SIGTERM);
    ASSERT_EQ(ProgramRun::wait(pc2, 60), 0);

    kill(pc1, SIGSTOP);
    pid_t stop = room.startStopTool("pc1");
    std::this_thread::sleep_for(std::chrono::seconds(6));
    kill(pc1, SIGCONT);
    EXPECT_EQ(ProgramRun::wait(stop, 120), 0) << room.output("stop-pc1");
    EXPECT_EQ(ProgramRun::wait(pc1, 60), 0);
    EXPECT_NE(room.log("pc1").find("Stopdatei gefunden"), std::string::npos) << room.log("pc1");
    EXPECT_FALSE(fs::exists(room.data + "/stop-pc1"));
}

// A program folder, or a HOME, whose name has letters that Windows-1252 lacks: every
// program says so, naming the folder as it is (UTF-8) and what to do, and ends with 1.
// (On a display the desktop's own box shows the text: the X server test.)
TEST(LauncherSystem, AFolderNameOutsideWindows1252IsSaidByEveryProgram)
{
    ScratchDir scratch;
    std::string odd = scratch / "\xC5\x81\xC3\xB3""d\xC5\xBA \xD0\xA8\xD0\xBA\xD0\xBE\xD0\xBB\xD0\xB0";
    std::string oddHome = scratch / "\xC5\x9E\xC3\xBCkr\xC3\xBC";
    fs::create_directories(odd);
    fs::create_directories(oddHome);
    for (const char* program : {"quorbel-d1", "quorbel-d", "stopquorbel", "fehlerbericht"}) {
        SCOPED_TRACE(program);
        fs::copy_file(std::string(VEXA_DIST_DIR) + "/" + program, odd + "/" + program);
        struct {
            std::string program, home, folder;
        } runs[] = {{odd + "/" + program, scratch / "home", odd},
                    {std::string(VEXA_DIST_DIR) + "/" + program, oddHome, oddHome + "/.local/share"}};
        for (const auto& r : runs) {
            ProgramRun p;
            p.program = r.program;
            asAUser(p, r.home);
            p.env["VEXA_BACKEND"] = "headless";
            p.outputFile = scratch / "out.txt";
            if (r.home == oddHome && std::string(program) != "quorbel-d1" && std::string(program) != "fehlerbericht")
                continue;   // the launcher and the stop tool need no settings folder; their data folder is it
            EXPECT_EQ(p.run(60), 1) << r.program;
            std::string out = ScratchDir::read(scratch / "out.txt");
            EXPECT_NE(out.find(std::string(program) + ": Quorbel kann diesen Ordner nicht verwenden:\n\n" + r.folder),
                      std::string::npos)
                << out;
            EXPECT_NE(out.find("Bitte "), std::string::npos) << out;
        }
    }
}

// A display that does not answer (DISPLAY names a server that is not there) ends every
// program at once with 1 and one line, as a missing display does for VEXA_BACKEND=sdl; an
// unknown VEXA_BACKEND is no display either.
TEST(LauncherSystem, ADisplayThatDoesNotAnswerEndsEveryProgramWithOneLine)
{
    ScratchDir scratch;
    for (const char* program : {"quorbel-d1", "quorbel-d", "fehlerbericht", "quorbel_crashreport"}) {
        for (const char* backend : {"", "nosuchbackend"}) {
            SCOPED_TRACE(std::string(program) + " " + backend);
            ProgramRun p;
            p.program = std::string(VEXA_DIST_DIR) + "/" + program;
            asAUser(p, scratch / "home");
            // Under the sanitizer build, leaks of the desktop's libraries are not ours.
            p.env["LSAN_OPTIONS"] = std::string("print_suppressions=0:suppressions=") + VEXA_SOURCE_DIR +
                                    "/vexa/core/tests/helpers/lsan_desktop.supp";
            p.env["DISPLAY"] = ":97";
            if (*backend)
                p.env["VEXA_BACKEND"] = backend;
            p.outputFile = scratch / "out.txt";
            EXPECT_EQ(p.run(60), 1);
            std::string out = ScratchDir::read(scratch / "out.txt");
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
            EXPECT_EQ(out.rfind(std::string(program) + (*backend ? ": VEXA_BACKEND=nosuchbackend names no backend"
                                                                  : ": no display: "),
                                0),
                      0u)
                << out;
        }
    }
}

// A display that takes the connection and never answers (a socket that accepts and stays
// silent) holds no program for ever: each ends with 1 and one line once its bounded wait
// is over. The eight programs and two demos, side by side.
TEST(LauncherSystem, ADisplayThatTakesTheConnectionAndNeverAnswersEndsEveryProgram)
{
    int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    int display = -1;
    for (int n = 40; n < 100 && display < 0; n++) {
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(6000 + n));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
            display = n;
    }
    ASSERT_GE(display, 0);
    ASSERT_EQ(listen(server, 64), 0);
    std::string name = "127.0.0.1:" + std::to_string(display);

    ScratchDir scratch;
    struct Run {
        std::string program;
        pid_t pid;
    };
    std::vector<Run> runs;
    std::string dist = VEXA_DIST_DIR, demos = VEXA_DEMOS_DIR;
    for (const std::string& program :
         {dist + "/quorbel-d1", dist + "/quorbel-d2", dist + "/quorbel-d3", dist + "/quorbel-d", dist + "/stopquorbel",
          dist + "/quorbel_crashreport", dist + "/fehlerbericht", dist + "/typeforge", demos + "/windemo",
          demos + "/widgetdemo"}) {
        if (!fs::exists(program)) {
            ADD_FAILURE() << program << " is not built";
            continue;
        }
        std::string base = fs::path(program).filename();
        ProgramRun p;
        p.program = program;
        asAUser(p, scratch / ("home-" + base));
        fs::create_directories(scratch / ("home-" + base));
        p.env["DISPLAY"] = name;
        p.startFolder = scratch / ("home-" + base);
        p.outputFile = scratch / (base + ".txt");
        runs.push_back({base, p.start()});
    }
    for (const Run& r : runs) {
        SCOPED_TRACE(r.program);
        EXPECT_EQ(ProgramRun::wait(r.pid, 120), 1);
        std::string out = ScratchDir::read(scratch / (r.program + ".txt"));
        EXPECT_EQ(out, r.program + ": no display: DISPLAY=" + name + " does not answer (no answer within " +
                           std::to_string(vxplat_display_answer_seconds) + " s)\n");
    }
    close(server);
}

} // namespace
