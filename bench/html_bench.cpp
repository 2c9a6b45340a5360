// Converts a 1 MB (and a 2 MB) HTML help page to mark-up text and, side by side,
// parses the same bytes with libxml2's HTML parser (htmlReadMemory).
#include "bench/helppage.h"
#include "vexa/gui/html/htmlconv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef VEXA_HAVE_LIBXML2
#include <libxml/HTMLparser.h>
#endif

namespace {

std::string page(size_t size)
{
    return vxbench_helppage(size);
}

const std::string& sample(int mb)
{
    static std::string pages[3];
    if (pages[mb].empty())
        pages[mb] = page((size_t)mb << 20);
    return pages[mb];
}

void BM_Html_vxhtml_convert(benchmark::State& state)
{
    const std::string& html = sample((int)state.range(0));
    std::string out;
    for (auto _ : state) {
        if (!vxhtml_convertdata(out, html.data(), html.size(), 1))
            std::abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)html.size());
}
BENCHMARK(BM_Html_vxhtml_convert)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_LIBXML2
void BM_Html_libxml2_htmlReadMemory(benchmark::State& state)
{
    const std::string& html = sample((int)state.range(0));
    for (auto _ : state) {
        htmlDocPtr doc = htmlReadMemory(html.data(), (int)html.size(), nullptr, "windows-1252",
                                        HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        if (!doc)
            std::abort();
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)html.size());
}
BENCHMARK(BM_Html_libxml2_htmlReadMemory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

} // namespace
