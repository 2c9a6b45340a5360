// The word times of a round, the player's statistics file and the success control.
#include "game/shell/round/round.h"

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/state.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int HistoryKept = 20;   // the file's last 19 rounds and the round in play
constexpr int StatisticLineRoom = 299;

// Every time of the round, also those beyond RoundTimes' room (frame timer's thread).
std::atomic<int32_t> g_recorded{0};
int64_t g_sum = 0;
int32_t g_fastest = 0;

void clearEntry(int i)
{
    StatisticsRecord& h = StatisticsHistory;
    h.mean[i] = h.fastest[i] = h.day[i] = h.month[i] = h.year[i] = h.hour[i] = h.minute[i] = 0;
}

void shiftHistory()
{
    StatisticsRecord& h = StatisticsHistory;
    for (int32_t* column : {h.mean, h.fastest, h.day, h.month, h.year, h.hour, h.minute})
        std::memmove(column, column + 1, sizeof(int32_t) * (HistoryKept - 1));
}

// Appends the line to the file (a platform name) whole or not at all: a write that a
// full disk cuts is taken back, so the next round's line does not run on from half a
// line. A file that a kill cut before gets a line end first. False when the line is not
// in the file.
bool appendWhole(const std::string& name, const std::string& line)
{
    int fd = open(name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return false;
    }
    std::string bytes = line;
    char last = '\n';
    if (st.st_size > 0 && (pread(fd, &last, 1, st.st_size - 1) != 1 || last != '\n'))
        bytes = "\r\n" + bytes;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        done += size_t(w);
    }
    bool ok = done == bytes.size() && fsync(fd) == 0;
    if (!ok && ftruncate(fd, st.st_size) != 0)
        LogPrintf("  Zeilenrest nicht entfernt");
    return close(fd) == 0 && ok;
}

} // namespace

void ResetRoundTimes()
{
    RoundTimeCount = 0;
    g_recorded = 0;
    g_sum = 0;
    g_fastest = 0;
}

int32_t RoundTimesRecorded()
{
    return g_recorded;
}

void AddRoundTime(int32_t t)
{
    // RoundTimes keeps the round's first 1000 times; the mean and the fastest time
    // count every time.
    int32_t kept = RoundTimeCount;
    if (kept < MaxRoundTimes) {
        RoundTimes[kept] = t;
        RoundTimeCount = kept + 1;
    }
    int32_t n = ++g_recorded;
    g_sum += t;
    if (n == 1 || t < g_fastest)
        g_fastest = t;
    MeanTime = int32_t(g_sum / n);
    FastestTime = g_fastest;
    LogPrintf("Zeiten: %d   mittlere Zeit: %d  schnellste Zeit: %d", n, MeanTime.load(), FastestTime.load());
}

void StoreRoundStats(int32_t mean, int32_t fastest)
{
    int32_t n = StatisticsCount;
    if (n <= 0 || n > StatisticsRoom)
        return;
    StatisticsHistory.mean[n - 1] = mean;
    StatisticsHistory.fastest[n - 1] = fastest;
}

void SaveStatistic()
{
    if (MeanTime.load() == 0 && FastestTime.load() == 0) {
        LogPrintf("No statistic, times are 0");
        return;
    }
    LogPrintf("SaveStatistic");
    ChdirDataDir();
    // The folder given meanwhile to a new player gets no line of this one.
    if (PlayerLockLoss() == PlayerDeleted) {
        LogPrintf("  nicht gespeichert: %s geh\366rt nicht mehr zu %s", PlayerDir, PlayerName);  // "gehört"
        if (FirstNoticeOfLostPlayer())
            PostGameMessage(LostPlayerText(PlayerDeleted, "Die Zeit dieser Runde").c_str());
        return;
    }
    char line[200];
    int n = std::snprintf(line, sizeof line, "%d,%d,%02d.%02d.%04d %02d:%02d (%d,%d)\r\n", MeanTime.load(),
                          FastestTime.load(), vxgetday(), vxgetmonth(), vxgetyear(), vxgethour(), vxgetminute(), 50,
                          800);
    if (!appendWhole(vxpath_resolve(TimesPath), std::string(line, size_t(n)))) {
        LogPrintf("  %s kann nicht geschrieben werden", TimesPath);
        char text[PathRoom + 200];
        std::snprintf(text, sizeof text,
                      "Die Zeiten dieser Runde konnten nicht gespeichert werden (%s). Bitte pr\374fen Sie, ob der "
                      "Datenordner beschreibbar ist.",
                      TimesPath);
        PostGameMessage(text);
    }
}

void LoadStatistic()
{
    LogPrintf("Lade Statistik %s", TimesPath);
    ChdirDataDir();
    int32_t count = 0;
    for (int i = 0; i < HistoryKept; i++)
        clearEntry(i);
    if (std::FILE* f = vxfile_open(TimesPath, "rb")) {
        char line[StatisticLineRoom + 1];
        while (std::fgets(line, StatisticLineRoom, f)) {
            line[std::strcspn(line, "\r\n")] = 0;
            const char* p = line;
            while (*p == ' ')
                p++;
            if (!std::isdigit((unsigned char)*p))
                continue;
            int v[7] = {};
            std::sscanf(p, "%d,%d,%d.%d.%d %d:%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
            StatisticsRecord& h = StatisticsHistory;
            h.mean[count] = v[0];
            h.fastest[count] = v[1];
            h.day[count] = v[2];
            h.month[count] = v[3];
            h.year[count] = v[4];
            h.hour[count] = v[5];
            h.minute[count] = v[6];
            if (++count == HistoryKept) {
                shiftHistory();
                count = HistoryKept - 1;
            }
        }
        std::fclose(f);
    }
    // The round in play starts without times.
    clearEntry(count);
    StatisticsCount = count + 1;
    LogPrintf("  ok");
}

bool CheckSuccess()
{
    int32_t needed = erfolgskontrolle_cnt;
    if (needed == 0)
        return false;
    int32_t counted = ++checksuccesscnt;
    bool log = CurrentEdition().logSuccessCount;
    if (log)
        LogPrintf("CheckSuccess: erfolgskontrolle_cnt=%d checksuccesscnt=%d", needed, counted);
    if (counted < needed)
        return false;
    int32_t target = erfolgskontrolle_sek;
    int32_t newest = StatisticsCount.load() - 1;
    if (newest >= StatisticsRoom)
        newest = StatisticsRoom - 1;
    int32_t within = 0;
    for (int32_t i = newest; i >= 0 && newest - i < counted; i--)
        if (StatisticsHistory.mean[i] <= target)
            within++;
    if (log)
        LogPrintf("  corrcnt=%d", within);
    bool passed = within >= needed;
    if (log && passed)
        LogPrintf("  success!");
    return passed;
}
