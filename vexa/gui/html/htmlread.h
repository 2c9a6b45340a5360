// The converter's state and its readers (tags, text runs, character entities).
#pragma once

#include <cstddef>
#include <string>

// The longest tag text and link target kept; the rest of a longer one is skipped.
constexpr size_t vxhtml_tagmax = 499;
constexpr size_t vxhtml_targetmax = 999;
// The font sizes the converter writes (the built-in Arial faces span 10 to 48).
constexpr int vxhtml_minfont = 10;
constexpr int vxhtml_maxfont = 48;

struct vxHtmlState {
    const char* p = nullptr;     // read position in the page
    const char* end = nullptr;
    std::string* page = nullptr; // the mark-up text being made
    std::string dropped;         // what tags inside a link would write
    int fontsize = 16;
    bool pre = false;            // in a preformatted block: fixed-width font
    bool keeplines = false;      // line feeds of the text stay line feeds
    int textcolor = 0;           // the body's text colour, 0xRRGGBB
    int linkno = 0;              // number of the next link and the next anchor
    int anchorno = 0;
    bool numbered = false;       // list items get numbers, else bullets
    int itemno = 1;
    // The open link: its number, target and caption, and the font at its start.
    bool inlink = false;
    int thislink = 0;
    std::string target;
    std::string caption;
    int linkfontsize = 16;
    bool linkpre = false;
    // The text so far ends in something other than a blank or a line break, so a line
    // feed of the page's source reads as one blank.
    bool spaceok = false;
    // Nothing visible was written since the last line break (or the body's start).
    bool atline = true;
};

// Where tag output goes: the page, or nowhere while a link is open (its caption is
// plain text).
std::string& vxhtml_out(vxHtmlState& st);
// Appends n bytes of text that shows as it stands: to the open link's caption, else
// to the page (with '<' and '>' made safe).
void vxhtml_puttext(vxHtmlState& st, const char* text, size_t n);

// Reads a tag's text after its '<' up to '>' or the end of the page, at most
// vxhtml_tagmax characters of it; tabs and line breaks read as blanks, other control
// characters are dropped, trailing blanks too. Returns '>' or 0 at the end.
char vxhtml_readtag(vxHtmlState& st, std::string& tag);
// Reads on to the next tag whose text begins with word; false at the end of the page.
bool vxhtml_skipto(vxHtmlState& st, const char* word, std::string& tag);
// The text up to the next '<' or the end of the page.
void vxhtml_readtext(vxHtmlState& st);
// After an '&': a known character entity of at most 8 letters, digits or '#' and ';'
// gives its character, an unknown one nothing; a bare '&' stays an '&'. Control
// characters inside the name are dropped, as in the text around it.
void vxhtml_entity(vxHtmlState& st);
