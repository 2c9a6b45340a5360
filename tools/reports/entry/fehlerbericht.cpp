// The bug-report tool's program.
#include "tools/reports/bug/bugreport.h"

#include "vexa/core/app/entry.h"

VXPROGRAM_MAIN(BugReportMain);
