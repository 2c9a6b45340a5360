// The page's tables: "table" opens a definition, whose words the page collects, and
// "/table" builds the table element from them on a vxTable at the pen.
#include "vexa/core/options/cfgstr.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/pagetext.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/markup/tabledef.h"
#include "vexa/gui/table/table.h"

#include <algorithm>
#include <cstring>

namespace {

// A table is no element: the page only makes and frees it, and element() hands it out.
// Its cell widgets fire their own codes, which the program finds with findCellColumn.
const vxPageClass tableclass = {
    .type = "table",
    .make = [] { return static_cast<void*>(new vxTable); },
    .destroy = [](void* o) { delete static_cast<vxTable*>(o); },
};

// Row heights and column widths stay small enough that a table of 100,000 cells still
// measures within the int range.
constexpr int maxrowheight = 10000;
constexpr int maxcolumnwidth = 100000;

int clampto(int64_t v, int lo, int hi) { return int(std::clamp<int64_t>(v, lo, hi)); }

// The integer after name in the options, or def.
int64_t numberafter(const std::string& options, const char* name, int64_t def)
{
    size_t at = options.find(name);
    return at == std::string::npos ? def : vxpage_atol(options.c_str() + at + strlen(name), nullptr);
}

const char* kindword(vxPageCellKind kind)
{
    switch (kind) {
    case vxpagecell_edit: return "edit";
    case vxpagecell_bool: return "bool";
    case vxpagecell_combobox: return "combobox";
    case vxpagecell_button: return "button";
    default: return nullptr;
    }
}

// One cell in the order its options are listed: bars, text, alignment, width, kind, font,
// grey, bold, entries, joins, colours.
void buildcell(vxGUIScript* p, vxTable* t, int column, int row, const vxPageCell& c)
{
    if (c.leftBar)
        t->setCellBorder(column, row, 'l');
    if (c.rightBar)
        t->setCellBorder(column, row, 'r');
    // Cell text shows as it stands: "%%" gives '%', any other '%' stays.
    t->setCellText(column, row, "%s", vxmarkup_format(c.text.c_str()).c_str());
    if (c.align == 1)
        t->setCellAlign(column, row, "center");
    else if (c.align == 2)
        t->setCellAlign(column, row, "right");
    if (c.width >= 0)
        t->setColumnWidth(column, clampto(c.width, 0, maxcolumnwidth));
    if (const char* word = kindword(c.kind))
        t->setCellKind(column, row, word);
    if (!c.font.empty())
        if (int f = vxpage_font(p, c.font.c_str()))
            t->setCellFont(column, row, f);
    if (c.grey)
        t->setCellKind(column, row, "grey");
    if (c.bold)
        t->setCellFont(column, row, p->boldFont);
    if (!c.entries.empty())
        t->setCellEntries(column, row, c.entries.c_str());
    // At the table's last row or column there is nothing to join: the table ignores it.
    if (c.rowspan)
        t->joinCellsVertically(column, row);
    if (c.colspan)
        t->joinCellsHorizontally(column, row);
    if (c.textColor >= 0)
        t->setCellTextColor(column, row, c.textColor);
    if (c.fillColor >= 0)
        t->setCellFillColor(column, row, c.fillColor);
}

}  // namespace

void vxpage_table(vxGUIScript* p, const std::string& arg)
{
    size_t pos = 0;
    std::string name = vxpage_unmarked(vxpage_field(arg, &pos));
    std::string options = arg.substr(pos);

    p->tableShadow = options.find("3dframe") != std::string::npos;
    p->tableSingle = options.find("border") != std::string::npos;
    p->tableThick = options.find("thickframe") != std::string::npos;
    p->tableRowHeight = clampto(numberafter(options, "lineheight=", 20), 1, maxrowheight);
    p->tableMinColWidth = clampto(numberafter(options, "mincolwidth=", 0), 0, maxcolumnwidth);
    p->tableLineColor = 0x808080;
    size_t at = options.find("linecolor=");
    if (at != std::string::npos) {
        size_t end = options.find(',', at);
        std::string word = options.substr(at, end == std::string::npos ? std::string::npos : end - at);
        vxcfgstr_colorvalue(word.c_str(), &p->tableLineColor);
    }
    p->tableX = vxpage_clamppen(numberafter(options, "x=", p->x));

    p->tableIndex = p->newEntry(&tableclass, name);
    p->tableCapture = true;
    p->tableBuffer.clear();
}

void vxpage_endtable(vxGUIScript* p, const std::string&)
{
    // A "/table" with no definition open ends nothing.
    if (!p->tableCapture)
        return;
    p->tableCapture = false;
    if (p->firstY == -1)
        p->firstY = p->y;
    int index = p->tableIndex;
    p->tableIndex = -1;
    if (index < 0 || size_t(index) >= p->elements.size() || p->elements[size_t(index)].cls != &tableclass)
        return;
    auto* t = static_cast<vxTable*>(p->elements[size_t(index)].widget);

    vxPageTableDef def;
    vxpage_readtable(p->tableBuffer, &def);
    p->tableBuffer.clear();
    // A definition without cells builds nothing and leaves the pen where it is.
    if (!t || !t->allocate(def.columns, int(def.rows.size())))
        return;
    t->setAllCellsFont(p->font);
    t->setRowHeight(p->tableRowHeight);
    t->setGridColor(p->tableLineColor);
    if (p->tableShadow)
        t->setShadowFrame();
    if (p->tableSingle)
        t->setSingleFrame();
    if (p->tableThick)
        t->setThickFrame();

    // Separator borders in their place among the rows (they come in the order of their
    // lines): those above the first row first, those below a row right after it.
    size_t next = 0;
    auto borders = [&](int row) {
        for (; next < def.borders.size() && (def.borders[next].side == 't' || def.borders[next].row <= row); next++)
            t->setCellBorder(def.borders[next].column, def.borders[next].row, def.borders[next].side);
    };
    for (size_t r = 0; r < def.rows.size(); r++) {
        if (r == 0)
            borders(-1);
        for (size_t j = 0; j < def.rows[r].size(); j++)
            buildcell(p, t, int(j), int(r), def.rows[r][j]);
        borders(int(r));
    }
    t->fitColumnWidths(p->tableMinColWidth ? p->tableMinColWidth : 20);
    p->y = vxpage_clamppen(t->layout(p->tableX, p->y));
}
