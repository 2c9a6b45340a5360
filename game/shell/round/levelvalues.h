// The values of a level's column in a level set's "levels01.dbf" (record r, field
// Level), read and converted as every edition's level configuration reads them: counts
// as they stand, times in milliseconds as logic ticks (/ 10), values below 0 stored as
// 0 and each logged. An edition names its own records; those below mean the same in
// every edition's table.
#pragma once

#include <atomic>
#include <cstdint>

class vxXBase;

enum LevelTableRecord {
    LevelRecordWordsPerRound = 2,
    LevelRecordRoundsToPass = 3,
    LevelRecordTargetTime = 4,   // the target mean time [ms]
    LevelRecordPunishTime = 5,   // the time recorded for a wrong word [ms]
};

// How a value that is stored as 0 is logged: as read (below 0 as it stands) or as stored.
enum LevelLog { LevelLogRead, LevelLogStored };

// The level's column being read.
struct LevelColumn {
    vxXBase* table;
    int level;
    LevelLog log;
};

// The record's value as a count, and as a time in logic ticks.
int32_t LevelCount(const LevelColumn& c, int record);
int32_t LevelTicks(const LevelColumn& c, int record);
// True when the record's value is not 0.
bool LevelFlag(const LevelColumn& c, int record);
int32_t LevelNotBelowZero(int32_t value);

// Stores value (below 0: 0) in to and logs format ("%d" the value as read or as stored).
void LevelStore(const LevelColumn& c, std::atomic<int32_t>& to, int32_t value, const char* format);
// Stores flag in to and logs format ("%d" 1 or 0).
void LevelStoreFlag(std::atomic<bool>& to, bool flag, const char* format);

// The record of the player's difficulty: middle at 2, hard at 3, 0 (none) at 1.
int LevelDifficultyRecord(int middle, int hard);

// WordsPerRound and erfolgskontrolle_cnt (records 2 and 3), logged "  %d Wörter" and
// "  erfolgskontrolle_cnt=%d".
void LevelReadRoundCounts(const LevelColumn& c);
// punishtime (record 5), logged "  punishtime=%d".
void LevelReadPunishTime(const LevelColumn& c);
// waitright and waitwrong from the edition's records of times, logged "  waitright=%d"
// and "  waitwrong=%d".
void LevelReadAnswerTimes(const LevelColumn& c, int rightRecord, int wrongRecord);
// verstuemmelterlaubt from the difficulty's record (false at difficulty 1), logged
// "  verstuemmelterlaubt=%d".
void LevelReadMutilated(const LevelColumn& c, int middleRecord, int hardRecord);
