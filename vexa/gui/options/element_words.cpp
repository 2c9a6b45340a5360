// The words every element reads: border, font, key focus, grey and its colours.
#include "vexa/gui/options/parsers.h"

#include "vexa/core/font/font.h"
#include "vexa/gui/options/wordscan.h"

#include <cstdio>
#include <cstring>

using namespace vxwordscan;

namespace {

// A decimal int at the start of text; false when text does not begin with one.
bool leading_int(const char* text, int* out)
{
    const char* p = text;
    // One sign is allowed, but only the character after it decides. "-5" is read, while "+x"
    // returns false and leaves out unchanged.
    if (*p == '+' || *p == '-')
        p++;
    if (*p < '0' || *p > '9')
        return false;
    *out = vxcfgtext::parse_int(text);
    return true;
}

// Pairs a short name with a function that returns the built-in font's id. The function is only
// called when the name matches.
struct ShortFont {
    const char* name;
    int (*font)();
};

// The names in this table are all different, so at most one row matches. Aliases such as "9x15b"
// and "9x15bold" call the same function.
const ShortFont short_fonts[] = {
    {"6x13", vxfont_builtin_6x13},       {"6x13b", vxfont_builtin_6x13bold},
    {"6x13bold", vxfont_builtin_6x13bold}, {"9x15", vxfont_builtin_9x15},
    {"9x15b", vxfont_builtin_9x15bold},  {"9x15bold", vxfont_builtin_9x15bold},
    {"8x16", vxfont_builtin_8x16},       {"8x16b", vxfont_builtin_8x16bold},
    {"8x16bold", vxfont_builtin_8x16bold}, {"12x24", vxfont_builtin_12x24},
    {"5x7", vxfont_builtin_5x7},         {"8x8", vxfont_builtin_8x8},
    {"var13", vxfont_builtin_var13},     {"variable13", vxfont_builtin_var13},
    {"13var", vxfont_builtin_var13},     {"13variable", vxfont_builtin_var13},
};

// The id of the registered font whose family name is name (any case, blanks ignored);
// 0 when there is none.
int registered_font(const std::string& name)
{
    std::string want = squeeze(name.c_str());
    // An empty name returns 0 before the loop, so an empty family name can never match.
    if (want.empty())
        return 0;
    // Null entries and slots that are not in use are skipped. The first match wins, and its slot
    // index becomes an id through vxfont_id.
    for (int i = 0; i < vxfont_count(); i++) {
        const vxfont_entry* e = vxfont_get(i);
        if (e && e->inuse && squeeze(e->family) == want)
            return vxfont_id(i);
    }
    return 0;
}

// Every word that begins with any of the keys is parsed, and the walk goes on, so the last colour
// word wins. given stays untouched when no word matched.
void colour_word(char** words, int start, int* colour, const char* const* keys, bool* given = nullptr)
{
    each(words, start, [&](char* word, const std::string& s) {
        for (const char* const* k = keys; *k; k++)
            if (begins(s, *k)) {
                // The whole compared word, key included, goes to vxcfgstr_colorvalue. The break
                // makes sure a word is parsed only once, even if it begins with two keys.
                vxcfgstr_colorvalue(s.c_str(), colour);
                set(given, true);
                take(word);
                break;
            }
        return true;
    });
}

} // namespace

int vxcfgstr_border(char** words, int start, int current)
{
    // Starting from current means the width comes back unchanged when no border word is present.
    int width = current;
    each(words, start, [&](char* word, const std::string& s) {
        if (!begins(s, "border") && s != "noborder")
            return true;
        // b keeps the case of the word as written. "border=3" gives 3, and "border=x" is taken but
        // leaves the width, because leading_int rejects it.
        std::string b = blankfree(word);
        if (s == "noborder")
            width = 0;
        else if (s == "border")
            width = 2;
        else if (b.compare(0, 7, "border=") == 0)
            leading_int(b.c_str() + 7, &width);   // "Border=3" is taken but sets nothing
        take(word);
        // Returning false ends the walk, so a second border word is neither read nor taken.
        return false;
    });
    return width;
}

void vxcfgstr_font(char** words, int start, int* fontId)
{
    each(words, start, [&](char* word, const std::string& s) {
        if (begins(s, "fontid=")) {
            set(fontId, int_after(s));
        } else if (begins(s, "font=")) {
            // The name comes from the compared form s, so a written "9x15B" is looked up as it
            // appears in s.
            std::string name = s.substr(5);
            int id = 0;
            for (const ShortFont& f : short_fonts)
                if (name == f.name)
                    id = f.font();
            if (!id)
                id = registered_font(text_after(word));
            // An id of 0 means nothing was found: fontId keeps its value and only the message is
            // printed.
            if (id)
                set(fontId, id);
            else
                std::printf("font not loaded/found: %s\n", text_after(word).c_str());
        } else {
            return true;
        }
        take(word);
        // Both "fontid=" and "font=" words end the walk, so only the first one counts.
        return false;
    });
}

void vxcfgstr_nokeyfocus(char** words, int start, bool* flag)
{
    // "skip" and "nofocus" also appear in the button table. Whichever parser the class calls first
    // takes the word.
    static const char* const keys[] = {"nokeyfocus", "nofocus", "skip", "focus=0", "focus=no",
                                       "keyfocus=0", "keyfocus=no", nullptr};
    flags(words, start, keys, flag);
}

void vxcfgstr_grey(char** words, int start, bool* flag)
{
    static const char* const keys[] = {"grey", "greyed", nullptr};
    flags(words, start, keys, flag);
}

bool vxcfgstr_textcolor(char** words, int start, int* colour)
{
    static const char* const keys[] = {"color=", "col=", "txtcol=", "textcol=", "textcolor=", nullptr};
    // given starts false, so the result is false, and colour is kept, when no key matched.
    bool given = false;
    colour_word(words, start, colour, keys, &given);
    return given;
}

void vxcfgstr_transcolor(char** words, int start, int* colour)
{
    static const char* const keys[] = {"transcolor=", "transparentcol=", "transparentcolor=", nullptr};
    colour_word(words, start, colour, keys);
}

void vxcfgstr_color(char** words, int start, int* colour)
{
    static const char* const keys[] = {"color=", "col=", nullptr};
    colour_word(words, start, colour, keys);
}

void vxcfgstr_highlightcolor(char** words, int start, int* colour)
{
    static const char* const keys[] = {"highlightcolor=", nullptr};
    colour_word(words, start, colour, keys);
}

void vxcfgstr_activecolor(char** words, int start, int* colour)
{
    static const char* const keys[] = {"activecolor=", nullptr};
    colour_word(words, start, colour, keys);
}
