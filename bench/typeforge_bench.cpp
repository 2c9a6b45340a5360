// What the character-set generator costs, beside FreeType alone:
//   Sheet/fontmade    one sheet at the defaults (224 glyphs of Arial at 40 points, the
//                     bevels, the halving), its font rasterised and registered anew as a
//                     run's first sheet of a font text does
//   Sheet/fontkept    the same with the font already registered (a run's later sheets)
//   Run56             a whole run of the shipped 56-pixel set's script with its colours
//                     (five sheets, the mark, the re-cut, the mutilated sheets) in a
//                     scratch folder, the files written and read back
//   FreeTypeLoop      the reference: FreeType alone finds the face through fontconfig,
//                     opens it at the same size, loads and renders the same 224 glyphs
//                     (one bit per pixel) into a 32-bit sheet of the same size and halves
//                     it; the face is made afresh each time, as Sheet/fontmade makes its font
#include "tools/typeforge/typeforge.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/guiinit.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void start()
{
    static bool done = [] {
        setenv("VEXA_BACKEND", "headless", 0);
        vxplat_start();
        vxgui_init();
        vxsethaswaited(true);
        return true;
    }();
    (void)done;
}

void Sheet(benchmark::State& state)
{
    start();
    bool fontMade = state.range(0) != 0;
    FreeGlyphSheetGlobals();
    TypeforgeSettings.font = "Arial,points=20,bold";
    for (auto _ : state) {
        if (!RenderGlyphSheet()) {
            state.SkipWithError("no font");
            break;
        }
        benchmark::DoNotOptimize(GlyphSheet->pxmap.pixels);
        if (fontMade) {
            state.PauseTiming();
            FreeGlyphSheetFonts();
            state.ResumeTiming();
        }
    }
    FreeGlyphSheetGlobals();
}
BENCHMARK(Sheet)->ArgName("fontmade")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Run56(benchmark::State& state)
{
    start();
    namespace fs = std::filesystem;
    std::string set = std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset002";
    std::string script = readAll(set + "/script.txt");
    if (script.empty()) {
        state.SkipWithError("no shipped charset002");
        return;
    }
    char tmpl[] = "/tmp/typeforge_bench_XXXXXX";
    std::string folder = mkdtemp(tmpl);
    fs::copy_file(set + "/verstuemmelt.pcx", folder + "/verstuemmelt.pcx");
    std::ofstream(folder + "/script.txt", std::ios::binary) << "hgfarbe=(0,128,0)\r\nzeichenfarbe=(0,255,0)\r\n"
                                                            << script;
    vxdir_setcurrent(folder.c_str());
    // The run prints its steps: they go to /dev/null meanwhile.
    std::fflush(stdout);
    int saved = dup(1), quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    bool failed = false;
    for (auto _ : state)
        if (TypeforgeRun() != 0) {
            failed = true;
            break;
        }
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(quiet);
    if (failed)
        state.SkipWithError("run failed");
    vxdir_clearcurrent();
    fs::remove_all(folder);
}
BENCHMARK(Run56)->Unit(benchmark::kMillisecond);

// FreeType alone: the face fontconfig gives for Arial bold, at 40 points (96 dpi).
struct FreeTypeFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    FreeTypeFace()
    {
        FcInit();
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("Arial"));
        FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcPatternDestroy(pat);
        FcChar8* file = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, reinterpret_cast<const char*>(file), index, &face) == 0) {
                FT_Select_Charmap(face, FT_ENCODING_UNICODE);
                FT_Set_Pixel_Sizes(face, 0, 53);   // 40 points at 96 dpi
            }
        }
        if (match)
            FcPatternDestroy(match);
    }
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        if (lib)
            FT_Done_FreeType(lib);
    }
};

void FreeTypeLoop(benchmark::State& state)
{
    const int cw = 112, ch = 112, w = 16 * cw, h = 14 * ch;
    const uint32_t background = 0x008000, ink = 0x00FF00;
    std::vector<uint32_t> sheet(size_t(w) * h), half(size_t(w / 2) * (h / 2));
    for (auto _ : state) {
        FreeTypeFace ft;
        if (!ft.face) {
            state.SkipWithError("no face");
            break;
        }
        int ascent = int((ft.face->size->metrics.ascender + 63) >> 6);
        std::fill(sheet.begin(), sheet.end(), background);
        for (int c = 32; c < 256; c++) {
            unsigned cp = vxplat_cp1252_codepoint((unsigned char)c);
            if (!cp || FT_Load_Char(ft.face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
                continue;
            FT_GlyphSlot g = ft.face->glyph;
            int advance = int((g->advance.x + 32) >> 6);
            int ox = (c % 16) * cw + (cw - advance) / 2 + g->bitmap_left;
            int oy = ((c - 32) / 16) * ch + 7 + ascent - g->bitmap_top;
            const FT_Bitmap& bm = g->bitmap;
            for (unsigned r = 0; r < bm.rows; r++) {
                int y = oy + int(r);
                if (y < 0 || y >= h)
                    continue;
                const unsigned char* row = bm.buffer + ptrdiff_t(r) * bm.pitch;
                for (unsigned k = 0; k < bm.width; k++) {
                    int x = ox + int(k);
                    if (x >= 0 && x < w && ((row[k >> 3] >> (7 - (k & 7))) & 1))
                        sheet[size_t(y) * w + x] = ink;
                }
            }
        }
        for (int y = 0; y < h / 2; y++)
            for (int x = 0; x < w / 2; x++) {
                const uint32_t* p = &sheet[size_t(2 * y) * w + 2 * x];
                uint32_t a = p[0], b = p[1], c = p[w], d = p[w + 1];
                uint32_t r = (((a >> 16) & 255) + ((b >> 16) & 255) + ((c >> 16) & 255) + ((d >> 16) & 255)) >> 2;
                uint32_t gr = (((a >> 8) & 255) + ((b >> 8) & 255) + ((c >> 8) & 255) + ((d >> 8) & 255)) >> 2;
                uint32_t bl = ((a & 255) + (b & 255) + (c & 255) + (d & 255)) >> 2;
                half[size_t(y) * (w / 2) + x] = (r << 16) | (gr << 8) | bl;
            }
        benchmark::DoNotOptimize(half.data());
    }
}
BENCHMARK(FreeTypeLoop)->Unit(benchmark::kMillisecond);

} // namespace
