// The definition of a page's table: the words collected between "table" and "/table",
// read into rows of cells with their borders and options. Building the table element
// from it is the page's "/table".
//
//   Name,Punkte#right,|Klasse|
//   -,-
//   Anna,12,4b
//   Ben,9,Ja#combobox entries=Ja|Nein
//
// A line ends at a line feed (a carriage return before it is dropped); an empty line
// makes no row. A line whose first character is '-' is a separator: each of its fields
// that begins with '-' gives the cell of its column a thick border below the row above
// (above the first row when no row came before). Every other line is a row whose fields,
// cut at single commas (a doubled comma is one comma), are its cells. A field's text runs
// to the first '#'; a leading or trailing '|' gives a thick left or right border. The
// options after '#' are words found anywhere in them; "font=" and "entries=" take the
// rest of the options (up to the other of the two), and the other words are looked for
// only before them, so an entry "Kredit" does not make the cell an editor.
#pragma once

#include <string>
#include <vector>

constexpr int vxpage_maxcolumns = 10000;
constexpr long vxpage_maxcells = 100000;    // rows are dropped beyond this

enum vxPageCellKind { vxpagecell_text = 0, vxpagecell_edit, vxpagecell_bool, vxpagecell_combobox, vxpagecell_button };

struct vxPageCell {
    std::string text;
    bool leftBar = false, rightBar = false;
    int align = 0;                 // 0 left, 1 centred, 2 right
    int width = -1;                // the column's width; -1 none
    vxPageCellKind kind = vxpagecell_text;
    bool grey = false;
    bool bold = false;
    std::string font;              // a font description, or empty
    std::string entries;           // a combo box's entries, or empty
    bool rowspan = false, colspan = false;
    int textColor = -2, fillColor = -2;   // -2: not given
};

struct vxPageBorder {
    int column, row;
    char side;                     // 'b' below, 't' above
};

struct vxPageTableDef {
    int columns = 0;
    std::vector<std::vector<vxPageCell>> rows;   // every row has columns cells
    std::vector<vxPageBorder> borders;           // from separator lines
};

// Reads the collected words of a table.
void vxpage_readtable(const std::string& words, vxPageTableDef* def);
// The options of one cell (the text after its '#').
void vxpage_readcelloptions(const std::string& options, vxPageCell* cell);
