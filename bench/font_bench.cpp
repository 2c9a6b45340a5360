// What the built-in fonts cost a program:
//   StartFonts     the eleven fonts every program registers at its start (vxfont_loadbuiltins)
//   AllBuiltins    all 39 built-in fonts, as a program that uses every one of them pays once
// Each iteration starts from an empty font table.
#include "vexa/core/font/font.h"

#include <benchmark/benchmark.h>

namespace {

int (*const all[])() = {
    vxfont_builtin_6x13, vxfont_builtin_6x13bold, vxfont_builtin_12x24, vxfont_builtin_5x7,
    vxfont_builtin_8x8, vxfont_builtin_6x8, vxfont_builtin_8x16, vxfont_builtin_8x16bold,
    vxfont_builtin_9x15, vxfont_builtin_9x15bold, vxfont_builtin_var13, vxfont_arial10,
    vxfont_arial10b, vxfont_arial12, vxfont_arial12b, vxfont_arial14, vxfont_arial14b,
    vxfont_arial16, vxfont_arial16b, vxfont_arial18, vxfont_arial18b, vxfont_arial20,
    vxfont_arial20b, vxfont_arial22, vxfont_arial22b, vxfont_arial24, vxfont_arial24b,
    vxfont_arial26, vxfont_arial26b, vxfont_arial36, vxfont_arial36b, vxfont_arial48,
    vxfont_arial48b, vxfont_crnew10, vxfont_crnew10b, vxfont_crnew12, vxfont_crnew12b,
    vxfont_crnew14, vxfont_crnew14b,
};

void StartFonts(benchmark::State& state)
{
    for (auto _ : state) {
        vxfont_loadbuiltins();
        state.PauseTiming();
        vxfont_freeall();
        state.ResumeTiming();
    }
}
BENCHMARK(StartFonts)->Unit(benchmark::kMillisecond);

void AllBuiltins(benchmark::State& state)
{
    for (auto _ : state) {
        for (auto f : all)
            benchmark::DoNotOptimize(f());
        state.PauseTiming();
        vxfont_freeall();
        state.ResumeTiming();
    }
}
BENCHMARK(AllBuiltins)->Unit(benchmark::kMillisecond);

}  // namespace
