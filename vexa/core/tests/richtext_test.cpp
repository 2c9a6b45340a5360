// The rich-text control: files, the RTF reader, formats, editing, caret moves, layout, hit
// tests, drawing and its reports.
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/richtext/rtfedit.h"
#include "vexa/core/richtext/rtfont.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// A control on a rectangle of a truecolor map, with the reports it made.
struct Fixture {
    vxpxmap map;
    vxllgui_rtfedit ed;
    std::vector<std::pair<int, intptr_t>> reports;

    explicit Fixture(bool wrap = true, int w = 200, int h = 60, bool readonly = false)
    {
        vxpxmap_init(&map);
        map.width = 300;
        map.height = 120;
        map.format = vxpxmap_truecolor;
        vxpxmap_allocate(&map);
        vxpxmap_clear(&map, 0x123456);
        ed.create(record, this, 10, 10, w, h, &map, wrap, readonly);
    }
    ~Fixture() { vxpxmap_free(&map); }

    static intptr_t record(void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t, intptr_t)
    {
        static_cast<Fixture*>(data)->reports.push_back({code, a1});
        return 0;
    }
    void type(const char* keys)
    {
        for (const char* k = keys; *k; k++)
            ed.key(static_cast<unsigned char>(*k), false, false);
    }
    int pixel(int px, int py) { return vxpxmap_getpixel(&map, px, py); }
};

std::string loadtext(const std::string& bytes, const char* name = "t.txt")
{
    ScratchDir dir;
    vxllgui_rtfedit ed;
    ed.load(dir.put(name, bytes).c_str());
    return ed.getText();
}

// ---- files -----------------------------------------------------------------------------

TEST(RichTextFiles, PlainTextLineEndsEncodingsAndNuls)
{
    struct row {
        std::string bytes, text;
    };
    const row rows[] = {
        {"eins\r\nzwei\rdrei\nvier", "eins\nzwei\ndrei\nvier"},
        {"a\r\r\nb\n\n", "a\n\nb\n\n"},
        {"x\0y\r\0\nz"s, "xy\nz"},   // NUL bytes dropped, also inside CR LF
        // UTF-16 with its mark: ä, €, a CJK character and a surrogate pair become ä, € and '?'.
        {"\xFF\xFEH\0\xE4\0\xAC\x20\x2D\x4E\x3D\xD8\x00\xDE\r\0\n\0z\0!"s, "H\xE4\x80??\nz"},
        // The same bytes without the mark are Windows-1252 with the NUL bytes dropped.
        {"H\0\xE4\0\xAC\x20\r\0\n\0z\0"s, "H\xE4\xAC \nz"},
        {"\xFF\xFE"s, ""},
    };
    for (const row& r : rows)
        EXPECT_EQ(loadtext(r.bytes), r.text) << r.bytes;
}

// Word lists as Linux editors write them: UTF-8 with or without its mark. A text is
// UTF-8 when it is valid UTF-8 with a character of more than one byte; anything else
// stays Windows-1252.
TEST(RichTextFiles, Utf8TextWithOrWithoutItsMarkIsConverted)
{
    struct row {
        std::string bytes, text;
    };
    const row rows[] = {
        {"B\xC3\xA4r\r\nStra\xC3\x9F" "e\n", "B\xE4r\nStra\xDF" "e\n"},
        {"\xEF\xBB\xBFHaus\r\nBaum", "Haus\nBaum"},
        {"\xEF\xBB\xBF\xC3\x84pfel \xE2\x82\xAC", "\xC4pfel \x80"},
        {"\xEF\xBB\xBF", ""},
        // Windows-1252 with letters beyond ASCII is no UTF-8 and stays as it is.
        {"B\xE4r\r\n\xC4pfel", "B\xE4r\n\xC4pfel"},
        {"Haus", "Haus"},
        // A marked text keeps the bytes that begin no sequence as Windows-1252.
        {"\xEF\xBB\xBF" "B\xE4r \xC3\xBC", "B\xE4r \xFC"},
        // The mark alone is no UTF-8 inside a text.
        {"x\xEF\xBB\xBFy\xE4", "x\xEF\xBB\xBFy\xE4"},
    };
    for (const row& r : rows)
        EXPECT_EQ(loadtext(r.bytes), r.text) << r.bytes;
}

// A letter that Windows-1252 lacks stands as '?' and is reported with its line, from
// UTF-8 and from UTF-16 alike; nothing is dropped without a trace.
TEST(RichTextFiles, LettersWindows1252LacksAreReportedWithTheirLines)
{
    ScratchDir dir;
    vxllgui_rtfedit ed;
    using L = std::vector<std::pair<int, unsigned>>;
    auto lost = [&]() {
        L out;
        for (const vxrt_lostchar& c : ed.lost)
            out.push_back({c.line, c.codepoint});
        return out;
    };
    ASSERT_TRUE(ed.load(dir.put("u8.txt", "eins\r\nAy\xC5\x9F" "e\rdrei \xF0\x9F\x98\x80\n\xC3\xA4\r\n").c_str()));
    EXPECT_EQ(ed.getText(), "eins\nAy?e\ndrei ?\n\xE4\n");
    EXPECT_EQ(lost(), (L{{2, 0x15F}, {3, 0x1F600}}));

    ASSERT_TRUE(ed.load(dir.put("u16.txt", "\xFF\xFE" "a\0\r\0\n\0\x5F\x01\n\0\x3D\xD8\x00\xDE"s).c_str()));
    EXPECT_EQ(ed.getText(), "a\n?\n?");
    EXPECT_EQ(lost(), (L{{2, 0x15F}, {3, 0x1F600}}));

    // The next load forgets them.
    ASSERT_TRUE(ed.load(dir.put("ok.txt", "B\xC3\xA4r").c_str()));
    EXPECT_TRUE(ed.lost.empty());
}

