// Edition D2's rows of the level editor's parameter table and its help page.
#include "game/d2/lepages.h"

#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"

namespace {

// In the order of the records of D2's "levels01.dbf" from record 1.
const LeParameterRow kRows[] = {
    {"maximale Wartezeit [ms]", LeNumberCell, nullptr},
    {"Anzahl W\366rter pro Runde", LeNumberCell, nullptr},  // "Anzahl Wörter pro Runde"
    {"Runden zum Weiterkommen", LeNumberCell, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", LeNumberCell, nullptr},
    {"Strafabzug bei Fehler[ms]", LeNumberCell, nullptr},
    {"Gro\337e Zeichen", LeBoxCell, nullptr},  // "Große Zeichen"
    {"Anzeigezeit richtiges Wort [ms]", LeNumberCell, nullptr},
    {"Anzeigezeit falsches Wort [ms]", LeNumberCell, nullptr},
    {"Mittlere Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verst\374mmelte Zeichen", LeBoxCell, nullptr},  // "Verstümmelte Zeichen"
    {"Schwierige Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verst\374mmelte Zeichen", LeBoxCell, nullptr},  // "Verstümmelte Zeichen"
};

// The blanks widen the label column to the labels' width.
const char kHeading[] = "Stufe                                                #bold";

} // namespace

void RegisterLeveleditorPagesD2()
{
    RegisterLeEditionRows(2, kRows, int(sizeof kRows / sizeof kRows[0]), kHeading, BuildLeParameterHelpPageD2);
}

void BuildLeveleditorPageD2(std::string& text)
{
    RegisterLeveleditorPagesD2();
    BuildLeveleditorPage(text);
}

void BuildLeParameterHelpPageD2(std::string& text)
{
    text += "<ysize=900>Hier werden die Parameter kurz erl\344utert, eine ausf\374hrliche Beschreibung finden Sie im "
            "<link=liBegleitheft,Begleitheft>.\n\n";
    AppendLeParagraph(text, "maximale Wartezeit ",
                      "Das falsch geschriebene Wort erscheint, der falsche Buchstabe ist anzuklicken. Die Zeit in "
                      "Millisekunden, bis die L\366sung gezeigt wird.");
    AppendLeParagraph(text, "Anzahl W\366rter pro Runde", "So viele W\366rter werden in jeder Runde der Stufe bearbeitet.");
    AppendLeParagraph(text, "Runden zum Weiterkommen",
                      "So viele Runden m\374ssen in der mittleren Zeit gespielt werden, um in die n\344chste Stufe zu "
                      "kommen.");
    AppendLeParagraph(text, "Zeitwert zum Weiterkommen ",
                      "Die mittlere Zeit pro Wort, die erreicht werden muss. Das Balkendiagramm zeigt sie als "
                      "gestrichelte Linie. Der Eintrag 3000 besagt, dass 3 Sekunden Zeit zur Verf\374gung stehen.");
    AppendLeParagraph(text, "Strafabzug bei Fehler ",
                      "Ein falsch angeklickter Buchstabe bekommt diesen Zeitwert zugewiesen. ");
    AppendLeParagraph(text, "Gro\337e Zeichen  ",  // "Große Zeichen  "
                      "Mit einem Haken erscheinen die W\366rter in gro\337en Buchstaben; das passt f\374r kurze W\366rter in den "
                      "unteren Stufen.");
    AppendLeParagraph(text, "Anzeigezeit richtiges Wort",
                      "So lange bleibt das Wort stehen, nachdem der falsche Buchstabe gefunden wurde.");
    AppendLeParagraph(text, "Anzeigezeit falsches Wort ",
                      "So lange bleibt nach einem Fehler das richtige Wort stehen, damit es sich einpr\344gt.");
    AppendLeParagraph(text, "Verst\374mmelte Zeichen",  // "Verstümmelte Zeichen"
                      "In der mittleren und der schwierigen Stufe: verst\374mmelte Buchstaben sind zu erkennen.");
    text += "<b>Wortlisten editieren </b>\n\n";
    AppendLeWordListSteps(text);
    text += "\nACHTUNG:\n"
            "Beachten Sie bitte den Aufbau der Wortlisten. Das richtig geschriebene Wort steht an erster Stelle. Ein  "
            "Leerzeichen trennt die einzelnen W\366rter. Die falsch geschriebenen W\366rter m\374ssen die gleiche "
            "Buchstabenanzahl haben und d\374rfen nur einen falschen Buchstaben enthalten.\n"
            "Ein falsch geschriebenes Wort darf nicht mehrdeutig sein: l\344sst es sich durch einen anderen Buchstaben "
            "zu einem anderen richtigen Wort machen, wird ein richtiger Klick als Fehler gez\344hlt. Die mitgelieferten "
            "Wortlisten sind daraufhin gepr\374ft.\n";  // "Wortlisten sind daraufhin geprüft.\n"
}
