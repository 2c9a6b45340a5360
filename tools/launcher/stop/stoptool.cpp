// The stop tool.
#include "tools/launcher/stop/stoptool.h"

#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& text)
{
    std::fprintf(stderr, "stopquorbel: %s\n", vxplat_cp1252_to_utf8(text.c_str()).c_str());
    vxfinish(1);
}

} // namespace

void StopToolMain()
{
    if (ChdirToolDataDir() != 0)
        fail(ToolFolderFailure());
    std::string stop = std::string(ToolDataDir()) + "/stop";
    if (!vxfile_writetext(".", stop.c_str()))
        fail("Stopdatei kann nicht geschrieben werden: " + stop);
    vxwait_seconds(StopToolWaitSeconds);
    unlink(vxpath_resolve(stop.c_str()).c_str());
}
