// Converts a 1 MB (and a 2 MB) HTML help page to mark-up text and, side by side,
// parses the same bytes with libxml2's HTML parser: building its tree (htmlReadMemory), and
// as a SAX parser that builds no tree and takes the elements and the text as they come.
// Before the timing, ours and the SAX parser are checked to find the same chapters.
//
// Figures (bench/interleaved.sh -n 7 -c 0,1 build/bench/html_bench, twice, at a load below
// 1.5), the 2 MB page, ours against libxml2's SAX parser and its tree, minimum and median,
// load 0.8: the SAX parser's time over ours 2.81x / 2.89x and 2.83x / 2.80x (ours 8.4-8.7 ms,
// SAX 23.9-24.5 ms); the tree's 6.28x / 6.07x and 6.18x / 6.33x.
#include "bench/helppage.h"
#include "vexa/gui/html/htmlconv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef VEXA_HAVE_LIBXML2
#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>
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

// What the SAX parser is handed: chapter headings and the bytes of text.
struct SaxCount {
    long headings = 0;
    long textBytes = 0;
};

void sax_start(void* data, const xmlChar* name, const xmlChar**)
{
    if (xmlStrcmp(name, BAD_CAST "h2") == 0)
        static_cast<SaxCount*>(data)->headings++;
}

void sax_text(void* data, const xmlChar*, int length)
{
    static_cast<SaxCount*>(data)->textBytes += length;
}

SaxCount sax_parse(const std::string& html)
{
    htmlSAXHandler sax{};
    sax.startElement = sax_start;
    sax.characters = sax_text;
    SaxCount count;
    htmlParserCtxtPtr ctxt = htmlCreateMemoryParserCtxt(html.data(), (int)html.size());
    if (!ctxt)
        std::abort();
    std::memcpy(ctxt->sax, &sax, sizeof sax);
    ctxt->userData = &count;
    htmlCtxtUseOptions(ctxt, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    xmlSwitchEncoding(ctxt, XML_CHAR_ENCODING_8859_1);
    htmlParseDocument(ctxt);
    htmlFreeParserCtxt(ctxt);
    return count;
}

// The chapters in our mark-up: one "Kapitel" heading each.
long our_headings(const std::string& markup)
{
    long n = 0;
    for (size_t at = markup.find("Kapitel "); at != std::string::npos; at = markup.find("Kapitel ", at + 1))
        n++;
    return n;
}

void BM_Html_libxml2_SAX(benchmark::State& state)
{
    const std::string& html = sample((int)state.range(0));
    std::string out;
    if (!vxhtml_convertdata(out, html.data(), html.size(), 1) || our_headings(out) != sax_parse(html).headings ||
        our_headings(out) == 0) {
        state.SkipWithError("ours and the SAX parser found other chapters");
        return;
    }
    long text = 0;
    for (auto _ : state)
        text += sax_parse(html).textBytes;
    benchmark::DoNotOptimize(text);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)html.size());
}
BENCHMARK(BM_Html_libxml2_SAX)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

} // namespace
