// The ANSI decoder: byte streams to queued commands.
#include "vexa/gui/terminal/ansidecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using queue = std::vector<std::pair<int, int>>;

// Feeds the bytes; returns every queued pair and what went to standard output.
queue run(vxAnsiDecoder& d, const std::string& bytes, std::string* said = nullptr)
{
    // Standard output is captured because the decoder reports sequences it does not recognise
    // there, and the rows check those lines.
    testing::internal::CaptureStdout();
    for (char c : bytes)
        d.feed(static_cast<unsigned char>(c));
    std::string out = testing::internal::GetCapturedStdout();
    if (said)
        *said = out;
    queue q;
    int arg = -1;
    // pop returns 0 once the queue is empty, so the loop drains it fully and the decoder's count
    // is left at 0.
    while (int cmd = d.pop(&arg))
        q.push_back({cmd, arg});
    return q;
}

// Each row uses a fresh decoder and checks the queued pairs, the captured output, and that no
// sequence is left open. As the rows show, command 1 carries a character, and for H the second
// parameter goes out as 15 and the first as 16.
TEST(AnsiDecoder, ByteStreamsToQueuedCommands)
{
    struct row {
        const char* what;
        std::string bytes;
        queue commands;
        std::string said;
    };
    const std::string csi = "\x1b[";
    // Sixty digits are more than the decoder's sequence room. The row expects the sequence to be
    // read through to 'H' and dropped, with the text after it decoded normally.
    const std::string long_seq = csi + std::string(60, '1') + "H";
    const row rows[] = {
        {"text", "a\xE4~", {{1, 'a'}, {1, 0xE4}, {1, '~'}}, ""},
        {"bold and red", csi + "1;31m", {{6, 0}, {3, 1}}, ""},
        {"0 first drops the rest", csi + "0;31m", {{2, 0}}, ""},
        {"no parameter resets", csi + "m", {{2, 0}}, ""},
        {"0 later", csi + "32;0;44;39;49;7;27;38;48;5m",
         {{3, 2}, {5, 0}, {4, 4}, {7, 0}, {8, 0}}, ""},   // only five parameters count
        {"reverse and unknown", csi + "1;7;4;27m", {{6, 0}, {9, 0}, {9, 0}}, ""},
        {"position", csi + "5;10H", {{15, 10}, {16, 5}}, ""},
        {"home", csi + "H", {{15, 0}, {16, 0}}, ""},
        {"column, line, moves", csi + "7G" + csi + "3d" + csi + "2A" + csi + "B" + csi + "4C" + csi + "1D",
         {{15, 7}, {16, 3}, {25, 2}, {26, 0}, {23, 4}, {24, 1}}, ""},
        {"erase, insert, delete", csi + "3X" + csi + "2@" + csi + "9P", {{27, 3}, {28, 2}, {29, 9}}, ""},
        {"erase in line and screen", csi + "K" + csi + "1K" + csi + "2K" + csi + "3K" + csi + "J" + csi + "2J" +
                                         csi + "1J",
         {{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}}, ""},
        {"save, restore", csi + "s" + csi + "u", {{21, 0}, {22, 0}}, ""},
        {"private modes", csi + "?7h" + csi + "?25l" + csi + "?1h" + csi + "?1049h" + csi + "?1000l" + csi + "4h" +
                              csi + "4l",
         {{17, 1}, {18, 0}, {19, 1}, {20, 1}, {20, 0}}, "AnsiDecoder not recognized: [?1049h\n"},
        {"other modes", csi + "20h", {}, "AnsiDecoder not recognized: [20h\n"},
        {"soft reset", "\x0e" + csi + "!p" + "q", {{19, 0}, {17, 0}, {18, 1}, {20, 1}, {1, 'q'}}, ""},
        {"p, g, r do nothing", csi + "p" + csi + "g" + csi + "1;24r", {}, ""},
        {"line drawing", "\x0elqkjmtuvwnxaLTz\x0fl",
         {{1, '+'}, {1, '-'}, {1, '+'}, {1, '+'}, {1, '+'}, {1, '+'}, {1, '+'}, {1, '+'}, {1, '+'}, {1, '+'},
          {1, '|'}, {1, '#'}, {1, '+'}, {1, '+'}, {1, 'z'}, {1, 'l'}},
         ""},
        {"only the listed letters are drawn as lines", "\x0e"s + '\0' + "L\xCC\x8C\x0f",
         {{1, 0}, {1, '+'}, {1, 0xCC}, {1, 0x8C}}, ""},
        {"ESC ESC", "\x1b\x1bx", {{1, 27}, {1, 'x'}}, ""},
        {"two-character escapes", "\x1b" "7a\x1b" "8\x1b=\x1b>b\x1b(0c\x1b)Bd", {{1, 'a'}, {1, 'b'}, {1, 'c'}, {1, 'd'}}, ""},
        {"unknown finals", csi + "3z" + csi + "5~" + csi + "1x", {}, 
         "AnsiDecoder not recognized: [3z\nAnsiDecoder not recognized: [5~\nAnsiDecoder not recognized: [1x\n"},
        {"unknown letter in range", csi + "2S", {}, "AnsiDecoder not recognized: [2S\n"},
        {"a sequence longer than its room is read to its end and ignored", long_seq + "ok", {{1, 'o'}, {1, 'k'}}, ""},
        {"numbers saturate, arguments stop at 255", csi + "99999999999999999999;300H" + csi + "256G",
         {{15, 255}, {16, 255}, {15, 255}}, ""},
        {"parameters after the fifth are ignored", csi + "1;2;3;4;5;6;7H", {{15, 2}, {16, 1}}, ""},
        {"colour 38 and 48", csi + "38;48m", {{3, 8}, {4, 8}}, ""},
        {"line ends inside a sequence are part of it", csi + "1\r\n2H", {{15, 0}, {16, 12}}, ""},
    };
    for (const row& r : rows) {
        vxAnsiDecoder d;
        std::string said;
        EXPECT_EQ(run(d, r.bytes, &said), r.commands) << r.what;
        EXPECT_EQ(said, r.said) << r.what;
        EXPECT_FALSE(d.inEscape) << r.what;
    }
}

