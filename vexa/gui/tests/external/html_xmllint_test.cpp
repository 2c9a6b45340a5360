// Sample help pages converted to mark-up text show the same text as libxml2's HTML
// parser finds in their body (xmllint, Debian's libxml2-utils).
#include "vexa/core/platform/text.h"
#include "vexa/core/tests/support/run_command.h"
#include "vexa/gui/html/htmlconv.h"
#include "vexa/gui/tests/support/markup_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string pages = std::string(VEXA_SOURCE_DIR) + "/vexa/gui/tests/testdata/html";

// Runs of blanks, tabs, line breaks and no-break spaces become one blank; none at the ends.
std::string collapse(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\xa0') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

TEST(HtmlXmllint, TextOfSamplePagesMatches)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pages)) {
        std::string file = entry.path().string();
        if (entry.path().extension() != ".html")
            continue;
        std::string ours;
        ASSERT_TRUE(vxhtml_convert(ours, file.c_str(), 1)) << file;

        std::string theirs;
        ASSERT_EQ(run_command("xmllint --html --xpath 'string(//body)' '" + file + "' 2>/dev/null", &theirs), 0)
            << "xmllint (libxml2-utils) failed on " << file;
        theirs = vxplat_utf8_to_cp1252(theirs.c_str());

        EXPECT_EQ(collapse(markup_shown(ours)), collapse(theirs)) << file << "\n" << ours;
        checked++;
    }
    EXPECT_GE(checked, 4);
}
