// The lines of a level set's texts and the fields of a word line.
#include "game/shell/round/wordlines.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> allLines(const std::string& text, bool zeroEnds)
{
    std::vector<std::string> out;
    WordLineReader r = {&text, 0, zeroEnds};
    for (std::string line; WordLineNext(r, &line);)
        out.push_back(line);
    return out;
}

TEST(WordLines, LinesEndAtTheirBreakAndHoldAtMost998Bytes)
{
    using L = std::vector<std::string>;
    std::string z("a\0b\r\ncd", 7);
    struct Case {
        std::string text;
        bool zeroEnds;
        L lines;
    } cases[] = {
        {"", true, {}},
        {"eins\r\nzwei\n\ndrei", true, {"eins", "zwei", "", "drei"}},
        {"a\rb\n", true, {"a"}},   // a lone CR ends the line's text, not the line
        {z, true, {"a", "cd"}},
        {z, false, {std::string("a\0b", 3), "cd"}},
        // Each line's own CR and zero byte, not one of a line before.
        {"a\rb\ncd\rx\nef\n", true, {"a", "cd", "ef"}},
        {std::string("a\0b\ncd\0x\nef", 12), true, {"a", "cd", "ef"}},
        {std::string(1000, 'x') + "\r\nyz", true, {std::string(998, 'x'), "xx", "yz"}},
        {std::string(998, 'x') + "yz\n", true, {std::string(998, 'x'), "yz"}},
        {std::string(997, 'x') + "\n", true, {std::string(997, 'x')}},
        {std::string(997, 'x') + "y\n", true, {std::string(997, 'x') + "y", ""}},
        // A long line's pieces, then the next line; a text without a break at all.
        {std::string(2500, 'x') + "\nyz\n", true,
         {std::string(998, 'x'), std::string(998, 'x'), std::string(504, 'x'), "yz"}},
        {std::string(2000, 'x'), false, {std::string(998, 'x'), std::string(998, 'x'), "xxxx"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allLines(c.text, c.zeroEnds), c.lines) << c.text.substr(0, 20);
}

TEST(WordLines, TrimSplitAndNumbers)
{
    EXPECT_EQ(WordLineTrim("  \tab c\t ", " \t"), "ab c");
    EXPECT_EQ(WordLineTrim("  \tab c\t ", " "), "\tab c\t");
    EXPECT_EQ(WordLineTrim(" \t ", " \t"), "");

    struct Split {
        std::string line;
        int room, count;
        std::vector<std::string> fields;
    } splits[] = {
        {"", 3, 1, {""}},
        {"ab", 3, 1, {"ab"}},
        {"ab,3,2", 3, 3, {"ab", "3", "2"}},
        {"ab,3,2,7,9", 3, 3, {"ab", "3", "2"}},   // each field ends at its comma
        {" a , ,", 5, 3, {" a ", " ", ""}},
    };
    for (const Split& s : splits) {
        std::string fields[5];
        ASSERT_EQ(WordLineSplit(s.line, fields, s.room), s.count) << s.line;
        EXPECT_EQ(std::vector<std::string>(fields, fields + s.count), s.fields) << s.line;
    }

    // The next line's fields, trimmed first: an empty line has one, the text's end none.
    std::string text = "  ab , 3 ,2\t\r\n\n\tx";
    WordLineReader r = {&text, 0, true};
    std::string f[3];
    ASSERT_EQ(WordLineNextFields(r, " \t", f, 3), 3);
    EXPECT_EQ(std::vector<std::string>(f, f + 3), (std::vector<std::string>{"ab ", " 3 ", "2"}));
    EXPECT_EQ(WordLineNextFields(r, " \t", f, 3), 1);
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(WordLineNextFields(r, " ", f, 3), 1);
    EXPECT_EQ(f[0], "\tx");
    EXPECT_EQ(WordLineNextFields(r, " ", f, 3), 0);

    struct Number {
        const char* text;
        int32_t value;
    } numbers[] = {{"7", 7},          {" 12x", 12},        {"-4", -4},    {"", 0},
                   {"x1", 0},         {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
    for (const Number& n : numbers)
        EXPECT_EQ(WordLineNumber(n.text), n.value) << n.text;

    for (int32_t exit : {1, 5, 9})
        EXPECT_EQ(WordLineExit(exit), exit);
    for (int32_t exit : {0, 10, -3, INT32_MAX})
        EXPECT_EQ(WordLineExit(exit), 1);
}

} // namespace
