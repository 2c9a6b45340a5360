// The parameter table of "Einstellungen" and the help page per edition: edition D1's
// built in, D2's and D3's registered by their editions.
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"

#include "game/shell/edition.h"

#include <cstdio>

namespace {

const char kNumber[] = "#edit right";
const char kBox[] = "#bool";

const LeParameterRow kD1Rows[] = {
    {"Geschwindigkeit [%]", kNumber, nullptr},
    {"Anzahl Wörter pro Runde", kNumber, nullptr},
    {"Runden zum Weiterkommen", kNumber, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", kNumber, nullptr},
    {"Strafabzug bei Fehler[ms]", kNumber, nullptr},
    {"Wortanzeige vorher unten [ms]", kNumber, nullptr},
    {"Wortanzeige permanent", kBox, nullptr},
    {"Zielposition blinkt", kBox, nullptr},
    {"Mauer weg nach x Richtigen", kNumber, nullptr},
    {"Startlage", "#combobox entries=normal|gedreht|gespiegelt+gedreht", nullptr},
    // The reader of the table finds "alle" in level 1's "allen".
    {"Zusatzbuchstaben", "#combobox entries=keine|x|bdpqnu|alle", "#combobox entries=keine|x|bdpqnu|allen"},
    {"Anzeigezeit richtiges Wort [ms]", kNumber, nullptr},
    {"Anzeigezeit falsches Wort [ms]", kNumber, nullptr},
    {"Mittlere Stufe #bold", "", nullptr},
    {"Geschwindigkeit [+%]", kNumber, nullptr},
    {"Verstümmelte Zeichen", kBox, nullptr},
    {"Schwierige Stufe #bold", "", nullptr},
    {"Geschwindigkeit [+%]", kNumber, nullptr},
    {"Verstümmelte Zeichen", kBox, nullptr},
};

#define LE_PARAGRAPH(title, text) "<b>" title "</b><leftborder=200>" text "<leftborder=10>\n\n"

const char kD1Help[] =
    "<ysize=1250>Hier werden die Parameter kurz erläutert, eine ausführliche Beschreibung finden Sie im "
    "<link=liBegleitheft,Begleitheft>.\n\n"
    LE_PARAGRAPH("Geschwindigkeit", "Veränderung der Fallgeschwindigkeit in Prozent der Standardgeschwindigkeit. "
                                    "20 bedeutet 20 % schneller.")
    LE_PARAGRAPH("Anzahl Wörter pro Runde", "So viele Wörter hat eine Runde.")
    LE_PARAGRAPH("Runden zum Weiterkommen", "So viele Runden müssen im Zielwert gespielt werden, um in die nächste "
                                            "Stufe zu kommen. Trainiert werden also Runden mal Wörter pro Runde "
                                            "Wörter.")
    LE_PARAGRAPH("Zeitwert zum Weiterkommen", "Die mittlere Zeit pro Wort in Millisekunden, die erreicht werden "
                                              "muss (als gestrichelte Linie über dem Balkendiagramm). 3000 bedeutet "
                                              "3 Sekunden.")
    LE_PARAGRAPH("Strafabzug bei Fehler", "Diese Zeit wird für ein falsch gebautes Wort gezählt.")
    LE_PARAGRAPH("Wortanzeige vorher unten", "So lange wird das Wort gezeigt, bevor es gebaut wird.")
    LE_PARAGRAPH("Wortanzeige permanent", "Das Wort bleibt oben rechts sichtbar.")
    LE_PARAGRAPH("Zielposition blinkt", "Der Zielplatz des fallenden Buchstabens blinkt.")
    LE_PARAGRAPH("Mauer weg nach x Richtige", "So viele richtige Wörter braucht es, um eine Reihe der Mauer "
                                              "abzubauen.")
    LE_PARAGRAPH("Startlage", "Die Lage, in der die Buchstaben erscheinen: normal, gedreht oder gespiegelt und "
                              "gedreht.")
    LE_PARAGRAPH("Zusatzbuchstaben", "Buchstaben, die nicht zum Wort gehören und zerstört werden müssen (mittlere "
                                     "Maustaste): keine, x, bdpqnu oder alle.")
    LE_PARAGRAPH("Anzeigezeit richtiges Wort", "So lange bleibt ein richtiges Wort stehen.")
    LE_PARAGRAPH("Anzeigezeit falsches Wort", "So lange wird nach einem falschen Wort das richtige gezeigt.")
    LE_PARAGRAPH("Geschwindigkeit [+%]", "Die zusätzliche Geschwindigkeit der mittleren und der schwierigen "
                                         "Stufe.")
    LE_PARAGRAPH("Verstümmelte Zeichen", "Verstümmelte Buchstaben in der mittleren und der schwierigen Stufe.")
    "<b>Wortlisten editieren</b>\n\n"
    "1. Die Seite \"Wörter\" öffnen.\n"
    "2. \"Neues Stufenset\" wählen und einen Namen eingeben.\n"
    "3. Die Wörter aller Stufen löschen.\n"
    "4. Wörter eingeben oder eine Wörterliste einfügen und die Stufen ankreuzen, die sie verwenden.\n"
    "5. Unter \"Einstellungen\" die Parameter anpassen und die Stufen unter \"Test\" ausprobieren.\n";

#undef LE_PARAGRAPH

const LeEditionPages kD1Pages = {kD1Rows, int(sizeof kD1Rows / sizeof kD1Rows[0]), kD1Help};
LeEditionPages registered[4] = {{}, kD1Pages, {}, {}};

} // namespace

void RegisterLeEditionPages(int edition, const LeEditionPages& pages)
{
    if (edition >= 1 && edition <= 3)
        registered[edition] = pages;
}

const LeEditionPages& LeCurrentEditionPages()
{
    int n = CurrentEdition().number;
    static const LeEditionPages none = {nullptr, 0, ""};
    return n >= 1 && n <= 3 && registered[n].help ? registered[n] : none;
}

void BuildLeSettingsTable(std::string& text)
{
    text += "<table=tabSettings,3dframe>Stufe#bold";
    char cell[32];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(cell, sizeof cell, ",%d#bold center", i);
        text += cell;
    }
    text += "\n";
    const LeEditionPages& pages = LeCurrentEditionPages();
    for (int r = 0; r < pages.rowCount; r++) {
        const LeParameterRow& row = pages.rows[r];
        text += row.label;
        for (int i = 1; row.cells[0] && i <= LeLevels; i++)
            text += std::string(",") + (i == 1 && row.first ? row.first : row.cells);
        text += "\n";
    }
    text += "</table>";
}
