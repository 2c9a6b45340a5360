// Command-line splitting and the switch readers.
#include "vexa/core/app/entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const char* line)
{
    // vxllgui_splitargs fills v with n argument strings and puts a null at v[n]. Every argument is
    // freed with free.
    char* v[vxargs_max];
    int n = vxllgui_splitargs(line, v);
    std::vector<std::string> out;
    for (int i = 0; i < n; i++) {
        out.push_back(v[i]);
        std::free(v[i]);   // the program's own vector lives until the process ends
    }
    EXPECT_EQ(v[n], nullptr);
    return out;
}

// Sets the library's argument vector to the placeholder plus the given arguments.
void set_args(std::vector<std::string> args)
{
    // Both are static so that the strings and the pointer vector stay alive after return. The
    // switch readers called later by the tests read the vector given to vxinit.
    static std::vector<std::string> keep;
    static std::vector<char*> vec;
    keep = std::move(args);
    vec.clear();
    // Index 0 is an empty placeholder in place of the program's name. argc leaves out the closing
    // null, so {"-a"} gives an argc of 2.
    vec.push_back(const_cast<char*>(""));
    for (auto& a : keep)
        vec.push_back(a.data());
    vec.push_back(nullptr);
    vxinit((int)vec.size() - 1, vec.data());
}

} // namespace

TEST(Args, SplitTable)
{
    // Quotes group blanks and may open or close in the middle of a word. An empty pair of quotes
    // gives an empty argument, and a quote that is never closed runs to the end of the line.
    struct Case {
        const char* line;
        std::vector<std::string> want;   // without the placeholder
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"-a", {"-a"}},
        {"a  b", {"a", "b"}},
        {"\"C:/Program Files/x.exe\" -a", {"C:/Program Files/x.exe", "-a"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"a b\"c", {"a b", "c"}},
        {"x \"\" y", {"x", "", "y"}},
        {"\"unterminated arg", {"unterminated arg"}},
        {"-AppDir=C:/data -localdir", {"-AppDir=C:/data", "-localdir"}},
    };
    for (auto& c : cases) {
        auto got = split(c.line);
        ASSERT_FALSE(got.empty()) << c.line;
        // Every split, even of an empty line, begins with the empty placeholder.
        EXPECT_EQ(got[0], "") << "placeholder for " << c.line;
        std::vector<std::string> rest(got.begin() + 1, got.end());
        EXPECT_EQ(rest, c.want) << "line: " << c.line;
    }
}

