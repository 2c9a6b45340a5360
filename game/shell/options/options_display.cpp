// Tab 1: the window mode and the game and menu colour sets.
#include "game/shell/options/options.h"

#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/services/screen.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstring>

namespace {

// Formats two integers into a 300-byte buffer; snprintf cuts off any longer result instead of
// overrunning it.
std::string format(const char* fmt, int a, int b)
{
    char line[300];
    std::snprintf(line, sizeof line, fmt, a, b);
    return line;
}

// The mode rows are built fresh from the saved screen size ("screenxs", "screenys"), the too-small
// flag and the fitted size. This lets building, filling and event handling all agree on the same
// row list for the current state.
std::vector<WindowModeRow> currentRows()
{
    return WindowModeRows(vxllgui_getsetting("screenxs"), vxllgui_getsetting("screenys"), ScreenTooSmall.load(),
                          FittedWidth.load(), FittedHeight.load());
}

vxTable* modeTable()
{
    return static_cast<vxTable*>(GamePage->element("tabmode"));
}

// The check box of the mode row (0-based; the table's row 0 is its heading).
vxCheckBox* rowBox(vxTable* t, int32_t row)
{
    // The table's row 0 is its heading, so mode row r sits at table row r + 1. The result is null
    // when the table, the cell or the cell's check box is missing.
    vxTableCell* c = t ? t->cell(0, row + 1) : nullptr;
    return c ? c->checkBox.get() : nullptr;
}

// Ticks only the box of the row that stands for WinMode and unticks the others. A row without a
// box, and the case where no row matches (-1), leave nothing ticked.
void showCurrentMode()
{
    std::vector<WindowModeRow> rows = currentRows();
    int32_t current = WindowModeRowOf(rows, WinMode, ScreenTooSmall);
    vxTable* t = modeTable();
    for (int32_t r = 0; r < int32_t(rows.size()); r++)
        if (vxCheckBox* box = rowBox(t, r))
            box->setChecked(r == current);
}

// Lists the sets' display names and selects the one whose folder is current (line 0
// when none is); shows its thumbnail beside the list at the saved line: the edition's
// ("thumbnail-d2.pcx") where the set has one.
void fillColorSets(const char* list, const ContentSetTable& sets, const char* current, const char* line)
{
    int32_t n = sets.count;
    int32_t selected = 0;
    for (int32_t i = 0; i < n; i++) {
        GamePage->addLine(list, vxmarkup_listline(sets.rows[i].name).c_str());
        if (std::strcmp(sets.rows[i].folder, current) == 0)
            selected = i;
    }
    GamePage->setValue(list, selected);
    // The edition's own preview where the set has one (a set several editions share),
    // else the set's one.
    std::string folder = std::string(ProgramDir) + "/" + current;
    // The edition's own thumbnail is tried first; when that file is missing, the set's generic
    // "thumbnail.pcx" is used. When neither exists, no preview is drawn.
    std::string thumb = folder + "/thumbnail" + EditionSuffix() + ".pcx";
    if (!vxfile_exists(thumb.c_str()))
        thumb = folder + "/thumbnail.pcx";
    if (vxfile_exists(thumb.c_str()))
        GameDialogWindow->drawPictureFile(300, GamePage->getValue(line), "%s", vxcfgstr_quote(thumb.c_str()).c_str());
}

// The folder of the list's line into setting; false when the line is none of the table's.
bool takeColorSet(const char* list, const ContentSetTable& sets, char* setting)
{
    int32_t line = GamePage->getValue(list);
    // A line outside the table, such as -1 for no selection, leaves the setting unchanged.
    if (line < 0 || line >= sets.count.load())
        return false;
    // The folder name is cut to SetDirRoom - 1 characters if it is longer.
    std::snprintf(setting, SetDirRoom, "%s", sets.rows[line].folder);
    return true;
}

} // namespace

