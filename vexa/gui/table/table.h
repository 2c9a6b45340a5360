// vxTable: a grid of cells drawn at an origin into the current graphic target, with grid
// lines, black borders, outer frames and a shadow. A cell shows a text or holds a widget
// that the table makes and places in it (check box "bool", line input "edit", combo box
// "combobox" with the cell's entries, button "button"); the widgets are ordinary elements of
// the current parent and fire their own codes. The table saves its cell values to a dBASE
// table and loads them back.
//
//   vxTable t;
//   t.allocate(3, 2);
//   t.setCellKind(1, 0, "bool");
//   t.setCellText(0, 0, "%s", name);        // data through "%s", never as the format
//   int bottom = t.layout(10, 10);          // 10 + 2 x 20
//   t.saveDbf("werte", 0, 0);               // werte.dbf, fields c0, c1, c2
//
// Indexes outside the grid are ignored by every setter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct vxButton;
struct vxCheckBox;
struct vxComboBox;
struct vxLineInput;

enum vxTableCellKind { vxcell_text = 0, vxcell_bool = 1, vxcell_edit = 2, vxcell_combobox = 3, vxcell_button = 4 };

constexpr int vxtable_maxcolumns = 10000;
constexpr int vxtable_textroom = 302;   // characters of a cell text

struct vxTableCell {
    vxTableCell();
    ~vxTableCell();
    vxTableCell(const vxTableCell&) = delete;
    vxTableCell& operator=(const vxTableCell&) = delete;

    int kind = vxcell_text;
    int align = 0;                 // 0 left, 1 centre, 2 right
    bool greyed = false;
    char text[vxtable_textroom + 1] = {};
    int borderTop = 1, borderBottom = 1, borderLeft = 1, borderRight = 1;   // 0 none, 1 grid, 2 black
    std::unique_ptr<vxCheckBox> checkBox;
    std::unique_ptr<vxLineInput> lineInput;
    std::unique_ptr<vxComboBox> comboBox;
    std::unique_ptr<vxButton> button;
    int fontId = -1;               // builtin 6x13
    int x = 0;                     // left pixel, from the layout
    std::string entries;           // a combo box's entries, separated by '|'
    int textColor = 0;
    int fillColor = 0xFFFFFF;
    bool joinedRight = false;
};

struct vxView;

struct vxTable {
    std::unique_ptr<vxTableCell[]> cells;   // column c, row r at c + r * columns
    int columns = 0, rows = 0;
    std::vector<int> columnWidths;          // at least `columns` entries, grown by allocate
    int rowHeight = 20;
    int gridColor = 0xD0D0D0;
    int originX = 0, originY = 0;
    bool laidOut = false, shadowFrame = false, thickFrame = false, singleFrame = false;
    // Laid out into a view, only the rows in sight are drawn; the others when the view
    // shows them (its painter) or when its content is read.
    std::vector<int> columnX;               // each column's left pixel, from the layout
    int widgetCells = 0;                    // cells of a widget kind
    std::vector<uint8_t> rowDrawn;          // per row: 1 when drawn; empty when all are
    int rowsLeft = 0;                       // rows not drawn yet
    vxView* view = nullptr;                 // the view the rest is drawn into
    bool quiet = false;                     // text cells drawn without their own screen copy

    vxTable() = default;
    ~vxTable();
    vxTable(const vxTable&) = delete;
    vxTable& operator=(const vxTable&) = delete;

    // Cells with their defaults, widths 60, flags off. False (and no cells) for a size of 0
    // or less, or more than 10,000 columns.
    bool allocate(int columns, int rows);
    // The cell, or null outside the grid.
    vxTableCell* cell(int column, int row);

    void setRowHeight(int pixels) { rowHeight = pixels; }
    void setColumnWidth(int column, int pixels);
    void setGridColor(int colour) { gridColor = colour; }
    void setShadowFrame() { shadowFrame = true; }
    void setThickFrame() { thickFrame = true; }
    void setSingleFrame() { singleFrame = true; }
    // "bool", "edit", "combobox", "button" (a new widget, replacing any earlier one),
    // "grey"; exact words, others do nothing.
    void setCellKind(int column, int row, const char* word);
    void setCellAlign(int column, int row, const char* word);
    // 'b', 'l', 'r', 't': that border becomes black.
    void setCellBorder(int column, int row, char side);
    // Without a neighbour below / to the right nothing changes.
    void joinCellsVertically(int column, int row);
    void joinCellsHorizontally(int column, int row);
    void setCellFont(int column, int row, int font);
    void setAllCellsFont(int font);
    void setCellTextColor(int column, int row, int colour);
    void setCellFillColor(int column, int row, int colour);
    // A combo box's entries, separated by '|'; its widget takes them at the layout.
    void setCellEntries(int column, int row, const char* text);
    void setCellText(int column, int row, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
    void setCellInt(int column, int row, int value);
    int getTotalWidth() const;
    void fitColumnWidths(int minimum);
    // Makes the widgets, draws the table; the bottom edge.
    int layout(int x, int y);
    void paintTextCell(int column, int row);
    // 1-based column of the first widget of the row whose main code is code; 0 when none.
    int findCellColumn(int code, int row);
    bool saveDbf(const char* name, int rowOffset, int columnOffset);
    bool loadDbf(const char* name, int rowOffset, int columnOffset);

    // Draws the rows first .. last - 1 that are not drawn yet (text cells, grid lines and
    // black borders), and the frames over them; every row when the view is gone.
    void drawRows(int first, int last);
    // True when the row waits to be drawn.
    bool rowWaiting(int row) const { return !rowDrawn.empty() && !rowDrawn[size_t(row)]; }

private:
    // A laid-out widget cell's widget shows the cell's text (a check box is ticked by "1").
    void textIntoWidget(vxTableCell* c);
    void openWidget(int column, int row);
    void drawFrames();
    void borders(int row, int colour, int kind);
};

// The file name with ".dbf" appended unless it holds ".dbf" or ".DBF".
std::string vxtable_dbfname(const char* name);
