// The plain text that the rich-text control reads from RTF files equals what unrtf makes of
// them, for files of what both read alike: text with \'a0-\'ff, paragraphs and line breaks,
// groups, the font table, bold, italic and underline.
#include "vexa/core/richtext/rtfedit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines with runs of blanks made one, without blanks at their ends, without empty
// lines at the start and the end, and without unrtf's banner ("###" lines and the rule).
std::string normalized(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool rule = false;
    while (std::getline(in, line)) {
        if (line.rfind("###", 0) == 0)
            continue;
        if (!rule && line == "-----------------") {
            rule = true;
            continue;
        }
        std::string out;
        for (char c : line)
            if (c != ' ' || (!out.empty() && out.back() != ' '))
                out += c;
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        lines.push_back(out);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    size_t first = 0;
    while (first < lines.size() && lines[first].empty())
        first++;
    std::string joined;
    for (size_t i = first; i < lines.size(); i++)
        joined += lines[i] + "\n";
    return joined;
}

bool unrtf(const std::string& file, std::string* out)
{
    std::string cmd = "unrtf --text '" + file + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return false;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out->append(buf, n);
    return pclose(p) == 0;
}

TEST(RichTextExternal, PlainTextEqualsUnrtfs)
{
    std::filesystem::path dir = std::filesystem::path(VEXA_SOURCE_DIR) / "vexa/core/tests/testdata/richtext";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string file = entry.path().string();
        if (entry.path().extension() != ".rtf")
            continue;
        files++;
        std::string theirs;
        ASSERT_TRUE(unrtf(file, &theirs)) << "unrtf failed on " << file;
        ASSERT_NE(normalized(theirs), "") << file;
        vxllgui_rtfedit ed;
        ASSERT_TRUE(ed.load(file.c_str())) << file;
        EXPECT_EQ(normalized(ed.getText()), normalized(theirs)) << file;
    }
    EXPECT_GE(files, 5);
}

}  // namespace
