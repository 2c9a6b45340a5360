// The parameter table of "Einstellungen" and the help page per edition: edition D1's
// built in, D2's and D3's registered by their editions.
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"

#include "game/shell/edition.h"

#include "vexa/core/dbase/xbase.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/widgets/combobox.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

// Cell formats of the table markup: a right-aligned edit field for numbers and a check box for
// yes/no values. kNumber and kBox below alias them for the rows.
const char LeNumberCell[] = "#edit right";
const char LeBoxCell[] = "#bool";

namespace {

const char* const kNumber = LeNumberCell;
const char* const kBox = LeBoxCell;

// A short form for a row whose stored value is too wide for its cell. ShowLeShortForms swaps the
// LeShortStored entry for the LeShortShown one, and StoreLeShortForms swaps it back.
// BuildLeSettingsTable prints the LeShortShown and LeShortMeaning entries as a note under the
// table.
const char* const kBothWays[] = {"beides", "gespiegelt+gedreht", "gespiegelt und gedreht"};

// Each row gives its label, the cell format for every level, an optional format for level 1 only
// and an optional short form. In the short-form code, row r is table row r + 1 and record r + 1 of
// the level file, so the order here must match the file's records.
const LeParameterRow kD1Rows[] = {
    {"Geschwindigkeit [%]", kNumber, nullptr},
    {"Anzahl W\366rter pro Runde", kNumber, nullptr},  // "Anzahl Wörter pro Runde"
    {"Runden zum Weiterkommen", kNumber, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", kNumber, nullptr},
    {"Strafabzug bei Fehler[ms]", kNumber, nullptr},
    {"Wortanzeige vorher unten [ms]", kNumber, nullptr},
    {"Wortanzeige permanent", kBox, nullptr},
    {"Zielposition blinkt", kBox, nullptr},
    {"Mauer weg nach x Richtigen", kNumber, nullptr},
    // "gespiegelt+gedreht" is wider than a cell: the table says "beides".
    {"Startlage", "#combobox entries=normal|gedreht|beides", nullptr, kBothWays},
    // The reader of the table finds "alle" in level 1's "allen".
    {"Zusatzbuchstaben", "#combobox entries=keine|x|bdpqnu|alle", "#combobox entries=keine|x|bdpqnu|allen"},
    {"Anzeigezeit richtiges Wort [ms]", kNumber, nullptr},
    {"Anzeigezeit falsches Wort [ms]", kNumber, nullptr},
};
// Repeated once under each heading of kStageHeadings, after the main rows.
const LeParameterRow kD1StageRows[] = {
    {"Geschwindigkeit [+%]", kNumber, nullptr},
    {"Verst\374mmelte Zeichen", kBox, nullptr},  // "Verstümmelte Zeichen"
};

// Title and text of each help paragraph, handed to BuildLeHelpPage when edition 1 is registered.
const LeHelpParagraph kD1Help[] = {
    {"Geschwindigkeit", "Ver\344nderung der Fallgeschwindigkeit in Prozent der Standardgeschwindigkeit. 20 bedeutet "
                        "20 % schneller."},
    {"Anzahl W\366rter pro Runde", "So viele W\366rter hat eine Runde."},
    {"Runden zum Weiterkommen", "So viele Runden m\374ssen im Zielwert gespielt werden, um in die n\344chste Stufe zu "
                                "kommen. Trainiert werden also Runden mal W\366rter pro Runde W\366rter."},
    {"Zeitwert zum Weiterkommen", "Die mittlere Zeit pro Wort in Millisekunden, die erreicht werden muss (als "
                                  "gestrichelte Linie \374ber dem Balkendiagramm). 3000 bedeutet 3 Sekunden."},
    {"Strafabzug bei Fehler", "Diese Zeit wird f\374r ein falsch gebautes Wort gez\344hlt."},
    {"Wortanzeige vorher unten", "So lange wird das Wort gezeigt, bevor es gebaut wird."},
    {"Wortanzeige permanent", "Das Wort bleibt oben rechts sichtbar."},
    {"Zielposition blinkt", "Der Zielplatz des fallenden Buchstabens blinkt."},
    {"Mauer weg nach x Richtige", "So viele richtige W\366rter braucht es, um eine Reihe der Mauer abzubauen."},
    {"Startlage", "Die Lage, in der die Buchstaben erscheinen: normal, gedreht oder gespiegelt und gedreht (in "
                  "der Tabelle: beides)."},
    {"Zusatzbuchstaben", "Buchstaben, die nicht zum Wort geh\366ren und zerst\366rt werden m\374ssen (mittlere "
                         "Maustaste): keine, x, bdpqnu oder alle."},
    {"Anzeigezeit richtiges Wort", "So lange bleibt ein richtiges Wort stehen."},
    {"Anzeigezeit falsches Wort", "So lange wird nach einem falschen Wort das richtige gezeigt."},
    {"Geschwindigkeit [+%]", "Die zus\344tzliche Geschwindigkeit der mittleren und der schwierigen Stufe."},
    {"Verst\374mmelte Zeichen", "Verst\374mmelte Buchstaben in der mittleren und der schwierigen Stufe."},
};

// std::size keeps each count in step with its array.
const LeEditionSheet kD1Sheet = {
    kD1Rows, int(std::size(kD1Rows)), kD1StageRows, int(std::size(kD1StageRows)), nullptr,
    {1250, kD1Help, int(std::size(kD1Help)), "<b>Wortlisten editieren</b>\n\n", ""},
};

// The heading rows of the two harder stages, each followed by the edition's stage rows.
const LeParameterRow kStageHeadings[] = {
    {"Mittlere Stufe #bold", "", nullptr},
    {"Schwierige Stufe #bold", "", nullptr},
};

// Indexed by edition number 1 to 3; slot 0 stays empty. registered[n] keeps a pointer into
// helpTexts[n], so that string must not change once it is handed out.
LeEditionPages registered[4];
std::string helpTexts[4];

// Writes one table line: the label, then one comma-separated cell per level, with level 1 taking
// row.first when it is set. A row whose cells are "" (the stage headings) gets its label only.
// Example: "Zusatzbuchstaben" gives the "allen" combo box in column 1 and the "alle" one in the
// other LeLevels - 1 columns.
void append_row(std::string& text, const LeParameterRow& row)
{
    text += row.label;
    for (int i = 1; row.cells[0] && i <= LeLevels; i++)
        text += std::string(",") + (i == 1 && row.first ? row.first : row.cells);
    text += "\n";
}

} // namespace

// Numbers outside 1 to 3 are ignored. The help page is built only on an edition's first
// registration, so a later registration reuses the same string and c_str pointers handed out
// earlier stay valid.
void RegisterLeEditionSheet(int edition, const LeEditionSheet& sheet)
{
    if (edition < 1 || edition > 3)
        return;
    if (helpTexts[edition].empty()) {
        BuildLeHelpPage(helpTexts[edition], sheet.help);
        FitLeHelpColumn(helpTexts[edition]);
    }
    registered[edition] = {&sheet, helpTexts[edition].c_str()};
}

// Edition 1 registers its built-in sheet on the first call. Editions 2 and 3 must already have
// registered theirs; otherwise the result is the empty entry, with no sheet and an empty help
// text.
const LeEditionPages& LeCurrentEditionPages()
{
    int n = CurrentEdition().number;
    static const LeEditionPages none = {nullptr, ""};
    if (n == 1 && !registered[1].sheet)
        RegisterLeEditionSheet(1, kD1Sheet);
    return n >= 1 && n <= 3 && registered[n].sheet ? registered[n] : none;
}

// Without a sheet, only the heading row with its level numbers is written. Otherwise the main rows
// follow, then each stage heading with the stage rows. After the table comes one line per short
// form, e.g. Startlage with its shown form in quotes and its meaning.
void BuildLeSettingsTable(std::string& text)
{
    const LeEditionSheet* sheet = LeCurrentEditionPages().sheet;
    text += "<table=tabSettings,3dframe>";
    text += sheet && sheet->heading ? sheet->heading : "Stufe#bold";
    char cell[32];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(cell, sizeof cell, ",%d#bold center", i);
        text += cell;
    }
    text += "\n";
    for (int r = 0; sheet && r < sheet->rowCount; r++)
        append_row(text, sheet->rows[r]);
    for (int s = 0; sheet && s < int(std::size(kStageHeadings)); s++) {
        append_row(text, kStageHeadings[s]);
        for (int r = 0; r < sheet->stageRowCount; r++)
            append_row(text, sheet->stageRows[r]);
    }
    text += "</table>";
    for (int r = 0; sheet && r < sheet->rowCount; r++)
        if (const char* const* f = sheet->rows[r].shortForm)
            text += std::string("\n") + sheet->rows[r].label + " \"" + f[LeShortShown] + "\": " + f[LeShortMeaning] +
                    ".";
}

