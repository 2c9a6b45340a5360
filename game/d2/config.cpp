// The level configuration of edition D2, its words and the exceptions.
#include "game/d2/config.h"

#include "game/d2/common/clicklevel.h"
#include "game/d2/common/lettersize.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/round/teachertext.h"
#include "game/shell/round/wordcolumns.h"
#include "game/shell/round/wordlines.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"
#include "vexa/core/files/strings.h"

#include <cstdio>
#include <cstring>

WordEntryD2 WordTableD2[WordTableSize];
ExceptionEntry Exceptions[MaxExceptions];
std::atomic<int32_t> ExceptionCount{0};
void (*LoadGameConfigD2Hook)() = nullptr;

namespace {

// D2's own records of "levels01.dbf" (levelvalues.h and clicklevel.h name the shared ones).
enum LevelRecordD2 {
    RecordLargeLetters = 6,
    RecordRightTime = 7,
    RecordWrongTime = 8,
    RecordTargetLessMiddle = 10,
    RecordMutilatedMiddle = 11,
    RecordTargetLessHard = 13,
    RecordMutilatedHard = 14,
};

constexpr int32_t Picks = WordTableSize;
constexpr int FormColumns = 8;     // columns 1..8 of a row hold its misspelled forms
constexpr int FormDraws = 1000;
constexpr const char* Blanks = " ";   // what a word line and its fields are trimmed of

// The values of the level's column, each logged as stored.
void readLevelValues(vxXBase& t, int level)
{
    const LevelColumn c = {&t, level, LevelLogStored};
    LevelReadRoundCounts(c);
    LevelReadPunishTime(c);
    LevelStoreFlag(smallcharset, !LevelFlag(c, RecordLargeLetters), "  smallcharset=%d");
    LevelReadAnswerTimes(c, RecordRightTime, RecordWrongTime);
    LevelReadClickTimes(c, RecordTargetLessMiddle, RecordTargetLessHard);
    LevelReadMutilated(c, RecordMutilatedMiddle, RecordMutilatedHard);
}

// A row that ReadWordsD2 can keep with one of its forms: a word of 2 to 99 letters and a
// form as long as the word (blanks around either not counted).
bool usableRow(const WordFileRow& row)
{
    size_t n = WordLineTrim(row.column[0], Blanks).size();
    if (n < 2 || n >= size_t(WordEntryD2Room))
        return false;
    for (int c = 1; c <= FormColumns; c++)
        if (row.column[c][0] && WordLineTrim(row.column[c], Blanks).size() == n)
            return true;
    return false;
}

constexpr WordRowCheck PlayableWords = {usableRow, "kein Wort mit einer falschen Schreibweise gleicher L\344nge"};

// The picked rows as word lines: word, a form of the row, the letter codes, exit and
// intro (drawn in this order).
std::string makeWordLines(const int32_t* picks)
{
    std::string out;
    out.reserve(size_t(Picks) * 32);
    char code = verstuemmelterlaubt.load() ? '2' : '1';
    for (int i = 0; i < Picks; i++) {
        const WordFileRow& row = WordFileRows[picks[i]];
        const char* word = row.column[0];
        out += word;
        for (int draw = 0; draw < FormDraws; draw++) {
            const char* form = row.column[vxrand() % FormColumns + 1];
            if (form[0]) {
                out += ',';
                out += form;
                out += ',';
                break;
            }
        }
        out.append(std::strlen(word), code);
        int exit = vxrand() % 9 + 1;
        int intro = vxrand() % 7 + 1;
        out += ',' + std::to_string(exit) + ',' + std::to_string(intro) + '\n';
    }
    return out;
}

// The last word of a line that holds one.
std::string lastWord(const std::string& line)
{
    size_t end = line.find_last_not_of(WordColumnSeparators);
    size_t start = line.find_last_of(WordColumnSeparators, end);
    start = start == std::string::npos ? 0 : start + 1;
    return line.substr(start, end + 1 - start);
}

void copyBounded(char* to, size_t room, const std::string& from)
{
    std::snprintf(to, room, "%s", from.c_str());
}

} // namespace

