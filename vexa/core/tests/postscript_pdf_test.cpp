// PostScript pages and their PDF conversion: page metrics, picture blocks, the PDF's
// objects, image streams and run-length code, and numbers in any locale.
#include "vexa/core/picture/pdf.h"
#include "vexa/core/picture/postscript.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/fresh_process.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Reads the whole file through pic_readfile and keeps every byte, so binary PDF streams survive
// intact.
std::string text(const std::string& name)
{
    std::vector<uint8_t> d = pic_readfile(name);
    return std::string(d.begin(), d.end());
}

// The page as a saved ".ps" file.
std::string page_text(vxPostScript& ps, const PicDir& dir)
{
    // The output format follows the extension: ".ps" writes PostScript here, while pdf_of_picture
    // saves to ".pdf" and gets a PDF.
    std::string name = dir.file("page.ps");
    EXPECT_TRUE(ps.save(name.c_str()));
    return text(name);
}

TEST(PostScript, PaperWordsGiveThePageAndItsBoundingBox)
{
    PicDir dir;
    struct Case {
        const char* options;
        int wpx, hpx;
        const char* bbox;
        bool landscape;
    };
    // wpx and hpx are the page in pixels. A4 at 72 dpi gives 595 x 841, while its bounding box
    // rounds the height up to 842. Letter with no dpi gives 2550 x 3300, which is 8.5 x 11 inches
    // at 300 dpi. Legal with xdpi 100 and ydpi 50 gives 850 x 700, from 8.5 x 14 inches.
    const Case cases[] = {
        {"dpi=72,a4", 595, 841, "%%BoundingBox: 0 0 595 842\n", false},
        {"dpi=72,A4,landscape", 841, 595, "%%BoundingBox: 0 0 842 595\n", true},
        {"dpi=72", 595, 841, "%%BoundingBox: 0 0 595 842\n", false}, // no paper word: A4
        {"letter", 2550, 3300, "%%BoundingBox: 0 0 612 792\n", false},
        {"xdpi=100,ydpi=50,legal", 850, 700, "%%BoundingBox: 0 0 612 1008\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        vxPostScript ps;
        // open takes a printf-style format, so the options go in through "%s".
        ps.open("%s", c.options);
        ASSERT_TRUE(ps.isopen);
        EXPECT_EQ(ps.pagewpx, c.wpx);
        EXPECT_EQ(ps.pagehpx, c.hpx);
        std::string t = page_text(ps, dir);
        // The page must begin with the PS-Adobe header at offset 0.
        EXPECT_EQ(t.rfind("%!PS-Adobe-3.0\n", 0), 0u);
        EXPECT_NE(t.find(c.bbox), std::string::npos);
        // A plain comment line of one '%'.
        EXPECT_EQ(t.find("\n%vx landscape\n/pagelevel save def\n595 0 translate 90 rotate\n") != std::string::npos,
                  c.landscape);
        EXPECT_EQ(t.find("%%vx"), std::string::npos);
        EXPECT_NE(t.find("/Helvetica /ISOfont ISOvec ReEncode /ISOfont findfont\n12 scalefont\nsetfont\n"),
                  std::string::npos);
        // The file must end exactly with "showpage\n%%EOF\n", which is 15 characters.
        EXPECT_EQ(t.size() - t.rfind("showpage\n%%EOF\n"), 15u);
    }
}

TEST(PostScript, PicturesAreWrittenWithAnEvenNumberOfColumns)
{
    PicDir dir;
    // Rounded down to even, widths 1, 5 and 6 give 0, 4 and 6 columns. Width 1 writes no picture
    // block at all.
    for (int w : {1, 5, 6}) {
        SCOPED_TRACE(w);
        vxpxmap pm;
        pic_pattern(&pm, w, 2);
        vxPostScript ps;
        ps.open("dpi=72,a4,topborder=10,leftborder=2.5");
        ps.putPxmap(3, 4, 0, 0, &pm);
        std::string t = page_text(ps, dir);
        int n = w / 2 * 2;
        if (n == 0) {
            EXPECT_EQ(t.find("gsave"), std::string::npos); // nothing to show
        } else {
            char block[300];
            // translate x is leftborder 2.5 plus x 3, which makes 5.5. translate y is 839.997 for
            // a 2-high picture at y 0, minus topborder 10 and y 4, which makes 825.997. The scale
            // uses the full width w, but the image, its matrix and its 3-bytes-per-column string
            // use the even count n. For w 5 that means scale 5, 4 columns and a 12-byte string.
            std::snprintf(block, sizeof block,
                          "gsave\n5.5 825.997 translate\n%d 2 scale\n/picture %d string def\n%d 2 8\n[ %d 0 0 -2 0 2 ]\n"
                          "{currentfile picture readhexstring pop} false 3 colorimage\n",
                          w, 3 * n, n, n);
            size_t at = t.find(block);
            ASSERT_NE(at, std::string::npos) << t.substr(t.find("gsave"));
            char row[8];
            // The first six hex digits after the block are pixel (0,0) as uppercase RRGGBB.
            std::snprintf(row, sizeof row, "%06X", unsigned(vxpxmap_getpixel(&pm, 0, 0)));
            EXPECT_EQ(t.substr(at + std::strlen(block), 6), row);
            EXPECT_NE(t.find("grestore\n\n"), std::string::npos);
        }
        vxpxmap_free(&pm);
    }
}

TEST(PostScript, ARectangleBeyondThePictureIsCutToIt)
{
    PicDir dir;
    vxpxmap pm;
    pic_pattern(&pm, 5, 2);
    vxPostScript ps;
    ps.open("dpi=72,a4");
    // A width and height of INT_MAX are cut to the 5 x 2 picture and then to 4 even columns. That
    // gives the 12-byte string and the "4 2 8" checked below.
    ps.drawImage(&pm, 0, 0, 0, 0, INT_MAX, INT_MAX);
    ps.drawImage(&pm, 0, 0, INT_MAX, 1, INT_MAX, 1);
    ps.drawImage(&pm, 0, 0, 1, INT_MAX, 3, INT_MAX);
    std::string t = page_text(ps, dir);
    EXPECT_NE(t.find("/picture 12 string def\n4 2 8\n"), std::string::npos);
    EXPECT_EQ(t.find("gsave"), t.rfind("gsave"));   // the other two show nothing
    vxpxmap_free(&pm);
}

// The objects of a PDF: number -> text from "N 0 obj" to "endobj".
std::string object(const std::string& pdf, int n)
{
    // The leading newline keeps "1 0 obj" from matching inside "11 0 obj". The result runs from
    // the object number up to, but not including, "endobj\n". An absent object gives "".
    std::string head = "\n" + std::to_string(n) + " 0 obj\n";
    size_t a = pdf.find(head);
    if (a == std::string::npos)
        return "";
    size_t b = pdf.find("endobj\n", a);
    return pdf.substr(a + 1, b - a - 1);
}

// Saving under ".pdf" makes the page come out as a PDF.
std::string pdf_of_picture(const PicDir& dir, vxpxmap* pm, const char* options)
{
    vxPostScript ps;
    ps.open("%s", options);
    ps.putPxmap(0, 0, 0, 0, pm);
    std::string name = dir.file("out.pdf");
    EXPECT_TRUE(ps.save(name.c_str()));
    return text(name);
}

TEST(Pdf, OnePictureGivesTwentyObjectsAndAPageThatShowsIt)
{
    PicDir dir;
    vxpxmap pm;
    pic_pattern(&pm, 4, 2);
    std::string pdf = pdf_of_picture(dir, &pm, "dpi=72,a4");
    EXPECT_EQ(pdf.rfind("%PDF-1.0\n", 0), 0u);
    // 20 objects plus the free entry 0 give /Size 21 and the 21 xref entries.
    EXPECT_NE(pdf.find("trailer\n<<\n/Size 21\n/Root 1 0 R\n>>\nstartxref\n"), std::string::npos);
    EXPECT_NE(pdf.find("xref\n0 21\n0000000000 65535 f \n"), std::string::npos);
    // Object 17 is the page, 18 its content stream and 20 the image, and object 12 holds a font.
    std::string page = object(pdf, 17);
    EXPECT_EQ(page.rfind("17 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n", 0), 0u) << page;
    EXPECT_NE(page.find("/XObject <<\n/XO1 20 0 R\n>>\n"), std::string::npos);
    EXPECT_NE(page.find("/MediaBox [0 0 595 842]\n/Contents 18 0 R\n"), std::string::npos);
    // The 4 x 2 image is scaled to 4 by 2 points and placed at y 839.997, the same y the
    // PostScript translate uses.
    EXPECT_NE(object(pdf, 18).find("q\n4.000000 0 0 2.000000 0.000000 839.997000 cm\n/XO1 Do\nQ\n"),
              std::string::npos);
    // With no depth option, the image is written with 4 bits per component.
    EXPECT_NE(object(pdf, 20).find("/Width 4 /Height 2 /BitsPerComponent 4"), std::string::npos);
    EXPECT_NE(object(pdf, 12).find("/BaseFont /Times-Roman"), std::string::npos);
    // Every cross-reference entry points at its object.
    size_t x = pdf.find("xref\n0 21\n") + 10 + 20;
    for (int i = 1; i < 21; i++) {
        size_t off = std::stoul(pdf.substr(x + size_t(i - 1) * 20, 10));
        EXPECT_EQ(pdf.compare(off, std::to_string(i).size() + 6, std::to_string(i) + " 0 obj"), 0) << i;
    }
    vxpxmap_free(&pm);
}

// The image stream of object n, run-length decoded.
std::string image_hex(const std::string& pdf, int n, size_t* length_field = nullptr, size_t* stream_len = nullptr)
{
    // Reads the /Length value with stoul, which stops at the first non-digit. The stream length it
    // measures counts the newline before "endstream". Decoding stops at byte 128. A byte c below
    // 128 copies the next c + 1 bytes as they are; a byte above 128 repeats the next byte 257 - c
    // times, so 251 gives six copies.
    std::string obj = object(pdf, n);
    size_t l = obj.find("/Length ");
    size_t s = obj.find("stream\n") + 7;
    size_t e = obj.rfind("\nendstream");
    if (length_field)
        *length_field = std::stoul(obj.substr(l + 8, 12));
    if (stream_len)
        *stream_len = e + 1 - s;
    std::string out;
    for (size_t i = s; i < e;) {
        unsigned char c = uint8_t(obj[i]);
        if (c == 128)
            break;
        if (c < 128) {
            out += obj.substr(i + 1, c + 1u);
            i += c + 2u;
        } else {
            out += std::string(257u - c, obj[i + 1]);
            i += 2;
        }
    }
    return out;
}

TEST(Pdf, ImageStreamsHoldTheHexDigitsRunLengthCoded)
{
    PicDir dir;
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 2;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    vxpxmap_setpixel(&pm, 0, 0, 0x000000);
    vxpxmap_setpixel(&pm, 1, 0, 0x111111);
    std::string pdf = pdf_of_picture(dir, &pm, "truecolor");
    std::string obj = object(pdf, 20);
    // The "truecolor" option gives 8 bits per component.
    EXPECT_NE(obj.find("/BitsPerComponent 8"), std::string::npos);
    // Six equal bytes are one repeat (251, byte); the end byte 128 follows.
    EXPECT_NE(obj.find("stream\n\xFB"
                       "0\xFB"
                       "1\x80\nendstream"),
              std::string::npos);
    // As hex text, 000000 and 111111 are six '0's and then six '1's, which is two repeats.
    size_t length, streamlen;
    EXPECT_EQ(image_hex(pdf, 20, &length, &streamlen), "000000111111");
    // The declared /Length must equal the bytes actually in the stream.
    EXPECT_EQ(length, streamlen);

    // Four bits: the high digit of each channel.
    vxpxmap_setpixel(&pm, 0, 0, 0xFF8000);
    vxpxmap_setpixel(&pm, 1, 0, 0x12AB5F);
    pdf = pdf_of_picture(dir, &pm, "");
    // With the default of 4 bits, FF8000 becomes F, 8, 0 and 12AB5F becomes 1, A, 5.
    EXPECT_EQ(image_hex(pdf, 20), "F801A5");
    vxpxmap_free(&pm);

    // Long rows: literal runs of 128 bytes and repeats of 128.
    pic_pattern(&pm, 300, 3);
    pdf = pdf_of_picture(dir, &pm, "hicolor");
    std::string want;
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 300; x++) {
            char h[8];
            std::snprintf(h, sizeof h, "%06X", unsigned(vxpxmap_getpixel(&pm, x, y)));
            want += h;
        }
    EXPECT_EQ(image_hex(pdf, 20, &length, &streamlen), want);
    EXPECT_EQ(length, streamlen);
    vxpxmap_free(&pm);
}

