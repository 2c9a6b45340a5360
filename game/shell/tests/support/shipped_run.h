// A game's whole run over the shipped content (the program folder build/dist that the
// content's build fills): the folder's entries linked into the run's program folder, a
// level set copied into the data folder as a new player finds it, and the parts of the
// log lines that tell of an error (a run over the shipped content logs none of them).
#pragma once

#include "game/shell/tests/support/game_run.h"

#include <filesystem>
#include <string>
#include <vector>

// False when the shipped content is not in dist.
inline bool UseShippedContent(GameRun& run, const std::string& dist, const std::string& levelSet)
{
    namespace fs = std::filesystem;
    if (!fs::exists(dist + "/" + levelSet + "/levels01.dbf"))
        return false;
    for (const fs::directory_entry& e : fs::directory_iterator(dist))
        fs::create_symlink(e.path(), run.program.path() + "/" + e.path().filename().string());
    fs::create_directories(run.dataDir() + "/" + levelSet);
    fs::copy(dist + "/" + levelSet, run.dataDir() + "/" + levelSet, fs::copy_options::recursive);
    return true;
}

// The lines of a log (Windows-1252) that tell of an error.
inline std::vector<std::string> ErrorLinesIn(const std::string& log)
{
    static const char* const parts[] = {"Fehler beim",   "Fehler!",        "Fehlerhaft",     " Fehler\r",
                                        "nicht geladen", "existiert nicht", "fehlt",         "passt nicht",
                                        "nicht lesbar",  "Wort zu lang",    "ignoriert",     "Zu viele",
                                        "konnte nicht",  "kann nicht",      "fehlgeschlagen", "nicht ge\xf6" "ffnet",
                                        "!!!"};
    std::vector<std::string> found;
    for (size_t at = 0, end; at < log.size(); at = end + 1) {
        end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(at, end - at);
        for (const char* part : parts)
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
                break;
            }
    }
    return found;
}