TEST(RichTextFiles, WordListRoundTripsByteForByte)
{
    ScratchDir dir;
    vxllgui_rtfedit ed;
    const std::string words = "Haus\r\nBaum\r\nStra\xDF" "e\r\n\r\n\xC4pfel\r\n";
    ASSERT_TRUE(ed.load(dir.put("woerter01.txt", words).c_str()));
    EXPECT_EQ(ed.getText(), "Haus\nBaum\nStra\xDF" "e\n\n\xC4pfel\n");
    ASSERT_TRUE(ed.save((dir / "out.txt").c_str()));
    EXPECT_EQ(ScratchDir::read(dir / "out.txt"), words);

    // LF-only and CR-only lists come back with CR LF.
    ASSERT_TRUE(ed.load(dir.put("lf.txt", "a\nb\rc").c_str()));
    ASSERT_TRUE(ed.save((dir / "lf_out.txt").c_str()));
    EXPECT_EQ(ScratchDir::read(dir / "lf_out.txt"), "a\r\nb\r\nc");
}

TEST(RichTextFiles, RtfIsChosenByTheNameAndSavedAsPlainText)
{
    ScratchDir dir;
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hallo {\\b fett}\\par Welt}";
    for (const char* name : {"a.rtf", "b.RTF", "c.Rtf"}) {
        vxllgui_rtfedit ed;
        ASSERT_TRUE(ed.load(dir.put(name, rtf).c_str())) << name;
        EXPECT_EQ(ed.getText(), "Hallo fett\nWelt") << name;
        ASSERT_TRUE(ed.save((dir / "saved.rtf").c_str()));
        EXPECT_EQ(ScratchDir::read(dir / "saved.rtf"), "Hallo fett\r\nWelt");
    }
    // ".rtf" inside the name is no RTF file; loadRtf reads RTF whatever the name.
    vxllgui_rtfedit ed;
    ASSERT_TRUE(ed.load(dir.put("x.rtf.txt", rtf).c_str()));
    EXPECT_EQ(ed.getText(), rtf);
    ASSERT_TRUE(ed.loadRtf((dir / "x.rtf.txt").c_str()));
    EXPECT_EQ(ed.getText(), "Hallo fett\nWelt");
    // An .rtf file that is not RTF is read as plain text.
    ASSERT_TRUE(ed.load(dir.put("plain.rtf", "nur\r\nText").c_str()));
    EXPECT_EQ(ed.getText(), "nur\nText");
}

TEST(RichTextFiles, MissingOrEmptyFileEmptiesTheControl)
{
    ScratchDir dir;
    vxllgui_rtfedit ed;
    ASSERT_TRUE(ed.load(dir.put("level1.txt", "Wort\r\nWal").c_str()));
    for (const std::string& name : {dir.put("empty.txt", ""), dir / "missing.txt", dir.put("empty.rtf", ""),
                                    dir / "missing.rtf"}) {
        ed.append("alt");
        EXPECT_FALSE(ed.load(name.c_str())) << name;
        EXPECT_EQ(ed.getText(), "") << name;   // not the previous level's words
        EXPECT_EQ(ed.length(), 0);
    }
}

TEST(RichTextFiles, SaveReportsWhatReachedTheFile)
{
    ScratchDir dir;
    vxllgui_rtfedit ed;
    ed.append("Bericht\nZeile");
    EXPECT_TRUE(ed.save((dir / "ok.txt").c_str()));
    EXPECT_FALSE(ed.save((dir / "no/such/folder.txt").c_str()));
    // A full device takes the bytes into the buffer and fails at the close.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(ed.save("/dev/full"));
    }
    // An empty text makes an empty file.
    vxllgui_rtfedit empty;
    EXPECT_TRUE(empty.save((dir / "empty.txt").c_str()));
    EXPECT_EQ(ScratchDir::read(dir / "empty.txt"), "");
}

TEST(RichTextFiles, GetTextStaysInsideTheRoomItIsGiven)
{
    vxllgui_rtfedit ed;
    ed.append("abc\r\ndef");
    char buf[16];
    struct row {
        int room;
        const char* text;
    };
    for (row r : {row{0, ""}, row{1, ""}, row{4, "abc"}, row{5, "abc\n"}, row{6, "abc\nd"}, row{16, "abc\ndef"}}) {
        memset(buf, '#', sizeof buf);
        int n = ed.getText(buf, r.room);
        EXPECT_EQ(n, int(strlen(r.text))) << r.room;
        if (r.room > 0) {
            EXPECT_STREQ(buf, r.text) << r.room;
        }
        for (int i = std::max(r.room, 0); i < 16; i++)
            ASSERT_EQ(buf[i], '#') << "room " << r.room << " written at " << i;
    }
    EXPECT_EQ(ed.getText(nullptr, 10), 0);
}

