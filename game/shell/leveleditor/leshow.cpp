// The words of a list that the game can never show, and why.
#include "game/shell/leveleditor/lecore.h"

#include "game/shell/charset/charset.h"
#include "game/shell/charset/glyphorder.h"
#include "game/shell/round/round.h"
#include "game/shell/round/wordcolumns.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/strings.h"

#include <algorithm>

namespace {

constexpr int MaxListed = 12;   // lines of the message; the rest are counted

// The first character of the word that the letter sheets have no cell for; 0 when it
// has a cell for every one.
unsigned char missingGlyph(const std::string& word)
{
    for (unsigned char c : word)
        if (GlyphOrderIndex(c) <= 0)
            return c;
    return 0;
}

std::string quoted(const std::string& word)
{
    return "\"" + word + "\"";
}

struct Finder {
    std::vector<LeUnshowable>* found;
    int line;

    void add(const std::string& word, const std::string& why) { found->push_back({line, word, why}); }

    void glyphs(const std::string& word)
    {
        unsigned char c = missingGlyph(word);
        if (!c)
            return;
        std::string what;
        if (vxchar_isprintable(c) && c != ' ' && c != 0xA0)
            vxstr_catf(what, "das Zeichen \273%c\253 gibt es im Spiel nicht", c);   // "das Zeichen »'« ..."
        else
            what = "ein unsichtbares Zeichen steht darin";
        add(word, what);
    }

    void tooLong(const std::string& word, const LeShowLimits& limits)
    {
        std::string what;
        if (limits.letters > 0 && int(word.size()) > limits.letters) {
            // "%d Buchstaben, ins Spielfeld passen höchstens %d"
            vxstr_catf(what, "%d Buchstaben, ins Spielfeld passen h\366chstens %d", int(word.size()), limits.letters);
            add(word, what);
        }
    }

    void tooShort(const std::string& word)
    {
        if (word.size() < 2)
            add(word, "das Spiel zeigt nur W\366rter ab zwei Buchstaben");   // "...nur Wörter ab..."
    }
};

} // namespace

std::vector<LeUnshowable> LeFindUnshowable(const std::string& text, WordLineUse use, const LeShowLimits& limits)
{
    std::vector<LeUnshowable> found;
    Finder f{&found, 0};
    std::string columns[WordFileColumns];
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
        f.line++;
        if (end == std::string::npos)
            at = text.size();
        else
            at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        int n = WordLineColumns(line, columns, WordFileColumns);
        if (n == 0)
            continue;
        const std::string& word = columns[0];
        switch (use) {
        case WordLineUse::FallingWord:
            f.tooShort(word);
            f.tooLong(word, limits);
            f.glyphs(word);
            break;
        case WordLineUse::WordAndForm: {
            f.tooShort(word);
            f.tooLong(word, limits);
            f.glyphs(word);
            bool form = false;
            for (int c = 1; c < n && c <= 8; c++)
                if (columns[c].size() == word.size()) {
                    form = true;
                    f.glyphs(columns[c]);
                }
            if (!form)
                f.add(word, "keine falsche Schreibweise mit gleich vielen Buchstaben");
            break;
        }
        case WordLineUse::SpellingGroup: {
            if (limits.spellings > 0 && n > limits.spellings) {
                std::string what;
                // "%d Schreibweisen, ins Spielfeld passen höchstens %d"
                vxstr_catf(what, "%d Schreibweisen, ins Spielfeld passen h\366chstens %d", n, limits.spellings);
                f.add(word, what);
            }
            const std::string* longest = &columns[0];
            for (int c = 0; c < n; c++) {
                if (columns[c].size() > longest->size())
                    longest = &columns[c];
                f.glyphs(columns[c]);
            }
            f.tooLong(*longest, limits);
            break;
        }
        }
    }
    return found;
}

std::string LeUnshowableMessage(const std::vector<LeUnshowable>& found)
{
    if (found.empty())
        return "";
    std::string text = "Diese W\366rter kann das Spiel nie zeigen:\n\n";   // "Diese Wörter kann das Spiel nie zeigen:"
    int shown = std::min(int(found.size()), MaxListed);
    for (int i = 0; i < shown; i++)
        vxstr_catf(text, "Zeile %d, %s: %s.\n", found[size_t(i)].line, quoted(found[size_t(i)].word).c_str(),
                   found[size_t(i)].why.c_str());
    if (int(found.size()) > shown)
        vxstr_catf(text, "... und %d weitere.\n", int(found.size()) - shown);
    text += "\nBitte \344ndern Sie diese W\366rter.";   // "Bitte ändern Sie diese Wörter."
    return text;
}

LeShowLimits LeShowLimitsFor(const std::string& setPath, const bool levels[LeLevels])
{
    const GameEdition& e = CurrentEdition();
    bool group = e.wordLineUse == WordLineUse::SpellingGroup;
    LeShowLimits limits = {0, 0};
    vxXBase table;
    bool sizes = e.largeLettersRecord > 0 && e.smallCharsetSlot > 0 && table.open((setPath + "/levels01.dbf").c_str());
    for (int level = 1; level <= LeLevels; level++) {
        if (!levels[level - 1])
            continue;
        bool small = sizes && table.getInt(e.largeLettersRecord, level) == 0;
        int slot = (small ? e.smallCharsetSlot : e.charsetSlot) - 1;
        int w = 0, h = 0;
        if (!CharsetCellSize(slot, CustomCharsetFolder(small).c_str(), &w, &h))
            continue;
        // A word fits where the game finds room for it: a row of letters is centred in
        // the field (D1, D2: half of what is left may be -1/2), a group's rows stand
        // strictly inside it (D3).
        int letters = std::min(group ? (e.field.w - 1) / w : (e.field.w + 1) / w, WordFileFieldRoom - 1);
        int spellings = group ? (e.field.h - 1) / h : 0;
        if (limits.letters == 0 || letters < limits.letters)
            limits.letters = letters;
        if (limits.spellings == 0 || spellings < limits.spellings)
            limits.spellings = spellings;
    }
    if (sizes)
        table.close();
    return limits;
}
