// Text drawing in characters per second, into a 1024 x 768 truecolor map:
//   Text6x13          vxtext_draw of a 64-character line in "builtin 6x13"
//   TextHalfSize      the same line in the half-size blended mode
//   GlyphCopyLoop     the limit: a plain loop that copies the ink rows of the same 6x13 glyph masks
//   FreeTypeMono      FreeType's own rendering through its small-bitmap cache (FTC_SBitCache),
//                     one bit per pixel, a 13-pixel monospace face, copied into the map with
//                     its clipping done once per glyph
//   FreeTypeGrey      the same with anti-aliased 8-bit glyphs blended against the background,
//                     at the full size (11-pixel em, a 13-pixel line) and at half of it (6)
// Every run draws the same string length; the counters show characters per second.
// The times move with the memory layout of the process: compare them over several
// processes with scripts/bench_spread.py.
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <algorithm>
#include <string>

namespace {

const char* const line = "Der Wolf und die sieben Geisslein: \304rger \374ber \334bungen, Ma\337, 5 \200!";

struct target {
    vxpxmap pm;
    target()
    {
        pm.width = 1024;
        pm.height = 768;
        pm.format = vxpxmap_truecolor;
        vxpxmap_allocate(&pm);
        vxpxmap_clear(&pm, 0xFFFFFF);
    }
    ~target() { vxpxmap_free(&pm); }
};

int length()
{
    return int(std::string(line).size());
}

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * length());
    state.counters["chars/s"] = benchmark::Counter(double(state.iterations()) * length(), benchmark::Counter::kIsRate);
}

void Text6x13(benchmark::State& state)
{
    target t;
    int y = 0;
    for (auto _ : state) {
        vxtext_draw(&t.pm, -1, 0, y, 0, false, false, -1, 0, -1, line);
        y = (y + 13) % 740;
    }
    finish(state);
}
BENCHMARK(Text6x13);

void TextHalfSize(benchmark::State& state)
{
    target t;
    vxtext_sethalfsize(true, 0xFFFFFF);
    int y = 0;
    for (auto _ : state) {
        vxtext_draw(&t.pm, -1, 0, y, 0, false, false, -1, 0, -1, line);
        y = (y + 7) % 740;
    }
    vxtext_sethalfsize(false, 0xFFFFFF);
    finish(state);
}
BENCHMARK(TextHalfSize);

// The limit: the glyph masks and their ink rows looked up once, then only the copy of the ink.
void GlyphCopyLoop(benchmark::State& state)
{
    target t;
    struct cut {
        const uint8_t* bits;
        int w, top, end;
    } glyphs[256] = {};
    const vxfont_entry* e = vxfont_get(-1);
    for (int c = 32; c < 255; c++)
        vxfont_entryglyph(e, c, &glyphs[c].bits, &glyphs[c].w, &glyphs[c].top, &glyphs[c].end);
    uint32_t* pixels = static_cast<uint32_t*>(t.pm.pixels);
    int y = 0;
    for (auto _ : state) {
        int x = 0;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(line); *p; p++) {
            const cut& g = glyphs[*p];
            for (int r = g.top; r < g.end; r++) {
                uint32_t* row = pixels + size_t(y + r) * 1024 + x;
                const uint8_t* m = g.bits + r * g.w;
                for (int c = 0; c < g.w; c++)
                    if (m[c])
                        row[c] = 0;
            }
            x += g.w;
        }
        y = (y + 13) % 740;
        benchmark::ClobberMemory();
    }
    finish(state);
}
BENCHMARK(GlyphCopyLoop);

// FreeType with its cache manager; the face is found through fontconfig.
struct ftcache {
    FT_Library lib = nullptr;
    FTC_Manager manager = nullptr;
    FTC_SBitCache sbits = nullptr;
    FTC_CMapCache cmaps = nullptr;
    std::string file;
    bool ok = false;

    static FT_Error requester(FTC_FaceID id, FT_Library lib, FT_Pointer, FT_Face* face)
    {
        return FT_New_Face(lib, static_cast<ftcache*>(id)->file.c_str(), 0, face);
    }

    ftcache()
    {
        FcInit();
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcPatternDestroy(pat);
        FcChar8* f = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch)
            file = reinterpret_cast<const char*>(f);
        if (match)
            FcPatternDestroy(match);
        ok = !file.empty() && !FT_Init_FreeType(&lib) && !FTC_Manager_New(lib, 0, 0, 0, requester, nullptr, &manager) &&
             !FTC_SBitCache_New(manager, &sbits) && !FTC_CMapCache_New(manager, &cmaps);
    }
    ~ftcache()
    {
        if (manager)
            FTC_Manager_Done(manager);
        if (lib)
            FT_Done_FreeType(lib);
    }
};

// Unicode of the line's Windows-1252 bytes (the line holds only Latin-1 letters and the euro).
uint32_t unicode(unsigned char c)
{
    return c == 0x80 ? 0x20AC : c;
}

void freetype(benchmark::State& state, bool grey)
{
    static ftcache ft;
    if (!ft.ok) {
        state.SkipWithError("no monospace face found through fontconfig");
        return;
    }
    target t;
    uint32_t* pixels = static_cast<uint32_t*>(t.pm.pixels);
    FTC_ImageTypeRec type;
    type.face_id = &ft;
    type.width = 0;
    type.height = FT_UShort(state.range(0));   // 11: a 13-pixel line; 6: half of it
    type.flags = grey ? FT_LOAD_DEFAULT | FT_LOAD_RENDER : FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    const int ascent = int(state.range(0));
    int y = 2;
    for (auto _ : state) {
        int x = 0;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(line); *p; p++) {
            FT_UInt index = FTC_CMapCache_Lookup(ft.cmaps, &ft, 0, unicode(*p));
            FTC_SBit sbit;
            if (FTC_SBitCache_Lookup(ft.sbits, &type, index, &sbit, nullptr))
                continue;
            // Clipped once per glyph, not per pixel.
            int left = x + sbit->left, top = y + ascent - sbit->top;
            int c0 = left < 0 ? -left : 0, c1 = std::min(int(sbit->width), 1024 - left);
            int r0 = top < 0 ? -top : 0, r1 = std::min(int(sbit->height), 768 - top);
            for (int r = r0; r < r1; r++) {
                const uint8_t* src = sbit->buffer + r * sbit->pitch;
                uint32_t* row = pixels + size_t(top + r) * 1024 + left;
                if (grey) {
                    for (int c = c0; c < c1; c++) {
                        unsigned a = src[c];
                        if (a) {
                            uint32_t bg = row[c];
                            uint32_t out = 0;
                            for (int s = 0; s < 24; s += 8) {
                                unsigned b = (bg >> s) & 0xFF;
                                out |= ((b * (255 - a)) / 255) << s;   // black ink over the background
                            }
                            row[c] = out;
                        }
                    }
                } else {
                    for (int c = c0; c < c1; c++)
                        if ((src[c >> 3] >> (7 - (c & 7))) & 1)
                            row[c] = 0;
                }
            }
            x += sbit->xadvance;
        }
        y = (y + 13) % 740;
        benchmark::ClobberMemory();
    }
    finish(state);
}

void FreeTypeMono(benchmark::State& state)
{
    freetype(state, false);
}
BENCHMARK(FreeTypeMono)->Arg(11);

void FreeTypeGrey(benchmark::State& state)
{
    freetype(state, true);
}
BENCHMARK(FreeTypeGrey)->Arg(11)->Arg(6);

}  // namespace