TEST(RichTextFiles, TextAboveTheLimitKeepsItsHead)
{
    ScratchDir dir;
    // Exactly the limit: every character, true. One more: the head, false and one line.
    const std::string xs(size_t(vxrt_maxchars) - 2, 'x');
    const std::string full = xs + "\r\ny";
    vxllgui_rtfedit ed;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ed.load(dir.put("full.txt", full).c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ed.length(), vxrt_maxchars);
    EXPECT_FALSE(ed.insertChar('z'));   // a full control takes no more
    EXPECT_FALSE(ed.newLine());

    for (const char* name : {"over.txt", "over.rtf"}) {
        std::string over = std::string(name).ends_with(".rtf") ? "{\\rtf1 " + xs + "\\par yz}" : full + "z";
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ed.load(dir.put(name, over).c_str()));
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind("vxllgui_rtfedit::load: ", 0), 0u) << said;
        EXPECT_EQ(ed.length(), vxrt_maxchars) << name;
        std::string text = ed.getText();
        EXPECT_EQ(text.substr(text.size() - 3), "x\ny") << name;
    }
}

// ---- the RTF reader -------------------------------------------------------------------------

std::string rtftext(const std::string& rtf) { return loadtext(rtf, "t.rtf"); }

TEST(RichTextRtf, TextOfControlWordsAndSymbols)
{
    struct row {
        std::string rtf, text;
    };
    const row rows[] = {
        {"{\\rtf1 a\\tab b}", "a\tb"},
        {"{\\rtf1 a\\par b\\line c\\par}", "a\nb\nc\n"},
        {"{\\rtf1 x\\u8364?y}", "x\x80y"},                     // \uc1 by default: '?' skipped
        {"{\\rtf1\\uc2 \\u20013AB C}", "? C"},                 // no Windows-1252 byte: '?'
        {"{\\rtf1\\uc0\\u252 x}", "\xFCx"},                     // nothing to skip
        {"{\\rtf1 \\u-3913?.}", "?."},                         // negative: 65536 - 3913
        {"{\\rtf1 \\u252\\'fc.}", "\xFC."},                     // the fallback may be a \'hh
        {"{\\rtf1{\\uc3 \\u252 abcd}e}", "\xFC" "de"},          // \uc belongs to its group
        {"{\\rtf1 \\u252{x}}", "\xFCx"},                        // a brace ends the fallback
        {"{\\rtf1 \\'80\\'9f\\'a0\\'E4\\'ff}", "\x80\x9f\xa0\xe4\xff"},
        {"{\\rtf1 \\{\\}\\\\\\~\\_}", "{}\\\xA0-"},
        {"{\\rtf1 a\\-b\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}", "ab\x97\x96\x95\x91\x92\x93\x94"},
        {"{\\rtf1 zeile\r\neins\n}", "zeileeins"},             // line ends in the source are no text
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator G;}{\\*\\unknown U}A}",
         "A"},
        {"{\\rtf1 {\\pict\\wmetafile8 0102}b{\\header H}{\\footer F}c}", "bc"},
        {"{\\rtf1 a\\unknownword5 b\\xyz c}", "abc"},
        // control bytes written as \'hh are no text, the tab is
        {"{\\rtf1 a\\'0db\\'0ac\\'0d\\'0ad\\'09e\\'01\\'1f\\'7ff}", "abcd\te\x7f" "f"},
        // a table's row ends a paragraph, its cells stand apart by tabs
        {"{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row\\pard Danach}", "A\tB\nDanach"},
        {"{\\rtf1\\trowd\\intbl A\\cell\\cell C\\cell\\row\\trowd\\intbl D\\cell\\row}", "A\t\tC\nD\n"},
        {"{\\rtf1 x{\\*\\nesttableprops\\nestrow}y\\nestcell z\\nestrow}", "xy\tz\n"},
    };
    for (const row& r : rows)
        EXPECT_EQ(rtftext(r.rtf), r.text) << r.rtf;
}

TEST(RichTextRtf, BrokenInputEndsCleanly)
{
    struct row {
        std::string rtf, text;
    };
    std::string deep = "{\\rtf1 a";
    for (int i = 0; i < 100000; i++)
        deep += "{\\b ";
    deep += "tief";
    for (int i = 0; i < 100000; i++)
        deep += "}";
    deep += "b}";
    const row rows[] = {
        {"{\\rtf1 a{\\b b", "ab"},                     // groups never closed
        {"{\\rtf1 a}b}c", "a"},                         // the text ends with the outer group
        {"{\\rtf1 a\\bin3 }}}b}", "ab"},                 // binary data may hold braces
        {"{\\rtf1 a\\bin999999999 xyz}", "a"},          // past the end
        {"{\\rtf1 a\\bin-5 b}", "ab"},
        {"{\\rtf1 \\'zz\\'4}", "zz"},                   // fewer than two hex digits: ignored
        {"{\\rtf1 \\'4g\\'A}", "g"},
        {"{\\rtf1 a\\'", "a"},
        {"{\\rtf1 a\\", "a"},
        {"{\\rtf1 \\fs99999999999999999999 \\u99999999999999 x}", "?"},   // numbers saturate
        {"{\\rtf1 \\'00x\\u0 y}", "x"},                 // NUL characters are dropped
        {deep, "ab"},                                    // groups beyond the depth limit are skipped
    };
    for (const row& r : rows)
        EXPECT_EQ(rtftext(r.rtf), r.text) << r.rtf.substr(0, 60);
}