TEST(Pdf, HandWrittenPostScriptWithTextFontsAndNoShowpage)
{
    PicDir dir;
    std::string ps = dir.file("in.ps");
    // The page switches fonts through ReEncode/findfont/scalefont/setfont, shows text after
    // moveto, sets a colour, and names a font (Fancy) that is not one of the standard ones. It
    // ends on a %%drawline comment and has no showpage.
    const std::string src = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 200 100\n"
                            "/Times /ISOfont ISOvec ReEncode /ISOfont findfont\n14 scalefont\nsetfont\n"
                            "10 20 moveto\n(Hallo) show\n15 30 moveto\n0.5 0 1 setrgbcolor\n"
                            "/Fancy /ISOfont ISOvec ReEncode /ISOfont findfont\n9 scalefont\nsetfont\n"
                            "%%drawline(1,2,3,4,0.5)\n";
    pic_writefile(ps, std::vector<uint8_t>(src.begin(), src.end()));
    std::string out = dir.file("out.pdf");
    ASSERT_TRUE(vxpdf_frompostscript(ps.c_str(), out.c_str()));
    std::string pdf = text(out);
    // The page is still written, and it is the only one.
    EXPECT_NE(object(pdf, 3).find("/Count 1\n/Kids [17 0 R ] >>"), std::string::npos);
    std::string contents = object(pdf, 18);
    // A /F5 at 10 points comes before the Times font, which is /F9 at 14. The second moveto
    // becomes a relative Td of 5, 10 (15 - 10 and 30 - 20). Fancy ends up as /F1 at 9. The
    // drawline draws from 1,2 to 3,4 with a line width of 0.5, stroked in the current colour.
    EXPECT_NE(contents.find("BT\n/F5 10.000000 Tf\n/F9 14.000000 Tf\n10.000000 20.000000 Td\n(Hallo) Tj\n"
                            "5.000000 10.000000 Td\n0.500000 0.000000 1.000000 rg\n/F1 9.000000 Tf\nET\n"
                            "0.500000 0.000000 1.000000 RG\nq\n0.500000 w\n1.000000 2.000000 m\n3.000000 4.000000 l\n"
                            "S\nQ\nendstream\n"),
              std::string::npos)
        << contents;
    EXPECT_NE(object(pdf, 17).find("/MediaBox [0 0 200 100]"), std::string::npos);
    // With no picture there is one object fewer than the 21 of a page that shows an image.
    EXPECT_NE(pdf.find("/Size 20\n"), std::string::npos);
    // A missing input file makes the conversion fail.
    EXPECT_FALSE(vxpdf_frompostscript(dir.file("missing.ps").c_str(), out.c_str()));
}

