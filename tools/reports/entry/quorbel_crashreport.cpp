// The crash reporter's program.
#include "tools/reports/crash/crashreport.h"

#include "vexa/core/app/entry.h"

VXPROGRAM_MAIN(CrashReportMain);
