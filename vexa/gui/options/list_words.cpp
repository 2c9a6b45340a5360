// The words of lists: entries of combo and list boxes, tabs and menu bars.
#include "vexa/gui/options/parsers.h"

#include "vexa/gui/options/geometry.h"
#include "vexa/gui/options/wordscan.h"

using namespace vxwordscan;

namespace {

// The text cut at every '|'.
std::vector<std::string> cut(const std::string& text)
{
    // Every '|' closes a piece, and there is always at least one piece. An empty text gives one
    // empty entry, and "a||b" gives "a", "", "b".
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t bar = text.find('|', from);
        // When a bar is found, bar - from is the piece's length. At the end, npos takes the rest
        // of the text.
        out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos)
            return out;
        from = bar + 1;
    }
}

// The first of keys that the word as written begins with, or null.
const char* written_key(const char* word, const char* const* keys)
{
    // The first key in list order wins. The lists end in nullptr.
    for (; *keys; keys++)
        if (written_begins(word, *keys))
            return *keys;
    return nullptr;
}

} // namespace

void vxcfgstr_entries(char** words, int start, std::vector<std::string>* entries)
{
    static const char* const keys[] = {"entries=", "contents=", nullptr};
    // Each matching word replaces the whole vector, so the last one counts. The word is taken even
    // when entries is null.
    each(words, start, [&](char* word, const std::string&) {
        if (written_key(word, keys)) {
            if (entries)
                *entries = cut(text_after(word));
            take(word);
        }
        return true;
    });
}

void vxcfgstr_rightalign(char** words, int start, bool* flag)
{
    static const char* const keys[] = {"right", "align=right", "rightaligned", nullptr};
    flags(words, start, keys, flag);
}

void vxcfgstr_table(char** words, int start, std::vector<std::string>* entries, int* style, int* autoNumber)
{
    static const char* const styles[] = {"greystyle", "graystyle", "style=2", "style2", nullptr};
    each(words, start, [&](char* word, const std::string& s) {
        // "tabs=" is tested on the compared form, but "tabulators=" on the word as written.
        if (begins(s, "tabs=") || written_begins(word, "tabulators=")) {
            if (entries)
                *entries = cut(text_after(word));
        } else if (one_of(s, styles)) {
            set(style, 2);
        } else if (begins(s, "autonumber=")) {
            set(autoNumber, vxgeom_bounded(int_after(s)));
        } else {
            // style is only ever set to 2; without a style word it keeps its value.
            return true;
        }
        take(word);
        return true;
    });
}

void vxcfgstr_menubar(char** words, int start, std::vector<vxMenuBarEntry>* entries)
{
    static const char* const keys[] = {"menus=", "entries=", nullptr};
    each(words, start, [&](char* word, const std::string&) {
        if (!written_key(word, keys))
            return true;
        if (entries) {
            // The vector is cleared and rebuilt for every matching word, so only the last word's
            // entries remain.
            entries->clear();
            std::vector<std::string> texts = cut(text_after(word));
            for (size_t i = 0; i < texts.size(); i++)
                entries->push_back({texts[i], texts[i] == "-" && i + 1 < texts.size()});
        }
        take(word);
        return true;
    });
}