// ---- formats ---------------------------------------------------------------------------------

struct fmtinfo {
    bool bold, italic, underline;
    std::string face;
    int points;
};

fmtinfo formatof(vxllgui_rtfedit& ed, int64_t a, int64_t b)
{
    ed.select(a, b);
    fmtinfo f{};
    char face[301] = "unchanged";
    ed.getFormat(&f.bold, &f.italic, &f.underline, face, sizeof face, &f.points);
    f.face = face;
    return f;
}

TEST(RichTextFormats, RtfFormatsAndSelectionsOverThem)
{
    ScratchDir dir;
    vxllgui_rtfedit ed;
    ASSERT_TRUE(ed.load(dir.put("f.rtf",
                                "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                                "\\fs20 n{\\b b}{\\i i}{\\ul u\\ulnone v}{\\ul w\\ul0 x}{\\f1\\fs17 c}{\\b\\plain p}\\par e}")
                            .c_str()));
    ASSERT_EQ(ed.getText(), "nbiuvwxcp\ne");
    struct row {
        int64_t a, b;
        bool bold, italic, underline;
        const char* face;
        int points;
    };
    const row rows[] = {
        {0, 1, false, false, false, "Arial", 10},
        {1, 2, true, false, false, "Arial", 10},
        {2, 3, false, true, false, "Arial", 10},
        {3, 4, false, false, true, "Arial", 10},
        {4, 5, false, false, false, "Arial", 10},
        {5, 6, false, false, true, "Arial", 10},
        {6, 7, false, false, false, "Arial", 10},
        {7, 8, false, false, false, "Courier New", 8},   // \fs17: 8.5 points, reported whole
        {8, 9, false, false, false, "Arial", 12},        // \plain: the default font at 12 points
        {3, 6, false, false, false, "Arial", 10},        // effects only when they cover it all
        {1, 2, true, false, false, "Arial", 10},
        {6, 8, false, false, false, "unchanged", 10},    // two faces, two sizes
        {0, 11, false, false, false, "unchanged", 10},
    };
    for (const row& r : rows) {
        fmtinfo f = formatof(ed, r.a, r.b);
        EXPECT_EQ(f.bold, r.bold) << r.a << ".." << r.b;
        EXPECT_EQ(f.italic, r.italic) << r.a << ".." << r.b;
        EXPECT_EQ(f.underline, r.underline) << r.a << ".." << r.b;
        EXPECT_EQ(f.face, r.face) << r.a << ".." << r.b;
        EXPECT_EQ(f.points, r.points) << r.a << ".." << r.b;
    }
}

// A paragraph of many format runs keeps each run as written.
TEST(RichTextFormats, ManyRunsInOneParagraph)
{
    ScratchDir dir;
    std::string rtf = "{\\rtf1\\fs20 ";
    for (int i = 0; i < 20000; i++)
        rtf += "\\b a\\b0 b";
    rtf += "{\\i\\i0}\\i\\i0 c\\par}";   // formats that hold no character make no run
    vxllgui_rtfedit ed;
    ASSERT_TRUE(ed.load(dir.put("runs.rtf", rtf).c_str()));
    std::string text = ed.getText();
    ASSERT_EQ(text.size(), 40002u);
    EXPECT_EQ(text.substr(0, 4), "abab");
    EXPECT_EQ(text.substr(39998), "abc\n");
    for (int64_t at = 0; at <= 40000; at += at < 39990 ? 997 : 1)
        EXPECT_EQ(formatof(ed, at, at + 1).bold, at % 2 == 0 && at < 40000) << at;
    fmtinfo whole = formatof(ed, 1, 4);   // b, a, b: bold only in part
    EXPECT_FALSE(whole.bold);
}

TEST(RichTextFormats, SetFontOnSelectionAndForTyping)
{
    vxllgui_rtfedit ed;
    fmtinfo f = formatof(ed, 0, 0);
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.points, 10);

    ed.append("eins zwei\ndrei");
    ed.select(5, 9);
    ed.setFont("Courier New", 8);
    EXPECT_EQ(formatof(ed, 5, 9).face, "Courier New");
    EXPECT_EQ(formatof(ed, 4, 9).points, 10);   // a blank in Arial 10 and Courier New 8
    EXPECT_EQ(formatof(ed, 0, 5).face, "Arial");

    // What the crash reporter does: select all, set the font, remove the selection.
    ed.selectAll();
    ed.setFont("Courier New", 8);
    f = formatof(ed, 0, ed.length());
    EXPECT_EQ(f.face, "Courier New");
    EXPECT_EQ(f.points, 8);
    ed.selectNone();
    EXPECT_EQ(ed.caret(), 0);
    EXPECT_FALSE(ed.hasSelection());

    // Without a selection the font is for what is typed next; typed text continues the
    // format before the caret.
    ed.select(4, 4);
    ed.setFont("Arial", 20);
    ed.insertChar('X');
    EXPECT_EQ(formatof(ed, 4, 5).points, 20);
    ed.select(5, 5);
    ed.insertChar('Y');
    EXPECT_EQ(formatof(ed, 5, 6).points, 20);
    EXPECT_EQ(formatof(ed, 6, 7).points, 8);
    EXPECT_EQ(ed.getText(), "einsXY zwei\ndrei");
}

