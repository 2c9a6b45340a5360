// Outside checks of our picture files: netpbm reads what we write and writes what we
// read, pngcheck and pngtopam check our PNG, ghostscript renders our PostScript, qpdf,
// pdfinfo and pdfimages check our PDF.
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/png.h"
#include "vexa/core/picture/postscript.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Widths 1, 3, 5 and 37 give rows whose pixel count is odd and not a multiple of 4, for formats
// that pad their rows.
const int sizes[][2] = {{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 2}, {37, 5}};

// Runs a command line of the test's own (paths in the test's folder); its exit code.
int run(const std::string& cmd) { return std::system((cmd + " 2>/dev/null").c_str()); }

// A netpbm PPM read back into a truecolor map of its size (empty when it cannot be read).
std::vector<uint32_t> read_ppm(const std::string& name, int* w, int* h)
{
    *w = *h = 0;
    // The size comes from the PPM header first, so the map is allocated to fit before the pixels
    // are loaded.
    if (!vxpxmap_ppmsize(name.c_str(), w, h))
        return {};
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = *w;
    pm.height = *h;
    pm.format = vxpxmap_truecolor;
    std::vector<uint32_t> out;
    // On a failed allocation or load, out stays empty, and the caller's comparison fails instead
    // of reading bad memory.
    if (vxpxmap_allocate(&pm) && vxpxmap_loadfromfile_ppm(&pm, name.c_str(), nullptr, 0, 0, -1, -1))
        out = pic_pixels(&pm);
    vxpxmap_free(&pm);
    return out;
}

// A picture of at most 200 colours, so that XPM keeps it exactly.
void few_colours(vxpxmap* pm, int w, int h)
{
    // Fills the map with pic_pattern, then folds every pixel onto 199 values.
    pic_pattern(pm, w, h);
    uint32_t* px = static_cast<uint32_t*>(pm->pixels);
    for (size_t i = 0; i < size_t(w) * h; i++)
        px[i] = (px[i] % 199) * 0x010203 + 0x203040;
}

bool save(vxpxmap* src, const std::string& ext, const std::string& name)
{
    // A duplicate is saved and freed, so src itself never reaches a saver and stays as it was for
    // the later comparison.
    vxpxmap copy;
    if (!vxpxmap_duplicate(&copy, src, 0, 0, -1, -1))
        return false;
    bool ok = false;
    // Any other extension leaves ok false.
    if (ext == "bmp")
        ok = vxpxmap_savetofile_bmp(&copy, name.c_str(), nullptr);
    else if (ext == "pcx")
        ok = vxpxmap_savetofile_pcx(&copy, name.c_str(), nullptr);
    else if (ext == "ppm")
        ok = vxpxmap_savetofile_ppm(&copy, name.c_str(), nullptr);
    else if (ext == "xpm")
        ok = vxpxmap_savetofile_xpm(&copy, name.c_str(), nullptr);
    else if (ext == "png")
        ok = vxpxmap_savetofile_png(&copy, name.c_str(), nullptr);
    vxpxmap_free(&copy);
    return ok;
}

