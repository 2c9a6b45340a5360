// The level configuration of edition D2, its words and the exceptions.
#include "game/d2/config.h"

#include "game/d2/common/lettersize.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"
#include "vexa/core/files/strings.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

WordEntryD2 WordTableD2[WordTableSize];
ExceptionEntry Exceptions[MaxExceptions];
std::atomic<int32_t> ExceptionCount{0};
void (*LoadGameConfigD2Hook)() = nullptr;

namespace {

enum LevelRecordD2 {
    RecordTimeout = 1,
    RecordWordsPerRound = 2,
    RecordRoundsToPass = 3,
    RecordTargetTime = 4,
    RecordPunishTime = 5,
    RecordLargeLetters = 6,
    RecordRightTime = 7,
    RecordWrongTime = 8,
    RecordTargetLessMiddle = 10,
    RecordMutilatedMiddle = 11,
    RecordTargetLessHard = 13,
    RecordMutilatedHard = 14,
};

constexpr size_t LineRoom = 998;   // a line read with a limit of 999 bytes
constexpr int32_t Picks = WordTableSize;
constexpr int FormColumns = 8;     // columns 1..8 of a row hold its misspelled forms
constexpr int FormDraws = 1000;

std::string g_lines;

int32_t atLeastZero(long long v)
{
    return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : int32_t(v);
}

// The lines of bytes, each at most LineRoom bytes (a longer one goes on as the next),
// cut at its first CR or LF.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t newline = bytes.find('\n', at);
        size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
        if (end - at > LineRoom)
            end = at + LineRoom;
        std::string line = bytes.substr(at, end - at);
        at = end;
        // A line ends at its line break or at a zero byte.
        out.push_back(line.substr(0, line.find_first_of(std::string_view("\r\n\0", 3))));
    }
    return out;
}

// Blanks off both ends.
std::string trim(std::string s)
{
    std::vector<char> buf(s.begin(), s.end());
    buf.push_back(0);
    vxstr_trimright(buf.data());
    vxstr_trimleft(buf.data());
    return buf.data();
}

// The values of the level's column, each logged as read.
void readLevelValues(vxXBase& t, int level)
{
    auto value = [&](int record) { return (long long)t.getInt(record, level); };
    auto time = [&](int record) { return (long long)t.getInt(record, level) / 10; };

    WordsPerRound = atLeastZero(value(RecordWordsPerRound));
    LogPrintf("  %d W\366rter", WordsPerRound.load());  // "  %d Wörter"
    erfolgskontrolle_cnt = atLeastZero(value(RecordRoundsToPass));
    LogPrintf("  erfolgskontrolle_cnt=%d", erfolgskontrolle_cnt.load());
    punishtime = atLeastZero(time(RecordPunishTime));
    LogPrintf("  punishtime=%d", punishtime.load());
    smallcharset = value(RecordLargeLetters) == 0;
    LogPrintf("  smallcharset=%d", smallcharset.load() ? 1 : 0);
    waitright = atLeastZero(time(RecordRightTime));
    LogPrintf("  waitright=%d", waitright.load());
    waitwrong = atLeastZero(time(RecordWrongTime));
    LogPrintf("  waitwrong=%d", waitwrong.load());

    long long target = atLeastZero(time(RecordTargetTime));
    bool mutilated = false;
    if (Difficulty.load() == 2) {
        target -= atLeastZero(time(RecordTargetLessMiddle));
        mutilated = value(RecordMutilatedMiddle) != 0;
    } else if (Difficulty.load() == 3) {
        target -= atLeastZero(time(RecordTargetLessHard));
        mutilated = value(RecordMutilatedHard) != 0;
    }
    Timeout = atLeastZero(time(RecordTimeout));
    LogPrintf("  Timeout %d", Timeout.load());
    erfolgskontrolle_sek = atLeastZero(target);
    LogPrintf("  erfolgskontrolle_sek=%d", erfolgskontrolle_sek.load());
    verstuemmelterlaubt = mutilated;
    LogPrintf("  verstuemmelterlaubt=%d", mutilated ? 1 : 0);
}

