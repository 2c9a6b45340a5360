// The font table, font numbers, the text format of fonts, the built-in fonts and fonts of the
// system asked for by name.
#include "vexa/core/app/codes.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/font/font.h"
#include "vexa/core/platform/fontraster.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Holds the expected metrics of one built-in font. The accessor must answer the id of the
// registered font, and the first 11 rows follow the order of start_keys. For kind 1, every glyph
// is xsize wide, as checked below.
struct builtin_row {
    const char* family;
    int (*accessor)();
    // count is the glyph count held in the entry; widths are checked from code 33 to 32 + count -
    // 1.
    int kind, xsize, ysize, ascent, descent, count;
};

// clang-format off
const builtin_row builtin_rows[] = {
    {"6x13", vxfont_builtin_6x13, 1, 6, 13, 11, 2, 224},
    {"6x13b", vxfont_builtin_6x13bold, 1, 6, 13, 11, 2, 224},
    {"12x24", vxfont_builtin_12x24, 1, 12, 24, 22, 2, 223},
    {"5x7", vxfont_builtin_5x7, 1, 5, 7, 6, 1, 224},
    {"8x8", vxfont_builtin_8x8, 1, 8, 8, 7, 1, 224},
    {"6x8", vxfont_builtin_6x8, 1, 6, 8, 7, 1, 224},
    {"8x16", vxfont_builtin_8x16, 1, 8, 16, 14, 2, 223},
    {"8x16b", vxfont_builtin_8x16bold, 1, 8, 16, 14, 2, 223},
    {"9x15", vxfont_builtin_9x15, 1, 9, 15, 12, 3, 224},
    {"9x15b", vxfont_builtin_9x15bold, 1, 9, 15, 12, 3, 224},
    {"var13", vxfont_builtin_var13, 2, 11, 13, 11, 2, 223},
    {"Arial10", vxfont_arial10, 2, 10, 10, 8, 2, 224},
    {"Arial10b", vxfont_arial10b, 2, 10, 10, 8, 2, 224},
    {"Arial12", vxfont_arial12, 2, 12, 12, 9, 3, 224},
    {"Arial12b", vxfont_arial12b, 2, 12, 12, 10, 2, 224},
    {"Arial14", vxfont_arial14, 2, 14, 14, 11, 3, 224},
    {"Arial14b", vxfont_arial14b, 2, 14, 14, 11, 3, 224},
    {"Arial16", vxfont_arial16, 2, 17, 16, 13, 3, 224},
    {"Arial16b", vxfont_arial16b, 2, 16, 16, 13, 3, 224},
    {"Arial18", vxfont_arial18, 2, 21, 18, 15, 3, 224},
    {"Arial18b", vxfont_arial18b, 2, 8, 18, 14, 4, 224},
    {"Arial20", vxfont_arial20, 2, 22, 19, 15, 4, 224},
    {"Arial20b", vxfont_arial20b, 2, 21, 19, 15, 4, 224},
    {"Arial22", vxfont_arial22, 2, 25, 22, 18, 4, 224},
    {"Arial22b", vxfont_arial22b, 2, 24, 22, 18, 4, 224},
    {"Arial24", vxfont_arial24, 2, 27, 24, 19, 5, 224},
    {"Arial24b", vxfont_arial24b, 2, 25, 24, 19, 5, 224},
    {"Arial26", vxfont_arial26, 2, 30, 26, 21, 5, 224},
    {"Arial26b", vxfont_arial26b, 2, 27, 26, 21, 5, 224},
    {"Arial36", vxfont_arial36, 2, 41, 36, 29, 7, 224},
    {"Arial36b", vxfont_arial36b, 2, 39, 36, 29, 7, 224},
    {"Arial48", vxfont_arial48, 2, 54, 47, 38, 9, 224},
    {"Arial48b", vxfont_arial48b, 2, 51, 47, 38, 9, 224},
    {"crnew10", vxfont_crnew10, 1, 5, 8, 6, 2, 224},
    {"crnew10b", vxfont_crnew10b, 1, 5, 10, 7, 3, 224},
    {"crnew12", vxfont_crnew12, 1, 6, 12, 9, 3, 224},
    {"crnew12b", vxfont_crnew12b, 1, 7, 12, 9, 3, 224},
    {"crnew14", vxfont_crnew14, 1, 7, 14, 11, 3, 224},
    {"crnew14b", vxfont_crnew14b, 1, 8, 14, 11, 3, 224},
};
// clang-format on

const char* const start_keys[] = {
    "builtin 6x13", "builtin 6x13 bold", "builtin 12x24", "builtin 5x7", "builtin 8x8", "builtin 6x8",
    "builtin 8x16", "builtin 8x16 bold", "builtin 9x15", "builtin 9x15 bold", "builtin variable 13",
};

// A small font of three glyphs (space, '!', '"') in the text format.
std::vector<std::string> fixture()
{
    // propxs lists the widths 1, 2 and 3. propdataoffset gives where each glyph's rows start:
    // space at 0 (1 by 3), '!' at 3 (2 by 3) and '"' at 9 (3 by 3), 18 bytes in all. Each data
    // line is one row, '*' for ink and '.' for blank.
    return {
        "header:", "name=Tiny", "proportional", "xsize=3", "ysize=3", "chars=3", "ascent=2", "descent=1",
        "slant=0", "weight=400", "width=0", "pts=3", "foundry=Test", "desiredxs=3", "desiredys=3",
        "propxs=1 2 3", "propdataoffset=0 3 9", "data:",
        ".", ".", ".",            // space: 1 x 3
        "*.", ".*", "**",         // '!': 2 x 3
        "*.*", "...", "***",      // '"': 3 x 3
    };
}