TEST(RichTextFormats, FontsForFaces)
{
    // "Arial" at n points: the built-in Arial nearest n x 96 / 72 pixels.
    vxrt_format f;
    struct row {
        int points;
        bool bold;
        int (*font)();
    };
    for (row r : {row{8, false, vxfont_arial10}, row{9, false, vxfont_arial12}, row{10, false, vxfont_arial14},
                  row{10, true, vxfont_arial14b}, row{12, false, vxfont_arial16}, row{20, false, vxfont_arial26},
                  row{36, false, vxfont_arial48}, row{1, false, vxfont_arial10}, row{400, true, vxfont_arial48b}}) {
        f.face = r.points == 12 ? "ARIAL" : "Arial";
        f.halfpoints = r.points * 2;
        f.bold = r.bold;
        EXPECT_EQ(vxrt_fontfor(f), r.font()) << r.points;
    }
    // A fixed-pitch face stays fixed pitch: the system's font, else the 6x13 family.
    f.face = "Courier New";
    f.halfpoints = 16;
    f.bold = false;
    const vxfont_entry* e = vxfont_get(vxrt_fontfor(f));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 1);
    EXPECT_TRUE(vxrt_fixedpitch("Lucida Console") && vxrt_fixedpitch("DejaVu Sans Mono"));
    EXPECT_FALSE(vxrt_fixedpitch("Times New Roman"));
}

// ---- editing ---------------------------------------------------------------------------------

TEST(RichTextEditing, TypingEnterBackspaceDeleteAndSelections)
{
    Fixture fx;
    fx.type("a\nb");
    EXPECT_EQ(fx.ed.getText(), "a\nb");
    struct step {
        const char* what;
        int64_t from, to;   // selection before the key
        int key;
        const char* text;
        int64_t caret;
    };
    const step steps[] = {
        {"backspace joins", 2, 2, vxkey_backspace, "ab", 1},
        {"enter splits", 1, 1, vxkey_return, "a\nb", 2},
        {"delete at the end of a paragraph joins", 1, 1, vxkey_delete, "ab", 1},
        {"typing replaces the selection", 0, 2, 'z', "z", 1},
        {"backspace at the start", 0, 0, vxkey_backspace, "z", 0},
        {"delete at the end", 1, 1, vxkey_delete, "z", 1},
        {"enter at the start", 0, 0, vxkey_return, "\nz", 1},
        {"tab is a character", 2, 2, vxkey_tab, "\nz\t", 3},
        {"a selection over a break goes with it", 0, 2, vxkey_delete, "\t", 0},
    };
    for (const step& s : steps) {
        fx.ed.select(s.from, s.to);
        fx.ed.key(s.key, false, false);
        EXPECT_EQ(fx.ed.getText(), s.text) << s.what;
        EXPECT_EQ(fx.ed.caret(), s.caret) << s.what;
        EXPECT_FALSE(fx.ed.hasSelection()) << s.what;
    }
    // Keys below 32 that are no command type nothing; the control leaves them to its owner.
    EXPECT_FALSE(fx.ed.key(27, false, false));
    EXPECT_FALSE(fx.ed.key(vxkey_f1, false, false));
    EXPECT_EQ(fx.ed.getText(), "\t");
}

TEST(RichTextEditing, AppendAddsAtTheEnd)
{
    // The page's setText twice: both texts, one after the other.
    vxllgui_rtfedit ed;
    ed.append("Erste Zeile\r\n");
    ed.select(0, 0);
    ed.append("zweite");
    EXPECT_EQ(ed.getText(), "Erste Zeile\nzweite");
    EXPECT_EQ(ed.caret(), ed.length());
    ed.clearText();
    EXPECT_EQ(ed.getText(), "");
    EXPECT_EQ(ed.length(), 0);
}

TEST(RichTextEditing, ReadOnlyRefusesChangesButMovesAndReports)
{
    Fixture fx(true, 200, 60, true);
    fx.ed.append("fest");   // the program may still set the text
    fx.reports.clear();
    fx.type("xy\n");
    fx.ed.key(vxkey_backspace, false, false);
    fx.ed.key(vxkey_delete, false, false);
    fx.ed.key(vxkey_cut, false, false);
    fx.ed.key(vxkey_paste, false, false);
    EXPECT_EQ(fx.ed.getText(), "fest");
    EXPECT_TRUE(fx.reports.empty());
    fx.ed.key(vxkey_home, false, false);
    fx.ed.key(vxkey_right, true, false);
    EXPECT_EQ(fx.ed.anchor(), 0);
    EXPECT_EQ(fx.ed.caret(), 1);
    ASSERT_EQ(fx.reports.size(), 2u);
    for (auto r : fx.reports) {
        EXPECT_EQ(r.first, vxev_selchange);
        EXPECT_EQ(r.second, vxrtf_selection);
    }
    fx.ed.key(vxkey_copy, false, false);   // copying is no change
    EXPECT_STREQ(vxllgui_clipboardget(), "f");
}

