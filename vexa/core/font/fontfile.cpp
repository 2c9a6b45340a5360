// Fonts from files of quoted text-format lines.
#include "vexa/core/font/font.h"

#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t max_line = 9999;      // characters kept of one line
constexpr size_t max_lines = 100000;   // lines kept of one file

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
    bool eof = false;
    while (!eof && kept.size() < max_lines) {
        line.clear();
        int c;
        while ((c = fgetc(f)) != EOF && c != '\n')
            if (line.size() < max_line)
                line.push_back(char(c));
        eof = c == EOF;
        if (eof && line.empty())
            break;
        size_t cut = line.find_first_of("\r\n");
        if (cut != std::string::npos)
            line.resize(cut);
        if (line.empty() || line[0] != '"')
            continue;
        size_t end = line.find('"', 1);
        kept.push_back(line.substr(1, end == std::string::npos ? std::string::npos : end - 1));
    }
    fclose(f);
    std::vector<const char*> lines;
    lines.reserve(kept.size() + 1);
    for (auto& s : kept)
        lines.push_back(s.c_str());
    lines.push_back(nullptr);
    return vxfont_parse(lines.data(), "loaded");
}
