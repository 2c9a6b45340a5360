// The words of buttons, switch buttons and check boxes.
#include "vexa/gui/options/parsers.h"

#include "vexa/core/app/codes.h"
#include "vexa/gui/options/wordscan.h"

#include <cstdio>
#include <strings.h>

using namespace vxwordscan;

// Rows that share a word give that word several flags: "bigarrow" sets both arrow and bigArrow,
// and "smallarrow" sets both arrow and smallArrow.
void vxcfgstr_btnattr(char** words, int start, vxBtnAttr* attr)
{
    using B = vxBtnAttr;
    static const FlagWord<B> table[] = {
        {"arrow", &B::arrow},
        {"bigarrow", &B::arrow},         {"bigarrow", &B::bigArrow},
        {"smallarrow", &B::arrow},       {"smallarrow", &B::smallArrow},
        {"flat", &B::flat},
        {"skip", &B::skip},              {"nofocus", &B::skip},
        {"default", &B::defaultButton},  {"defaultbutton", &B::defaultButton},
        {"mouserepeat", &B::mouseRepeat},
        {"singleborder", &B::thinBorder}, {"thinborder", &B::thinBorder},
        {"singleframe", &B::thinBorder}, {"thinframe", &B::thinBorder},
        {"hyperlink", &B::linkStyle},    {"hyperlinkstyle", &B::linkStyle},
        {"hlink", &B::linkStyle},        {"hlinkstyle", &B::linkStyle},
        {"text", &B::linkStyle},         {"no3d", &B::linkStyle},
        {"2d", &B::linkStyle},
        {"switch", &B::keepPressed},     {"keeppressed", &B::keepPressed},
        {"toolbutton", &B::toolButton},
        {"pressed", &B::pressed},        {"checked", &B::pressed},
        {"on", &B::pressed},
    };
    // With no attr, nothing is taken, so every word is left for the parsers called later.
    if (!attr)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        // The hotkey word is tested before the flag table. The walk always goes on, so a later
        // hotkey word overwrites an earlier one.
        if (begins(s, "hotkey=")) {
            // The name is read from the word itself rather than from the compared form s.
            std::string name = blankfree(word);
            // The text after the first '=' is the key name; "hotkey=f5" gives "f5".
            vxcfgstr_hotkey(name.substr(name.find('=') + 1).c_str(), &attr->hotkey, &attr->hotkeyModifiers);
            take(word);
        } else if (flag_word(s, attr, table)) {
            take(word);
        }
        return true;
    });
}

// Modifiers are cleared on every call, even when the name is not recognised.
void vxcfgstr_hotkey(const char* name, int* code, int* modifiers)
{
    set(modifiers, 0);
    if (!name)
        name = "";
    static const struct {
        const char* name;
        int code;
    } keys[] = {
        {"space", vxkey_space}, {"return", vxkey_return}, {"f1", vxkey_f1},   {"f2", vxkey_f2},
        {"f3", vxkey_f3},       {"f4", vxkey_f4},         {"f5", vxkey_f5},   {"f6", vxkey_f6},
        {"f7", vxkey_f7},       {"f8", vxkey_f8},         {"f9", vxkey_f9},   {"f10", vxkey_f10},
        {"f11", vxkey_f11},     {"f12", vxkey_f12},
    };
    // This branch is for exactly one character. The byte goes through unsigned char, so a byte
    // above 127 gives 128..255 rather than a negative code; "a" gives 97.
    if (name[0] && !name[1]) {
        set(code, (int)(unsigned char)name[0]);
        return;
    }
    // strcasecmp matches names in any case, so "F5" finds "f5". Two-character names such as "f1"
    // never reach the single-character branch.
    for (const auto& k : keys)
        if (strcasecmp(name, k.name) == 0) {
            set(code, k.code);
            return;
        }
    // The code is left as it was. An empty or null name also ends up here.
    std::printf("complex hotkey not fully supported yet ! (vxcfgstr_btnattr) \"%s\"\n", name);
}

void vxcfgstr_checkbox(char** words, int start, vxCheckBoxAttr* attr)
{
    using C = vxCheckBoxAttr;
    // "2d" and "no3d" both set no3d.
    static const FlagWord<C> table[] = {
        {"checked", &C::checked}, {"round", &C::round}, {"boxonly", &C::boxOnly},
        {"2d", &C::no3d},         {"no3d", &C::no3d},   {"lightframe", &C::lightFrame},
    };
    flag_words(words, start, attr, table);
}
