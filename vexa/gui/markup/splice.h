// Data spliced into mark-up page text: player names, words, level-set names typed by
// teachers, file names, log text. Page text is read by the page's token reader: a
// '<' starts a tag, a tag ends at the first '>' that is not followed by another '>',
// and the argument of a tag is cut into fields at single commas and line feeds. Data
// that goes into a page goes through one of these helpers, never in as it stands.
#pragma once

#include <cstddef>
#include <string>

// Text that shows as it stands in the running text of a page: each '<' and '>' is
// written as a "char" tag, so no name starts a tag or joins the tag before it (after
// "<b>" a name ">x" would otherwise make the tag "b>"). Every other character comes
// out as itself: commas, blanks and punctuation only end words, a line feed breaks
// the line, '%' stays '%'. Not for table definitions, whose cells are cut at commas.
std::string vxmarkup_literal(const char* text);
// The same, appended to out (n bytes of text).
void vxmarkup_appendliteral(std::string& out, const char* text, size_t n);

// A value for a field inside a tag ("<link=name,caption,url=target>", an element's
// label, an option value): vxcfgstr_quote's marks for ',' and '%', marks for '>' and
// the line feed, and the mark bytes 0x1B-0x1F escaped. The option split
// (vxcfgstr_split, vxcfgstr_unmark) gives the value back exactly as it was. An empty value between two commas would read as one doubled
// comma: give a field that may be empty a place at the end of a tag.
std::string vxmarkup_field(const char* value);

// Page text that the page shows after a format step without arguments (centred text,
// table cells, list lines): "%%" gives "%", every other '%' stays as it stands.
std::string vxmarkup_format(const char* text);

// A line for a list box or combo box (vxGUIScript::addLine): each '%' doubled, as those
// read "%%" as "%", so a name shows as it stands.
std::string vxmarkup_listline(const char* text);