// After 60 letters the expected last pair is the 48th letter fed, 'A'+47%26. So a full ring keeps
// the earliest pairs and drops the later ones.
TEST(AnsiDecoder, RingKeepsTheOldestWhenFull)
{
    vxAnsiDecoder d;
    for (int i = 0; i < 60; i++)
        d.feed('A' + i % 26);
    EXPECT_EQ(d.count, vxansi_ringsize);
    queue q = run(d, "");
    ASSERT_EQ(q.size(), size_t(vxansi_ringsize));
    EXPECT_EQ(q.front(), std::make_pair(1, int('A')));
    EXPECT_EQ(q.back(), std::make_pair(1, int('A' + 47 % 26)));
    // Wrapping around the ring keeps the order.
    for (int round = 0; round < 3; round++) {
        // Each round queues 2 pairs from the position sequence and 40 characters, 42 in all. Three
        // drained rounds carry the read and write points around the ring's end.
        EXPECT_EQ(run(d, "\x1b[1;2H" + std::string(40, 'x')).size(), 42u);
        EXPECT_EQ(d.count, 0);
    }
    // push holds the argument at 255, as decoded parameters are held, so 1000 pops out as 255.
    d.push(3, 1000);
    int arg;
    EXPECT_EQ(d.pop(&arg), 3);
    EXPECT_EQ(arg, 255);
    EXPECT_EQ(d.pop(&arg), 0);

    // clear forgets a half-read sequence and the line-drawing switch.
    d.feed(14);
    d.feed(27);
    d.feed('[');
    d.clear();
    EXPECT_EQ(run(d, "1q"), (queue{{1, '1'}, {1, 'q'}}));
}

}  // namespace