// Keeps the strings and a null-terminated array of their c_str pointers, the shape vxfont_load
// takes. ptrs is built only after text is final, so the pointers stay valid.
struct lines_of {
    std::vector<std::string> text;
    std::vector<const char*> ptrs;
    explicit lines_of(std::vector<std::string> t) : text(std::move(t))
    {
        for (auto& s : text)
            ptrs.push_back(s.c_str());
        // The trailing null marks the end of the lines for the loader.
        ptrs.push_back(nullptr);
    }
    const char* const* get() const { return ptrs.data(); }
};

// Writes the lines to a new file under /tmp, behind a comment line, and returns its name for the
// caller to unlink. With quoted set, each line is written as "line", with CRLF; plain lines are
// not read by vxfont_loadfile.
std::string tempfile(const std::vector<std::string>& lines, bool quoted)
{
    char name[] = "/tmp/vxfonttestXXXXXX";
    int fd = mkstemp(name);
    FILE* f = fdopen(fd, "w");
    fprintf(f, "# a comment line\n");
    for (auto& l : lines)
        fprintf(f, quoted ? "\"%s\",\r\n" : "%s\n", l.c_str());
    fclose(f);
    return name;
}

// Every file font is registered under one key: a test that loads one unloads it, so
// that the next file read is a new font.
void unload_file_font()
{
    // vxfont_findkey answers a table index, or a negative value when no font file is loaded.
    int index = vxfont_findkey("loaded");
    if (index >= 0)
        vxfont_unload(vxfont_id(index));
}

// Compares widths and ink bytes. The height comes from the second lookup, and a failed lookup of
// either code counts as different.
bool same_glyph(int font, int a, int b)
{
    const uint8_t *ba, *bb;
    int wa, wb, h;
    if (!vxfont_glyph(font, a, &ba, &wa, &h) || !vxfont_glyph(font, b, &bb, &wb, &h))
        return false;
    return wa == wb && memcmp(ba, bb, size_t(wa) * h) == 0;
}

}  // namespace

TEST(Font, BuiltinsRegisterInOrderWithRisingIds)
{
    // The table must hold only the 11 start fonts. Their ids are at least vxid_first and rise with
    // each registration, and a second vxfont_loadbuiltins adds nothing.
    vxfont_loadbuiltins();
    ASSERT_EQ(vxfont_count(), 11);
    int last = 0;
    for (int i = 0; i < 11; i++) {
        const vxfont_entry* e = vxfont_get(i);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->key, start_keys[i]);
        EXPECT_STREQ(e->family, builtin_rows[i].family);
        EXPECT_GE(e->id, vxid_first);
        EXPECT_GT(e->id, last);
        last = e->id;
        EXPECT_EQ(builtin_rows[i].accessor(), e->id) << "accessors answer the registered font";
    }
    vxfont_loadbuiltins();
    EXPECT_EQ(vxfont_count(), 11) << "a second start registers nothing";
}

TEST(Font, EveryBuiltinHasItsMetricsAndAWholeCodePage)
{
    for (const builtin_row& r : builtin_rows) {
        SCOPED_TRACE(r.family);
        // Each row's accessor is called twice and must answer the same id, so using a font does
        // not make a second entry.
        int id = r.accessor();
        ASSERT_GE(id, vxid_first);
        EXPECT_EQ(r.accessor(), id);
        const vxfont_entry* e = vxfont_get(id);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->family, r.family);
        EXPECT_EQ(e->kind, r.kind);
        EXPECT_EQ(e->xsize, r.xsize);
        EXPECT_EQ(e->ysize, r.ysize);
        EXPECT_EQ(e->ascent, r.ascent);
        EXPECT_EQ(e->descent, r.descent);
        EXPECT_EQ(e->count, r.count);
        EXPECT_EQ(vxfont_height(id), r.ysize);
        // Every code from 33 up must have a positive width; fixed-width fonts (kind 1) must give
        // exactly xsize.
        for (int code = 33; code < 32 + r.count; code++) {
            int w = vxfont_charwidth(id, code);
            EXPECT_GT(w, 0) << code;
            if (r.kind == 1) {
                EXPECT_EQ(w, r.xsize) << code;
            }
        }
        // German letters and the euro sign are glyphs of their own, not the '@' stand-in.
        for (unsigned char c : std::string("\xE4\xF6\xFC\xDF\x80\xC4\xD6\xDC"))
            EXPECT_FALSE(same_glyph(id, c, '@')) << int(c);
        // 0x81 has no character of its own and shares the glyph of '@'.
        EXPECT_TRUE(same_glyph(id, 0x81, '@'));
    }
}

// Every built-in font keeps its pixels and widths: a digest of all its glyphs, the width of
// a German text, and one glyph spelled out. A change to the glyph files or to how they are
// built into the library shows here.
static std::string glyph_rows(int font, int code)
{
    const uint8_t* bits;
    int w, h;
    std::string rows;
    if (vxfont_glyph(font, code, &bits, &w, &h))
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++)
                rows += bits[y * w + x] ? '*' : '.';
            rows += '\n';
        }
    return rows;
}

static uint64_t glyph_digest(int font)
{
    uint64_t d = 1469598103934665603ull;   // FNV-1a over every glyph's width and bytes
    auto add = [&d](uint8_t b) { d = (d ^ b) * 1099511628211ull; };
    // Codes 32 to 254 are hashed, and codes without a glyph are skipped. The width goes in first,
    // so the same bytes cut into other widths give another digest.
    for (int code = 32; code < 255; code++) {
        const uint8_t* bits;
        int w, h;
        if (!vxfont_glyph(font, code, &bits, &w, &h))
            continue;
        add(uint8_t(w));
        for (int i = 0; i < w * h; i++)
            add(bits[i]);
    }
    return d;
}

