// stopquorbel asks a running game program, and the launchers, to end: it writes the stop
// file "stop" in the tools' data folder (tools/launcher/tooldir/tooldir.h: the game's
// folder rules, a portable copy and network mode included; "-localdir" and "-AppDir="
// choose it) with "." or, in network mode, this computer's name, rewrites the launchers'
// note (tools/launcher/tooldir/stopnote.h), keeps the stop file for three seconds of real
// time whatever the backend (the headless one too, which runs where there is no display),
// pumping, and deletes it. A program that found it deleted it already: that is no error.
// It opens no window and does not check whether a program runs. A data folder it cannot
// enter or a file it cannot write is printed to standard error and ends it with code 1;
// a folder refused for its name is also named in the desktop's box.
#pragma once

constexpr double StopToolWaitSeconds = 3.0;

// The program's main function.
void StopToolMain();
