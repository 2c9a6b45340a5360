// Saving the table's cell values to a dBASE table and loading them back.
#include "vexa/gui/table/table.h"

#include "vexa/core/dbase/xbase.h"
#include "vexa/core/image/target.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/lineinput.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int field_width = 100;

bool holds_dbf(const std::string& s)
{
    return s.find(".dbf") != std::string::npos || s.find(".DBF") != std::string::npos;
}

// A loaded text in a laid-out text cell: cut to the column, drawn without a screen copy.
void draw_loaded(const vxTable& t, const vxTableCell& c, int column, int row)
{
    int w = t.columnWidths[size_t(column)], top = t.originY + row * t.rowHeight;
    std::string copy = c.text;
    while (!copy.empty() && vxg_textwidth(copy.c_str()) >= w - 8)   // a narrow column ends empty
        copy.pop_back();
    vxg_fillrect(c.x + 1, top + 1, w - 2, t.rowHeight - 2, c.fillColor);
    int tx = c.align == 1 ? std::max(0, (w - vxg_textwidth(copy.c_str())) / 2) : 4;
    vxg_text(c.x + tx, top + (t.rowHeight - vxg_fontheight()) / 2, c.textColor, copy.c_str());
}

} // namespace

std::string vxtable_dbfname(const char* name)
{
    std::string s = name ? name : "";
    if (!holds_dbf(s))
        s += ".dbf";
    return s;
}

bool vxTable::saveDbf(const char* name, int rowOffset, int columnOffset)
{
    if (!cells || rowOffset < 0 || columnOffset < 0)
        return false;
    vxXBase db;
    if (!db.create(vxtable_dbfname(name).c_str(), rowOffset + rows, columnOffset + columns, field_width))
        return false;
    for (int row = 0; row < rows; row++)
        for (int col = 0; col < columns; col++) {
            // An open widget holds the value; before the layout the cell text does.
            vxTableCell* c = cell(col, row);
            if (c->kind == vxcell_bool && c->checkBox && c->checkBox->head.isOpen)
                std::snprintf(c->text, sizeof c->text, "%s", c->checkBox->isChecked() ? "1" : "0");
            else if (c->kind == vxcell_edit && c->lineInput && c->lineInput->head.isOpen)
                std::snprintf(c->text, sizeof c->text, "%s", c->lineInput->getText().c_str());
            else if (c->kind == vxcell_combobox && c->comboBox && c->comboBox->head.isOpen)
                c->comboBox->getText(c->text, int(sizeof c->text));
            db.writeField(c->text, rowOffset + row, columnOffset + col);
        }
    db.close();
    return true;
}

bool vxTable::loadDbf(const char* name, int rowOffset, int columnOffset)
{
    vxXBase db;
    if (!cells || rowOffset < 0 || columnOffset < 0 || !db.open(vxtable_dbfname(name).c_str()))
        return false;
    int records = db.getRecordCount(), fields = db.getFieldCount();
    std::vector<uint8_t> record;   // each row's record in one read
    for (int row = 0; row < rows; row++) {
        // What the table does not hold leaves the cell as it was.
        if (rowOffset + row >= records || !db.readRecord(rowOffset + row, record))
            continue;
        for (int col = 0; col < columns; col++) {
            if (columnOffset + col >= fields)
                continue;
            vxTableCell* c = cell(col, row);
            db.recordField(record, columnOffset + col, c->text, sizeof c->text);
            if (!laidOut)
                continue;
            if (c->kind != vxcell_text) {
                textIntoWidget(c);
            } else if (!rowWaiting(row)) {   // a row that waits is drawn with its text later
                vxg_setfont(c->fontId);
                draw_loaded(*this, *c, col, row);
            }
        }
    }
    db.close();
    return true;
}
