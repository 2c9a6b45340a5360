// The restart of a game program: its own program file in the program folder ("quorbel"
// in a portable copy) started again, detached, with an argument vector (never through a
// shell). The new program keeps the data folder: the switch "localdir" and the option
// "AppDir" (made absolute) are passed on; "firstafterinstallation" (it would restore
// the shipped level sets again), "goptions" and every other argument are not.
#pragma once

#include <string>
#include <vector>

// The argument vector of the restart: the program file, then the kept switches
// (Windows-1252).
std::vector<std::string> RestartArguments();
// Starts it; false when it could not be started (logged and shown: the user starts the
// program again).
bool StartProgramAgain();