// On a too-small screen there are two rows: the half-size window (mode 4) and the fitted full
// screen (mode 7). Otherwise there are four rows: the window (mode 1), full screen (2), fitted (7)
// and fewer colours (8).
std::vector<WindowModeRow> WindowModeRows(int32_t screenWidth, int32_t screenHeight, bool tooSmall,
                                          int32_t fittedWidth, int32_t fittedHeight)
{
    const char* windowRow = "#bool,Fenster -- Quorbel-D wird als Fenster angezeigt (%dx%d Pixel)\n";
    const char* fittedRow = "#bool,Vollbild angepasst -- optimal an die Bildschirmgr\366\337e angepasst: %dx%d Pixel\n";
    std::vector<WindowModeRow> rows;
    if (tooSmall) {
        rows.push_back({format(windowRow, GameScreenWidth / 2, GameScreenHeight / 2), 4});
        rows.push_back({format(fittedRow, fittedWidth, fittedHeight), 7});
        return rows;
    }
    // The window is offered only when the screen is strictly larger than the game picture in both
    // directions. Otherwise the row starts with " ," instead of "#bool", so it gets no box, and it
    // carries mode 0.
    if (screenWidth > GameScreenWidth && screenHeight > GameScreenHeight)
        rows.push_back({format(windowRow, GameScreenWidth, GameScreenHeight), 1});
    else
        rows.push_back({format(" ,Fenster -- Quorbel-D wird als Fenster angezeigt (%dx%d Pixel) - hier nicht m\366glich\n",
                               GameScreenWidth, GameScreenHeight),
                        0});
    rows.push_back(
        {format("#bool,Vollbild -- normaler Vollbildmodus %dx%d Pixel (empfohlen)\n", GameScreenWidth, GameScreenHeight),
         2});
    rows.push_back({format(fittedRow, fittedWidth, fittedHeight), 7});
    rows.push_back({"#bool,Vollbild mit weniger Farben -- empfohlen bei wenig Grafikspeicher\n", 8});
    return rows;
}

int32_t WindowModeRowOf(const std::vector<WindowModeRow>& rows, int32_t mode, bool tooSmall)
{
    // On a too-small screen, mode 4 maps to row 0 and every other mode maps to row 1, the fitted
    // row.
    if (tooSmall)
        return mode == 4 ? 0 : 1;
    // Mode 1 on a screen that cannot hold the window has no box to show.
    for (int32_t r = 0; r < int32_t(rows.size()); r++)
        if (rows[size_t(r)].mode == mode)
            return r;
    return -1;
}

void BuildDisplayPage(std::string& text)
{
    text += "<save=y0><table=tabmode,3dframe>Modus#bold colspan, #bold\n";
    for (const WindowModeRow& row : currentRows())
        text += row.line;
    text += "</table>\n";
    if (ScreenTooSmall.load())
        text += format("Hinweis: die Aufl\366sung des Bildschirmes ist zu niedrig, es werden mindestens %dx%d Pixel "
                       "ben\366tigt. Deshalb ist die Darstellung verkleinert und es werden weniger M\366glichkeiten "
                       "angezeigt.\n\n",
                       GameScreenWidth, GameScreenHeight);
    text += "<save=y1><restore=y0><leftborder=600>";
    text += format("Verf\374gbarer Grafikspeicher ca. %dMB, Mindestanforderung ca. %dMB. \n\n",
                   int(VideoMemAtStart.load() / (1024 * 1024)), 32);
    text += "<restore=y1><leftborder=10><hline>\n";
    text += "<b>Farbdesign einstellen</b><save=y10>\n\n<save=yFarbset><listbox=lbFarbsets,xs=250,ys=160><save=y11>"
            "<restore=y10><x=300>Vorschau:";
    text += "<restore=y11><save=y12>\n\n<save=yMenufarben><listbox=lbMenufarben,xs=250,ys=160>";
}

void FillDisplayPage()
{
    showCurrentMode();
    fillColorSets("lbFarbsets", GameColorSets, GameColorSetDir, "yFarbset");
    fillColorSets("lbMenufarben", MenuColorSets, MenuColorSetDir, "yMenufarben");
}

// The dialog ends (returns false) only when a box with a different, real mode is pressed. In that
// case WinMode is stored and RestartRequested is set.
bool HandleDisplayEvent(int code)
{
    std::vector<WindowModeRow> rows = currentRows();
    vxTable* t = modeTable();
    for (int32_t r = 0; r < int32_t(rows.size()); r++) {
        vxCheckBox* box = rowBox(t, r);
        if (!box || code != box->head.codes[0])
            continue;
        int32_t mode = rows[size_t(r)].mode;
        // Pressing the box-less row (mode 0) or the mode already in use only restores the ticks,
        // since a check box may have toggled itself off.
        if (mode == 0 || mode == WinMode.load()) {
            showCurrentMode();   // the mode in use stays ticked
            return true;
        }
        WinMode = mode;
        RestartRequested = true;
        return false;
    }
    // A valid choice writes the folder into the setting, marks the colour set as changed and
    // rebuilds the page so the list and thumbnail show the new set.
    if (GamePage->isElementChanged(code, "lbFarbsets") && takeColorSet("lbFarbsets", GameColorSets, GameColorSetDir)) {
        OptionsColorSetChanged = true;
        BuildOptionsPage();
    } else if (GamePage->isElementChanged(code, "lbMenufarben") &&
               takeColorSet("lbMenufarben", MenuColorSets, MenuColorSetDir)) {
        OptionsColorSetChanged = true;
        BuildOptionsPage();
    }
    // Any other event keeps the dialog open.
    return true;
}
