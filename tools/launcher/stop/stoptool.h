// stopquorbel asks a running game program, and the launchers, to end: it writes the stop
// file in the tools' data folder (tools/launcher/tooldir/tooldir.h: the game's folder
// rules, a portable copy and network mode included; "-localdir" and "-AppDir=" choose
// it), "stop" with "." or, in network mode, this computer's own "stop-<computer>" with
// its name (game/common/controlfiles.h), rewrites the launchers' note
// (tools/launcher/tooldir/stopnote.h), keeps the stop file for three seconds of real
// time whatever the backend (the headless one too, which runs where there is no
// display), pumping, and deletes it. A program that found it deleted it already: that is
// no error.
//
// The game it means to stop is the one of this computer that runs as it starts: the live
// holder of the lock of "running" (in network mode of "running-<computer>", as the shared
// "running" is the last game's of any computer). While that game still runs after the
// three seconds (on a busy machine its look at the file may come late, and once it took
// the file it still saves and ends), the tool waits for its end, up to
// StopToolLongestWaitSeconds in all, keeping the file while it is there. A game that is
// still running then is said on standard error, and the tool ends with code 1; else
// with 0. A game that starts after the tool wrote the file ignores it.
//
// It opens no window. A data folder it cannot enter or a file it cannot write is printed
// to standard error and ends it with code 1; a folder refused for its name is also named
// in the desktop's box.
#pragma once

constexpr double StopToolWaitSeconds = 3.0;
constexpr double StopToolLongestWaitSeconds = 60.0;

// The program's main function.
void StopToolMain();
// Its run with another longest wait (seconds, from the start; tests).
void StopTool(double longestWaitSeconds);