// A row that ReadWordsD2 can keep with one of its forms: a word of 2 to 99 letters and a
// form as long as the word (blanks around either not counted).
bool usableRow(const WordFileRow& row)
{
    size_t n = trim(row.column[0]).size();
    if (n < 2 || n >= size_t(WordEntryD2Room))
        return false;
    for (int c = 1; c <= FormColumns; c++)
        if (row.column[c][0] && trim(row.column[c]).size() == n)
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

// The longest part of text at (after) from up to the next comma, and where it ends
// (npos when no comma follows).
size_t field(const std::string& text, size_t from, std::string* part)
{
    size_t comma = text.find(',', from);
    *part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    return comma;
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
    g_lines = makeWordLines(picks);
    ChdirDataDir();
    if (!WriteWordLines(g_lines))
        LogPrintf("  wrd.txt kann nicht geschrieben werden");
    LoadExceptions();
    LogPrintf("  ok");
    return true;
}

const std::string& WordLinesD2()
{
    return g_lines;
}

void ParseWordLinesD2(const std::string& bytes)
{
    WordCount = 0;
    std::memset(static_cast<void*>(WordTableD2), 0, sizeof WordTableD2);
    int32_t count = 0, intro = 0;
    for (const std::string& raw : lines(bytes)) {
        if (count >= WordTableSize)
            break;
        std::string line = trim(raw);
        if (line.empty())
            continue;
        std::string word, shown, codes, exitText;
        size_t a = field(line, 0, &word);
        if (a == std::string::npos)
            continue;
        size_t b = field(line, a + 1, &shown);
        if (b == std::string::npos)
            continue;
        size_t c = field(line, b + 1, &codes);
        if (c == std::string::npos)
            continue;
        size_t d = field(line, c + 1, &exitText);
        word = trim(word);
        shown = trim(shown);
        codes = trim(codes);
        if (d == std::string::npos) {
            LogPrintf("Fehlerhafter Eintrag, ignoriert: %s,%s,%s,%d", word.c_str(), shown.c_str(), codes.c_str(),
                      intro);
            continue;
        }
        long long exit = std::strtoll(exitText.c_str(), nullptr, 10);
        intro = int32_t(std::strtol(line.c_str() + d + 1, nullptr, 10));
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
        e.exit = exit >= 1 && exit <= 9 ? int32_t(exit) : 1;
    }
    WordCount = count;
}

void ReadWordsD2()
{
    LogPrintf("Lese W\366rter");  // "Lese Wörter"
    ParseWordLinesD2(g_lines);
    LogPrintf("  %d W\366rter gelesen", WordCount.load());  // "  %d Wörter gelesen"
    ChdirProgramDir();
}

void ParseExceptions(const std::string& bytes)
{
    ExceptionCount = 0;
    int32_t count = 0;
    // A damaged file may hold any number of lines without three words (a file without line
    // breaks is cut into lines of 998 bytes): a few are logged, then their number.
    LogRepeat ignored;
    for (const std::string& line : lines(bytes)) {
        if (count >= MaxExceptions) {
            if (!line.empty()) {
                LogPrintf("Zu viele Ausnahmen!");
                break;
            }
            continue;
        }
        size_t first = line.find(' ');
        size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos) {
            if (LogRepeatDue(ignored)) {
                LogPrintf("  %s", line.c_str());
                LogPrintf("  Ausnahme ohne drei W\366rter, ignoriert");  // "  Ausnahme ohne drei Wörter, ignoriert"
            }
            continue;
        }
        LogPrintf("  %s", line.c_str());
        ExceptionEntry& e = Exceptions[count++];
        copyBounded(e.word, sizeof e.word, line.substr(0, first));
        copyBounded(e.shown, sizeof e.shown, line.substr(first + 1, second - first - 1));
        copyBounded(e.accepted, sizeof e.accepted, line.substr(line.rfind(' ') + 1));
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
    std::FILE* f = vxfile_open(name.c_str(), "rb");
    if (!f) {
        LogPrintf("  Keine Ausnahmen vorhanden.");
        return;
    }
    std::string bytes;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, n);
    std::fclose(f);
    ParseExceptions(bytes);
    LogPrintf("  ok, %d Ausnahmen", ExceptionCount.load());
}