TEST(RichTextEditing, ClipboardCopyCutPaste)
{
    vxplat_start();
    vxheadless_clear_records();
    Fixture fx;
    fx.ed.append("eins zwei\ndrei");
    fx.ed.select(5, 12);
    fx.ed.key(vxkey_copy, false, false);
    EXPECT_STREQ(vxllgui_clipboardget(), "zwei\r\ndr");   // the clipboard holds CR LF
    fx.ed.key(vxkey_cut, false, false);
    EXPECT_EQ(fx.ed.getText(), "eins ei");
    fx.ed.select(0, 0);
    fx.ed.key(vxkey_paste, false, false);
    EXPECT_EQ(fx.ed.getText(), "zwei\ndreins ei");
    EXPECT_EQ(fx.ed.caret(), 7);
    vxllgui_clipboardput("a\rb\n\nc");
    fx.ed.selectAll();
    fx.ed.paste();
    EXPECT_EQ(fx.ed.getText(), "a\nb\n\nc");
}

// ---- caret moves -------------------------------------------------------------------------------

TEST(RichTextMoves, KeysMoveTheCaret)
{
    Fixture fx(false, 280, 60);
    fx.ed.selectAll();
    fx.ed.setFont("Courier New", 10);   // fixed pitch: columns line up
    fx.ed.append("eins zwei, drei\nvier\n\nf\xFCnf sechs");
    //             0    5   9 11   16   21 22
    struct row {
        int64_t from;
        int key;
        bool shift, ctrl;
        int64_t caret, anchor;
    };
    const row rows[] = {
        {0, vxkey_right, false, false, 1, 1},
        {15, vxkey_right, false, false, 16, 16},   // over the break
        {16, vxkey_left, false, false, 15, 15},
        {0, vxkey_left, false, false, 0, 0},
        {0, vxkey_right, false, true, 5, 5},        // word right: over the word and its blanks
        {5, vxkey_right, false, true, 9, 9},        // "zwei" then "," is a word of its own
        {9, vxkey_right, false, true, 11, 11},
        {15, vxkey_right, false, true, 16, 16},
        {11, vxkey_left, false, true, 9, 9},
        {9, vxkey_left, false, true, 5, 5},
        {16, vxkey_left, false, true, 15, 15},
        {2, vxkey_end, false, false, 15, 15},
        {7, vxkey_home, false, false, 0, 0},
        {7, vxkey_end, false, true, 32, 32},
        {18, vxkey_home, false, true, 0, 0},
        {2, vxkey_down, false, false, 18, 18},      // the same column
        {13, vxkey_down, false, false, 20, 20},     // a shorter line: its end
        {18, vxkey_up, false, false, 2, 2},
        {2, vxkey_up, false, false, 2, 2},          // no line above
        {29, vxkey_down, false, false, 29, 29},     // no line below
        {7, vxkey_down, false, true, 16, 16},       // the next paragraph
        {18, vxkey_up, false, true, 16, 16},        // this paragraph's start
        {16, vxkey_up, false, true, 0, 0},          // the one before
        {0, vxkey_right, true, false, 1, 0},        // Shift extends
        {5, vxkey_end, true, false, 15, 5},
        {22, vxkey_home, true, true, 0, 22},
    };
    for (const row& r : rows) {
        fx.ed.select(r.from, r.from);
        fx.ed.key(r.key, r.shift, r.ctrl);
        EXPECT_EQ(fx.ed.caret(), r.caret) << "from " << r.from << " key " << r.key;
        EXPECT_EQ(fx.ed.anchor(), r.anchor) << "from " << r.from << " key " << r.key;
    }
    // Arrows without Shift end a selection at its side; the column sticks over short lines.
    fx.ed.select(3, 8);
    fx.ed.key(vxkey_left, false, false);
    EXPECT_EQ(fx.ed.caret(), 3);
    fx.ed.select(8, 3);
    fx.ed.key(vxkey_right, false, false);
    EXPECT_EQ(fx.ed.caret(), 8);
    fx.ed.select(13, 13);
    fx.ed.key(vxkey_down, false, false);
    fx.ed.key(vxkey_down, false, false);
    fx.ed.key(vxkey_down, false, false);
    EXPECT_EQ(fx.ed.caret(), 32);   // column 13 again, past the end of "fünf sechs"
}

TEST(RichTextMoves, DoubleClickSelectsAWord)
{
    Fixture fx(false);
    fx.ed.append("Gr\xFC\xDF" "e, Welt!");
    struct row {
        int64_t at, a, b;
    };
    for (row r : {row{1, 0, 5}, row{5, 5, 6}, row{6, 6, 7}, row{9, 7, 11}, row{11, 11, 12}, row{12, 11, 12}}) {
        fx.ed.selectWord(r.at);
        EXPECT_EQ(std::min(fx.ed.anchor(), fx.ed.caret()), r.a) << r.at;
        EXPECT_EQ(std::max(fx.ed.anchor(), fx.ed.caret()), r.b) << r.at;
    }
}

// ---- layout, hit tests and scrolling ------------------------------------------------------------