TEST(Font, BuiltinsKeepTheirGlyphs)
{
    struct known {
        const char* family;
        int textwidth;       // of "Größe 1€"
        // The value glyph_digest must produce for this font.
        uint64_t digest;
    };
    // clang-format off
    const known knowns[] = {
        {"6x13", 48, 0x496ffc62196233adull},
        {"6x13b", 48, 0xf53e2f190f93d9baull},
        {"12x24", 96, 0xd39bccce1e4d3ac2ull},
        {"5x7", 40, 0xc3e9c897591a1165ull},
        {"8x8", 64, 0xc356c6d5df4be47aull},
        {"6x8", 48, 0x94bf46de267e9ee1ull},
        {"8x16", 64, 0xf00014e12abec084ull},
        {"8x16b", 64, 0xfc37c3043ad4c42bull},
        {"9x15", 72, 0xba00870010442620ull},
        {"9x15b", 72, 0x1d4743ff5e900a98ull},
        {"var13", 52, 0xaa99e1a4938547e4ull},
        {"Arial10", 39, 0x812c57c3762ad898ull},
        {"Arial10b", 41, 0x03518944b2d4db4full},
        {"Arial12", 46, 0xeefaaaf7b40f8713ull},
        {"Arial12b", 49, 0xf17e1db09fbd6228ull},
        {"Arial14", 55, 0x994fe51c3b071326ull},
        {"Arial14b", 57, 0x3db059192a7ff0cfull},
        {"Arial16", 61, 0xb0488de9e17aec8dull},
        {"Arial16b", 63, 0x8e3865bb5339f739ull},
        {"Arial18", 66, 0x4c25227f6a783133ull},
        {"Arial18b", 69, 0x302bd9647a39d6d5ull},
        {"Arial20", 69, 0x9c222537f7c7fe98ull},
        {"Arial20b", 72, 0xf247dd5b2dda5d1aull},
        {"Arial22", 85, 0x9ef702e77bb6a815ull},
        {"Arial22b", 87, 0xa1724e515d5665c4ull},
        {"Arial24", 90, 0xdc150e1ed2ef2dcdull},
        {"Arial24b", 92, 0x7c61db6daaf2b30bull},
        {"Arial26", 98, 0xe8615517c0394e00ull},
        {"Arial26b", 100, 0xc2c50a6d1e8b5e1cull},
        {"Arial36", 135, 0x55ec33119c178053ull},
        {"Arial36b", 140, 0x34a5e15885841a4bull},
        {"Arial48", 177, 0x15fc2d24bb5319a4ull},
        {"Arial48b", 182, 0xd781d653b66d623dull},
        {"crnew10", 40, 0x98924cd7745de50eull},
        {"crnew10b", 40, 0x291ed8c77239b3afull},
        {"crnew12", 48, 0xc1c410b634b3d167ull},
        {"crnew12b", 56, 0xae8d156ff9a9f2a0ull},
        {"crnew14", 56, 0xff8274a42a1d594cull},
        {"crnew14b", 64, 0x357c7d2daf32f358ull},
    };
    // clang-format on
    ASSERT_EQ(std::size(knowns), std::size(builtin_rows));
    // knowns must follow builtin_rows row by row; the family check catches a shifted row.
    for (size_t i = 0; i < std::size(knowns); i++) {
        SCOPED_TRACE(builtin_rows[i].family);
        int id = builtin_rows[i].accessor();
        EXPECT_STREQ(knowns[i].family, builtin_rows[i].family);
        // The text has 8 characters, so each fixed-width font gives 8 times its xsize; for 6x13
        // that is 8 * 6 = 48.
        EXPECT_EQ(vxfont_textwidth(id, "Gr\366\337e 1\200"), knowns[i].textwidth);  // "Größe 1€"
        EXPECT_EQ(glyph_digest(id), knowns[i].digest);
    }
    // The 5x7 'A' is 5 columns by 7 rows, and its last row and column are blank.
    EXPECT_EQ(glyph_rows(vxfont_builtin_5x7(), 'A'),
              ".**..\n"
              "*..*.\n"
              "*..*.\n"
              "****.\n"
              "*..*.\n"
              "*..*.\n"
              ".....\n");
    EXPECT_EQ(glyph_rows(vxfont_arial12b(), 0xE4),   // a with umlaut
              "......\n"
              "......\n"
              ".*..*.\n"
              "......\n"
              ".****.\n"
              "....*.\n"
              ".****.\n"
              "**..*.\n"
              "**.**.\n"
              ".**.**\n"
              "......\n"
              "......\n");
}

TEST(Font, FontNumbers)
{
    // Small numbers are table indexes and ids are at least vxid_first. -1 and -3 stand for the
    // default 6x13 font, and -2 for var13. vxfont_resolve turns any of them into an index.
    int def = vxfont_builtin_6x13();
    EXPECT_EQ(vxfont_resolve(-1), vxfont_findid(def));
    EXPECT_EQ(vxfont_resolve(-3), vxfont_resolve(-1));
    EXPECT_EQ(vxfont_get(-2)->id, vxfont_builtin_var13());
    EXPECT_EQ(vxfont_resolve(0), 0);
    EXPECT_EQ(vxfont_get(0)->id, def);
    int a16 = vxfont_arial16();
    EXPECT_EQ(vxfont_get(a16)->id, a16);
    EXPECT_EQ(vxfont_get(vxfont_findid(a16))->id, a16);
    // The index vxfont_count() lies just past the table, and the other values match no entry, so
    // all resolve to -1.
    for (int bad : {-4, vxfont_count(), 999999, a16 + 1000})
        EXPECT_EQ(vxfont_resolve(bad), -1) << bad;
    // Queries on a number that resolves to nothing answer 0 or false.
    EXPECT_EQ(vxfont_height(-4), 0);
    EXPECT_EQ(vxfont_textwidth(999999, "Hi"), 0);
    EXPECT_EQ(vxfont_charwidth(-4, 'A'), 0);
    EXPECT_FALSE(vxfont_glyph(-4, 'A', nullptr, nullptr, nullptr));
}

