// The level configuration of edition D1 and the game's words.
#include "game/d1/config.h"

#include "game/d1/common/wordphases.h"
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

std::atomic<int32_t> fallgeschwindigkeit{0};
std::atomic<int32_t> fallspeed{0};
std::atomic<int32_t> linksrechtsspeed{0};
std::atomic<bool> wortpermanent{false};
std::atomic<bool> zielblinkt{false};
std::atomic<int32_t> richtigefuermauerweg{0};
std::atomic<bool> drehenerlaubt{false};
std::atomic<bool> spiegelnerlaubt{false};
std::atomic<bool> auchzusaetzlichezeichen{false};
char zusaetzlichezeichentab[ExtraLettersRoom] = "xXbdpq";

WordEntry WordTable[WordTableSize];

void (*LoadGameConfigHook)() = nullptr;

namespace {

// Records of "levels01.dbf".
enum LevelRecord {
    RecordSpeed = 1,
    RecordWordsPerRound = 2,
    RecordRoundsToPass = 3,
    RecordTargetTime = 4,
    RecordPunishTime = 5,
    RecordShowTime = 6,
    RecordWordPermanent = 7,
    RecordTargetBlinks = 8,
    RecordWallAway = 9,
    RecordStartOrientation = 10,
    RecordExtraLetters = 11,
    RecordRightTime = 12,
    RecordWrongTime = 13,
    RecordSpeedMiddle = 15,
    RecordMutilatedMiddle = 16,
    RecordSpeedHard = 18,
    RecordMutilatedHard = 19,
};

constexpr size_t LineRoom = 998;   // a line read with a limit of 999 bytes
constexpr int32_t Picks = WordTableSize;

std::string g_lines;   // the word lines of the last configuration

int32_t notBelowZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// A decimal number as atoi reads it (leading blanks, a sign, digits), kept within int32.
int32_t decimal(const char* text)
{
    long long v = std::strtoll(text, nullptr, 10);
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v);
}

std::string trimmed(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

void readExtraLetters(const std::string& text)
{
    // An empty cell counts as "keine": there would be no extra letter to draw.
    if (text.empty() || contains(text, "keine")) {
        auchzusaetzlichezeichen = false;
    } else if (contains(text, "alle")) {
        auchzusaetzlichezeichen = true;
        std::snprintf(zusaetzlichezeichentab, sizeof zusaetzlichezeichentab, "%s", "abcdefghijklmnopqrstuvwxyz");
    } else {
        auchzusaetzlichezeichen = true;
        std::snprintf(zusaetzlichezeichentab, sizeof zusaetzlichezeichentab, "%s", text.c_str());
    }
}

// The values of the level's column, each logged as read.
void readLevelValues(vxXBase& t, int level)
{
    auto value = [&](int record) { return t.getInt(record, level); };
    auto time = [&](int record) { return t.getInt(record, level) / 10; };

    int32_t v = value(RecordWordsPerRound);
    LogPrintf("  %d W\366rter", v);  // "  %d Wörter"
    WordsPerRound = notBelowZero(v);
    v = value(RecordRoundsToPass);
    LogPrintf("  erfolgskontrolle_cnt=%d", v);
    erfolgskontrolle_cnt = notBelowZero(v);
    v = time(RecordTargetTime);
    LogPrintf("  erfolgskontrolle_sek=%d", v);
    erfolgskontrolle_sek = notBelowZero(v);
    v = time(RecordPunishTime);
    LogPrintf("  punishtime=%d", v);
    punishtime = notBelowZero(v);
    v = time(RecordShowTime);
    LogPrintf("  wortzeigezeit=%d", v);
    wortzeigezeit = notBelowZero(v);
    wortpermanent = value(RecordWordPermanent) != 0;
    LogPrintf("  wortpermanent=%d", wortpermanent.load() ? 1 : 0);
    zielblinkt = value(RecordTargetBlinks) != 0;
    LogPrintf("  zielblinkt=%d", zielblinkt.load() ? 1 : 0);
    v = value(RecordWallAway);
    LogPrintf("  richtigefuermauerweg=%d", v);
    richtigefuermauerweg = notBelowZero(v);
    std::string orientation = t.getString(RecordStartOrientation, level);
    drehenerlaubt = contains(orientation, "gedreht");
    spiegelnerlaubt = contains(orientation, "gespiegelt");
    LogPrintf("  drehenerlaubt=%d", drehenerlaubt.load() ? 1 : 0);
    LogPrintf("  spiegelnerlaubt=%d", spiegelnerlaubt.load() ? 1 : 0);
    readExtraLetters(t.getString(RecordExtraLetters, level));
    LogPrintf("  auchzusaetzlichezeichen=%d zusaetzlichezeichentab=%s", auchzusaetzlichezeichen.load() ? 1 : 0,
              zusaetzlichezeichentab);
    v = time(RecordRightTime);
    LogPrintf("  waitright=%d", v);
    waitright = notBelowZero(v);
    v = time(RecordWrongTime);
    LogPrintf("  waitwrong=%d", v);
    waitwrong = notBelowZero(v);

    int difficulty = Difficulty.load();
    long long speed = value(RecordSpeed);
    bool mutilated = false;
    if (difficulty == 2) {
        speed += value(RecordSpeedMiddle);
        mutilated = value(RecordMutilatedMiddle) != 0;
    } else if (difficulty == 3) {
        speed += value(RecordSpeedHard);
        mutilated = value(RecordMutilatedHard) != 0;
    }
    int32_t clamped = speed < INT32_MIN ? INT32_MIN : speed > INT32_MAX ? INT32_MAX : int32_t(speed);
    LogPrintf("  Geschwindigkeit=%d", clamped);
    SetFallSpeed(clamped);
    verstuemmelterlaubt = mutilated;
    LogPrintf("  verstuemmelterlaubt=%d", mutilated ? 1 : 0);
}

// A row whose word ReadWords keeps: 2 to MaxGameWordLength letters without the blanks
// around them.
bool usableRow(const WordFileRow& row)
{
    size_t n = trimmed(row.column[0]).size();
    return n >= 2 && n <= size_t(MaxGameWordLength);
}

constexpr WordRowCheck PlayableWords = {usableRow, "kein Wort mit mindestens zwei Buchstaben"};

// The picked rows as word lines: word, exit number, intro number (the exit drawn first).
std::string makeWordLines(const int32_t* picks)
{
    std::string lines;
    lines.reserve(size_t(Picks) * 16);
    for (int i = 0; i < Picks; i++) {
        const char* word = WordFileRows[picks[i]].column[0];
        int exit = vxrand() % 9 + 1;
        int intro = vxrand() % 6 + 1;
        lines += word;
        lines += ',';
        lines += std::to_string(exit);
        lines += ',';
        lines += std::to_string(intro);
        lines += '\n';
    }
    return lines;
}

} // namespace

