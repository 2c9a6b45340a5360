// The level configuration of edition D3.
#include "game/d3/config.h"

#include "game/d2/common/clicklevel.h"
#include "game/d3/groups.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"

void (*LoadGameConfigD3Hook)() = nullptr;

namespace {

// D3's own records of "levels01.dbf" (levelvalues.h and clicklevel.h name the shared ones).
enum LevelRecordD3 {
    RecordRightTime = 6,
    RecordWrongTime = 7,
    RecordLessTimeMiddle = 9,
    RecordMutilatedMiddle = 10,
    RecordLessTimeHard = 12,
    RecordMutilatedHard = 13,
};

// The values of the level's column, each logged as read.
void readLevelValues(vxXBase& t, int level)
{
    const LevelColumn c = {&t, level, LevelLogRead};
    LevelReadRoundCounts(c);
    LevelReadPunishTime(c);
    LevelReadAnswerTimes(c, RecordRightTime, RecordWrongTime);
    LevelReadClickTimes(c, RecordLessTimeMiddle, RecordLessTimeHard);
    LevelReadMutilated(c, RecordMutilatedMiddle, RecordMutilatedHard);
}

} // namespace

bool LoadGameConfigD3()
{
    if (LoadGameConfigD3Hook)
        LoadGameConfigD3Hook();
    // D3 keeps "stat/times.txt".
    static_assert(GroupPicks == WordTableSize, "a game walks as many picks as the table holds");
    if (!LoadLevelTableAndWords(readLevelValues, GroupPicksD3, true))
        return false;
    LogPrintf("  ok");
    return true;
}