bool LoadGameConfigD2()
{
    if (LoadGameConfigD2Hook)
        LoadGameConfigD2Hook();
    static int32_t picks[Picks];
    if (!LoadLevelTableAndWords(readLevelValues, picks, false, &PlayableWords))
        return false;
    WordLinesKeep(makeWordLines(picks));
    LoadExceptions();
    LogPrintf("  ok");
    return true;
}

void ParseWordLinesD2(const std::string& bytes)
{
    WordCount = 0;
    std::memset(static_cast<void*>(WordTableD2), 0, sizeof WordTableD2);
    int32_t count = 0, intro = 0;
    WordLineReader lines = {&bytes, 0, true};
    std::string field[5];
    for (int fields; count < WordTableSize && (fields = WordLineNextFields(lines, Blanks, field, 5)) > 0;) {
        // "word,form,codes,exit,intro"
        if (fields < 4)
            continue;
        std::string word = WordLineTrim(field[0], Blanks);
        std::string shown = WordLineTrim(field[1], Blanks);
        std::string codes = WordLineTrim(field[2], Blanks);
        if (fields < 5) {
            LogPrintf("Fehlerhafter Eintrag, ignoriert: %s,%s,%s,%d", word.c_str(), shown.c_str(), codes.c_str(),
                      intro);
            continue;
        }
        int32_t exit = WordLineNumber(field[3]);
        intro = WordLineNumber(field[4]);
        // The word and its form fill arrays of 99 letters and are compared letter by letter.
        if (word.size() < 2 || word.size() >= size_t(WordEntryD2Room) || shown.size() != word.size())
            continue;
        WordEntryD2& e = WordTableD2[count++];
        copyBounded(e.word, sizeof e.word, word);
        copyBounded(e.shown, sizeof e.shown, shown);
        copyBounded(e.codes, sizeof e.codes, codes);
        e.wrongPosition = 0;
        for (size_t i = 0; i < word.size(); i++)
            if (word[i] != shown[i]) {
                e.wrongPosition = int32_t(i);
                break;
            }
        e.intro = intro;
        e.length = int32_t(word.size());
        e.exit = WordLineExit(exit);
    }
    WordCount = count;
}

void ReadWordsD2()
{
    WordLinesRead(ParseWordLinesD2);
}

void ParseExceptions(const std::string& bytes)
{
    ExceptionCount = 0;
    int32_t count = 0;
    // A damaged file may hold any number of lines without three words (a file without line
    // breaks is cut into lines of 998 bytes): a few are logged, then their number.
    LogRepeat ignored;
    WordLineReader lines = {&bytes, 0, true};
    for (std::string line; WordLineNext(lines, &line);) {
        if (count >= MaxExceptions) {
            if (!line.empty()) {
                LogPrintf("Zu viele Ausnahmen!");
                break;
            }
            continue;
        }
        // Words as in a word line: blanks (and tabs or commas) around them do not count.
        std::string words[3];
        if (WordLineColumns(line, words, 3) < 3) {
            if (LogRepeatDue(ignored)) {
                LogPrintf("  %s", line.c_str());
                LogPrintf("  Ausnahme ohne drei W\366rter, ignoriert");  // "  Ausnahme ohne drei Wörter, ignoriert"
            }
            continue;
        }
        LogPrintf("  %s", line.c_str());
        ExceptionEntry& e = Exceptions[count++];
        copyBounded(e.word, sizeof e.word, words[0]);
        copyBounded(e.shown, sizeof e.shown, words[1]);
        copyBounded(e.accepted, sizeof e.accepted, lastWord(line));
    }
    LogRepeatTotal(ignored, "  Ausnahme ohne drei W\366rter, ignoriert");  // "  Ausnahme ohne drei Wörter, ignoriert"
    ExceptionCount = count;
}

void LoadExceptions()
{
    LogPrintf("Lade Ausnahmen:");
    ExceptionCount = 0;
    std::string name;
    vxstr_catf(name, "%s/%s/ausnahmen.txt", DataDir, spielerstufenvz);
    // Written by a teacher's editor: in UTF-8 as well as in Windows-1252.
    std::string bytes;
    if (!ReadTeacherFile(name.c_str(), &bytes)) {
        LogPrintf("  Keine Ausnahmen vorhanden.");
        return;
    }
    ParseExceptions(bytes);
    LogPrintf("  ok, %d Ausnahmen", ExceptionCount.load());
}