TEST(Font, DefaultFontIsRegisteredOnDemand)
{
    // vxfont_freeall empties the table, so the next use of the default font must register it
    // again.
    vxfont_freeall();   // an empty table, whatever ran before in this process
    EXPECT_EQ(vxfont_count(), 0);
    // Asking for -1 registers 6x13 on demand: "Hi" is 2 characters of 6 pixels, 12 in all, and the
    // table now holds one entry.
    EXPECT_EQ(vxfont_textwidth(-1, "Hi"), 12);
    EXPECT_EQ(vxfont_count(), 1);
    EXPECT_STREQ(vxfont_get(0)->key, "builtin 6x13");
    // -2 registers var13 the same way; its height is 13.
    EXPECT_EQ(vxfont_height(-2), 13);
    EXPECT_STREQ(vxfont_get(-2)->key, "builtin variable 13");
}

TEST(Font, GlyphQueries)
{
    const uint8_t* bits = nullptr;
    int w = 0, h = 0;
    // In the default font the space is 6 by 13 pixels, and every byte of it is 0.
    EXPECT_TRUE(vxfont_glyph(-1, 32, &bits, &w, &h));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(std::count(bits, bits + w * h, 0), w * h) << "the space has no ink";
    // Code 31 lies below the first glyph; 255 and 256 get no glyph in this font either.
    EXPECT_FALSE(vxfont_glyph(-1, 31, &bits, &w, &h));
    EXPECT_FALSE(vxfont_glyph(-1, 255, &bits, &w, &h));
    EXPECT_FALSE(vxfont_glyph(-1, 256, &bits, &w, &h));
    // 12x24 holds 223 glyphs, so 254 is its last code with a glyph.
    EXPECT_FALSE(vxfont_glyph(vxfont_builtin_12x24(), 254 + 1, &bits, &w, &h));
    EXPECT_TRUE(vxfont_glyph(vxfont_builtin_12x24(), 254, &bits, &w, &h));
    // Only codes from 32 count: 'H' and 'i' give 2 * 6 = 12, and '\n' and '\x01' add nothing.
    EXPECT_EQ(vxfont_textwidth(-1, "H\ni\x01"), 12) << "codes below 32 add nothing";
    EXPECT_EQ(vxfont_textwidth(-1, nullptr), 0);
    EXPECT_EQ(vxfont_charwidth(-1, 10), 0);
}

TEST(Font, TextFormatFixture)
{
    lines_of f(fixture());
    int id = vxfont_load(f.get());
    ASSERT_GE(id, vxid_first);
    // The key comes from the "name=" line, so loading the same lines again answers the registered
    // font.
    EXPECT_EQ(vxfont_load(f.get()), id) << "the same lines give the same font";
    const vxfont_entry* e = vxfont_get(id);
    EXPECT_STREQ(e->key, "name=Tiny");
    EXPECT_STREQ(e->family, "Tiny");
    EXPECT_STREQ(e->foundry, "Test");
    // "proportional" gives kind 2.
    EXPECT_EQ(e->kind, 2);
    EXPECT_EQ(e->count, 3);
    EXPECT_EQ(e->pts, 3);
    // The widths come from propxs: '!' 2, '"' 3, space 1 and '!' 2 again, 8 in all.
    EXPECT_EQ(vxfont_textwidth(id, "!\" !"), 2 + 3 + 1 + 2);
    // '#' is code 35, the fourth glyph, past chars=3.
    EXPECT_EQ(vxfont_charwidth(id, '#'), 0) << "codes past the glyph count have no width";
    EXPECT_FALSE(vxfont_glyph(id, '#', nullptr, nullptr, nullptr));
    const uint8_t* bits;
    int w, h;
    ASSERT_TRUE(vxfont_glyph(id, '"', &bits, &w, &h));
    ASSERT_EQ(w * h, 9);
    // One byte per pixel, row by row: "*.*", "...", "***" gives 1 0 1, 0 0 0, 1 1 1.
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 9), (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 1, 1, 1}));
    ASSERT_TRUE(vxfont_glyph(id, '!', &bits, &w, &h));
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 6), (std::vector<uint8_t>{1, 0, 0, 1, 1, 1}));
    // vxfont_findname ignores case and answers a table index; vxfont_system answers the id.
    EXPECT_EQ(vxfont_findname("tiny"), vxfont_findid(id));
    EXPECT_EQ(vxfont_system("TINY"), id) << "a description equal to a family name takes that font";
}

TEST(Font, TextFormatFiles)
{
    std::string a = tempfile(fixture(), true);
    int id = vxfont_loadfile(a.c_str());
    ASSERT_GE(id, vxid_first);
    // A font loaded from a file is registered under the key "loaded", whatever its name line says.
    EXPECT_STREQ(vxfont_get(id)->key, "loaded");
    EXPECT_EQ(vxfont_textwidth(id, "!"), 2);
    auto other = fixture();
    other[1] = "name=Other";
    std::string b = tempfile(other, true);
    EXPECT_EQ(vxfont_loadfile(b.c_str()), id) << "every file is registered under one key";
    std::string c = tempfile(fixture(), false);
    // File names are Windows-1252 in the program: "Schrift-ä.txt" is found on the disk in UTF-8.
    std::string german = std::string("/tmp/vxfonttest-Schrift-\xC3\xA4.txt");
    ASSERT_EQ(rename(a.c_str(), german.c_str()), 0);
    // The entry is unloaded so the next call reads the renamed file anew instead of answering the
    // registered key.
    vxfont_unload(id);
    EXPECT_GE(vxfont_loadfile("/tmp/vxfonttest-Schrift-\344.txt"), vxid_first);  // "/tmp/vxfonttest-Schrift-ä.txt"
    ASSERT_EQ(rename(german.c_str(), a.c_str()), 0);
    // A missing file gives 0.
    EXPECT_EQ(vxfont_loadfile("/nonexistent/font.txt"), 0);
    // The file font is unloaded first, so the unquoted file is actually parsed and not answered by
    // the key "loaded".
    unload_file_font();
    EXPECT_EQ(vxfont_loadfile(c.c_str()), 0) << "unquoted lines are not read";
    unlink(a.c_str());
    unlink(b.c_str());
    unlink(c.c_str());
}

