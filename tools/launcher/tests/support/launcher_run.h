// The launcher's whole run in its own process: the scenario helper
// (tests/helpers/launcherhelper.cpp) over a fixture program folder ("prog") in the test's
// scratch folder, on the headless backend's virtual time, with XDG_DATA_HOME and HOME in
// the scratch folder. Afterwards a test reads the exit code, the report, the stand-in
// editions' runs and the screens saved.
//
//   LauncherRun run(scratch);
//   run.addEditions({1, 2});
//   run.at(1, 100, "press 400 300");
//   run.at(2, 100, "key escape");
//   ASSERT_EQ(run.run(), 0);
//   EXPECT_EQ(run.editionRuns(2).size(), 1u);
#pragma once

#include "tools/launcher/start/launcher.h"
#include "vexa/core/tests/support/program_run.h"
#include "vexa/core/tests/support/scenario_run.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class LauncherRun {
public:
    // The program folder is the scratch folder's programFolder.
    explicit LauncherRun(const ScratchDir& scratch, const std::string& programFolder = "prog",
                         std::string helper = LAUNCHER_HELPER)
        : scratch_(scratch), program_(scratch / programFolder)
    {
        std::filesystem::create_directories(program_);
        std::filesystem::create_directories(scratch / "xdg");
        std::filesystem::create_directories(scratch / "home");
        process.program = std::move(helper);
        process.env["XDG_DATA_HOME"] = scratch / "xdg";
        process.env["HOME"] = scratch / "home";
        process.env["VEXA_BACKEND"] = "headless";
        process.env["LAUNCHER_SCENARIO"] = scenarioFile();
        process.outputFile = scratch / "output.txt";
    }

    ProgramRun process;   // its arguments, start folder and environment
    bool fixProgramFolder = true;   // the scenario names "prog" as the program folder

    const std::string& programFolder() const { return program_; }
    std::string dataDir() const { return scratch_ / "xdg/quorbel4"; }
    std::string output() const { return ScratchDir::read(scratch_ / "output.txt"); }

    // Stand-in editions quorbel-dN (edition_standin) in the program folder.
    void addEditions(std::initializer_list<int> editions) const
    {
        for (int n : editions)
            std::filesystem::create_symlink(LAUNCHER_STANDIN, program_ + "/quorbel-d" + std::to_string(n));
    }
    // The shipped start-screen pictures in the program folder.
    void addPictures() const
    {
        std::filesystem::create_directories(program_ + "/graphic");
        for (const char* p : {LauncherPassivePicture, LauncherActivePicture})
            std::filesystem::copy_file(shippedFile(p), program_ + "/" + p);
    }
    // A file of the shipped content (a name of the program folder).
    static std::string shippedFile(const std::string& name)
    {
        return std::string(VEXA_SOURCE_DIR) + "/content/shipped/" + name;
    }

    // A line of the scenario of its own ("keepboxes").
    void line(const std::string& text) { lines_.push_back(text); }
    // A step MS milliseconds after the window's N-th opening ("press 400 300", ...).
    void at(int opening, int ms, const std::string& step)
    {
        lines_.push_back("at " + std::to_string(opening) + " " + std::to_string(ms) + " " + step);
    }

    int run(int limitSeconds = 240) { return ProgramRun::wait(start(), limitSeconds); }
    pid_t start()
    {
        ScenarioRunWrite(scenarioFile(), fixProgramFolder ? program_ : "", lines_);
        return process.start();
    }

    // The report's value of a name ("" when missing), as a number (-1 when missing).
    std::string report(const std::string& name) const { return ScenarioRunValue(scenarioFile(), name); }
    int reportNumber(const std::string& name) const
    {
        std::string v = report(name);
        return v.empty() ? -1 : std::stoi(v);
    }
    // The headless record's starts: kind, then the arguments.
    std::vector<std::vector<std::string>> starts() const { return ScenarioRunStarts(scenarioFile()); }
    // The runs of the stand-in edition N: each the folder it started in, then its
    // arguments.
    std::vector<std::vector<std::string>> editionRuns(int n) const
    {
        std::vector<std::vector<std::string>> runs;
        std::istringstream in(ScratchDir::read(program_ + "/quorbel-d" + std::to_string(n) + ".runs"));
        for (std::string l; std::getline(in, l);)
            runs.push_back(ScenarioRunFields(l));
        return runs;
    }
    // A screen saved by a "save NAME" step (a binary PPM).
    std::string screenFile(const std::string& name) const { return scenarioFile() + "." + name + ".ppm"; }

private:
    std::string scenarioFile() const { return scratch_ / "scenario.txt"; }

    const ScratchDir& scratch_;
    std::string program_;
    std::vector<std::string> lines_;
};
