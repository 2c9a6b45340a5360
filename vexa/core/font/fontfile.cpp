// Fonts from files of quoted text-format lines, read from the disk or held in memory.
#include "vexa/core/font/font.h"

#include "vexa/core/files/files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t max_line = 9999;      // characters kept of one line
constexpr size_t max_lines = 100000;   // lines kept of one file

// The text of one line of a font file (n characters, without its LF), or null when the line
// does not count: the line is cut at its first CR; only a line that begins with a double
// quote counts, as the text after it up to the next double quote. The text is ended in
// place, at most at line[n], which must be writable.
char* quoted(char* line, size_t n)
{
    n = std::min(n, max_line);
    if (n == 0 || line[0] != '"')
        return nullptr;
    char* end = line + n;
    if (char* q = static_cast<char*>(memchr(line + 1, '"', n - 1)))
        end = q;
    if (char* cr = static_cast<char*>(memchr(line + 1, '\r', size_t(end - line - 1))))
        end = cr;
    *end = '\0';
    return line + 1;
}

int parse(std::vector<const char*>& lines, const char* key)
{
    lines.push_back(nullptr);
    return vxfont_parse(lines.data(), key);
}

}  // namespace

int vxfont_loadfile(const char* name)
{
    if (!name)
        return 0;
    // File names are Windows-1252 in the program and UTF-8 on the disk; a relative one is
    // taken from the thread's folder; a pipe is no file.
    FILE* f = vxfile_open(name, "rb");
    if (!f)
        return 0;
    std::vector<std::string> kept;
    std::string line;
    for (int c = 0; c != EOF && kept.size() < max_lines;) {
        line.clear();
        while ((c = fgetc(f)) != EOF && c != '\n')
            if (line.size() < max_line)
                line.push_back(char(c));
        if (const char* text = quoted(line.data(), line.size()))
            kept.emplace_back(text);
    }
    fclose(f);
    std::vector<const char*> lines;
    lines.reserve(kept.size() + 1);
    for (auto& s : kept)
        lines.push_back(s.c_str());
    return parse(lines, "loaded");
}

int vxfont_parsefile(const char* text, size_t size, const char* key)
{
    if (!text || !key)
        return 0;
    std::string copy(text, size);   // the lines are ended in place
    std::vector<const char*> lines;
    char* end = copy.data() + size;
    for (char* p = copy.data(); p < end && lines.size() < max_lines;) {
        char* lf = static_cast<char*>(memchr(p, '\n', size_t(end - p)));
        char* stop = lf ? lf : end;
        if (const char* line = quoted(p, size_t(stop - p)))
            lines.push_back(line);
        p = stop + 1;
    }
    return parse(lines, key);
}
