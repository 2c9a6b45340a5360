// Edition D2's level configuration, its words with their misspelled forms, and the level
// set's exceptions.
//
// A game's start (StartGameD2) reads the values of the player's level and difficulty
// from the level set's "levels01.dbf", picks 1000 rows of the level's word file, gives
// each a misspelled form from the same row and random exit and intro numbers. The lines
// are kept in memory for the round (ReadWordsD2 parses them from there) and also written
// to "wrd.txt" in the data folder, by rename. Then the set's "ausnahmen.txt" is read.
//
// "levels01.dbf": record r, field Level (1..12); field 0 holds the row's label.
//   1 longest click wait [ms]   2 words per round   3 rounds to pass   4 target time [ms]
//   5 punish time [ms]   6 large letters (0: the small ones)   7 right-word time [ms]
//   8 wrong-word time [ms]   10, 13 target time taken off at difficulty 2, 3 [ms]
//   11, 14 mutilated letters at difficulty 2, 3
// Times become logic ticks (/ 10); values below 0 count as 0, and so does a target time
// that a difficulty's deduction takes below 0.
//
// "wrd.txt": 1000 lines "word,form,codes,exit,intro" ended by LF: the form is a random
// non-empty column 1..8 of the row (the part ",form," is missing when the row has none),
// one letter code a letter ("2": the mutilated sheet, else "1"), exit 1..9 drawn before
// intro 1..7.
//
// "ausnahmen.txt" of the level set: up to 500 lines "word form reading": a click on a
// letter where the form and the reading differ is right as well, and the reading is the
// solution shown.
#pragma once

#include "game/shell/state.h"

#include <atomic>
#include <cstdint>
#include <string>

// ---- the words of the game -----------------------------------------------------------

constexpr int WordEntryD2Room = 100;   // 99 letters and the end mark
struct WordEntryD2 {
    char word[WordEntryD2Room];    // the correct word
    char shown[WordEntryD2Room];   // its misspelled form, as long as the word
    int32_t wrongPosition;         // the first letter where they differ; 0 when none does
    char codes[WordEntryD2Room];   // per letter "1" (normal sheet) or "2" (mutilated)
    int32_t intro;                 // 1..7 choose the intro
    int32_t length;                // letters of the word
    int32_t exit;                  // 1..9 choose the exit animation
};
// The words in play order; WordCount (state.h) of them were read.
extern WordEntryD2 WordTableD2[WordTableSize];

// Reads the level's configuration, picks the words and makes the word lines (kept for
// ReadWordsD2, written to "wrd.txt"), then the exceptions. False, logged, when
// "levels01.dbf" cannot be opened or the level's word file holds no row.
bool LoadGameConfigD2();
// Fills WordTableD2 and WordCount from the word lines LoadGameConfigD2 made (kept:
// WordLinesKept, game/shell/round/wordlines.h).
void ReadWordsD2();

// Parses word lines into WordTableD2 and WordCount: lines of at most 998 bytes, cut at
// CR or LF and trimmed; "word,form,codes,exit,intro"; a line without its first three
// commas is skipped, one without the fourth is logged and skipped; a word of fewer than
// 2 or more than 99 letters, or a form of another length, is dropped; an exit outside
// 1..9 becomes 1; at most 1000 entries.
void ParseWordLinesD2(const std::string& bytes);

// ---- exceptions -----------------------------------------------------------------------

constexpr int ExceptionWordRoom = 40;   // 39 characters and the end mark
constexpr int MaxExceptions = 500;
struct ExceptionEntry {
    char word[ExceptionWordRoom];      // the correct word
    char shown[ExceptionWordRoom];     // a misspelled form
    char accepted[ExceptionWordRoom];  // a reading of the form that is a word as well
};
extern ExceptionEntry Exceptions[MaxExceptions];
extern std::atomic<int32_t> ExceptionCount;

// Reads "ausnahmen.txt" of the player's level set (none when it is missing): per line
// the word up to the first blank, the form up to the second, the reading after the
// last; longer words are cut to 39 characters; a line with fewer than two blanks is
// skipped (the first few logged, then their number: LogRepeat); lines after the 500th
// entry are not read.
void LoadExceptions();
// The same from the file's bytes.
void ParseExceptions(const std::string& bytes);

// Tests: called at LoadGameConfigD2's start (a test holds a restart there).
extern void (*LoadGameConfigD2Hook)();
