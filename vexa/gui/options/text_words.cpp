// The words of text elements: line input, editors and the terminal.
#include "vexa/gui/options/parsers.h"

#include "vexa/gui/options/wordscan.h"

using namespace vxwordscan;

// Fills attr from the words from start on. A recognised word is emptied so later parsers skip it,
// and any other word is left as it was for them. A null attr reads nothing and takes nothing.
void vxcfgstr_lineinput(char** words, int start, vxLineInputAttr* attr)
{
    using L = vxLineInputAttr;
    // Several spellings share a field, and each row sets its field to true; no word here clears
    // one.
    static const FlagWord<L> table[] = {
        {"align=right", &L::rightAlign}, {"alignright", &L::rightAlign}, {"rightalign", &L::rightAlign},
        {"nofocusswitchwithenter", &L::keepFocus}, {"keepfocus", &L::keepFocus},
        {"password", &L::password},
    };
    if (!attr)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        // Keys are matched on the squeezed word, but default= reads the word as written, so
        // "default=Ab C" keeps "Ab C" with its blank and its case.
        if (begins(s, "maxlen="))
            attr->maxLen = int_after(s);
        else if (begins(s, "default="))
            attr->defaultText = text_after(word);
        else if (!flag_word(s, attr, table))
            return true;
        // Only a recognised word gets here; unknown words returned above without being taken.
        take(word);
        return true;
    });
}

void vxcfgstr_editor(char** words, int start, vxEditorAttr* attr)
{
    using E = vxEditorAttr;
    static const FlagWord<E> table[] = {
        {"colored", &E::colored}, {"showlinenumbers", &E::showLineNumbers},
        {"autoindent", &E::autoIndent}, {"wordbreak", &E::wordBreak},
    };
    if (!attr)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        // tabspace= and tabs= both set the tab width.
        if (begins(s, "lines="))
            attr->lines = int_after(s);
        else if (begins(s, "columns="))
            attr->columns = int_after(s);
        else if (begins(s, "tabspace=") || begins(s, "tabs="))
            attr->tabs = int_after(s);
        else if (!flag_word(s, attr, table))
            return true;
        take(word);
        return true;
    });
}

void vxcfgstr_terminal(char** words, int start, vxTerminalAttr* attr)
{
    using T = vxTerminalAttr;
    // Four spellings turn the cursor on. No row turns it off, so "cursor=0" stays untaken.
    static const FlagWord<T> table[] = {
        {"wordbreak", &T::wordBreak},   {"cursor", &T::cursor},         {"cursor=on", &T::cursor},
        {"cursor=1", &T::cursor},       {"cursoron", &T::cursor},       {"directdraw", &T::drawDirect},
        {"drawdirect", &T::drawDirect}, {"nostandardview", &T::noStandardView},
    };
    if (!attr)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        // A bare "scrollback" gives 300 lines, and "scrollback=500" gives 500.
        if (s == "scrollback")
            attr->scrollback = 300;
        else if (begins(s, "scrollback="))
            attr->scrollback = int_after(s);
        else if (begins(s, "lines="))
            attr->lines = int_after(s);
        else if (begins(s, "columns="))
            attr->columns = int_after(s);
        else if (begins(s, "logfile="))
            attr->logFile = text_after(word);
        else if (!flag_word(s, attr, table))
            return true;
        take(word);
        return true;
    });
}
