// The values of a level's column and their conversions.
#include "game/shell/round/levelvalues.h"

#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"

// The level picks the field (column) and the record picks which value is read.
int32_t LevelCount(const LevelColumn& c, int record)
{
    return c.table->getInt(record, c.level);
}

int32_t LevelTicks(const LevelColumn& c, int record)
{
    // This is integer division: 1250 ms gives 125 ticks, and 5 ms gives 0.
    return LevelCount(c, record) / 10;
}

bool LevelFlag(const LevelColumn& c, int record)
{
    return LevelCount(c, record) != 0;
}

int32_t LevelNotBelowZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

// For example, a value of -3 stores 0 and is logged as -3 under LevelLogRead or as 0 under
// LevelLogStored.
void LevelStore(const LevelColumn& c, std::atomic<int32_t>& to, int32_t value, const char* format)
{
    to = LevelNotBelowZero(value);
    LogPrintf(format, c.log == LevelLogStored ? to.load() : value);
}

void LevelStoreFlag(std::atomic<bool>& to, bool flag, const char* format)
{
    to = flag;
    LogPrintf(format, flag ? 1 : 0);
}

int LevelDifficultyRecord(int middle, int hard)
{
    int difficulty = Difficulty.load();
    // Any difficulty other than 2 or 3 gives 0, for example difficulty 1.
    return difficulty == 2 ? middle : difficulty == 3 ? hard : 0;
}

void LevelReadRoundCounts(const LevelColumn& c)
{
    // Both counts are stored as they stand, without the conversion to ticks.
    LevelStore(c, WordsPerRound, LevelCount(c, LevelRecordWordsPerRound), "  %d W\366rter");  // "  %d Wörter"
    LevelStore(c, erfolgskontrolle_cnt, LevelCount(c, LevelRecordRoundsToPass), "  erfolgskontrolle_cnt=%d");
}

void LevelReadPunishTime(const LevelColumn& c)
{
    LevelStore(c, punishtime, LevelTicks(c, LevelRecordPunishTime), "  punishtime=%d");
}

void LevelReadAnswerTimes(const LevelColumn& c, int rightRecord, int wrongRecord)
{
    LevelStore(c, waitright, LevelTicks(c, rightRecord), "  waitright=%d");
    LevelStore(c, waitwrong, LevelTicks(c, wrongRecord), "  waitwrong=%d");
}

void LevelReadMutilated(const LevelColumn& c, int middleRecord, int hardRecord)
{
    int record = LevelDifficultyRecord(middleRecord, hardRecord);
    // Record 0 means no record, so the flag is false without reading the table.
    LevelStoreFlag(verstuemmelterlaubt, record != 0 && LevelFlag(c, record), "  verstuemmelterlaubt=%d");
}
