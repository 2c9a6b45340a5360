// The level configuration of edition D1 and the game's words.
#include "game/d1/config.h"

#include "game/d1/common/wordphases.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/round/levelvalues.h"
#include "game/shell/round/round.h"
#include "game/shell/round/wordlines.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"
#include "vexa/core/files/strings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

// Zero until SetFallSpeed derives these three speeds from the level's speed value at a game's
// start.
std::atomic<int32_t> fallgeschwindigkeit{0};
std::atomic<int32_t> fallspeed{0};
std::atomic<int32_t> linksrechtsspeed{0};
std::atomic<bool> wortpermanent{false};
std::atomic<bool> zielblinkt{false};
std::atomic<int32_t> richtigefuermauerweg{0};
std::atomic<bool> drehenerlaubt{false};
std::atomic<bool> spiegelnerlaubt{false};
std::atomic<bool> auchzusaetzlichezeichen{false};
// Holds at most 100 letters and a terminator. readExtraLetters overwrites it only when the level's
// cell names letters, so with "keine" the table keeps the letters it held before.
char zusaetzlichezeichentab[ExtraLettersRoom] = "xXbdpq";

WordEntry WordTable[WordTableSize];

void (*LoadGameConfigHook)() = nullptr;

namespace {

// D1's own records of "levels01.dbf" (levelvalues.h names those every edition shares).
enum LevelRecordD1 {
    // Row numbers r of the table. The speed row is summed with row 15 or 18, and the mutilated
    // letters are read with rows 16 and 19, depending on difficulty.
    RecordSpeed = 1,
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

constexpr int32_t Picks = WordTableSize;
constexpr const char* Blanks = " \t";   // what a word line's word is trimmed of

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The cell is tested by substring, "keine" before "alle", so a cell holding both words turns
// extras off. Any other text, such as "bdpqnu", becomes the table itself, cut by snprintf to 100
// characters.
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
    const LevelColumn c = {&t, level, LevelLogRead};
    LevelReadRoundCounts(c);
    LevelStore(c, erfolgskontrolle_sek, LevelTicks(c, LevelRecordTargetTime), "  erfolgskontrolle_sek=%d");
    LevelReadPunishTime(c);
    LevelStore(c, wortzeigezeit, LevelTicks(c, RecordShowTime), "  wortzeigezeit=%d");
    LevelStoreFlag(wortpermanent, LevelFlag(c, RecordWordPermanent), "  wortpermanent=%d");
    LevelStoreFlag(zielblinkt, LevelFlag(c, RecordTargetBlinks), "  zielblinkt=%d");
    LevelStore(c, richtigefuermauerweg, LevelCount(c, RecordWallAway), "  richtigefuermauerweg=%d");
    // Substrings decide: "gespiegelt+gedreht" sets both flags, "gedreht" sets only turning, and
    // "normal" sets neither.
    std::string orientation = t.getString(RecordStartOrientation, level);
    LevelStoreFlag(drehenerlaubt, contains(orientation, "gedreht"), "  drehenerlaubt=%d");
    LevelStoreFlag(spiegelnerlaubt, contains(orientation, "gespiegelt"), "  spiegelnerlaubt=%d");
    readExtraLetters(t.getString(RecordExtraLetters, level));
    LogPrintf("  auchzusaetzlichezeichen=%d zusaetzlichezeichentab=%s", auchzusaetzlichezeichen.load() ? 1 : 0,
              zusaetzlichezeichentab);
    LevelReadAnswerTimes(c, RecordRightTime, RecordWrongTime);

