// Edition D1's level configuration and word picking.
//
// A game's start (StartGame) reads the values of the player's level and difficulty from
// the level set's "levels01.dbf", derives the falling speeds, sets the statistics path,
// picks 1000 words from the level's word file and gives each random exit and intro
// numbers. The picked lines are kept in memory for the round (ReadWords parses them from
// there) and also written to "wrd.txt" in the data folder, by rename.
//
// "levels01.dbf": record r, field Level (1..12); field 0 holds the row's label.
//   1 speed [%] (+ record 15 at difficulty 2, + 18 at 3)   2 words per round
//   3 rounds to pass   4 target time [ms]   5 punish time [ms]   6 show time [ms]
//   7 word shown permanently   8 target blinks   9 right words to lower the wall
//   10 start orientation ("normal", "gedreht", "gespiegelt+gedreht")
//   11 extra letters ("keine", "x", "bdpqnu", "alle")   12 right-word time [ms]
//   13 wrong-word time [ms]   16, 19 mutilated letters at difficulty 2, 3
// Times become logic ticks (/ 10); times and counts below 0 count as 0.
//
// "wrd.txt": 1000 lines "word,exit,intro" ended by LF; exit 1..9 is drawn before intro
// 1..6.
#pragma once

#include "game/shell/state.h"

#include <atomic>
#include <cstdint>
#include <string>

// ---- the level's values (written by a game's start, read by the phases) ------------

extern std::atomic<int32_t> fallgeschwindigkeit;   // logic ticks between two cell steps of a falling letter
extern std::atomic<int32_t> fallspeed;             // pixels per frame step of a cell step
extern std::atomic<int32_t> linksrechtsspeed;      // pixels per frame step of a sideways move
extern std::atomic<bool> wortpermanent;            // the word is shown in a panel while letters fall
extern std::atomic<bool> zielblinkt;               // the places of the falling letter blink
extern std::atomic<int32_t> richtigefuermauerweg;  // right words that lower the wall by a row
extern std::atomic<bool> drehenerlaubt;            // letters may start turned
extern std::atomic<bool> spiegelnerlaubt;          // letters may start mirrored
extern std::atomic<bool> auchzusaetzlichezeichen;  // extra letters fall now and then
constexpr int ExtraLettersRoom = 101;
extern char zusaetzlichezeichentab[ExtraLettersRoom];   // the extra letters; "xXbdpq" at start
// Also: wortzeigezeit (game/d1/common/wordphases.h); WordsPerRound, punishtime,
// waitright, waitwrong, verstuemmelterlaubt, erfolgskontrolle_cnt, erfolgskontrolle_sek,
// TimeBarMin, TimeBarMax and TimesPath (game/shell/state.h).

// ---- the words of the game -----------------------------------------------------------

constexpr int WordEntryRoom = 200;
constexpr int MaxGameWordLength = MaxWordLength - 1;   // CurrentWord holds 99 letters
struct WordEntry {
    char word[WordEntryRoom];
    int32_t intro;     // 1..6 choose the intro
    int32_t length;    // letters of the word
    int32_t exit;      // 1..9 choose the exit animation
};
// The words in play order; WordCount (state.h) of them were read.
extern WordEntry WordTable[WordTableSize];

// Reads the level's configuration, picks the words and makes the word lines (kept for
// ReadWords, written to "wrd.txt"). False, logged, when "levels01.dbf" cannot be opened
// or the level's word file holds no word.
bool LoadGameConfig();
// Clamps speed to 1..100 and derives fallgeschwindigkeit, fallspeed and linksrechtsspeed.
void SetFallSpeed(int32_t speed);
// Fills WordTable and WordCount from the word lines LoadGameConfig made (kept:
// WordLinesKept, game/shell/round/wordlines.h).
void ReadWords();

// Parses word lines into WordTable and WordCount: lines of at most 998 bytes, cut at CR
// or LF and trimmed; "word,exit,intro" (without the intro the line before's is kept);
// a line without a comma is skipped; a word of fewer than 2 or more than 99 letters is
// logged and dropped; an exit outside 1..9 becomes 1; at most 1000 entries.
void ParseWordLines(const std::string& bytes);

// Tests: called at LoadGameConfig's start (a test holds a restart there).
extern void (*LoadGameConfigHook)();