TEST(RichTextLayout, WrapsAfterBlanksAndInsideLongWords)
{
    int font = vxfont_arial14();
    int fits = vxfont_textwidth(font, "eins zwei ");
    Fixture fx(true, fits + 2 * vxrtf_insetx + 1, 100);
    fx.ed.append("eins zwei drei");
    int x0, y0, h, x1, y1;
    fx.ed.pointOf(0, &x0, &y0, &h);
    fx.ed.pointOf(10, &x1, &y1, &h);   // "drei" starts the second line
    EXPECT_EQ(x1, x0);
    EXPECT_EQ(y1, y0 + h);
    EXPECT_EQ(fx.ed.contentHeight(), 2 * h);
    // End on the first line puts the caret at that line's end, not at the next line's start.
    fx.ed.select(2, 2);
    fx.ed.key(vxkey_end, false, false);
    EXPECT_EQ(fx.ed.caret(), 10);
    fx.ed.pointOf(10, &x1, &y1, &h);
    EXPECT_EQ(y1, y0);
    EXPECT_EQ(x1, x0 + fits);
    fx.ed.key(vxkey_home, false, false);
    EXPECT_EQ(fx.ed.caret(), 0);

    // A word wider than the line is cut where it no longer fits; no line is empty.
    fx.ed.clearText();
    fx.ed.append(std::string(40, 'W').c_str());
    int lines = fx.ed.contentHeight() / h;
    EXPECT_GT(lines, 2);
    int w = vxfont_charwidth(font, 'W');
    EXPECT_EQ(lines, (40 + (fits / w) - 1) / (fits / w));
}

TEST(RichTextLayout, HitTestsFindEveryOffsetTheyShow)
{
    for (bool wrap : {true, false}) {
        Fixture fx(wrap, 90, 50);
        fx.ed.append("Der Hund\tbellt laut und lange\n\nim Hof, Stra\xDF" "e 9\nEnde ");
        for (int64_t o = 0; o <= fx.ed.length(); o++) {
            fx.ed.select(o, o);   // scrolls the offset into view
            int px, py, h;
            fx.ed.pointOf(o, &px, &py, &h);
            EXPECT_EQ(fx.ed.offsetAt(px, py + h / 2), o) << "wrap " << wrap << " offset " << o;
        }
        // Points beyond the text find its nearest place.
        fx.ed.setScroll(0, 0);
        EXPECT_EQ(fx.ed.offsetAt(fx.ed.x - 50, fx.ed.y + 1), 0);
        fx.ed.setScroll(0, 1 << 20);
        EXPECT_EQ(fx.ed.offsetAt(fx.ed.x + 500, fx.ed.y + 500), fx.ed.length());
    }
}

TEST(RichTextLayout, LongTextStaysConsistentAfterEditsAtTheTop)
{
    ScratchDir dir;
    std::string report;
    const int paragraphs = 200000;
    for (int i = 0; i < paragraphs; i++)
        report += "Zeile " + std::to_string(i) + " des Berichts\r\n";
    Fixture fx(true, 250, 200);
    ASSERT_TRUE(fx.ed.load(dir.put("report.txt", report).c_str()));
    int px, py, h;
    fx.ed.pointOf(0, &px, &py, &h);
    EXPECT_EQ(fx.ed.contentHeight(), (paragraphs + 1) * h);
    fx.type("neu ");
    fx.ed.key(vxkey_return, false, false);
    // Offsets and rows deep in the text follow the edit at the top.
    std::string text = fx.ed.getText();
    for (int k : {5, 1000, 150000, paragraphs - 1}) {
        std::string line = "Zeile " + std::to_string(k) + " ";
        int64_t at = int64_t(text.find("\n" + line)) + 1;
        fx.ed.select(at, at);
        fx.ed.pointOf(at, &px, &py, &h);
        EXPECT_EQ(fx.ed.scrollY() + py - fx.ed.y - vxrtf_insety, (k + 1) * h) << k;
        EXPECT_EQ(fx.ed.offsetAt(px + 1, py + 1), at) << k;
    }
    fx.ed.key(vxkey_end, false, true);
    EXPECT_EQ(fx.ed.caret(), fx.ed.length());
    EXPECT_EQ(fx.ed.contentHeight(), (paragraphs + 2) * h);
}

// ---- drawing -------------------------------------------------------------------------------------

int count(Fixture& fx, int x0, int y0, int x1, int y1, int colour)
{
    int n = 0;
    for (int yy = y0; yy < y1; yy++)
        for (int xx = x0; xx < x1; xx++)
            n += fx.pixel(xx, yy) == colour;
    return n;
}

