// Reading a table definition of a page.
#include "vexa/gui/markup/tabledef.h"

#include "vexa/core/options/cfgstr.h"
#include "vexa/gui/markup/pagetext.h"

#include <algorithm>

namespace {

std::vector<std::string> lines(const std::string& words)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < words.size()) {
        size_t end = words.find('\n', start);
        if (end == std::string::npos)
            end = words.size();
        std::string line = words.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            out.push_back(line);
        // The scan resumes past the line feed, and a text that ends in one stops the loop there; a
        // carriage return was dropped just above, and a line left empty gives no entry.
        start = end + 1;
    }
    return out;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    size_t pos = 0;
    // vxpage_field moves pos past each field it reads. No more than vxpage_maxcolumns fields are
    // taken from one line.
    while (pos < line.size() && out.size() < size_t(vxpage_maxcolumns))
        out.push_back(vxpage_field(line, &pos));
    // The field loop stops at the end of the line, so the empty cell after a last comma would be
    // lost; it is added here. "a,b," gives "a", "b", "". A line ending in two commas is left
    // alone, as the header reads a doubled comma as one comma.
    if (!line.empty() && line.back() == ',' && !(line.size() > 1 && line[line.size() - 2] == ',') &&
        out.size() < size_t(vxpage_maxcolumns))
        out.push_back("");   // a trailing comma ends an empty last cell
    return out;
}

// The value after name up to the next blank.
std::string valueafter(const std::string& text, size_t at, size_t namelength)
{
    // The value runs from from up to the next blank or the end of the text. Called with namelength
    // 0, it returns the name too, e.g. "textcolor=...".
    size_t from = at + namelength;
    size_t end = text.find(' ', from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string trim(const std::string& s)
{
    // Only blanks are trimmed; a value made only of blanks gives "".
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

void vxpage_readcelloptions(const std::string& options, vxPageCell* cell)
{
    // In "bold entries=Kredit|Edit", o is "bold ", so the word "edit" inside the entries does not
    // make the cell an editor. With neither name present, min gives npos and o is the whole text.
    size_t e = options.find("entries=");
    size_t f = options.find("font=");
    // "font=" inside "textcolor=" or "bgcolor=" is no font: only a word of its own is.
    while (f != std::string::npos && f > 0 && options[f - 1] != ' ' && options[f - 1] != '#')
        f = options.find("font=", f + 1);
    size_t words = std::min(e, f);
    std::string o = options.substr(0, words);
    auto has = [&](const char* w) { return o.find(w) != std::string::npos; };
    // Later checks override earlier ones: "center right" aligns right; among the kinds, button
    // beats combobox, which beats bool, which beats edit.
    if (has("center"))
        cell->align = 1;
    if (has("right"))
        cell->align = 2;
    size_t at = o.find("width=");
    if (at != std::string::npos)
        cell->width = vxpage_clamppen(vxpage_atol(o.c_str() + at + 6, nullptr));
    if (has("edit"))
        cell->kind = vxpagecell_edit;
    if (has("bool"))
        cell->kind = vxpagecell_bool;
    if (f != std::string::npos)
        cell->font = trim(options.substr(f + 5, e > f && e != std::string::npos ? e - f - 5 : std::string::npos));
    if (has("grey"))
        cell->grey = true;
    if (has("combobox"))
        cell->kind = vxpagecell_combobox;
    if (has("bold"))
        cell->bold = true;
    if (e != std::string::npos)
        cell->entries = trim(options.substr(e + 8, f > e && f != std::string::npos ? f - e - 8 : std::string::npos));
    if (has("rowspan"))
        cell->rowspan = true;
    if (has("colspan"))
        cell->colspan = true;
    if (has("button"))
        cell->kind = vxpagecell_button;
    at = o.find("textcolor=");
    if (at != std::string::npos) {
        // Starting from -1 rather than the default -2 marks the colour as given; buildcell applies
        // only values of 0 and above.
        int c = -1;
        vxcfgstr_colorvalue(valueafter(o, at, 0).c_str(), &c);
        cell->textColor = c;
    }
    at = o.find("bgcolor=");
    if (at != std::string::npos) {
        int c = -1;
        vxcfgstr_colorvalue(valueafter(o, at, 0).c_str(), &c);
        cell->fillColor = c;
    }
}

void vxpage_readtable(const std::string& words, vxPageTableDef* def)
{
    *def = vxPageTableDef();
    std::vector<std::string> all = lines(words);
    // The first pass: the rows and the widest of them.
    size_t columns = 0;
    for (const std::string& l : all)
        if (l[0] != '-')
            columns = std::max(columns, fields(l).size());
    def->columns = int(columns);
    if (columns == 0)
        return;
    // The cell cap becomes a row cap: with 3 columns, at most 33333 rows are kept.
    size_t maxrows = size_t(vxpage_maxcells) / columns;
    // The second pass decides separators by the same first character.
    for (const std::string& l : all) {
        std::vector<std::string> f = fields(l);
        int row = int(def->rows.size());
        if (l[0] == '-') {
            for (size_t j = 0; j < f.size(); j++)
                if (!f[j].empty() && f[j][0] == '-')
                    def->borders.push_back(row > 0 ? vxPageBorder{int(j), row - 1, 'b'} : vxPageBorder{int(j), 0, 't'});
            continue;
        }
        // Rows past the cap are dropped, but separator lines after them are still read.
        if (def->rows.size() >= maxrows)
            continue;
        // Each row has columns default cells; f has no more fields than columns, since columns is
        // the widest row.
        std::vector<vxPageCell> cells(columns);
        for (size_t j = 0; j < f.size(); j++) {
            std::string text = f[j];
            vxPageCell& c = cells[j];
            size_t hash = text.find('#');
            // Options start at the first '#', and the text is cut there, so cell text never holds
            // a '#'.
            if (hash != std::string::npos) {
                vxpage_readcelloptions(text.substr(hash + 1), &c);
                text.resize(hash);
            }
            if (!text.empty() && text[0] == '|') {
                c.leftBar = true;
                text.erase(0, 1);
            }
            if (!text.empty() && text.back() == '|') {
                c.rightBar = true;
                text.pop_back();
            }
            c.text = text;
        }
        def->rows.push_back(std::move(cells));
    }
}
