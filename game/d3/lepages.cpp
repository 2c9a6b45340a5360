// Edition D3's rows of the level editor's parameter table and its help page.
#include "game/d3/lepages.h"

#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"

namespace {

// In the order of the records of D3's "levels01.dbf" from record 1.
const LeParameterRow kRows[] = {
    {"maximale Wartezeit [ms]", LeNumberCell, nullptr},
    {"Anzahl Wörter pro Runde", LeNumberCell, nullptr},
    {"Runden zum Weiterkommen", LeNumberCell, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", LeNumberCell, nullptr},
    {"Strafabzug bei Fehler[ms]", LeNumberCell, nullptr},
    {"Anzeigezeit richtiges Wort [ms]", LeNumberCell, nullptr},
    {"Anzeigezeit falsches Wort [ms]", LeNumberCell, nullptr},
    {"Mittlere Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verstümmelte Zeichen", LeBoxCell, nullptr},
    {"Schwierige Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verstümmelte Zeichen", LeBoxCell, nullptr},
};

const char kHeading[] = "Stufe#bold width=240";

} // namespace

void RegisterLeveleditorPagesD3()
{
    RegisterLeEditionRows(3, kRows, int(sizeof kRows / sizeof kRows[0]), kHeading, BuildLeParameterHelpPageD3);
}

void BuildLeveleditorPageD3(std::string& text)
{
    RegisterLeveleditorPagesD3();
    BuildLeveleditorPage(text);
}

void BuildLeParameterHelpPageD3(std::string& text)
{
    text += "<ysize=900>Hier werden die Parameter kurz erläutert, eine ausführliche Beschreibung finden Sie im "
            "<link=liBegleitheft,Begleitheft>.\n\n";
    AppendLeParagraph(text, "maximale Wartezeit",
                      "Die falsch geschriebenen Wörter und das richtige Wort erscheinen; das richtig geschriebene "
                      "Wort ist zu erkennen und anzuklicken. Die Zeit in Millisekunden, bis die Lösung gezeigt "
                      "wird.");
    AppendLeParagraph(text, "Anzahl Wörter pro Runde", "So viele Wörter werden in jeder Runde der Stufe bearbeitet.");
    AppendLeParagraph(text, "Runden zum Weiterkommen",
                      "So viele Runden müssen in der mittleren Zeit gespielt werden, um in die nächste Stufe zu "
                      "kommen.");
    AppendLeParagraph(text, "Zeitwert zum Weiterkommen",
                      "Die mittlere Zeit pro Wort, die erreicht werden muss. Das Balkendiagramm zeigt sie als "
                      "gestrichelte Linie.");
    AppendLeParagraph(text, "Strafabzug bei Fehler", "Ein falsch ausgewähltes Wort bekommt diesen Zeitwert zugewiesen. ");
    AppendLeParagraph(text, "Anzeigezeit richtiges Wort ",
                      "So lange bleibt das richtige Wort stehen, nachdem ein falsches Wort angeklickt wurde.");
    AppendLeParagraph(text, "Anzeigezeit falsches Wort",
                      "So lange bleibt das richtige Wort stehen, wenn es nicht gefunden wurde, damit es sich "
                      "einprägt.");
    AppendLeParagraph(text, "Verstümmelte Zeichen",
                      "In der mittleren und der schwierigen Stufe: verstümmelte Buchstaben sind zu erkennen.");
    AppendLeParagraph(text, "Wortlisten editieren",
                      "Die Schaltfläche \"Wörter\" öffnet die Seite, auf der Wortlisten geändert und neu angelegt "
                      "werden.");
    AppendLeWordListSteps(text);
    text += "\nACHTUNG:\n"
            "Beachten Sie bitte den Aufbau der Wortlisten. Das richtig geschriebene Wort steht an erster Stelle. \n"
            "Ein  Leerzeichen trennt die einzelnen Wörter.\n"
            "Die falsch geschriebenen Wörter müssen nicht die gleiche Buchstabenanzahl haben und dürfen auch mehr "
            "als einen falschen Buchstaben enthalten.\n"
            "Jedoch sollten Sie darauf achten, dass die falschen Wörter ähnlich klingen und die Auswahl nicht zu "
            "leicht ist.\n";
}
