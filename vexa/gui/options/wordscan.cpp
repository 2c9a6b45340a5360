// Shared steps of the element word parsers, and the owned word list.
#include "vexa/gui/options/wordscan.h"
#include "vexa/gui/options/words.h"

#include <cstring>
#include <strings.h>

namespace vxwordscan {

std::string blankfree(const char* word)
{
    std::string s;
    // Drops only spaces and tabs and keeps the case. A null word gives an empty string.
    for (const char* p = word; p && *p; p++)
        if (*p != ' ' && *p != '\t')
            s += *p;
    return s;
}

int int_after(const std::string& s)
{
    size_t eq = s.find('=');
    // For "maxlen=12", parse_int gets "12". A word without '=' gives 0 and nothing is parsed.
    return eq == std::string::npos ? 0 : vxcfgtext::parse_int(s.c_str() + eq + 1);
}

double number_after(const std::string& s)
{
    size_t eq = s.find('=');
    // Works like int_after, and asks parse_number for no end pointer.
    return eq == std::string::npos ? 0 : vxcfgtext::parse_number(s.c_str() + eq + 1, nullptr);
}

std::string text_after(const char* word)
{
    // Reads the raw word, so "default = Ab" gives " Ab" with its leading blank. A null word, or
    // one without '=', gives an empty string.
    const char* eq = word ? std::strchr(word, '=') : nullptr;
    return eq ? std::string(eq + 1) : std::string();
}

bool written_begins(const char* word, const char* key)
{
    // Compares only as many characters as the key has, so "MaxLen=5" begins with "maxlen=".
    return word && strncasecmp(word, key, std::strlen(key)) == 0;
}

bool begins_any(const std::string& s, const char* const* keys)
{
    for (; *keys; keys++)
        if (begins(s, *keys))
            return true;
    return false;
}

bool one_of(const std::string& s, const char* const* list)
{
    for (; *list; list++)
        if (s == *list)
            return true;
    return false;
}

void flags(char** words, int start, const char* const* keys, bool* flag)
{
    each(words, start, [&](char* word, const std::string& s) {
        if (one_of(s, keys)) {
            set(flag, true);
            take(word);
        }
        return true;
    });
}

} // namespace vxwordscan

namespace {
// The shared empty list used when splitting fails. The destructor must not free it, hence its
// check.
char* g_nowords[1] = {nullptr};
}

vxWordList::vxWordList(const char* text)
{
    // A null text is split as an empty one.
    vxcfgstr_split_alloc(text ? text : "", &v);
    if (!v)
        v = g_nowords;   // out of memory: no words
}

vxWordList::~vxWordList()
{
    if (v != g_nowords)
        vxcfgstr_free(&v);
}

int vxWordList::count() const
{
    return vxcfgstr_count(v);
}

const char* vxWordList::word(int i) const
{
    // A negative or too-large index gives an empty word instead of reading past the list.
    return i >= 0 && i < count() ? v[i] : "";
}
