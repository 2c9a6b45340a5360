// Data spliced into page text: literal text, tag fields and the page's format step.
#include "vexa/gui/markup/splice.h"

#include "vexa/core/options/cfgstr.h"
#include "vexa/gui/tests/support/markup_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names a teacher or pupil might type, and worse.
const std::vector<std::string> names = {
    "Anna",        "<button=x>", "a>b",        ">",         ">>x",       "<<",
    "x<",          "50%",        "%s%n%%",     "Meier, J\366rg", "a,,b",     "<char=>>",  // "Meier, Jörg"
    "</b>",        "two\nlines", "tab\there",  "-.:;!?",    "",          "<link=l,x,url=http://y>",
    // the option split's own mark bytes, and the escape in front of them
    "a\x1f" "b",   "\x1c\x1d\x1e\x1f", "\x1b",     "\x1b\x1f",  "\x1b\x1b\x1c", "x\x1b" "y",
};

} // namespace

// Placed between two tags, a name shows exactly as typed, and the tags around it stay
// the page's own: nothing in it starts a tag or joins the "b" before it.
TEST(MarkupSplice, LiteralTextShowsAsTyped)
{
    for (const std::string& name : names) {
        std::string page = "<b>" + vxmarkup_literal(name.c_str()) + "</b>";
        std::vector<MarkupToken> tokens = markup_tokens(page);
        ASSERT_GE(tokens.size(), 2u) << name;
        EXPECT_TRUE(tokens.front().tag && tokens.front().text == "b") << name;
        EXPECT_TRUE(tokens.back().tag && tokens.back().text == "/b") << name;
        for (size_t i = 1; i + 1 < tokens.size(); i++)
            EXPECT_TRUE(!tokens[i].tag || markup_tagname(tokens[i].text) == "char") << name;
        EXPECT_EQ(markup_shown(page), name);
    }
    // Only '<' and '>' are rewritten; the rest is the text itself.
    EXPECT_EQ(vxmarkup_literal("Meier, J\366rg 50%"), "Meier, J\366rg 50%");  // "Meier, Jörg 50%" "Meier, Jörg 50%"
    EXPECT_EQ(vxmarkup_literal("<a>"), "<char=<>a<char=>>");
    EXPECT_EQ(vxmarkup_literal(nullptr), "");
}

// A field value stays inside its tag and its field, and the option split gives it
// back exactly as it was.
TEST(MarkupSplice, FieldReadsBackThroughTheOptionSplit)
{
    for (const std::string& value : names) {
        if (value.empty())
            continue;   // an empty field belongs at the end of a tag
        std::string field = vxmarkup_field(value.c_str());
        std::string page = "<link=lk," + field + ",url=" + field + ">after";
        std::vector<MarkupToken> tokens = markup_tokens(page);
        ASSERT_EQ(tokens.size(), 2u) << value;
        ASSERT_TRUE(tokens[0].tag) << value;
        EXPECT_EQ(tokens[1].text, "after") << value;
        std::vector<std::string> fields = markup_fields(markup_tagarg(tokens[0].text));
        ASSERT_EQ(fields.size(), 3u) << value;
        EXPECT_EQ(fields[0], "lk");

        // The element gets the fields as its option text and splits it.
        std::string options = fields[1] + "," + fields[2] + ",x=5";
        char** words = nullptr;
        vxcfgstr_split_alloc(options.c_str(), &words);
        ASSERT_EQ(vxcfgstr_count(words), 3) << value;
        EXPECT_EQ(words[0], value);
        EXPECT_EQ(words[1], "url=" + value);
        EXPECT_STREQ(words[2], "x=5");
        vxcfgstr_free(&words);
        EXPECT_EQ(markup_shown(page), value + "after");
    }
    EXPECT_EQ(vxmarkup_field(""), "");
}

TEST(MarkupSplice, FormatWithoutArguments)
{
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"50%%", "50%"}, {"50%", "50%"},     {"%s%n%d", "%s%n%d"}, {"%%%", "%%"},
        {"a%%%%b", "a%%b"}, {"%", "%"},      {"", ""},             {"kein Prozent", "kein Prozent"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vxmarkup_format(c.text), c.shown) << c.text;
    // A megabyte of conversions is text, not a format.
    std::string big(1 << 20, '%');
    big[1] = 's';
    std::string shown = vxmarkup_format(big.c_str());
    EXPECT_EQ(shown.size(), 2 + (big.size() - 2) / 2);
    EXPECT_EQ(shown.substr(0, 3), "%s%");
}

// A list line reads back as the name through the list's '%' step (that of vxmarkup_format).
TEST(MarkupSplice, ListLinesShowAsTyped)
{
    for (const std::string& name : names)
        EXPECT_EQ(vxmarkup_format(vxmarkup_listline(name.c_str()).c_str()), name) << name;
    EXPECT_EQ(vxmarkup_listline("50%s%%"), "50%%s%%%%");
}
