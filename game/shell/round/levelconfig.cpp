// The steps every edition's level configuration shares.
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"
#include "vexa/core/files/strings.h"

#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <string>

namespace {

std::mutex g_problemLock;
std::string g_problem;   // the start's (main thread) or the restart's (frame timer's thread)

void setProblem(const std::string& text)
{
    std::lock_guard<std::mutex> hold(g_problemLock);
    g_problem = text;
}

// "<what> des Spielstufensets "<name>" (<folder>) <how>.", the reason the start gives.
void failed(const char* what, const char* how)
{
    std::string text;
    const char* name = LevelSetName[0] ? LevelSetName : spielerstufenvz;
    vxstr_catf(text, "%s des Spielstufensets \"%s\" (%s) %s.", what, name, spielerstufenvz, how);
    setProblem(text);
}

// What is wrong with a file of the set that did not give what it should: missing, a
// folder (or another thing) in its place, or, being a file, what the caller says.
const char* whatIsWrong(const std::string& file, const char* asFile)
{
    struct stat st;
    if (stat(vxpath_resolve(file.c_str()).c_str(), &st) != 0)
        return "fehlt";
    if (S_ISDIR(st.st_mode))
        return "ist keine Datei, sondern ein Ordner";
    if (!S_ISREG(st.st_mode))
        return "ist keine gew\366hnliche Datei";   // "ist keine gewöhnliche Datei"
    return asFile;
}

bool anyUsable(const WordFileRow* rows, int32_t count, bool (*usable)(const WordFileRow& row))
{
    for (int32_t i = 0; i < count; i++)
        if (usable(rows[i]))
            return true;
    return false;
}

} // namespace

std::string TakeLevelLoadProblem()
{
    std::lock_guard<std::mutex> hold(g_problemLock);
    std::string text;
    text.swap(g_problem);
    return text;
}

bool LoadLevelTableAndWords(void (*readValues)(vxXBase& table, int level), int32_t* picks, bool keepStatTimes,
                            const WordRowCheck* check)
{
    setProblem("");
    vxrandom_seed();
    LogPrintf("Lade Spielkonfiguration");
    ChdirDataDir();
    std::string setFolder;
    vxstr_catf(setFolder, "%s/%s", DataDir, spielerstufenvz);
    std::string tableName = setFolder + "/levels01.dbf";
    LogPrintf("  Lade %s", tableName.c_str());
    vxXBase table;
    if (!table.open(tableName.c_str())) {
        LogPrintf("  Konfiguration existiert nicht!");
        LogPrintf("  %s", tableName.c_str());
        failed("Die Datei \"levels01.dbf\"", whatIsWrong(tableName, "ist besch\344digt oder kann nicht gelesen werden"));
        return false;
    }
    readValues(table, Level.load());
    TimeBarMin = 0;
    TimeBarMax = erfolgskontrolle_sek.load();
    table.close();

    ChdirDataDir();
    if (!keepStatTimes)
        std::remove(vxpath_resolve("stat/times.txt").c_str());
    std::snprintf(TimesPath, sizeof TimesPath, "%s/times.txt", PlayerDir);
    LogPrintf("  Statistik: %s", TimesPath);

    std::string wordFile, shortName;
    vxstr_catf(shortName, "Die W\366rterdatei \"woerter%02d.txt\"", Level.load());
    vxstr_catf(wordFile, "%s/woerter%02d.txt", setFolder.c_str(), Level.load());
    int32_t rows = LoadWordFile(wordFile.c_str());
    LogPrintf("  %d W\366rter in der W\366rterdatei", rows);  // "  %d Wörter in der Wörterdatei"
    if (rows < 1) {
        LogPrintf("  Die W\366rterdatei enth\344lt keine W\366rter: %s", wordFile.c_str());
        failed(shortName.c_str(), whatIsWrong(wordFile, "enth\344lt keine W\366rter"));
        return false;
    }
    // Rows of nothing the game can play would give 1000 picks that are all dropped.
    if (check && !anyUsable(WordFileRows, rows, check->usable)) {
        LogPrintf("  Die W\366rterdatei enth\344lt %s: %s", check->lacks, wordFile.c_str());
        std::string problem;
        vxstr_catf(problem,
                   "Die W\366rterdatei der Stufe %d im Spielstufenset \"%s\" enth\344lt %s. Bitte \344ndern Sie "
                   "die W\366rter dieser Stufe im Leveleditor.",  // "die Wörter dieser Stufe im Leveleditor."
                   Level.load(), LevelSetName[0] ? LevelSetName : spielerstufenvz, check->lacks);
        setProblem(problem);
        return false;
    }
    ShuffleIndices(picks, rows, WordTableSize, WordTableSize);
    ChdirDataDir();
    return true;
}
