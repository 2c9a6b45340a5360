// Edition D2's rows of the level editor's parameter table and its help page.
#include "game/d2/lepages.h"

#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"

namespace {

// In the order of the records of D2's "levels01.dbf" from record 1.
const LeParameterRow kRows[] = {
    {"maximale Wartezeit [ms]", LeNumberCell, nullptr},
    {"Anzahl Wörter pro Runde", LeNumberCell, nullptr},
    {"Runden zum Weiterkommen", LeNumberCell, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", LeNumberCell, nullptr},
    {"Strafabzug bei Fehler[ms]", LeNumberCell, nullptr},
    {"Große Zeichen", LeBoxCell, nullptr},
    {"Anzeigezeit richtiges Wort [ms]", LeNumberCell, nullptr},
    {"Anzeigezeit falsches Wort [ms]", LeNumberCell, nullptr},
    {"Mittlere Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verstümmelte Zeichen", LeBoxCell, nullptr},
    {"Schwierige Stufe #bold", "", nullptr},
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verstümmelte Zeichen", LeBoxCell, nullptr},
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
    text += "<ysize=900>Hier werden die Parameter kurz erläutert, eine ausführliche Beschreibung finden Sie im "
            "<link=liBegleitheft,Begleitheft>.\n\n";
    AppendLeParagraph(text, "maximale Wartezeit ",
                      "Das falsch geschriebene Wort erscheint, der falsche Buchstabe ist anzuklicken. Die Zeit in "
                      "Millisekunden, bis die Lösung gezeigt wird.");
    AppendLeParagraph(text, "Anzahl Wörter pro Runde", "So viele Wörter werden in jeder Runde der Stufe bearbeitet.");
    AppendLeParagraph(text, "Runden zum Weiterkommen",
                      "So viele Runden müssen in der mittleren Zeit gespielt werden, um in die nächste Stufe zu "
                      "kommen.");
    AppendLeParagraph(text, "Zeitwert zum Weiterkommen ",
                      "Die mittlere Zeit pro Wort, die erreicht werden muss. Das Balkendiagramm zeigt sie als "
                      "gestrichelte Linie. Der Eintrag 3000 besagt, dass 3 Sekunden Zeit zur Verfügung stehen.");
    AppendLeParagraph(text, "Strafabzug bei Fehler ",
                      "Ein falsch angeklickter Buchstabe bekommt diesen Zeitwert zugewiesen. ");
    AppendLeParagraph(text, "Große Zeichen  ",
                      "Mit einem Haken erscheinen die Wörter in großen Buchstaben; das passt für kurze Wörter in den "
                      "unteren Stufen.");
    AppendLeParagraph(text, "Anzeigezeit richtiges Wort",
                      "So lange bleibt das Wort stehen, nachdem der falsche Buchstabe gefunden wurde.");
    AppendLeParagraph(text, "Anzeigezeit falsches Wort ",
                      "So lange bleibt nach einem Fehler das richtige Wort stehen, damit es sich einprägt.");
    AppendLeParagraph(text, "Verstümmelte Zeichen",
                      "In der mittleren und der schwierigen Stufe: verstümmelte Buchstaben sind zu erkennen.");
    text += "<b>Wortlisten editieren </b>\n\n";
    AppendLeWordListSteps(text);
    text += "\nACHTUNG:\n"
            "Beachten Sie bitte den Aufbau der Wortlisten. Das richtig geschriebene Wort steht an erster Stelle. Ein  "
            "Leerzeichen trennt die einzelnen Wörter. Die falsch geschriebenen Wörter müssen die gleiche "
            "Buchstabenanzahl haben und dürfen nur einen falschen Buchstaben enthalten.\n"
            "Ein falsch geschriebenes Wort darf nicht mehrdeutig sein: lässt es sich durch einen anderen Buchstaben "
            "zu einem anderen richtigen Wort machen, wird ein richtiger Klick als Fehler gezählt. Die mitgelieferten "
            "Wortlisten sind daraufhin geprüft.\n";
}
