// The stop tool's note to the launchers.
#include "tools/launcher/tooldir/stopnote.h"

#include "game/common/controlfiles.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/services.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

std::string StopFileFor(bool networkMode)
{
    // In network mode the name comes from ComputerControlFile, so each computer of a class gets
    // its own stop file in the shared data folder; otherwise every launcher uses the one plain
    // name.
    return networkMode ? ComputerControlFile(StopFileName) : std::string(StopFileName);
}

std::string LauncherStopNoteFor(bool networkMode)
{
    return networkMode ? ComputerControlFile(LauncherStopNoteName) : std::string(LauncherStopNoteName);
}

std::string StopFileContent(bool networkMode)
{
    return networkMode ? vxplat_computername() : std::string(".");
}

bool WriteLauncherStopNote(const std::string& folder, bool networkMode)
{
    // Nanoseconds of the clock and the process: no two notes alike.
    long long stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
    char number[64];
    // The number is the clock's nanoseconds, a dot, then the process id, for example
    // "123456789.4711"; two processes writing in the same nanosecond still differ by their ids.
    std::snprintf(number, sizeof number, "%lld.%ld", stamp, long(getpid()));
    std::string text = vxplat_computername() + "\r\n" + number + "\r\n";
    return vxfile_writetext(text.c_str(), (folder + "/" + LauncherStopNoteFor(networkMode)).c_str());
}

std::string ReadLauncherStopNote(const std::string& folder, bool networkMode)
{
    std::string text;
    // A missing or unreadable note gives "", the same as an empty one.
    if (!vxfile_readall((folder + "/" + LauncherStopNoteFor(networkMode)).c_str(), text))
        return std::string();
    return text;
}

bool LauncherStopAsked(const std::string& seen, const std::string& now)
{
    // An empty read never asks: a note that is missing at one look does not end the launcher. A
    // note that appears after being absent does, because it differs from "". Example: seen "", now
    // "pc1\r\n123.45\r\n" gives true; the reverse gives false.
    return !now.empty() && now != seen;
}
