// Converts a 1 MB (and a 2 MB) HTML help page to mark-up text and, side by side,
// parses the same bytes with libxml2's HTML parser (htmlReadMemory).
#include "vexa/gui/html/htmlconv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef VEXA_HAVE_LIBXML2
#include <libxml/HTMLparser.h>
#endif

namespace {

// A help page of about size bytes: headings, paragraphs with bold, italic and coloured
// words, links and anchors, entities, a preformatted block and rules.
std::string page(size_t size)
{
    std::string p = "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                    "content=\"text/html; charset=windows-1252\">\n<title>Hilfe</title>\n</head>\n"
                    "<body text=\"#000040\">\n";
    for (int n = 0; p.size() < size; n++) {
        char head[200];
        std::snprintf(head, sizeof head, "<a name=\"k%d\"></a>\n<h2>Kapitel %d</h2>\n<!-- save=k%d -->\n", n, n, n);
        p += head;
        p += "<p>Quorbel ist ein Lernspiel f&uuml;r Kinder, die lesen und schreiben &uuml;ben. Die "
             "Buchstaben eines Wortes fallen <b>einzeln</b> herunter und werden gedreht, gespiegelt "
             "und an die <i>richtige</i> Stelle geschoben.<br>\nLehrerinnen und Lehrer k&ouml;nnen "
             "eigene Stufensets anlegen, siehe <a href=\"hilfe/leveleditor.html\">Leveleditor</a> "
             "und <a href=\"begleitheft.pdf\">Begleitheft</a>.</p>\n"
             "<p><span style=\"color: rgb(200, 0, 0);\">Wichtig:</span> Stra&szlig;e, &Auml;pfel "
             "&amp; &Uuml;bung &sect; 3 &lt;leer&gt; &nbsp; 100 %.</p>\n"
             "<pre>\nHaus\nMaus  -&gt;  Mause\n</pre>\n<hr>\n";
    }
    p += "</body>\n</html>\n";
    return p;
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