// Runs on a table loaded from the file. A cell in column level, row r + 1 (row 0 is the heading),
// that holds a row's stored long form gets the shown short form. Its combo box, if any, then
// selects that entry so box and text agree. Only the main rows are checked.
void ShowLeShortForms(vxTable* t)
{
    const LeEditionSheet* sheet = LeCurrentEditionPages().sheet;
    for (int r = 0; t && sheet && r < sheet->rowCount; r++) {
        const char* const* f = sheet->rows[r].shortForm;
        for (int level = 1; f && level <= LeLevels; level++) {
            vxTableCell* c = t->cell(level, r + 1);
            if (!c || std::strcmp(c->text, f[LeShortStored]) != 0)
                continue;
            // Truncated to the cell's text buffer if the short form is longer.
            std::snprintf(c->text, sizeof c->text, "%s", f[LeShortShown]);
            if (c->comboBox)
                c->comboBox->selectText(c->text);
        }
    }
}

// The reverse of ShowLeShortForms on the saved file: a field level of record r + 1 holding the
// shown form gets the stored form. Returns false only when the file cannot be opened; with no
// sheet, the file is opened and closed unchanged.
bool StoreLeShortForms(const char* file)
{
    const LeEditionSheet* sheet = LeCurrentEditionPages().sheet;
    vxXBase db;
    if (!db.open(file))
        return false;
    for (int r = 0; sheet && r < sheet->rowCount; r++) {
        const char* const* f = sheet->rows[r].shortForm;
        for (int level = 1; f && level <= LeLevels; level++)
            if (db.getString(r + 1, level) == f[LeShortShown])
                db.writeField(f[LeShortStored], r + 1, level);
    }
    db.close();
    return true;
}
