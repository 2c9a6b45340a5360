// Shared steps of the element word parsers (not for use outside vexa/gui/options).
#pragma once

#include "vexa/core/options/cfgstr.h"
#include "vexa/core/options/cfgstr_text.h"

#include <cstddef>
#include <string>

namespace vxwordscan {

using vxcfgtext::begins;
using vxcfgtext::squeeze;

// Calls fn(word, s) for every word from start on, s being the word without blanks and
// tabs, lower-cased. A return of false from fn ends the walk.
template <typename F>
void each(char** words, int start, F fn)
{
    if (!words)
        return;
    int n = vxcfgstr_count(words);
    for (int i = start < 0 ? 0 : start; i < n; i++) {
        if (!words[i][0])
            continue;   // taken already
        if (!fn(words[i], squeeze(words[i])))
            return;
    }
}

// Takes a word: it is emptied, so later parsers and the leftovers no longer see it.
inline void take(char* word)
{
    word[0] = 0;
}

// The word without blanks and tabs, case kept.
std::string blankfree(const char* word);
// The decimal int after the first '=' of a squeezed word (0 when there is none).
int int_after(const std::string& s);
// The decimal number after the first '=' of a squeezed word.
double number_after(const std::string& s);
// The text after the first '=' of a word as written (blanks and case kept).
std::string text_after(const char* word);
// The word as written begins with key, case-insensitively (blanks not skipped).
bool written_begins(const char* word, const char* key);
// s begins with one of the keys (ended by a null pointer).
bool begins_any(const std::string& s, const char* const* keys);
// s is one of the words of the list (ended by a null pointer).
bool one_of(const std::string& s, const char* const* list);

template <typename T>
void set(T* out, T value)
{
    if (out)
        *out = value;
}

// Takes every word that is one of keys (ended by a null pointer) and sets flag.
void flags(char** words, int start, const char* const* keys, bool* flag);

// A flag word of a record: the word sets field to value. A word may have several rows.
template <class T>
struct FlagWord {
    const char* key;
    bool T::*field;
    bool value = true;
};

// Applies every row whose key is s; true when there was one.
template <class T, size_t N>
bool flag_word(const std::string& s, T* record, const FlagWord<T> (&table)[N])
{
    bool found = false;
    for (const FlagWord<T>& f : table)
        if (s == f.key) {
            record->*f.field = f.value;
            found = true;
        }
    return found;
}

// Takes every flag word of the table and applies it to the record.
template <class T, size_t N>
void flag_words(char** words, int start, T* record, const FlagWord<T> (&table)[N])
{
    if (!record)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        if (flag_word(s, record, table))
            take(word);
        return true;
    });
}

} // namespace vxwordscan
