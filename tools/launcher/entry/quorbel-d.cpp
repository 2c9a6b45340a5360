// quorbel-d: the start screen of the editions.
#include "tools/launcher/start/launcher.h"

#include "vexa/core/app/entry.h"

VXPROGRAM_MAIN(LauncherMain);
