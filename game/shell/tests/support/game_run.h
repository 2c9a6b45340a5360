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

#include "vexa/core/tests/support/program_run.h"
#include "vexa/core/tests/support/scenario_run.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
        ScenarioRunWrite(scenarioFile(), desktopHome.empty() ? program.path() : "", lines);

        ProgramRun p;
        p.program = helper_;
        p.args = args;
        p.startFolder = startFolder;
        p.outputFile = scratch_ / "output.txt";
        if (desktopHome.empty()) {
            p.env["XDG_DATA_HOME"] = scratch_ / "xdg";
            p.env["HOME"] = scratch_ / "home";
        } else {
            for (char** e = environ; *e; e++)
                if (std::strncmp(*e, "XDG_", 4) == 0 && std::strchr(*e, '='))
                    p.unset.push_back(std::string(*e, std::strchr(*e, '=')));
            p.env["HOME"] = desktopHome;
        }
        p.env["GAME_SCENARIO"] = scenarioFile();
        if (sdl) {
            p.env["VEXA_BACKEND"] = "sdl";
            p.env["SDL_VIDEODRIVER"] = "dummy";
            p.env["SDL_AUDIODRIVER"] = "dummy";
        } else {
            p.env["VEXA_BACKEND"] = "headless";
        }
        for (const auto& [k, v] : env)
            p.env[k] = v;
        return p.start();
    }

    // Waits for a started run (ProgramRun::wait).
    static int wait(pid_t pid, int limitSeconds = 240) { return ProgramRun::wait(pid, limitSeconds); }

    // Runs the program to its end.
    int run(int limitSeconds = 240) { return wait(start(), limitSeconds); }

    // The report's value of a name ("" when missing) and its "start" lines.
    std::string report(const std::string& name) const { return ScenarioRunValue(scenarioFile(), name); }
    std::vector<std::vector<std::string>> starts() const { return ScenarioRunStarts(scenarioFile()); }

    // For a failed run's message: the output and the log's last part (at most keep
    // bytes), the player lock's lines left out.
    std::string failure(size_t keep = 8000) const
    {
        std::string shown;
        std::istringstream in(log());
        for (std::string line; std::getline(in, line);)
            if (line.find("Lock player") == std::string::npos)
                shown += line + "\n";
        return output() + shown.substr(shown.size() > keep ? shown.size() - keep : 0);
    }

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
};