TEST(RichTextDrawing, DrawsInsideItsRectangleOnly)
{
    Fixture fx(true, 200, 30);
    fx.ed.append("Hallo Welt\nzweite Zeile\ndritte Zeile\nvierte Zeile");
    fx.ed.redraw();
    // Around the rectangle the map is untouched, even where lines run past its bottom.
    EXPECT_EQ(count(fx, 0, 0, 300, 10, 0x123456), 300 * 10);
    EXPECT_EQ(count(fx, 0, 40, 300, 120, 0x123456), 300 * 80);
    EXPECT_EQ(count(fx, 0, 10, 10, 40, 0x123456), 10 * 30);
    EXPECT_EQ(count(fx, 210, 10, 300, 40, 0x123456), 90 * 30);
    // Ink on the first line, background right of the text.
    int ink = count(fx, 10, 10, 210, 24, vxrtf_textcolour);
    EXPECT_GT(ink, 50);
    EXPECT_EQ(count(fx, 150, 10, 210, 40, vxrtf_background), 60 * 30);

    // The selection shows in its colours; the caret only with the focus and no selection.
    fx.ed.select(0, 5);
    fx.ed.redraw();
    EXPECT_GT(count(fx, 10, 10, 210, 24, vxrtf_selbackground()), 100);
    fx.ed.select(0, 0);
    fx.ed.redraw();
    EXPECT_EQ(count(fx, 10, 10, 210, 40, vxrtf_selbackground()), 0);
    int px, py, h;
    fx.ed.pointOf(0, &px, &py, &h);
    EXPECT_NE(fx.pixel(px, py + h / 2), vxrtf_textcolour);
    fx.ed.focus();
    fx.ed.redraw();
    EXPECT_EQ(count(fx, px, py, px + 1, py + h, vxrtf_textcolour), h);
}

TEST(RichTextDrawing, ScrollingShowsTheLaterLines)
{
    // A view scrolled by one line shows what a view of the text without that line shows.
    Fixture a(true, 200, 40), b(true, 200, 40);
    a.ed.append("erste\nzweite Zeile\ndritte Zeile\nvierte");
    b.ed.append("zweite Zeile\ndritte Zeile\nvierte");
    int px, py, h;
    a.ed.pointOf(0, &px, &py, &h);
    a.reports.clear();
    a.ed.setScroll(0, h);
    ASSERT_EQ(a.reports.size(), 1u);
    EXPECT_EQ(a.reports[0].second, vxrtf_scroll);
    b.ed.setScroll(0, 0);   // appending scrolled the caret at the end into view
    a.ed.redraw();
    b.ed.redraw();
    for (int yy = 10 + vxrtf_insety; yy < 50; yy++)
        for (int xx = 10; xx < 210; xx++)
            ASSERT_EQ(a.pixel(xx, yy), b.pixel(xx, yy)) << xx << "," << yy;
    // The caret keeps itself in view: typing at the end scrolls.
    a.ed.setScroll(0, 0);
    a.ed.key(vxkey_end, false, true);
    EXPECT_EQ(a.ed.scrollY(), a.ed.contentHeight() - (40 - vxrtf_insety));
}

// ---- reports and safety ---------------------------------------------------------------------------

TEST(RichTextReports, WhatChangedIsReported)
{
    Fixture fx;
    fx.ed.insertChar('a');
    fx.ed.key(vxkey_left, false, false);
    fx.ed.setFont("Arial", 12);   // no selection: nothing of the text changes but what comes
    fx.ed.insertChar('b');
    std::vector<std::pair<int, intptr_t>> want = {
        {vxev_selchange, vxrtf_selection | vxrtf_text},
        {vxev_selchange, vxrtf_selection},
        {vxev_selchange, vxrtf_text},
        {vxev_selchange, vxrtf_selection | vxrtf_text},
    };
    EXPECT_EQ(fx.reports, want);

    // A click gives the control the focus: 2018 with 99 first, then the caret.
    fx.reports.clear();
    int px, py, h;
    fx.ed.pointOf(2, &px, &py, &h);
    fx.ed.mouseDown(px, py + 1, false);
    want = {{vxev_focusin, 99}, {vxev_selchange, vxrtf_selection}};
    EXPECT_EQ(fx.reports, want);
    EXPECT_TRUE(fx.ed.focused());
    fx.ed.mouseUp();
    fx.ed.mouseMove(0, 0);   // no button: no selection
    EXPECT_EQ(fx.ed.caret(), 2);
    EXPECT_EQ(fx.ed.dispatch(2999, 1), 0);
}

TEST(RichTextReports, DragSelectsAndTheControlMayBeFreedInItsReport)
{
    Fixture fx;
    fx.ed.append("ziehen");
    int x0, x1, py, h;
    fx.ed.pointOf(1, &x0, &py, &h);
    fx.ed.pointOf(4, &x1, &py, &h);
    fx.ed.mouseDown(x0, py + 1, false);
    fx.ed.mouseMove(x1, py + 1);
    EXPECT_EQ(fx.ed.anchor(), 1);
    EXPECT_EQ(fx.ed.caret(), 4);

    // Handlers that free the control from inside its report.
    struct owner {
        vxllgui_rtfedit* ed;
        int calls = 0;
        static intptr_t freeit(void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                               intptr_t, intptr_t)
        {
            auto* o = static_cast<owner*>(data);
            o->calls++;
            delete o->ed;
            o->ed = nullptr;
            return 0;
        }
    };
    vxpxmap map;
    vxpxmap_init(&map);
    for (int action = 0; action < 4; action++) {
        owner o{new vxllgui_rtfedit};
        o.ed->create(owner::freeit, &o, 0, 0, 100, 40, &map, true, false);
        if (action == 0)
            o.ed->insertChar('x');
        else if (action == 1)
            o.ed->mouseDown(5, 5, false);   // freed in its focus report
        else if (action == 2)
            o.ed->dispatch(vxev_focusin);
        else
            o.ed->append("text");
        EXPECT_EQ(o.calls, 1) << action;
        EXPECT_EQ(o.ed, nullptr);
    }
}

}  // namespace