void SetFallSpeed(int32_t speed)
{
    if (speed < 1)
        speed = 1;
    if (speed > 100)
        speed = 100;
    int32_t rest = 100 - speed < 1 ? 1 : 100 - speed;
    fallgeschwindigkeit = 10 + 290 * rest / 100;
    LogPrintf("  fallgeschwindigkeit=%d", fallgeschwindigkeit.load());
    fallspeed = speed / 10 < 3 ? 3 : speed / 10;
    LogPrintf("  fallspeed=%d", fallspeed.load());
    linksrechtsspeed = speed / 10 < 3 ? 3 : speed / 10;
    LogPrintf("  linksrechtsspeed=%d", linksrechtsspeed.load());
}

bool LoadGameConfig()
{
    if (LoadGameConfigHook)
        LoadGameConfigHook();
    static int32_t picks[Picks];
    if (!LoadLevelTableAndWords(readLevelValues, picks, false, &PlayableWords))
        return false;
    g_lines = makeWordLines(picks);
    ChdirDataDir();
    if (!WriteWordLines(g_lines))
        LogPrintf("  wrd.txt kann nicht geschrieben werden");
    LogPrintf("  ok");
    return true;
}

const std::string& WordLines()
{
    return g_lines;
}

void ParseWordLines(const std::string& bytes)
{
    WordCount = 0;
    std::memset(static_cast<void*>(WordTable), 0, sizeof WordTable);
    int32_t count = 0, intro = 0;
    size_t at = 0;
    while (at < bytes.size() && count < WordTableSize) {
        size_t newline = bytes.find('\n', at);
        size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
        if (end - at > LineRoom)
            end = at + LineRoom;
        std::string line = bytes.substr(at, end - at);
        at = end;
        // A line ends at its line break or at a zero byte (the word would keep a length
        // longer than its letters).
        line = trimmed(line.substr(0, line.find_first_of(std::string_view("\r\n\0", 3))));
        size_t comma = line.find(',');
        if (line.empty() || comma == std::string::npos)
            continue;
        int32_t exit = decimal(line.c_str() + comma + 1);
        size_t second = line.find(',', comma + 1);
        if (second != std::string::npos)
            intro = decimal(line.c_str() + second + 1);
        std::string word = trimmed(line.substr(0, comma));
        // CurrentWord and the per-letter arrays hold 99 letters.
        if (word.size() < 2 || word.size() > size_t(MaxGameWordLength)) {
            LogPrintf("Fehlerhafter Eintrag, ignoriert: %s,%d", word.c_str(), intro);
            continue;
        }
        WordEntry& e = WordTable[count++];
        std::memcpy(e.word, word.data(), word.size());
        e.word[word.size()] = 0;
        e.intro = intro;
        e.length = int32_t(word.size());
        e.exit = exit >= 1 && exit <= 9 ? exit : 1;
    }
    WordCount = count;
}

void ReadWords()
{
    LogPrintf("Lese W\366rter");  // "Lese Wörter"
    ParseWordLines(g_lines);
    LogPrintf("  %d W\366rter gelesen", WordCount.load());  // "  %d Wörter gelesen"
    ChdirProgramDir();
}
