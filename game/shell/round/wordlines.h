// The lines of a level set's word files and exceptions and of the word lines a game's
// start makes ("wrd.txt"), and the fields of a word line. Each edition names its own
// columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t WordLineRoom = 998;   // a line read with a limit of 999 bytes

// A reader of a text's lines: each holds at most WordLineRoom bytes (a longer line goes
// on as the next) and ends before its first CR or LF, with zeroEnds before its first
// zero byte as well.
struct WordLineReader {
    const std::string* text;
    size_t at;       // where the next line begins
    bool zeroEnds;
    // The first LF, CR and zero byte at or after `at` once each was searched for (npos:
    // none): every byte of the text is searched once for each, however long its lines.
    size_t next[3] = {0, 0, 0};
    bool known[3] = {false, false, false};
};

// The next line (perhaps empty); false past the text's end.
bool WordLineNext(WordLineReader& r, std::string* line);
// The text without the characters of blanks at either end.
std::string WordLineTrim(const std::string& text, const char* blanks);
// Splits line at its commas into at most room fields, each up to the next comma; the
// number of fields the line holds (its commas and one), at most room.
int WordLineSplit(const std::string& line, std::string* fields, int room);
// The next line trimmed of blanks and split at its commas (WordLineSplit): the number of
// its fields (an empty line has one), 0 past the text's end.
int WordLineNextFields(WordLineReader& r, const char* blanks, std::string* fields, int room);
// A decimal number as atoi reads it (leading blanks, a sign, digits), kept within int32.
int32_t WordLineNumber(const std::string& text);
// An exit animation's number: 1..9 as it stands, any other 1.
int32_t WordLineExit(int32_t exit);

// ---- the word lines of a game's start ------------------------------------------------

// Keeps the word lines an edition made from its picks for the round and writes them to
// "wrd.txt" in the data folder (WriteWordLines); a failed write is logged ("  wrd.txt
// kann nicht geschrieben werden") and the game keeps its words.
void WordLinesKeep(std::string lines);
// The word lines kept last (empty before).
const std::string& WordLinesKept();
// Fills the edition's word table from the kept lines with its parser, logged "Lese
// Wörter" and "  %d Wörter gelesen" (WordCount); then the program folder is current.
void WordLinesRead(void (*parse)(const std::string& lines));
