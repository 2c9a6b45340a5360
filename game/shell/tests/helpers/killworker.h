// What the kill loop's worker (killworker.cpp) writes, shared with the test that checks
// what it left.
#pragma once

#include <string>
#include <vector>

constexpr int KillPlayerCount = 4;
inline const char* const KillPlayerNames[KillPlayerCount] = {"Anna", "Ben K.", "Cem", "Dana"};
inline const char* const KillPlayerFolders[KillPlayerCount] = {"anna", "ben_k_", "cem", "dana"};

// The texts the worker saves as word files: the set's own and two of its own.
inline const std::vector<std::string>& KillWordTexts()
{
    static const std::vector<std::string> texts = {"Haus\r\nMaus\r\n", "Igel\r\nDachs\r\n",
                                                   std::string(200000, 'w') + "\r\n"};
    return texts;
}
