// HTML help pages shown as mark-up pages: the body of a small HTML page, as a simple
// web editor writes it, turned into mark-up page text.
//
// Tags are taken in lower case only; what the page language cannot show (paragraphs,
// divisions, tables, h3 to h5 openings, upper-case tags) is dropped, its text kept.
// A link becomes the link element "htmllink_NNN" with its text as the caption and
// ",url=" and its target; an anchor becomes the saved position "htmlypos_NNN"; both
// are numbered from the caller's first number across the page. A picture is shown
// from the current folder by its name with ".pcx", ".bmp" or ".xpm" in place of its
// extension. Comments that carry a page tag (<!-- save=y1 -->) give that tag.
#pragma once

#include <cstddef>
#include <string>

// Replaces out by the mark-up text of the file's body. False, with out empty, when the
// file cannot be read or has no body tag. True at "/body", or at the end of the file
// when the body is not closed (the text read so far is kept).
bool vxhtml_convert(std::string& out, const char* name, int first);
// The same for a page held in memory (size bytes).
bool vxhtml_convertdata(std::string& out, const char* data, size_t size, int first);