TEST(Args, NextArgReturnsZeroAtEnd)
{
    char out[64] = "junk";
    // The result is the position where the next argument starts. "ab cd" read from 0 gives 3, and
    // read from 3 gives 5, the line's end. At the end the result is 0 and out is emptied.
    EXPECT_EQ(vxllgui_nextarg("  ", out, sizeof out, 0), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(vxllgui_nextarg("ab cd", out, sizeof out, 0), 3);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(vxllgui_nextarg("ab cd", out, sizeof out, 3), 5);
    EXPECT_STREQ(out, "cd");
}

TEST(Args, VectorAndArgumentsAreBounded)
{
    std::string line;
    // 700 short arguments and then one of 5000 characters. The vector keeps vxargs_max - 1 entries
    // plus the null, and the rest are dropped.
    for (int i = 0; i < 700; i++)
        line += "x ";
    line += std::string(5000, 'y');
    auto got = split(line.c_str());
    EXPECT_EQ((int)got.size(), vxargs_max - 1);   // placeholder + 498 arguments, then the terminator

    auto longone = split(std::string(5000, 'z').c_str());
    ASSERT_EQ(longone.size(), 2u);
    // One overlong argument is cut to vxarg_buffer - 1 characters, which leaves room for the NUL.
    EXPECT_EQ(longone[1].size(), (size_t)vxarg_buffer - 1);
}

TEST(Args, SwitchTable)
{
    // Rules these rows fix: the prefix may be - or +; blanks are removed before the name is
    // matched; the name is case-sensitive; "-localdir=x" still counts as the switch. AppDir needs
    // "=" right after the name, the first occurrence wins, and its value keeps its blanks.
    struct Case {
        std::vector<std::string> args;
        bool has_localdir;
        bool has_appdir_value;
        const char* appdir;
    } cases[] = {
        {{}, false, false, ""},
        {{"-localdir"}, true, false, ""},
        {{"+localdir"}, true, false, ""},
        {{"-localdir=x"}, true, false, ""},
        {{"- local dir"}, true, false, ""},   // a quoted argument: blanks removed first
        {{"localdir"}, false, false, ""},
        {{"-LocalDir"}, false, false, ""},
        {{"-AppDir=C:/data"}, false, true, "C:/data"},
        // Blanks before the switch go; the value keeps its own, at either end.
        {{"  -AppDir=C:/my data"}, false, true, "C:/my data"},
        {{"-AppDir=Klasse "}, false, true, "Klasse "},
        {{"-AppDir= Klasse"}, false, true, " Klasse"},
        {{"-AppDir =C:/data"}, false, false, ""},
        {{"-AppDirX=1"}, false, false, ""},
        {{"-AppDir=first", "-AppDir=second"}, false, true, "first"},
    };
    for (auto& c : cases) {
        set_args(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(vxhascmdoption("localdir"), c.has_localdir) << label;
        // out is filled beforehand so that rows without a value show it is never written.
        char out[300] = "untouched";
        EXPECT_EQ(vxgetcmdoption("AppDir", out, sizeof out), c.has_appdir_value) << label;
        EXPECT_STREQ(out, c.has_appdir_value ? c.appdir : "untouched") << label;
    }
}

TEST(Args, GetCmdOptionCutsToRoom)
{
    // Five bytes of room hold four characters and the NUL.
    set_args({"-AppDir=0123456789"});
    char out[5];
    EXPECT_TRUE(vxgetcmdoption("AppDir", out, sizeof out));
    EXPECT_STREQ(out, "0123");
}

TEST(Args, GetCmdOptionIntTable)
{
    // Only "-" is accepted as the prefix here. The first argument with the name decides, even when
    // its value is invalid. A value written unsigned up to 2^64 - 1 wraps into int64_t, and
    // anything larger is refused.
    struct Case {
        std::vector<std::string> args;
        bool found;
        int64_t value;   // the value read, or the default 7 when none
    } cases[] = {
        {{"-code=11"}, true, 11},
        {{"- code = 11"}, true, 11},               // blanks anywhere are removed
        {{"-code=-5"}, true, -5},
        {{"-code=+5"}, true, 5},
        {{"-code=x"}, false, 7},
        {{"-code=11x"}, false, 7},
        {{"-code="}, false, 7},
        {{"-code=-"}, false, 7},
        {{}, false, 7},
        {{"-adr=5"}, false, 7},                    // another name
        {{"-codes=5"}, false, 7},
        {{"+code=5"}, false, 7},
        {{"-code=x", "-code=5"}, false, 7},        // the first argument of the name decides
        {{"-code=140737488355328"}, true, 140737488355328},
        {{"-code=-9223372036854775808"}, true, INT64_MIN},
        {{"-code=18446744073709551615"}, true, -1},      // written unsigned: the same 64 bits
        {{"-code=18446744073709551616"}, false, 7},      // more than 64 bits
    };
    for (auto& c : cases) {
        set_args(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        // v starts at the same 7 as the default passed to vxgetcmdoptionintdef. When nothing is
        // found, both checks expect 7.
        int64_t v = 7;
        EXPECT_EQ(vxgetcmdoptionint("code", &v), c.found) << label;
        EXPECT_EQ(v, c.value) << label;
        EXPECT_EQ(vxgetcmdoptionintdef("code", 7), c.value) << label;
    }
}
