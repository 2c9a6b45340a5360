// The HTML help page the benchmarks convert and show, of about the size asked for.
#pragma once

#include <cstdio>
#include <string>

// A help page of about size bytes: headings, paragraphs with bold, italic and coloured
// words, links and anchors, entities, a preformatted block and rules.
inline std::string vxbench_helppage(size_t size)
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
