// The file dialog's words, single flag words, the leftovers and values looked up in them.
#include "vexa/gui/options/parsers.h"

#include "vexa/core/files/strings.h"
#include "vexa/gui/options/wordscan.h"

using namespace vxwordscan;

void vxcfgstr_filedialog(char** words, int start, vxFileDialogAttr* attr)
{
    static const char* const titles[] = {"title=", "caption=", nullptr};
    static const char* const dirs[] = {"dir=", "directory=", nullptr};
    static const char* const exts[] = {"defaultext=", "defaultextension=", "extension=", "ext=", nullptr};
    static const char* const saves[] = {"save", "savedialog", nullptr};
    // With no attr, nothing is taken and the words stay for other parsers.
    if (!attr)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        if (begins_any(s, titles)) {
            // Title, dir, extension and suggestion words overwrite earlier ones. Each filter word
            // appends instead.
            attr->title = text_after(word);
        } else if (begins(s, "filter=")) {
            std::string f = text_after(word);
            size_t bar = f.find('|');
            attr->filters.push_back(f.substr(0, bar));
            // "*.txt|Text" gives filter "*.txt" and name "Text". Without a bar, substr(0, npos)
            // gives the whole text, so filter and name are both the pattern.
            attr->filterNames.push_back(bar == std::string::npos ? f : f.substr(bar + 1));
        } else if (begins_any(s, dirs)) {
            attr->dir = text_after(word);
        } else if (begins_any(s, exts)) {
            attr->defaultExt = text_after(word);
        } else if (begins(s, "suggestion=")) {
            attr->suggestion = text_after(word);
        } else if (one_of(s, saves)) {
            attr->save = true;
        } else if (s == "mustnotexist") {
            attr->mustNotExist = true;
        } else {
            return true;
        }
        take(word);
        return true;
    });
}

void vxcfgstr_flag(char** words, int start, const char* word, bool* flag)
{
    if (!word)
        return;
    // A one-key list ending in nullptr. key must outlive the flags call, which holds because both
    // stay inside this function.
    const char* keys[] = {nullptr, nullptr};
    std::string key = squeeze(word);
    keys[0] = key.c_str();
    flags(words, start, keys, flag);
}

void vxcfgstr_rest(std::string* out, char** words, int start)
{
    if (!out)
        return;
    out->clear();
    int n = vxcfgstr_count(words);
    // A negative start counts as 0.
    for (int i = start < 0 ? 0 : start; i < n; i++)
        if (words[i][0]) {
            *out += ',';
            *out += words[i];
        }
}

bool vxcfgstr_getstring(const char* text, const char* name, std::string* out)
{
    if (out)
        out->clear();
    // An empty name returns false, because it would match at position 0 of any text.
    if (!text || !name || !name[0])
        return false;
    std::string t = text, n = name;
    vxstr_tolower(t.data());
    vxstr_tolower(n.data());
    // The first match anywhere wins, even inside a longer word: "len" is found in "maxlen=5".
    size_t at = t.find(n);
    if (at == std::string::npos)
        return false;
    at += n.size();
    if (at < t.size() && t[at] == '=')
        at++;
    // When there is no comma, find gives npos and substr takes the rest. For "Title=Main,Size=3"
    // with name "size", out becomes "3".
    if (out)
        *out = t.substr(at, t.find(',', at) - at);
    return true;
}