    // The sum is kept in long long so two large counts cannot overflow before the clamp, and a
    // zero row number from LevelDifficultyRecord adds nothing. SetFallSpeed then narrows the sum
    // to 1..100, so 80 plus 40 plays as 100.
    long long speed = LevelCount(c, RecordSpeed);
    if (int more = LevelDifficultyRecord(RecordSpeedMiddle, RecordSpeedHard))
        speed += LevelCount(c, more);
    int32_t clamped = int32_t(std::clamp<long long>(speed, INT32_MIN, INT32_MAX));
    LogPrintf("  Geschwindigkeit=%d", clamped);
    SetFallSpeed(clamped);
    LevelReadMutilated(c, RecordMutilatedMiddle, RecordMutilatedHard);
}

// A row whose word ReadWords keeps: 2 to MaxGameWordLength letters without the blanks
// around them.
bool usableRow(const WordFileRow& row)
{
    // The word is measured after trimming spaces and tabs, so " ab " counts as two letters and a
    // lone letter is rejected.
    size_t n = WordLineTrim(row.column[0], Blanks).size();
    return n >= 2 && n <= size_t(MaxGameWordLength);
}

constexpr WordRowCheck PlayableWords = {usableRow, "kein Wort mit mindestens zwei Buchstaben"};

// The picked rows as word lines: word, exit number, intro number (the exit drawn first).
std::string makeWordLines(const int32_t* picks)
{
    // The reserve only sizes the buffer for short lines; longer words simply grow it.
    std::string lines;
    lines.reserve(size_t(Picks) * 16);
    for (int i = 0; i < Picks; i++) {
        const char* word = WordFileRows[picks[i]].column[0];
        // For every word the exit is drawn before the intro, which fixes the order of vxrand calls
        // per word: exit 1..9, then intro 1..6.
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
    // Example: speed 50 gives rest 50, so fallgeschwindigkeit is 10 + 290*50/100 = 155 ticks and
    // both pixel speeds are 5. Speed 100 gives rest 1 and 12 ticks. Speeds below 30 keep both
    // pixel speeds at their minimum of 3.
    speed = std::clamp(speed, 1, 100);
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
    // The array is static, so the picked row indices outlive the call; makeWordLines reads them as
    // indices into WordFileRows.
    static int32_t picks[Picks];
    if (!LoadLevelTableAndWords(readLevelValues, picks, false, &PlayableWords))
        return false;
    WordLinesKeep(makeWordLines(picks));
    LogPrintf("  ok");
    return true;
}

void ParseWordLines(const std::string& bytes)
{
    // Table and count are cleared first, so a parse that yields nothing leaves WordCount at 0 and
    // no stale entry behind.
    WordCount = 0;
    std::memset(static_cast<void*>(WordTable), 0, sizeof WordTable);
    // intro lives outside the loop. After "Baum,2,5", a line "Haus,3" also gets intro 5, while a
    // first line without an intro gets 0.
    int32_t count = 0, intro = 0;
    WordLineReader lines = {&bytes, 0, true};
    std::string field[3];
    for (int fields; count < WordTableSize && (fields = WordLineNextFields(lines, Blanks, field, 3)) > 0;) {
        // "word,exit,intro"; without the intro the line before's is kept.
        if (fields < 2)
            continue;
        int32_t exit = WordLineNumber(field[1]);
        if (fields > 2)
            intro = WordLineNumber(field[2]);
        std::string word = WordLineTrim(field[0], Blanks);
        // CurrentWord and the per-letter arrays hold 99 letters.
        if (word.size() < 2 || word.size() > size_t(MaxGameWordLength)) {
            LogPrintf("Fehlerhafter Eintrag, ignoriert: %s,%d", word.c_str(), intro);
            continue;
        }
        // The length check above guarantees at most 99 bytes plus the terminator in the 200-byte
        // field.
        WordEntry& e = WordTable[count++];
        std::memcpy(e.word, word.data(), word.size());
        e.word[word.size()] = 0;
        e.intro = intro;
        e.length = int32_t(word.size());
        // An exit outside 1..9 becomes 1 here.
        e.exit = WordLineExit(exit);
    }
    WordCount = count;
}

void ReadWords()
{
    WordLinesRead(ParseWordLines);
}
