// The level values the click editions (D2, D3) read alike from their "levels01.dbf":
// the longest click wait (record 1) and the target time less the difficulty's deduction.
#pragma once

#include "game/shell/round/levelvalues.h"

enum ClickLevelRecord {
    LevelRecordTimeout = 1,   // the longest click wait [ms]
};

// Timeout (record 1) and erfolgskontrolle_sek: the target time (record 4) less the
// difficulty's deduction from the edition's records (each below 0 taken as 0), logged
// "  Timeout %d" and "  erfolgskontrolle_sek=%d".
void LevelReadClickTimes(const LevelColumn& c, int lessMiddleRecord, int lessHardRecord);
