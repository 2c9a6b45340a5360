// A reader of mark-up page text for tests, written from the language's token rules
// (independent of the page's own reader): what a page makes of a text.
#pragma once

#include "vexa/core/options/cfgstr.h"

#include <string>
#include <vector>

struct MarkupToken {
    bool tag;           // a tag (text without '<' and '>'), else a run of text
    std::string text;
};

// A tag starts with '<' and ends at the first '>' that is not directly followed by
// another '>' (which makes it part of the tag text); an unclosed tag runs to the end.
// Everything else is text up to the next '<'.
inline std::vector<MarkupToken> markup_tokens(const std::string& page)
{
    std::vector<MarkupToken> tokens;
    size_t i = 0, n = page.size();
    while (i < n) {
        if (page[i] == '<') {
            std::string t;
            for (i++; i < n; i++) {
                if (page[i] == '>' && (i + 1 >= n || page[i + 1] != '>')) {
                    i++;
                    break;
                }
                t += page[i];
            }
            tokens.push_back({true, t});
        } else {
            size_t j = page.find('<', i);
            if (j == std::string::npos)
                j = n;
            tokens.push_back({false, page.substr(i, j - i)});
            i = j;
        }
    }
    return tokens;
}

// The tag's name: its text up to the first blank or '='.
inline std::string markup_tagname(const std::string& tag)
{
    return tag.substr(0, tag.find_first_of(" ="));
}

// The tag's argument: its text after the first '=' ("" when there is none).
inline std::string markup_tagarg(const std::string& tag)
{
    size_t eq = tag.find('=');
    return eq == std::string::npos ? "" : tag.substr(eq + 1);
}

// The argument cut into fields: a field ends at a comma that is not doubled (a doubled
// comma is one comma of the field) or at a line feed.
inline std::vector<std::string> markup_fields(const std::string& arg)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < arg.size(); i++) {
        if (arg[i] == ',' && i + 1 < arg.size() && arg[i + 1] == ',') {
            fields.back() += ',';
            i++;
        } else if (arg[i] == ',' || arg[i] == '\n') {
            fields.emplace_back();
        } else {
            fields.back() += arg[i];
        }
    }
    return fields;
}

// The text a page shows: text runs as they stand, a "char" tag's character, a link's
// caption (its second field, as the link's button reads it: the first word of its
// option text, marks turned back); other tags show nothing.
inline std::string markup_shown(const std::string& page)
{
    std::string shown;
    for (const MarkupToken& t : markup_tokens(page)) {
        if (!t.tag) {
            shown += t.text;
            continue;
        }
        std::string name = markup_tagname(t.text), arg = markup_tagarg(t.text);
        if (name == "char" && !arg.empty()) {
            shown += arg[0];
        } else if (name == "link") {
            std::vector<std::string> f = markup_fields(arg);
            if (f.size() > 1) {
                std::string label = f[1].substr(0, f[1].find(','));
                vxcfgstr_unmark(label.data());
                shown += label.c_str();
            }
        }
    }
    return shown;
}