TEST(Font, TextFormatFileByRelativeNameFromTheThreadsFolder)
{
    std::string a = tempfile(fixture(), true);
    std::string dir = a.substr(0, a.rfind('/'));
    std::string name = a.substr(a.rfind('/') + 1);
    // getcwd with a null buffer allocates the name; it is released with free below.
    char* was = getcwd(nullptr, 0);
    // The process folder moves to "/", so only the thread's folder can lead to the file.
    ASSERT_EQ(chdir("/"), 0);   // the process's folder is another one
    ASSERT_TRUE(vxdir_setcurrent(dir.c_str()));
    int id = vxfont_loadfile(name.c_str());
    EXPECT_GE(id, vxid_first) << "a relative name is taken from the thread's folder";
    EXPECT_STREQ(vxfont_get(id) ? vxfont_get(id)->family : "", "Tiny");
    unload_file_font();
    EXPECT_EQ(chdir(was), 0);
    // The thread's folder is set back to where the process began.
    EXPECT_TRUE(vxdir_setcurrent(was));
    free(was);
    unlink(a.c_str());
    // A named pipe is no font file (its open would wait for a writer).
    ASSERT_EQ(mkfifo(a.c_str(), 0644), 0);
    EXPECT_EQ(vxfont_loadfile(a.c_str()), 0);
    unlink(a.c_str());
}

TEST(Font, GeneratedFilesLoadAsTextFormatFiles)
{
    unload_file_font();   // a font file read earlier would answer for the key "loaded"
    // VEXA_SOURCE_DIR names the source tree at build time. The generated file must load to the
    // same widths and glyph bytes as the embedded font.
    std::string name = std::string(VEXA_SOURCE_DIR) + "/vexa/core/font/builtin/arial12b.fnt";
    int loaded = vxfont_loadfile(name.c_str());
    ASSERT_GE(loaded, vxid_first);
    int embedded = vxfont_arial12b();
    const vxfont_entry* a = vxfont_get(loaded);
    const vxfont_entry* b = vxfont_get(embedded);
    EXPECT_STREQ(a->family, "Arial12b");
    // sizeof a->widths compares the whole array, including entries past the glyphs in use.
    EXPECT_EQ(memcmp(a->widths, b->widths, sizeof a->widths), 0);
    ASSERT_EQ(a->datasize, b->datasize);
    EXPECT_EQ(memcmp(a->data, b->data, a->datasize), 0);
    unload_file_font();
}

TEST(Font, MalformedTextFormatFails)
{
    struct mutation {
        // The case's name, also passed as the key to vxfont_parse.
        const char* what;
        int line;                 // line to replace (-1: none), or to drop with text null
        const char* text;
        const char* append;       // a line added at the end (after the data)
    };
    // clang-format off
    const mutation cases[] = {
        {"more than 224 glyphs", 5, "chars=225", nullptr},
        {"negative glyph count", 5, "chars=-1", nullptr},
        {"negative width", 15, "propxs=1 -2 3", nullptr},
        {"oversized width", 15, "propxs=1 2 10001", nullptr},
        {"fewer widths than glyphs", 15, "propxs=1 2", nullptr},
        {"fewer offsets than glyphs", 16, "propdataoffset=0 3", nullptr},
        {"negative offset", 16, "propdataoffset=0 -3 9", nullptr},
        {"offset past the glyph data", 16, "propdataoffset=0 3 10", nullptr},
        {"short data line", 24, "**", nullptr},
        {"missing data lines", 26, nullptr, nullptr},
        {"propxs before ysize", 4, "foundry=x", "ysize=3"},
        {"negative ysize", 4, "ysize=-3", nullptr},
        {"no data line", 17, "data", nullptr},
        {"name longer than its field",  1, "name=" "0123456789012345678901234567890123456789012345678901234567890123456", nullptr},
        {"foundry longer than its field", 12, "foundry=" "012345678901234567890123456789012345678901234567890123456789012345", nullptr},
    };
    // clang-format on
    for (const mutation& m : cases) {
        SCOPED_TRACE(m.what);
        std::vector<std::string> text = fixture();
        std::vector<const char*> ptrs;
        // The pointer list is built from the fixture, with the chosen line replaced, or dropped
        // when text is null.
        for (size_t i = 0; i < text.size(); i++) {
            if (int(i) == m.line) {
                if (m.text)
                    ptrs.push_back(m.text);
                continue;
            }
            ptrs.push_back(text[i].c_str());
        }
        if (m.append) {
            // "ysize=" moved behind "propxs=": insert it right before "data:"
            auto data = std::find_if(ptrs.begin(), ptrs.end(), [](const char* s) { return !strcmp(s, "data:"); });
            ptrs.insert(data, m.append);
        }
        ptrs.push_back(nullptr);
        int before = vxfont_count();
        // Each broken text must give 0 and leave the table's size as it was.
        EXPECT_EQ(vxfont_parse(ptrs.data(), m.what), 0);
        EXPECT_EQ(vxfont_count(), before);
    }
    lines_of ok(fixture());
    std::string longkey(64, 'k');
    // A 64-character key is refused, while the 63-character key on the next line registers.
    EXPECT_EQ(vxfont_parse(ok.get(), longkey.c_str()), 0) << "key longer than its field";
    EXPECT_GE(vxfont_parse(ok.get(), longkey.substr(1).c_str()), vxid_first);
    // Null lines fail, and so does a text with a header but no data.
    EXPECT_EQ(vxfont_parse(nullptr, "x"), 0);
    const char* const two[] = {"header:", nullptr};
    EXPECT_EQ(vxfont_load(two), 0);
}

