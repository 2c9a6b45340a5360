// The converter's readers: tags, text runs and character entities.
#include "vexa/gui/html/htmlread.h"

#include "vexa/gui/markup/splice.h"

#include <cstring>

std::string& vxhtml_out(vxHtmlState& st)
{
    // While a link is open, its caption collects the text through vxhtml_puttext, so markup that
    // tags inside the link write lands in dropped and not on the page.
    return st.inlink ? st.dropped : *st.page;
}

void vxhtml_puttext(vxHtmlState& st, const char* text, size_t n)
{
    // An empty run changes nothing, and the early return keeps text[n - 1] below in bounds.
    if (n == 0)
        return;
    if (st.inlink)
        st.caption.append(text, n);
    else
        vxmarkup_appendliteral(*st.page, text, n);
    // A run that ends in a blank or a line break clears spaceok, so a following source line feed
    // adds no second blank: after "word" it is true, after "word " it is false.
    char last = text[n - 1];
    st.spaceok = last != ' ' && last != '\n';
    // Trailing blanks are passed over. "x\n  " leaves atline true and "x  " leaves it false; a run
    // of blanks only leaves atline as it was.
    for (size_t i = n; i-- > 0;)
        if (text[i] != ' ') {
            st.atline = text[i] == '\n';
            break;
        }
}

char vxhtml_readtag(vxHtmlState& st, std::string& tag)
{
    tag.clear();
    // The '>' is searched for in the whole rest of the page. A tag longer than vxhtml_tagmax is
    // therefore cut short in tag, but st.p still lands after its '>'.
    const char* gt = (const char*)std::memchr(st.p, '>', (size_t)(st.end - st.p));
    const char* stop = gt ? gt : st.end;
    for (const char* q = st.p; q < stop && tag.size() < vxhtml_tagmax; q++) {
        unsigned char c = (unsigned char)*q;
        if (c >= ' ')
            tag += (char)c;
        else if (c == '\t' || c == '\n' || c == '\r')
            tag += ' ';
    }
    while (!tag.empty() && tag.back() == ' ')
        tag.pop_back();
    st.p = gt ? gt + 1 : st.end;
    return gt ? '>' : 0;
}

bool vxhtml_skipto(vxHtmlState& st, const char* word, std::string& tag)
{
    size_t n = std::strlen(word);
    for (;;) {
        const char* lt = (const char*)std::memchr(st.p, '<', (size_t)(st.end - st.p));
        if (!lt) {
            st.p = st.end;
            return false;
        }
        st.p = lt + 1;
        vxhtml_readtag(st, tag);
        // This is a prefix match: the word "/body" also accepts "/bodyx", and a tag shorter than
        // the word compares unequal.
        if (tag.compare(0, n, word) == 0)
            return true;
    }
}

namespace {

bool plain(unsigned char c)
{
    return c >= ' ' && c != '<' && c != '&';
}

} // namespace

void vxhtml_readtext(vxHtmlState& st)
{
    while (st.p < st.end && *st.p != '<') {
        if (plain((unsigned char)*st.p)) {
            const char* run = st.p;
            while (st.p < st.end && plain((unsigned char)*st.p))
                st.p++;
            vxhtml_puttext(st, run, (size_t)(st.p - run));
            continue;
        }
        // Only '&' and control characters reach this point. A line feed becomes a blank only while
        // spaceok holds, so two line feeds in a row give one blank; in keeplines mode each one
        // stays.
        char c = *st.p++;
        if (c == '&')
            vxhtml_entity(st);
        else if (c == '\n' && st.keeplines)
            vxhtml_puttext(st, "\n", 1);
        else if (c == '\n' && st.spaceok)
            vxhtml_puttext(st, " ", 1);
        // carriage returns, tabs and other control characters are dropped
    }
}

namespace {

struct Entity {
    const char* name;
    const char* text;
};

// The characters are Windows-1252, the code page of the fonts.
constexpr Entity entities[] = {
    {"auml", "\344"}, {"ouml", "\366"}, {"uuml", "\374"}, {"Auml", "\304"}, {"Ouml", "\326"},  // "ä" "ö" "ü" "Ä" "Ö"
    {"Uuml", "\334"}, {"szlig", "\337"}, {"sect", "\247"}, {"amp", "&"}, {"micro", "\265"},  // "Ü" "ß" "§" "µ"
    {"lt", "<"},   {"gt", ">"},   {"nbsp", " "},
};

constexpr size_t entitymax = 8;

bool namechar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

} // namespace

void vxhtml_entity(vxHtmlState& st)
{
    char name[entitymax];
    size_t n = 0;
    const char* q = st.p;
    // The name ends at the ninth name character or at the first other one, so "&abcdefghi;" keeps
    // its '&' as text.
    for (; q < st.end; q++) {
        if ((unsigned char)*q < ' ')
            continue;   // control characters are dropped before the name is read
        if (n == entitymax || !namechar(*q))
            break;
        name[n++] = *q;
    }
    // With no name or no closing ';', only the '&' is written and st.p stays just after it, so the
    // following characters read as plain text: "& b" stays "& b".
    if (n == 0 || q == st.end || *q != ';') {
        vxhtml_puttext(st, "&", 1);
        return;
    }
    // A well-formed but unknown entity such as "&foo;" is consumed and writes nothing.
    st.p = q + 1;
    for (const Entity& e : entities)
        if (std::strlen(e.name) == n && std::memcmp(e.name, name, n) == 0) {
            vxhtml_puttext(st, e.text, std::strlen(e.text));
            return;
        }
}
