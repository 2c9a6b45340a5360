// Edition D3's rows of the level editor's parameter table and its help page.
#include "game/d3/lepages.h"

#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"

namespace {

// In the order of the records of D3's "levels01.dbf" from record 1.
const LeParameterRow kRows[] = {
    {"maximale Wartezeit [ms]", LeNumberCell, nullptr},
    {"Anzahl W\366rter pro Runde", LeNumberCell, nullptr},  // "Anzahl Wörter pro Runde"
    {"Runden zum Weiterkommen", LeNumberCell, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", LeNumberCell, nullptr},
    {"Strafabzug bei Fehler[ms]", LeNumberCell, nullptr},
    {"Anzeigezeit richtiges Wort [ms]", LeNumberCell, nullptr},
    {"Anzeigezeit falsches Wort [ms]", LeNumberCell, nullptr},
    {"Mittlere Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verst\374mmelte Zeichen", LeBoxCell, nullptr},  // "Verstümmelte Zeichen"
    {"Schwierige Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verst\374mmelte Zeichen", LeBoxCell, nullptr},  // "Verstümmelte Zeichen"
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
    text += "<ysize=900>Hier werden die Parameter kurz erl\344utert, eine ausf\374hrliche Beschreibung finden Sie im "
            "<link=liBegleitheft,Begleitheft>.\n\n";
    AppendLeParagraph(text, "maximale Wartezeit",
                      "Die falsch geschriebenen W\366rter und das richtige Wort erscheinen; das richtig geschriebene "
                      "Wort ist zu erkennen und anzuklicken. Die Zeit in Millisekunden, bis die L\366sung gezeigt "
                      "wird.");
    AppendLeParagraph(text, "Anzahl W\366rter pro Runde", "So viele W\366rter werden in jeder Runde der Stufe bearbeitet.");
    AppendLeParagraph(text, "Runden zum Weiterkommen",
                      "So viele Runden m\374ssen in der mittleren Zeit gespielt werden, um in die n\344chste Stufe zu "
                      "kommen.");
    AppendLeParagraph(text, "Zeitwert zum Weiterkommen",
                      "Die mittlere Zeit pro Wort, die erreicht werden muss. Das Balkendiagramm zeigt sie als "
                      "gestrichelte Linie.");
    AppendLeParagraph(text, "Strafabzug bei Fehler", "Ein falsch ausgew\344hltes Wort bekommt diesen Zeitwert zugewiesen. ");
    AppendLeParagraph(text, "Anzeigezeit richtiges Wort ",
                      "So lange bleibt das richtige Wort stehen, nachdem ein falsches Wort angeklickt wurde.");
    AppendLeParagraph(text, "Anzeigezeit falsches Wort",
                      "So lange bleibt das richtige Wort stehen, wenn es nicht gefunden wurde, damit es sich "
                      "einpr\344gt.");  // "einprägt."
    AppendLeParagraph(text, "Verst\374mmelte Zeichen",  // "Verstümmelte Zeichen"
                      "In der mittleren und der schwierigen Stufe: verst\374mmelte Buchstaben sind zu erkennen.");
    AppendLeParagraph(text, "Wortlisten editieren",
                      "Die Schaltfl\344che \"W\366rter\" \366ffnet die Seite, auf der Wortlisten ge\344ndert und neu angelegt "
                      "werden.");
    AppendLeWordListSteps(text);
    text += "\nACHTUNG:\n"
            "Beachten Sie bitte den Aufbau der Wortlisten. Das richtig geschriebene Wort steht an erster Stelle. \n"
            "Ein  Leerzeichen trennt die einzelnen W\366rter.\n"  // "Ein  Leerzeichen trennt die einzelnen Wörter.\n"
            "Die falsch geschriebenen W\366rter m\374ssen nicht die gleiche Buchstabenanzahl haben und d\374rfen auch mehr "
            "als einen falschen Buchstaben enthalten.\n"
            "Jedoch sollten Sie darauf achten, dass die falschen W\366rter \344hnlich klingen und die Auswahl nicht zu "
            "leicht ist.\n";
}
