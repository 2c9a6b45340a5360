// Text files a person writes with an editor (settings files, scripts, word lists):
// Windows-1252, as the programs keep their text, or UTF-8, as Linux editors write it, with
// or without a byte-order mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text in Windows-1252: a UTF-8 byte-order mark at its start is dropped, every valid
// UTF-8 sequence becomes its Windows-1252 byte ('?' for a character without one, counted
// in *lost), and every other byte is taken as Windows-1252 as it stands.
std::string vxtext_fromeditor(std::string_view bytes, int* lost = nullptr);

// A character of a text that Windows-1252 lacks, with its line.
struct vxtext_lostchar {
    int line;             // 1 for the first
    unsigned codepoint;
};
// A whole text file as the library's editor reads it: bytes FF FE at the start mark
// UTF-16 little-endian text; bytes EF BB BF at the start, or text that is valid UTF-8 and
// holds a character of more than one byte, is UTF-8 (a byte of a marked text that begins
// no valid sequence is taken as Windows-1252); both are turned into Windows-1252, '?' for
// each character it lacks, noted in lost (when given) with its line (CR LF, CR and LF each
// end one). Anything else is Windows-1252 and comes back as it is. Line ends and zero
// bytes are kept.
std::string vxtext_fromfile(std::string_view bytes, std::vector<vxtext_lostchar>* lost = nullptr);
// The same for a text read whole, turned in place (a text in Windows-1252 is not copied).
void vxtext_fromfile_inplace(std::string& text, std::vector<vxtext_lostchar>* lost = nullptr);
