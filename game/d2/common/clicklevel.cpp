// The level values the click editions read alike.
#include "game/d2/common/clicklevel.h"

#include "game/shell/state.h"

void LevelReadClickTimes(const LevelColumn& c, int lessMiddleRecord, int lessHardRecord)
{
    // The target is clamped at zero before the deduction is taken off; with ticks of 10 ms, 4000
    // ms less 1000 ms gives 400 - 100 = 300.
    int32_t target = LevelNotBelowZero(LevelTicks(c, LevelRecordTargetTime));
    int less = LevelDifficultyRecord(lessMiddleRecord, lessHardRecord);
    // A zero record means this difficulty has no deduction.
    if (less)
        target -= LevelNotBelowZero(LevelTicks(c, less));
    // Timeout is stored as read, without the clamp the target gets.
    LevelStore(c, Timeout, LevelTicks(c, LevelRecordTimeout), "  Timeout %d");
    LevelStore(c, erfolgskontrolle_sek, target, "  erfolgskontrolle_sek=%d");
}
