// stopquorbel: asks a running game program and the launcher to end.
#include "tools/launcher/stop/stoptool.h"

#include "vexa/core/app/entry.h"

VXPROGRAM_MAIN(StopToolMain);