TEST(PicturesOutside, NetpbmReadsWhatWeWrite)
{
    PicDir dir;
    struct Tool {
        const char* ext;
        const char* reader;
    };
    // "ppmtoppm <" makes the command read our file from stdin.
    const Tool tools[] = {{"bmp", "bmptoppm"}, {"pcx", "pcxtoppm"}, {"ppm", "ppmtoppm <"}, {"xpm", "xpmtoppm"}};
    for (const Tool& t : tools)
        for (auto& s : sizes) {
            SCOPED_TRACE(std::string(t.ext) + " " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
            vxpxmap src;
            few_colours(&src, s[0], s[1]);
            std::string ours = dir.file(std::string("ours.") + t.ext), back = dir.file("back.ppm");
            ASSERT_TRUE(save(&src, t.ext, ours));
            // std::system returns 0 only when the converter succeeded. The flipped output goes to
            // back.ppm.
            ASSERT_EQ(run(std::string(t.reader) + " " + ours + " > " + back), 0);
            int w, h;
            EXPECT_EQ(read_ppm(back, &w, &h), pic_pixels(&src));
            EXPECT_EQ(w, s[0]);
            EXPECT_EQ(h, s[1]);
            vxpxmap_free(&src);
        }
}

TEST(PicturesOutside, WhatNetpbmWritesLoadsInOurs)
{
    PicDir dir;
    struct Tool {
        const char* ext;
        const char* writer;
    };
    // Colour names of ppmtoxpm's default output read as black here, as they always have:
    // ask it for numbers.
    const Tool tools[] = {{"bmp", "ppmtobmp -bpp=24"}, {"pcx", "ppmtopcx -24bit"}, {"xpm", "ppmtoxpm -hexonly"}};
    for (const Tool& t : tools)
        for (auto& s : sizes) {
            SCOPED_TRACE(std::string(t.ext) + " " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
            vxpxmap src, back;
            few_colours(&src, s[0], s[1]);
            std::string source = dir.file("src.ppm"), theirs = dir.file(std::string("theirs.") + t.ext);
            ASSERT_TRUE(save(&src, "ppm", source));
            ASSERT_EQ(run(std::string(t.writer) + " " + source + " > " + theirs), 0);
            // back is allocated truecolor at the source size before a loader fills it.
            vxpxmap_init(&back);
            back.width = s[0];
            back.height = s[1];
            back.format = vxpxmap_truecolor;
            ASSERT_TRUE(vxpxmap_allocate(&back));
            bool ok = false;
            std::string ext = t.ext;
            if (ext == "bmp")
                ok = vxpxmap_loadfromfile_bmp(&back, theirs.c_str(), nullptr, 0, 0, -1, -1);
            else if (ext == "pcx")
                ok = vxpxmap_loadfromfile_pcx(&back, theirs.c_str(), nullptr, 0, 0, -1, -1);
            else {
                // Decoded to a palette map and compared by colour.
                char** lines = vxxpm_readfile(theirs.c_str());
                int n = 0;
                // Counts the lines up to the null that ends the array; a null array gives n = 0
                // and ok false.
                while (lines && lines[n])
                    n++;
                vxpxmap pal;
                vxpxmap_init(&pal);
                ok = lines && vxxpm_decode(&pal, lines, n);
                if (ok)
                    for (int i = 0; i < s[0] * s[1]; i++)
                        static_cast<uint32_t*>(back.pixels)[i] = pal.palette[static_cast<uint8_t*>(pal.pixels)[i]];
                vxpxmap_free(&pal);
                vxxpm_free(lines);
            }
            ASSERT_TRUE(ok);
            EXPECT_EQ(pic_pixels(&back), pic_pixels(&src));
            vxpxmap_free(&src);
            vxpxmap_free(&back);
        }
}

TEST(PicturesOutside, NetpbmReadsOurPaletteXpmWithItsTransparency)
{
    PicDir dir;
    std::vector<int> many;   // 99 colours and transparent pixels: two characters per pixel
    for (int i = 0; i < 99; i++)
        many.push_back(i);
    many.push_back(255);
    // Pictures of 100, 4 and 2 pixels. Pixels whose colour from pic_palettecolours is 0xFFFFFFFF
    // count as transparent.
    const std::vector<int> cases[] = {many, {254, 0, 254, 255}, {7, 255}};
    for (const std::vector<int>& indexes : cases) {
        SCOPED_TRACE(indexes.size());
        vxpxmap pm;
        pic_palettemap(&pm, indexes);
        std::string ours = dir.file("ours.xpm"), back = dir.file("back.ppm"), alpha = dir.file("alpha.pbm");
        ASSERT_TRUE(vxpxmap_writexpm(&pm, ours.c_str()));
        ASSERT_EQ(run("xpmtoppm --alphaout=" + alpha + " " + ours + " > " + back), 0);
        // Transparent pixels come out black, and set in the mask (a raw PBM, 16 bits a row).
        std::vector<uint32_t> want = pic_palettecolours(&pm);
        std::vector<uint8_t> mask = pic_readfile(alpha);
        // The mask file is 9 header bytes followed by 32 bytes of bits.
        ASSERT_EQ(mask.size(), 9u + 32u);
        std::vector<bool> transparent, masked;
        for (size_t p = 0; p < want.size(); p++) {
            transparent.push_back(want[p] == 0xFFFFFFFFu);
            // Pixel p's bit is in byte 9 + p/8, most significant bit first. Pixel 10 is byte 10,
            // bit 5.
            masked.push_back((mask[9 + p / 8] >> (7 - p % 8) & 1) != 0);
            // xpmtoppm writes transparent pixels as black, so the expected colour becomes 0.
            if (want[p] == 0xFFFFFFFFu)
                want[p] = 0;
        }
        int w, h;
        EXPECT_EQ(read_ppm(back, &w, &h), want);
        EXPECT_EQ(masked, transparent);
        vxpxmap_free(&pm);
    }
}

TEST(PicturesOutside, PngPassesPngcheckAndDecodesToTheSource)
{
    PicDir dir;
    // Adds very wide pictures, whose rows are far longer than those of the small sizes.
    const int more[][2] = {{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 2}, {37, 5}, {3333, 12}, {12000, 2}};
    for (auto& s : more) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        vxpxmap src;
        pic_pattern(&src, s[0], s[1]);
        std::string png = dir.file("ours.png"), back = dir.file("back.ppm");
        ASSERT_TRUE(save(&src, "png", png));
        // pngcheck -q reports through its exit code; its output is discarded.
        EXPECT_EQ(run("pngcheck -q " + png + " >/dev/null"), 0);
        ASSERT_EQ(run("pngtopam " + png + " > " + back), 0);
        int w, h;
        EXPECT_EQ(read_ppm(back, &w, &h), pic_pixels(&src));
        vxpxmap_free(&src);
    }
}

// Saves the picture on a page at (x, y) points with 72 dpi.
bool save_page(vxpxmap* pm, const char* options, double x, double y, const std::string& name)
{
    vxPostScript ps;
    // The options pass as an argument to "%s", so they are never read as a format.
    ps.open("%s", options);
    if (!ps.isopen)
        return false;
    ps.putPxmap(x, y, 0, 0, pm);
    return ps.save(name.c_str());
}

TEST(PicturesOutside, GhostscriptRendersOurPostScriptToThePicture)
{
    PicDir dir;
    for (auto& s : {std::pair{36, 20}, std::pair{2, 1}, std::pair{6, 9}}) {
        SCOPED_TRACE(s.first);
        vxpxmap src;
        pic_pattern(&src, s.first, s.second);
        std::string ps = dir.file("ours.ps"), page = dir.file("page.ppm");
        ASSERT_TRUE(save_page(&src, "dpi=72,a4", 10, 20, ps));
        // A4 at 72 dpi renders to 595 by 842 pixels. -dFIXEDMEDIA keeps that size whatever the
        // file asks for.
        ASSERT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -sPAPERSIZE=a4 -dFIXEDMEDIA -sOutputFile=" +
                      page + " " + ps),
                  0);
        int w, h;
        std::vector<uint32_t> px = read_ppm(page, &w, &h);
        ASSERT_EQ(w, 595);
        ASSERT_EQ(h, 842);
        std::vector<uint32_t> shown;
        for (int y = 0; y < s.second; y++)
            for (int x = 0; x < s.first; x++)
                shown.push_back(px[size_t(20 + y) * w + 10 + x]);
        EXPECT_EQ(shown, pic_pixels(&src));
        // White around it.
        EXPECT_EQ(px[size_t(19) * w + 10], 0xFFFFFFu);
        EXPECT_EQ(px[size_t(20) * w + 9], 0xFFFFFFu);
        EXPECT_EQ(px[size_t(20 + s.second) * w + 10], 0xFFFFFFu);
        vxpxmap_free(&src);
    }
}

