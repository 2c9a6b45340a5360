// Reading files into the rich-text control's store: plain text and RTF.
#pragma once

#include "vexa/core/files/usertext.h"
#include "vexa/core/richtext/rtdoc.h"

#include <cstddef>
#include <vector>

// Both fill a document just emptied by vxrt_reset, whose format 0 is the control's default.

// Plain text, turned into Windows-1252 as vxtext_fromfile says ('?' for each character it
// lacks, noted in lost when given, with its line). CR LF, CR and LF each end a paragraph
// and NUL bytes are dropped. Every character gets format 0. False when the text passes
// vxrt_maxchars: its head is kept.
using vxrt_lostchar = vxtext_lostchar;
bool vxrt_readplain(vxrt_doc* d, const char* data, size_t n, std::vector<vxrt_lostchar>* lost = nullptr);

// RTF: groups, \par, \line, \tab, \'hh (two hex digits; control bytes other than the tab
// are dropped), \uN (its fallback skipped), \plain, \b, \i, \ul, \ulnone, \f with the
// font table and \fs; a table's \row ends a paragraph and its \cell puts a tab between
// cells; other destinations are skipped. Data that does not begin with "{\rtf" is read as plain text. Groups deeper than
// vxrt_maxdepth are skipped; the text ends at the brace that closes the outermost group, or
// at the data's end. False when the text passes vxrt_maxchars (its head is kept).
constexpr int vxrt_maxdepth = 200;
bool vxrt_readrtf(vxrt_doc* d, const char* data, size_t n);
