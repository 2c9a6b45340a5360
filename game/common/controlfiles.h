// The control files of the stop protocol in the data folder, as the game programs, the
// launcher and the stop tool name them:
//   "running"       a game program's mark while it runs (it holds an flock on it)
//   "stop"          asks the running game program to end
//   "stoplauncher"  the stop tool's note to the launchers
// In network mode one data folder serves every computer of a class, and "running" is the
// last game's that started on any of them. Each computer's games, stops and launcher
// notes then have files of their own as well, named after the computer ("running-pc1",
// "stop-pc1", "stoplauncher-pc1"): a stop on one computer waits for that computer's game
// and is for its programs alone, and two computers' stops never overwrite each other.
#pragma once

#include <string>

constexpr const char* RunningFileName = "running";
constexpr const char* StopFileName = "stop";
constexpr const char* LauncherStopNoteName = "stoplauncher";

// The file of this computer: base, '-' and the computer's name, each character of it
// other than a letter, digit, '.', '-' or '_' as '_'.
std::string ComputerControlFile(const char* base);
