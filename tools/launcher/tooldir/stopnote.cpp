// The stop tool's note to the launchers.
#include "tools/launcher/tooldir/stopnote.h"

#include "vexa/core/files/files.h"
#include "vexa/core/platform/services.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

std::string StopFileContent(bool networkMode)
{
    return networkMode ? vxplat_computername() : std::string(".");
}

bool WriteLauncherStopNote(const std::string& folder)
{
    // Nanoseconds of the clock and the process: no two notes alike.
    long long stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
    char number[64];
    std::snprintf(number, sizeof number, "%lld.%ld", stamp, long(getpid()));
    std::string text = vxplat_computername() + "\r\n" + number + "\r\n";
    return vxfile_writetext(text.c_str(), (folder + "/" + LauncherStopNote).c_str());
}

std::string ReadLauncherStopNote(const std::string& folder)
{
    std::string text;
    if (!vxfile_readall((folder + "/" + LauncherStopNote).c_str(), text))
        return std::string();
    return text;
}

bool LauncherStopAsked(const std::string& seen, const std::string& now, bool networkMode)
{
    if (now.empty() || now == seen)
        return false;
    return !networkMode || now.compare(0, now.find('\r'), vxplat_computername()) == 0;
}
