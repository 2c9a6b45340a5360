// A game program's whole run in its own process, for the shell's end-to-end tests: the
// game helper (tests/helpers/scenario.h) over a fixture program folder, on the headless
// backend's virtual time or on SDL's dummy drivers (real threads, real time), with the
// settings and data folder in the test's scratch folder. After the run a test reads the
// exit status, the log, the scenario's report and the files left behind.
//
//   GameRun run(scratch, SHELL_GAMEHELPER);
//   run.args = {"-AppDir=" + run.dataDir()};
//   run.at(200, "key f10");
//   ASSERT_EQ(run.run(), 0);
//   EXPECT_THAT(run.log(), HasSubstr("Hauptschleife"));
#pragma once

#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program folder for a test: empty, with files and stand-ins added as a test needs.
class FixtureProgramFolder {
public:
    explicit FixtureProgramFolder(std::string folder) : path_(std::move(folder))
    {
        std::filesystem::create_directories(path_);
    }
    const std::string& path() const { return path_; }
    // A file of the folder with the given bytes.
    void put(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(path_ + "/" + name).parent_path());
        std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    }
    // A program of the folder (e.g. "quorbel_crashreport") that is the stand-in program,
    // which records its arguments in "<name>.args" (recordedArgs).
    void addStandIn(const std::string& name, const std::string& standIn) const
    {
        std::filesystem::create_symlink(standIn, path_ + "/" + name);
    }
    // The arguments the stand-in of that name got, waiting up to a minute for a
    // program that outlives its starter; false when none came.
    bool recordedArgs(const std::string& name, std::vector<std::string>* args) const
    {
        std::string file = path_ + "/" + name + ".args";
        for (int i = 0; i < 6000 && !std::filesystem::exists(file); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        if (!in)
            return false;
        args->clear();
        for (std::string line; std::getline(in, line);)
            args->push_back(line);
        return true;
    }

private:
    std::string path_;
};

class GameRun {
    const ScratchDir& scratch_;
    std::string helper_;

public:
    GameRun(const ScratchDir& scratch, std::string helper)
        : scratch_(scratch), helper_(std::move(helper)), program(scratch / "prog")
    {
        std::filesystem::create_directories(scratch / "xdg");
        std::filesystem::create_directories(scratch / "home");
    }

    // Arguments of the program (the game's switches).
    std::vector<std::string> args;
    // On SDL's dummy drivers instead of the headless backend.
    bool sdl = false;
    // Further environment variables of the run.
    std::map<std::string, std::string> env;
    // The folder the program starts in ("" for the test's own).
    std::string startFolder;
    // Further scenario lines ("menu").
    std::vector<std::string> lines;
    // As on a desktop: no XDG_* variable, HOME this folder, and the program folder the
    // helper's own (no "programdir" line); "" for the test's own folders.
    std::string desktopHome;
    FixtureProgramFolder program;

    // A scenario step MS milliseconds after the main loop began ("key f10", "close", ...).
    void at(int ms, const std::string& step) { lines.push_back("at " + std::to_string(ms) + " " + step); }

    // The settings folder, the default data folder and the log.
    std::string settingsDir() const
    {
        return desktopHome.empty() ? scratch_ / "xdg/quorbel4" : desktopHome + "/.local/share/quorbel4";
    }
    std::string dataDir() const { return settingsDir(); }
    std::string log() const { return ScratchDir::read(settingsDir() + "/log/quorbel_log.txt"); }
    // The program's standard output and error.
    std::string output() const { return ScratchDir::read(scratch_ / "output.txt"); }

    // Starts the run without waiting; its process id.
    pid_t start()
    {
        std::ostringstream s;
        if (desktopHome.empty())
            s << "programdir " << program.path() << "\n";
        for (const std::string& l : lines)
            s << l << "\n";
        std::ofstream(scenarioFile()) << s.str();
        std::filesystem::remove(scenarioFile() + ".report");

        std::map<std::string, std::string> vars;
        for (char** e = environ; *e; e++) {
            std::string v = *e;
            size_t eq = v.find('=');
            if (eq != std::string::npos)
                vars[v.substr(0, eq)] = v.substr(eq + 1);
        }
        if (desktopHome.empty()) {
            vars["XDG_DATA_HOME"] = scratch_ / "xdg";
            vars["HOME"] = scratch_ / "home";
        } else {
            for (auto v = vars.begin(); v != vars.end();)
                v = v->first.compare(0, 4, "XDG_") == 0 ? vars.erase(v) : std::next(v);
            vars["HOME"] = desktopHome;
        }
        vars["GAME_SCENARIO"] = scenarioFile();
        if (sdl) {
            vars["VEXA_BACKEND"] = "sdl";
            vars["SDL_VIDEODRIVER"] = "dummy";
            vars["SDL_AUDIODRIVER"] = "dummy";
        } else {
            vars["VEXA_BACKEND"] = "headless";
        }
        for (const auto& [k, v] : env)
            vars[k] = v;
        std::vector<std::string> envStrings, argStrings{helper_};
        for (const auto& [k, v] : vars)
            envStrings.push_back(k + "=" + v);
        argStrings.insert(argStrings.end(), args.begin(), args.end());

        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        std::string out = scratch_ / "output.txt";
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (!startFolder.empty())
            posix_spawn_file_actions_addchdir_np(&fa, startFolder.c_str());
        pid_t pid = -1;
        int rc = posix_spawn(&pid, helper_.c_str(), &fa, nullptr, pointers(argStrings).data(),
                             pointers(envStrings).data());
        posix_spawn_file_actions_destroy(&fa);
        return rc == 0 ? pid : -1;
    }

    // Waits for a started run: its exit code, 128 + the signal that ended it, or -1 when
    // it did not end within the limit (it is then killed).
    static int wait(pid_t pid, int limitSeconds = 240)
    {
        if (pid <= 0)
            return -1;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        int status = 0;
        for (;;) {
            pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid)
                break;
            if (r < 0 && errno != EINTR)
                return -1;
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }

    // Runs the program to its end.
    int run(int limitSeconds = 240) { return wait(start(), limitSeconds); }

    // The report's value of a name ("" when missing) and its "start" lines.
    std::string report(const std::string& name) const
    {
        for (const std::string& l : reportLines())
            if (l.compare(0, name.size() + 1, name + " ") == 0)
                return l.substr(name.size() + 1);
        return "";
    }
    std::vector<std::vector<std::string>> starts() const
    {
        std::vector<std::vector<std::string>> all;
        for (const std::string& l : reportLines()) {
            if (l.compare(0, 6, "start ") != 0)
                continue;
            std::vector<std::string> words;
            std::istringstream in(l.substr(6));
            for (std::string w; std::getline(in, w, '\t');)
                words.push_back(w);
            all.push_back(words);
        }
        return all;
    }
    bool reported() const { return std::filesystem::exists(scenarioFile() + ".report"); }

    // The log's lines, without their time stamps.
    std::vector<std::string> logTexts() const
    {
        std::vector<std::string> texts;
        std::istringstream in(log());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            texts.push_back(line.size() > 20 ? line.substr(20) : "");
        }
        return texts;
    }

private:
    std::string scenarioFile() const { return scratch_ / "scenario.txt"; }
    std::vector<std::string> reportLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ScratchDir::read(scenarioFile() + ".report"));
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    static std::vector<char*> pointers(std::vector<std::string>& strings)
    {
        std::vector<char*> p;
        for (std::string& s : strings)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    }
};
