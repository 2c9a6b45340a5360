// stopquorbel asks a running game program, and the launcher, to end: it writes "." to
// the stop file "stop" in the tools' data folder (tools/launcher/tooldir/tooldir.h;
// "-localdir" and "-AppDir=" choose it), keeps it for three seconds of real time
// whatever the backend (the headless one too, which runs where there is no display),
// pumping, and deletes it. A program that found it deleted it already: that is no error. It opens no
// window and does not check whether a program runs. A data folder it cannot enter or a
// stop file it cannot write is printed to standard error and ends it with code 1.
#pragma once

constexpr double StopToolWaitSeconds = 3.0;

// The program's main function.
void StopToolMain();
