// The scenario helper program's side of a whole-program test: it reads the scenario
// file the test wrote (named by an environment variable), posts the steps' messages to
// a window and leaves the report beside the file (scenario_run.h reads it).
//
//   std::string file;
//   for (const ScenarioLine& l : ScenarioFileLines("LAUNCHER_SCENARIO", &file))
//       if (l.words[0] == "at") ...
//   ScenarioFileReport(file, values, "");
#pragma once

#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A line of the scenario file, with its blank-separated words (at least one).
struct ScenarioLine {
    std::string text;
    std::vector<std::string> words;
};

// The lines of the scenario file that the environment variable names (its name in
// *file), lines without words left out. Without the variable the program ends with
// exit code 2.
inline std::vector<ScenarioLine> ScenarioFileLines(const char* variable, std::string* file)
{
    const char* name = std::getenv(variable);
    if (!name) {
        std::fprintf(stderr, "scenario: %s is not set\n", variable);
        std::exit(2);
    }
    *file = name;
    std::vector<ScenarioLine> lines;
    std::ifstream in(name);
    for (std::string line; std::getline(in, line);) {
        ScenarioLine l{line, {}};
        std::istringstream ws(line);
        for (std::string w; ws >> w;)
            l.words.push_back(w);
        if (!l.words.empty())
            lines.push_back(l);
    }
    return lines;
}

// The folder of a line "programdir FOLDER": the rest of the line, blanks and all ("" for
// any other line).
inline std::string ScenarioProgramDir(const ScenarioLine& line)
{
    const std::string key = "programdir ";
    if (line.words.size() < 2 || line.text.compare(0, key.size(), key) != 0)
        return "";
    return line.text.substr(key.size());
}

// Word i of a step as a number; 0 when there is none.
inline int ScenarioNumber(const std::vector<std::string>& words, size_t i)
{
    return i < words.size() ? std::atoi(words[i].c_str()) : 0;
}

// Posts a raw message of the kind to the platform window (0 for none).
inline void ScenarioFilePost(int win, int kind, int a = 0, int b = 0, int c = 0)
{
    vxplat_post(vxplat_msg{.kind = kind, .win = win, .a = a, .b = b, .c = c});
}

// The report, file + ".report": the values as "name value" lines, then the further
// lines, then on the headless backend each program start of its record ("start KIND"
// and the arguments, tab-separated). Written whole: a temporary file renamed.
inline void ScenarioFileReport(const std::string& file, const std::map<std::string, std::string>& values,
                               const std::string& more)
{
    std::ostringstream r;
    for (const auto& [name, value] : values)
        r << name << " " << value << "\n";
    r << more;
    if (vxplat_is_headless()) {
        for (const vxheadless_start& s : vxheadless_starts()) {
            r << "start " << s.kind;
            for (const std::string& a : s.argv)
                r << "\t" << a;
            r << "\n";
        }
    }
    std::string tmp = file + ".report.tmp";
    std::ofstream(tmp) << r.str();
    std::rename(tmp.c_str(), (file + ".report").c_str());
}
