// A test's side of a scenario helper program's run (scenario_file.h is the program's
// side): the scenario file written before the run, and the report the program leaves
// beside it (the file's name + ".report"): "name value" lines and "start KIND ARG..."
// lines, the arguments tab-separated.
#pragma once

#include "vexa/core/tests/support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Writes the scenario file, the lines given, and removes an earlier run's report. A
// program folder given comes first, as the line "programdir FOLDER" (the folder may
// hold blanks), which the program takes for its own folder.
inline void ScenarioRunWrite(const std::string& file, const std::string& programDir,
                             const std::vector<std::string>& lines)
{
    std::ostringstream s;
    if (!programDir.empty())
        s << "programdir " << programDir << "\n";
    for (const std::string& l : lines)
        s << l << "\n";
    std::ofstream(file) << s.str();
    std::filesystem::remove(file + ".report");
}

// The fields of a line separated by tabs.
inline std::vector<std::string> ScenarioRunFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        fields.push_back(f);
    return fields;
}

// The report's value of a name ("" when missing).
inline std::string ScenarioRunValue(const std::string& file, const std::string& name)
{
    std::istringstream in(ScratchDir::read(file + ".report"));
    for (std::string l; std::getline(in, l);)
        if (l.compare(0, name.size() + 1, name + " ") == 0)
            return l.substr(name.size() + 1);
    return "";
}

// The report's program starts: each its kind, then its arguments.
inline std::vector<std::vector<std::string>> ScenarioRunStarts(const std::string& file)
{
    std::vector<std::vector<std::string>> all;
    std::istringstream in(ScratchDir::read(file + ".report"));
    for (std::string l; std::getline(in, l);)
        if (l.compare(0, 6, "start ") == 0)
            all.push_back(ScenarioRunFields(l.substr(6)));
    return all;
}
