// The control files of a game program in the data folder, the stop protocol that the
// launcher and the stop tool speak as well:
//   "running"      "."; written once the single-instance handshake is done, deleted at
//                  the end (and by the crash hook). The program holds an exclusive flock
//                  on it while it runs, so a leftover of a killed program is told from
//                  a live one. A program deletes it only while the file there is the
//                  one it holds: one that ignored the stop file and ends late leaves the
//                  file of the program that started after it alone.
//   "stop"         "."; asks the running program to end. Written by a starting program
//                  that finds a live one (not in network mode) and by the stop tool;
//                  deleted by the starting program after its wait and by the running
//                  program that finds it. In network mode it ends the programs of every
//                  computer when it holds "." (or nothing), else only those of the
//                  computer it names.
//   "recentmodul"  the program's name ("quorbel-d1"), written at every start.
// In network mode this computer's own "running-<computer>" (made and locked beside
// "running", which the last game started on any computer holds) and "stop-<computer>"
// (the stop tool's for this computer) as well (game/common/controlfiles.h). A stop file
// that is there when the handshake ends was written before this program ran: it stays
// for the programs it was meant for, and this one ignores that file (one written anew
// counts).
// Main thread only; the folders are fixed (folders.h) before any of these runs.
#pragma once

#include <string>

// What the handshake found and did.
struct HandshakeResult {
    bool foundRunning = false;   // "running" was there
    bool liveHolder = false;     // a program held its lock
    bool wroteStop = false;      // the stop file was written (and deleted after the wait)
    int waitSteps = 0;           // steps of 10 ms waited until "running" was gone
};

// In the data folder: when "running" is there, not in network mode and a live program
// holds it, writes the stop file and waits (pumping, in steps of 10 ms, at most 500)
// until "running" is gone, then deletes the stop file. A stop file that cannot be
// written (a folder of that name) ends this program with FatalError naming it: it would
// otherwise run beside the live one on the same data folder. Then makes "running" afresh
// (deleted and created, so a program still holding the old one keeps no claim on it),
// locks it and writes "recentmodul".
HandshakeResult SingleInstanceHandshake();
// Deletes "running" (and this computer's own) when it is the file whose lock this
// program holds, and lets go of the locks.
void RemoveRunningFile();
// Deletes the file at path (UTF-8) when it is a "running" whose lock this program
// holds; true when it did. Async-signal-safe (the crash hook's).
bool RemoveRunningFileIfHeld(const char* path);
// In network mode the platform name of this computer's own "running", else "".
std::string OwnRunningFile();

// A stop file is there as a plain file, is for this computer and was not there when the
// handshake ended; a folder or other thing by that name is logged once and ignored.
// DeleteStopFile deletes the one found.
bool StopFileExists();
// In network mode: the stop file is ".", empty or this computer's name (another
// computer's is left to it). Always true outside network mode.
bool StopFileIsForThisComputer();
void DeleteStopFile();

// The platform name (UTF-8) of a file in the data folder.
std::string DataFolderFile(const char* name);

constexpr int HandshakeWaitSteps = 500;
constexpr int HandshakeStepMs = 10;