TEST(Pdf, MissingImageDigitsGiveTheSameStreamAsWrittenZeros)
{
    // A picture block whose hex digits stop early reads the rest as 0: the image object
    // equals that of the same block with every missing digit written out as 0.
    PicDir dir;
    // Builds a 450 x 3 block of 8-bit RGB, whose rows are 2700 hex digits, and converts it at the
    // chosen depth. It then sets 4 bits again, so later conversions use the default.
    auto convert = [&](const std::string& op, const std::string& data, bool eight) {
        const std::string src = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 595 842\ngsave\n0 0 translate\n450 3 scale\n"
                                "/picture 2700 string def\n450 3 8\n[ 450 0 0 -3 0 3 ]\n"
                                "{currentfile picture readhexstring pop} false 3 " + op + "\n" + data +
                                "grestore\nshowpage\n";
        std::string ps = dir.file("img.ps"), out = dir.file("img.pdf");
        pic_writefile(ps, std::vector<uint8_t>(src.begin(), src.end()));
        if (eight)
            vxpdf_set8bit();
        else
            vxpdf_set4bit();
        EXPECT_TRUE(vxpdf_frompostscript(ps.c_str(), out.c_str()));
        vxpdf_set4bit();
        return object(text(out), 20);
    };
    // full writes out every digit: start padded with '0's to 2700, then 2700 more '0's spread over
    // two lines, then a third row of 2700 '0's.
    const std::string start = "12345678ABCDEF0000000";
    std::string full = start + std::string(2700 - start.size(), '0') + "\n";
    full += full.substr(start.size()) + std::string(start.size(), '0') + "\n";   // row 2 all zeros
    full += std::string(2700, '0') + "\n";
    for (const char* op : {"colorimage", "image"})
        for (bool eight : {false, true}) {
            SCOPED_TRACE(std::string(op) + (eight ? " 8" : " 4"));
            // The cut version holds only the 21 digits of start.
            std::string cut = convert(op, start + "\n", eight);
            EXPECT_FALSE(cut.empty());
            EXPECT_EQ(cut, convert(op, full, eight));
        }
}

