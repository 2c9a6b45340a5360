// stopquorbel asks a running game program, and the launchers, to end: it writes the stop
// file "stop" in the tools' data folder (tools/launcher/tooldir/tooldir.h: the game's
// folder rules, a portable copy and network mode included; "-localdir" and "-AppDir="
// choose it) with "." or, in network mode, this computer's name, rewrites the launchers'
// note (tools/launcher/tooldir/stopnote.h), keeps the stop file for three seconds of real
// time whatever the backend (the headless one too, which runs where there is no display),
// pumping, and deletes it. A program that found it deleted it already: that is no error.
// While the file is still there after the three seconds and a live game holds the lock of
// "running" in the folder (on a busy machine its look at the file may come late), it is
// kept longer, up to StopToolLongestWaitSeconds in all: removed early it would leave the
// game running while the tool said nothing. It opens no window. A data folder it cannot
// enter or a file it cannot write is printed to standard error and ends it with code 1;
// a folder refused for its name is also named in the desktop's box.
#pragma once

constexpr double StopToolWaitSeconds = 3.0;
constexpr double StopToolLongestWaitSeconds = 60.0;

// The program's main function.
void StopToolMain();