TEST(Font, RegistrationWhileAnotherThreadLooksFontsUp)
{
    // The frame timer's thread draws (looks fonts up by id and by name) while the main
    // thread registers and unloads fonts: the look-ups never see a half-made entry. (A race
    // here shows under ThreadSanitizer; in other builds the test checks the answers.)
    int known = vxfont_builtin_6x13();
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread drawer([&] {
        while (!done.load()) {
            // 6x13 gives 12 for "Hi", as in the default-font case.
            if (vxfont_textwidth(known, "Hi") != 12)
                wrong++;
            // An unknown family must answer -1, and an id far past any entry must give height 0.
            if (vxfont_findname("NoSuchFamily") != -1 || vxfont_height(vxid_first + 999999) != 0)
                wrong++;
        }
    });
    lines_of tiny(fixture());
    // Each key is new, so each parse registers a font. Every odd one is unloaded, so entries are
    // freed and taken again while the other thread reads.
    for (int i = 0; i < 300; i++) {
        std::string key = "race " + std::to_string(i);
        int id = vxfont_parse(tiny.get(), key.c_str());
        ASSERT_GE(id, vxid_first);
        if (i % 2)
            vxfont_unload(id);   // the free entry is taken again by the next one
    }
    // Stopping the reader before joining ends its loop; the count of wrong answers is read only
    // after the join.
    done = true;
    drawer.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(Font, UnloadFreesTheEntryForReuse)
{
    lines_of f(fixture());
    int id = vxfont_load(f.get());
    int index = vxfont_findid(id);
    vxfont_unload(id);
    // An unloaded id resolves to nothing and measures 0.
    EXPECT_EQ(vxfont_resolve(id), -1);
    EXPECT_EQ(vxfont_textwidth(id, "!"), 0);
    int again = vxfont_load(f.get());
    // The reloaded font gets a new id in the same entry, so an old id never names the new font.
    EXPECT_NE(again, id);
    EXPECT_EQ(vxfont_findid(again), index) << "the free entry is taken again";
    vxfont_freeall();
    EXPECT_EQ(vxfont_count(), 0);
    EXPECT_EQ(vxfont_textwidth(-1, "Hi"), 12) << "the default font comes back after the table was freed";
}

// ---- fonts of the system ----------------------------------------------------------

TEST(FontSystem, DejaVuSansByName)
{
    // The platform may put another face in place of the requested one; the family it reports tells
    // whether the face is installed, and the case is skipped otherwise.
    vxplat_font* probe = vxplat_font_create("DejaVu Sans", 12, 0, 0, false, false, false);
    ASSERT_NE(probe, nullptr);
    if (strcmp(vxplat_font_family(probe), "DejaVu Sans") != 0) {
        vxplat_font_free(probe);
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    vxplat_fontmetrics m = vxplat_font_metrics(probe);
    // vxfont_system takes a printf-style description: the family, then options after commas. The
    // key is built as "system font", the family and the points.
    int id = vxfont_system("DejaVu Sans,points=%d", 12);
    ASSERT_GE(id, vxid_first);
    const vxfont_entry* e = vxfont_get(id);
    EXPECT_STREQ(e->key, "system font DejaVu Sans 12");
    EXPECT_STREQ(e->family, "DejaVu Sans");
    EXPECT_EQ(e->pts, 12);
    EXPECT_EQ(e->kind, 2);
    // 12 points at 96 dpi: a 16-pixel em; the cell is the face's line.
    EXPECT_EQ(e->ysize, m.height);
    EXPECT_GE(e->ysize, 16);
    EXPECT_LE(e->ysize, 22);
    // The cell width recorded is the raster width of 'x'.
    EXPECT_EQ(e->xsize, vxfont_charwidth(id, 'x'));
    for (int c : {int('i'), int('m'), int('W'), int('x'), 0xE4, 0x80}) {
        // Each raster is at least the face's advance wide and at most two columns past its widest
        // character.
        EXPECT_GE(vxfont_charwidth(id, c), vxplat_font_advance(probe, c)) << c << ": at least the advance";
        EXPECT_LE(vxfont_charwidth(id, c), m.maxwidth + 2) << c;
    }
    EXPECT_LT(vxfont_charwidth(id, 'i'), vxfont_charwidth(id, 'W'));
    EXPECT_TRUE(same_glyph(id, 0x81, '@')) << "codes without a character take the glyph of '@'";
    EXPECT_FALSE(same_glyph(id, 0xE4, '@'));
    EXPECT_FALSE(same_glyph(id, 0x80, '@'));
    // An added style makes a new font; 'W' may only grow in bold.
    int bold = vxfont_system("DejaVu Sans,bold,points=12");
    EXPECT_NE(bold, id) << "every description that is no family name is rasterised anew";
    EXPECT_GE(vxfont_charwidth(bold, 'W'), vxfont_charwidth(id, 'W'));
    EXPECT_NE(vxfont_system("DejaVu Sans,points=12"), id);
    vxplat_font_free(probe);
}

// A glyph's raster is the run of its drawing's inked columns (widened alternately right
// and left to its advance) on a bitmap twice the cell wide with the pen at cellw / 2; codes
// without a glyph take '@'. Checked against the drawing itself for plain, bold, italic,
// underlined, wide-celled and small faces, whose glyphs may reach past the bitmap.
TEST(FontSystem, EachRasterIsTheInkedColumnsOfTheGlyphsDrawing)
{
    struct Case {
        const char* desc;
        const char* face;
        int points, xsextra;
        bool bold, italic, underline;
    } cases[] = {{"DejaVu Sans,points=12", "DejaVu Sans", 12, 0, false, false, false},
                 {"DejaVu Serif,points=30,bold,italic", "DejaVu Serif", 30, 0, true, true, false},
                 {"DejaVu Sans Mono,points=9,underlined,xsextra=5", "DejaVu Sans Mono", 9, 5, false, false, true},
                 {"Z003,points=40", "Z003", 40, 0, false, false, false},
                 {"DejaVu Sans,points=3,italic,underlined", "DejaVu Sans", 3, 0, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc);
        vxplat_font* f = vxplat_font_create(c.face, c.points, 0, 0, c.bold, c.italic, c.underline);
        // A face that cannot be made is passed over.
        if (!f)
            continue;
        vxplat_fontmetrics m = vxplat_font_metrics(f);
        // The bitmap is twice the cell wide, with the pen at cellw / 2, so ink reaching left or
        // right of the pen lands inside it. For example, maxwidth 10 and overhang 2 give cellw 12,
        // bw 24 and the pen at 6.
        int cellw = c.xsextra + m.maxwidth + m.overhang, h = m.height, bw = 2 * cellw;
        int id = vxfont_system("%s", c.desc);
        ASSERT_GE(id, vxid_first);
        const vxfont_entry* e = vxfont_get(id);
        ASSERT_EQ(e->ysize, h);
        std::vector<uint8_t> bm(size_t(bw) * h);
        // Index of the glyph of '@', which codes without a drawing share.
        int at = '@' - 32;
        for (int code = 32; code < 255; code++) {
            SCOPED_TRACE(code);
            std::fill(bm.begin(), bm.end(), 0);
            int want = 0, left = 0;
            if (vxplat_font_draw(f, bm.data(), bw, h, cellw / 2, 0, code)) {
                // l and r find the leftmost and rightmost inked columns over all rows.
                int l = bw, r = -1;
                for (int y = 0; y < h; y++)
                    for (int x = 0; x < bw; x++)
                        if (bm[size_t(y) * bw + x]) {
                            l = std::min(l, x);
                            r = std::max(r, x);
                        }
                // Without ink, the glyph is as wide as the space's advance and starts at column 0.
                want = r < 0 ? vxplat_font_advance(f, ' ') : r - l + 1;
                left = r < 0 ? 0 : l;
                // Each step adds a column; every second step also moves the start left while it
                // can. Ink in columns 5 to 8 with an advance of 7 ends as columns 4 to 10: 4 wide
                // becomes 5, then 6 with left 4, then 7.
                for (int grown = 1; want < vxplat_font_advance(f, code); grown++)
                    if (++want, grown % 2 == 0 && left > 0)
                        left--;
            }
            // A failed drawing leaves want at 0, and the entry must then share both the width and
            // the offset of '@'.
            if (want < 1) {
                ASSERT_EQ(e->widths[code - 32], e->widths[at]);
                ASSERT_EQ(e->offsets[code - 32], e->offsets[at]);
                continue;
            }
            ASSERT_EQ(e->widths[code - 32], want);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < want; x++) {
                    // Columns past the bitmap count as blank.
                    uint8_t drawn = left + x < bw ? bm[size_t(y) * bw + left + x] : 0;
                    // The entry's rows are want bytes wide, starting at the glyph's offset.
                    ASSERT_EQ(e->data[e->offsets[code - 32] + size_t(y) * want + x], drawn) << x << "," << y;
                }
        }
        vxfont_unload(id);
        vxplat_font_free(f);
    }
}

TEST(FontSystem, MonospaceFaceIsKindOne)
{
    vxplat_font* probe = vxplat_font_create("DejaVu Sans Mono", 10, 0, 0, false, false, false);
    ASSERT_NE(probe, nullptr);
    bool have = strcmp(vxplat_font_family(probe), "DejaVu Sans Mono") == 0;
    vxplat_font_free(probe);
    if (!have)
        GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    // Spaces around the comma and the '=' are accepted.
    int id = vxfont_system("DejaVu Sans Mono, points = 10");
    ASSERT_GE(id, vxid_first);
    // A face whose characters share one width gives kind 1.
    EXPECT_EQ(vxfont_get(id)->kind, 1);
    EXPECT_EQ(vxfont_charwidth(id, 'i'), vxfont_charwidth(id, 'W'));
}

TEST(FontSystem, ArialFindsLiberationSans)
{
    vxplat_font* probe = vxplat_font_create("Arial", 16, 0, 0, false, false, false);
    ASSERT_NE(probe, nullptr);
    std::string family = vxplat_font_family(probe);
    vxplat_font_free(probe);
    // The case runs only where the requested name is filled by the face this case expects.
    if (family != "Liberation Sans")
        GTEST_SKIP() << "Liberation Sans is not installed (found " << family << ")";
    int id = vxfont_system("Arial,points=16,underlined");
    ASSERT_GE(id, vxid_first);
    // The entry keeps the requested family name, not the face the platform chose.
    EXPECT_STREQ(vxfont_get(id)->family, "Arial");
    // The underline runs through the last rows of every glyph, spaces included.
    const uint8_t* bits;
    int w, h;
    ASSERT_TRUE(vxfont_glyph(id, ' ', &bits, &w, &h));
    // The underline inks the space's last rows too.
    EXPECT_GT(std::count(bits, bits + w * h, 1), 0);
}

TEST(FontSystem, SizesAndStyles)
{
    const struct {
        const char* fontdesc;
        int minheight, maxheight;
    } cases[] = {
        {"DejaVu Sans,height=20", 19, 21},           // a cell height in pixels
        {"DejaVu Sans,ys=-16", 17, 21},              // a character height in pixels
        {"DejaVu Sans, Bold ,italic,points=30", 40, 52},
        {"DejaVu Sans,xsextra=7,points=8", 10, 16},
        {"DejaVu Sans,understriked,points=9", 11, 17},
        {"DejaVu Sans,ascent=3,descent=1,width=9,ys=14", 13, 15},
        {"NoSuchFaceAnywhere,points=12", 10, 30},    // the platform's nearest face, as a font request does
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fontdesc);
        // Option words are read without regard to case or the blanks around them, as " Bold "
        // shows.
        int id = vxfont_system("%s", c.fontdesc);
        ASSERT_GE(id, vxid_first);
        const vxfont_entry* e = vxfont_get(id);
        EXPECT_GE(e->ysize, c.minheight);
        EXPECT_LE(e->ysize, c.maxheight);
        // Every size keeps ascent plus descent equal to the cell height.
        EXPECT_EQ(e->ascent + e->descent, e->ysize);
        for (int code = 32; code < 255; code++) {
            const uint8_t* bits;
            int w, h;
            ASSERT_TRUE(vxfont_glyph(id, code, &bits, &w, &h)) << code;
            EXPECT_GT(w, 0) << code;
            // The glyph's offset (bits - e->data) plus its w * h bytes must stay within the font's
            // data.
            EXPECT_LE(size_t(bits - e->data) + size_t(w) * h, e->datasize) << code;
        }
    }
}