TEST(Pdf, ADamagedPageDeclaringAHugePictureStillConverts)
{
    // A page cut up by a fuzzer: a grey picture block declares 9277 x 2977 pixels and has
    // no digits. Its missing pixels are written in bulk.
    PicDir dir;
    std::string out = dir.file("huge.pdf");
    ASSERT_TRUE(vxpdf_frompostscript(pic_testdata("short-digits-large-image.ps").c_str(), out.c_str()));
    std::string pdf = text(out);
    // The declared size and the grey 4-bit image survive even with no digits to read.
    EXPECT_NE(pdf.find("/Width 9277 /Height 2977 /BitsPerComponent 4 /ColorSpace\n/DeviceGray"), std::string::npos);
    // The file is written through to its final %%EOF.
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

TEST(Pdf, BoundingBoxNumbersPastTheIntRangeAreCappedToIt)
{
    PicDir dir;
    std::string ps = dir.file("box.ps");
    // -1e300, 1e300 and 3e9 all lie outside int and are capped at INT_MIN or INT_MAX.
    const std::string src = "%!PS-Adobe-3.0\n%%BoundingBox: -1e300 0 1e300 3e9\nshowpage\n";
    pic_writefile(ps, std::vector<uint8_t>(src.begin(), src.end()));
    std::string out = dir.file("box.pdf");
    ASSERT_TRUE(vxpdf_frompostscript(ps.c_str(), out.c_str()));
    EXPECT_NE(object(text(out), 17).find("/MediaBox [-2147483648 0 2147483647 2147483647]"), std::string::npos)
        << object(text(out), 17);
}

TEST(Pdf, NumbersUseAPointInAnyLocale)
{
    PicDir dir;
    std::string loc = dir.file("loc");
    // Builds a German locale inside the scratch folder with localedef, and skips the test where
    // that cannot be done. LOCPATH then points setlocale at it.
    std::string cmd = "mkdir -p " + loc + " && localedef -i de_DE -f UTF-8 " + loc + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "no German locale can be made here";
    setenv("LOCPATH", loc.c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the German locale does not load";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // This locale writes 1.5 with a comma, so any formatting that follows it would show up in the
    // output.
    ASSERT_STREQ(probe, "1,5");
    vxpxmap pm;
    pic_pattern(&pm, 4, 2);
    vxPostScript ps;
    ps.open("dpi=72,a4,leftborder=2.5");
    ps.putPxmap(0, 0, 0, 0, &pm);
    std::string t = page_text(ps, dir);
    std::string pdf = pdf_of_picture(dir, &pm, "dpi=72,a4,leftborder=2.5");
    // Puts the C numeric locale back before the checks run.
    std::setlocale(LC_NUMERIC, "C");
    // Both the PostScript and the PDF written under the comma locale use points, and the PDF
    // contains no comma at all.
    EXPECT_NE(t.find("2.5 839.997 translate\n"), std::string::npos) << t.substr(t.find("gsave"), 80);
    EXPECT_NE(pdf.find("4.000000 0 0 2.000000 2.500000 839.997000 cm"), std::string::npos);
    EXPECT_EQ(pdf.find(','), std::string::npos);
    vxpxmap_free(&pm);
}

} // namespace

TEST(PostScript, TheTemporaryPageLivesInTheTemporaryFolder)
{
    // A folder whose name is not ASCII: the page's file name is handed to the library's
    // own file functions.
    ScratchDir dir;
    std::string utf8 = dir.path() + "/J\xc3\xbcrgen";
    ASSERT_TRUE(std::filesystem::create_directory(utf8));
    // Runs the body through in_fresh_process. The text it returns lists the checks that failed and
    // is empty when they all held. TMPDIR is set inside it so the page file goes into the
    // non-ASCII folder.
    in_fresh_process([&] {
        setenv("TMPDIR", utf8.c_str(), 1);
        auto files = [&] {
            return std::distance(std::filesystem::directory_iterator(utf8), std::filesystem::directory_iterator());
        };
        std::string failed;
        vxPostScript ps;
        ps.open("dpi=72,a4");
        // Opening must create exactly one page file in that folder.
        if (!ps.isopen || files() != 1)
            return std::string("no page in the folder\n");
        std::string out = dir.path() + "/page.ps";
        if (!ps.save(out.c_str()) || text(out).rfind("%!PS-Adobe-3.0\n", 0) != 0)
            failed += "no .ps saved\n";
        out = dir.path() + "/page.pdf";
        // The same open page is saved a second time, now as a PDF.
        if (!ps.save(out.c_str()) || text(out).rfind("%PDF", 0) != 0)
            failed += "no .pdf saved\n";
        // Closing must remove the page file and leave the folder empty.
        ps.close();
        if (files() != 0)
            failed += "the page was not removed\n";
        return failed;
    }, dir.path());
}
