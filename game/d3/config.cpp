// The level configuration of edition D3.
#include "game/d3/config.h"

#include "game/d3/groups.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"


void (*LoadGameConfigD3Hook)() = nullptr;

namespace {

enum LevelRecord {
    RecordTimeout = 1,
    RecordWordsPerRound = 2,
    RecordRoundsToPass = 3,
    RecordTargetTime = 4,
    RecordPunishTime = 5,
    RecordRightTime = 6,
    RecordWrongTime = 7,
    RecordLessTimeMiddle = 9,
    RecordMutilatedMiddle = 10,
    RecordLessTimeHard = 12,
    RecordMutilatedHard = 13,
};

int32_t notBelowZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

void readLevelValues(vxXBase& t, int level)
{
    auto value = [&](int record) { return t.getInt(record, level); };
    auto time = [&](int record) { return t.getInt(record, level) / 10; };

    int32_t timeout = time(RecordTimeout);
    int32_t v = value(RecordWordsPerRound);
    LogPrintf("  %d W\366rter", v);  // "  %d Wörter"
    WordsPerRound = notBelowZero(v);
    v = value(RecordRoundsToPass);
    LogPrintf("  erfolgskontrolle_cnt=%d", v);
    erfolgskontrolle_cnt = notBelowZero(v);
    int32_t target = notBelowZero(time(RecordTargetTime));
    v = time(RecordPunishTime);
    LogPrintf("  punishtime=%d", v);
    punishtime = notBelowZero(v);
    v = time(RecordRightTime);
    LogPrintf("  waitright=%d", v);
    waitright = notBelowZero(v);
    v = time(RecordWrongTime);
    LogPrintf("  waitwrong=%d", v);
    waitwrong = notBelowZero(v);

    bool mutilated = false;
    int difficulty = Difficulty.load();
    if (difficulty == 2 || difficulty == 3) {
        bool middle = difficulty == 2;
        target -= notBelowZero(time(middle ? RecordLessTimeMiddle : RecordLessTimeHard));
        mutilated = value(middle ? RecordMutilatedMiddle : RecordMutilatedHard) != 0;
    }
    LogPrintf("  Timeout %d", timeout);
    Timeout = notBelowZero(timeout);
    LogPrintf("  erfolgskontrolle_sek=%d", target);
    erfolgskontrolle_sek = notBelowZero(target);
    verstuemmelterlaubt = mutilated;
    LogPrintf("  verstuemmelterlaubt=%d", mutilated ? 1 : 0);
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
