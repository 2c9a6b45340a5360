// Reading the shipped word files as game text: Windows-1252 lines ended by CR LF, the letters
// of the glyph sheets, "once per set" in any case.
#pragma once

#include <string>
#include <vector>

// The glyph sheets' characters without the blank, in Windows-1252.
inline const std::string kWordGlyphs =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4\xf6\xfc\xc4\xd6\xdc\xdf.-/!";

// Small letters of Windows-1252, for "once per set in any case".
inline std::string lower1252(std::string s)
{
    for (char& c : s) {
        unsigned char u = (unsigned char)c;
        if ((u >= 'A' && u <= 'Z') || u == 0xc4 || u == 0xd6 || u == 0xdc)
            c = (char)(u + 32);
    }
    return s;
}

// The lines of a text file's bytes. Every fault of the form (a byte-order mark, a line end
// that is no CR LF, a last line without one) goes into faults, prefixed by path; an empty
// file is a fault only when must_hold is set.
inline std::vector<std::string> text_lines(const std::string& path, const std::string& bytes,
                                           std::vector<std::string>& faults, bool must_hold = true)
{
    std::vector<std::string> lines;
    auto fault = [&](const std::string& what) { faults.push_back(path + ": " + what); };
    if (bytes.empty() && must_hold)
        fault("missing or empty");
    if (bytes.rfind("\xef\xbb\xbf", 0) == 0)
        fault("starts with a byte-order mark");
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            fault("the last line has no CR LF");
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        start = end + 2;
        if (line.find_first_of("\r\n") != std::string::npos)
            fault("a line break that is no CR LF near \"" + line + "\"");
        lines.push_back(line);
    }
    return lines;
}

// The fields of a line between the separators.
inline std::vector<std::string> split_fields(const std::string& line, char separator)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = line.find(separator, start);
        out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

// A word of the glyph sheets with lo..hi letters, else what is wrong with it.
inline std::string glyph_word_fault(const std::string& word, size_t lo, size_t hi)
{
    if (word.size() < lo || word.size() > hi)
        return "\"" + word + "\" is not " + std::to_string(lo) + "-" + std::to_string(hi) + " letters long";
    if (word.find_first_not_of(kWordGlyphs) != std::string::npos)
        return "\"" + word + "\" holds a character outside the glyph sheets";
    return "";
}