TEST(PicturesOutside, PdfPassesQpdfAndGivesItsPictureBack)
{
    PicDir dir;
    struct Case {
        const char* options;
        uint32_t mask;
    };
    // With truecolor the PDF keeps the pixels exactly; without it, each channel keeps only its
    // high 4 bits.
    for (const Case& c : {Case{"dpi=72,a4,truecolor", 0xFFFFFF}, Case{"dpi=72,a4", 0xF0F0F0}}) {
        SCOPED_TRACE(c.options);
        vxpxmap src;
        pic_pattern(&src, 36, 7);
        std::string pdf = dir.file("ours.pdf");
        ASSERT_TRUE(save_page(&src, c.options, 0, 0, pdf));
        EXPECT_EQ(run("qpdf --check " + pdf + " >/dev/null"), 0);
        // grep -q exits with 0 only if pdfinfo prints a "Pages: 1" line.
        EXPECT_EQ(run("pdfinfo " + pdf + " | grep -q '^Pages: *1$'"), 0);
        ASSERT_EQ(run("pdfimages " + pdf + " " + dir.file("img")), 0);
        int w, h;
        // pdfimages names the page's first image img-000.ppm.
        std::vector<uint32_t> px = read_ppm(dir.file("img-000.ppm"), &w, &h);
        EXPECT_EQ(w, 36);
        EXPECT_EQ(h, 7);
        std::vector<uint32_t> want = pic_pixels(&src);
        for (uint32_t& v : want)
            v = c.mask == 0xFFFFFF ? v : (v & 0xF0F0F0) | (v & 0xF0F0F0) >> 4; // 4 bits widen as v * 17
        EXPECT_EQ(px, want);
        vxpxmap_free(&src);
    }
}

} // namespace