TEST(FontSystem, SizesNoFontCanHoldGiveNoFont)
{
    // Any number may come in a font description; sizes whose glyphs could not be held fail (0) at once,
    // without a wrapped size, a huge allocation or a crash.
    const char* fontdescs[] = {
        "DejaVu Sans,ys=-2147483648",
        "DejaVu Sans,height=2147483647",
        "DejaVu Sans,points=2147483647",
        "DejaVu Sans,points=-2147483648",
        "DejaVu Sans,points=99999999999999",
        "DejaVu Sans,points=1500",
    };
    for (const char* fontdesc : fontdescs)
        EXPECT_EQ(vxfont_system("%s", fontdesc), 0) << fontdesc;
    // A large font that fits is still made.
    vxplat_font* probe = vxplat_font_create("DejaVu Sans", 100, 0, 0, false, false, false);
    if (!probe)
        GTEST_SKIP() << "no font of the system can be made";
    vxplat_font_free(probe);
    int id = vxfont_system("DejaVu Sans,points=100");
    ASSERT_GE(id, vxid_first);
    EXPECT_GT(vxfont_height(id), 100);
}

TEST(FontSystem, BitmapFacesOfTwoBitsPerPixelAreReadWithinTheirRows)
{
    // A bitmap face with two bits per pixel: each row of 8 pixels is 2 bytes. The glyph of
    // 'A' has rows of full ink, no ink and single pixels of the grey levels 3, 3, 2 and 1.
    std::string bdf =
        "STARTFONT 2.1\n"
        "FONT -vexa-VexaGreyTest-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
        "SIZE 8 75 75 2\n"
        "FONTBOUNDINGBOX 8 8 0 -1\n"
        "STARTPROPERTIES 6\n"
        "FAMILY_NAME \"VexaGreyTest\"\n"
        "FONT_ASCENT 7\n"
        "FONT_DESCENT 1\n"
        "CHARSET_REGISTRY \"ISO10646\"\n"
        "CHARSET_ENCODING \"1\"\n"
        "SPACING \"C\"\n"
        "ENDPROPERTIES\n"
        "CHARS 1\n"
        "STARTCHAR A\n"
        "ENCODING 65\n"
        "SWIDTH 500 0\n"
        "DWIDTH 8 0\n"
        "BBX 8 8 0 -1\n"
        "BITMAP\n"
        "FFFF\n0000\nC000\n3000\n0080\n0040\n0000\nFFFF\n"   // levels 3 and 2 are ink, 1 is not
        "ENDCHAR\n"
        "ENDFONT\n";
    char name[] = "/tmp/vxgreyfontXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bdf.data(), bdf.size()), ssize_t(bdf.size()));
    close(fd);
    std::string file = std::string(name) + ".bdf";
    ASSERT_EQ(rename(name, file.c_str()), 0);
    // FcConfigAppFontAddFile with a null configuration adds the file to the current fontconfig
    // configuration, where the platform's face lookup can find it.
    ASSERT_TRUE(FcInit());
    bool added = FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str()));
    vxplat_font* f = added ? vxplat_font_create("VexaGreyTest", 0, 0, 8, false, false, false) : nullptr;
    // If the face was not registered, the platform may hand back another one; then the case is
    // skipped.
    if (!f || strcmp(vxplat_font_family(f), "VexaGreyTest") != 0) {
        vxplat_font_free(f);
        unlink(file.c_str());
        GTEST_SKIP() << "the bitmap face was not taken up";
    }
    std::vector<uint8_t> bm(8 * 8, 0);
    // The glyph is drawn with its pen at the top-left corner of an 8 by 8 bitmap, and each pixel
    // is read as ink or no ink.
    ASSERT_TRUE(vxplat_font_draw(f, bm.data(), 8, 8, 0, 0, 'A'));
    vxplat_font_free(f);
    unlink(file.c_str());
    std::string got;
    for (int r = 0; r < 8; r++) {
        for (int c = 0; c < 8; c++)
            got += bm[size_t(r) * 8 + c] ? '*' : '.';
        got += '\n';
    }
    EXPECT_EQ(got,
              "********\n"
              "........\n"
              "*.......\n"
              ".*......\n"
              "....*...\n"
              "........\n"
              "........\n"
              "********\n");
}

TEST(FontSystem, DescriptionEqualToAFamilyNameTakesThatFont)
{
    int a16 = vxfont_arial16();
    int before = vxfont_count();
    // A description equal to a family name, in any case, answers the registered font without
    // adding an entry.
    EXPECT_EQ(vxfont_system("arial16"), a16);
    // The description as formatted is what counts, not the format.
    const char* name = "Arial16";
    // The description counts as formatted: "%s" with "Arial16" and "Arial%d" with 16 both name the
    // same family.
    EXPECT_EQ(vxfont_system("%s", name), a16);
    EXPECT_EQ(vxfont_system("Arial%d", 16), a16);
    EXPECT_EQ(vxfont_count(), before);
    const char* empty = "";
    // An empty description gives 0.
    EXPECT_EQ(vxfont_system("%s", empty), 0);
}
