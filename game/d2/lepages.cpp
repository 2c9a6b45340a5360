// Edition D2's rows of the level editor's parameter table and its help page.
#include "game/d2/lepages.h"

#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"

#include <iterator>

namespace {

// In the order of the records of D2's "levels01.dbf" from record 1, down to the stages.
const LeParameterRow kRows[] = {
    {"maximale Wartezeit [ms]", LeNumberCell, nullptr},
    {"Anzahl W\366rter pro Runde", LeNumberCell, nullptr},  // "Anzahl Wörter pro Runde"
    {"Runden zum Weiterkommen", LeNumberCell, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", LeNumberCell, nullptr},
    {"Strafabzug bei Fehler[ms]", LeNumberCell, nullptr},
    {"Gro\337e Zeichen", LeBoxCell, nullptr},  // "Große Zeichen"
    {"Anzeigezeit richtiges Wort [ms]", LeNumberCell, nullptr},
    {"Anzeigezeit falsches Wort [ms]", LeNumberCell, nullptr},
};
// Rows handed to the sheet as a second set with their own count, after the eight rows of kRows.
const LeParameterRow kStageRows[] = {
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verst\374mmelte Zeichen", LeBoxCell, nullptr},  // "Verstümmelte Zeichen"
};

// The help titles are written out on their own, not taken from the row labels: some keep trailing
// blanks and drop the " [ms]" unit, and nothing in this file matches a title to a row.
const LeHelpParagraph kHelp[] = {
    {"maximale Wartezeit ", "Das falsch geschriebene Wort erscheint, der falsche Buchstabe ist anzuklicken. Die Zeit "
                            "in Millisekunden, bis die L\366sung gezeigt wird."},
    {"Anzahl W\366rter pro Runde", "So viele W\366rter werden in jeder Runde der Stufe bearbeitet."},
    {"Runden zum Weiterkommen", "So viele Runden m\374ssen in der mittleren Zeit gespielt werden, um in die n\344chste "
                                "Stufe zu kommen."},
    {"Zeitwert zum Weiterkommen ", "Die mittlere Zeit pro Wort, die erreicht werden muss. Das Balkendiagramm zeigt sie "
                                   "als gestrichelte Linie. Der Eintrag 3000 besagt, dass 3 Sekunden Zeit zur "
                                   "Verf\374gung stehen."},
    {"Strafabzug bei Fehler ", "Ein falsch angeklickter Buchstabe bekommt diesen Zeitwert zugewiesen. "},
    {"Gro\337e Zeichen  ",  // "Große Zeichen  "
     "Mit einem Haken erscheinen die W\366rter in gro\337en Buchstaben; das passt f\374r kurze W\366rter in den unteren "
     "Stufen."},
    {"Anzeigezeit richtiges Wort", "So lange bleibt das Wort stehen, nachdem der falsche Buchstabe gefunden wurde."},
    {"Anzeigezeit falsches Wort ", "So lange bleibt nach einem Fehler das richtige Wort stehen, damit es sich "
                                   "einpr\344gt."},
    {"Verst\374mmelte Zeichen",  // "Verstümmelte Zeichen"
     "In der mittleren und der schwierigen Stufe: verst\374mmelte Buchstaben sind zu erkennen."},
};

// After the steps of making a training set: the rules of the word lists.
const char kWordListRules[] =
    "\nACHTUNG:\n"
    "Beachten Sie bitte den Aufbau der Wortlisten. Das richtig geschriebene Wort steht an erster Stelle. Ein  "
    "Leerzeichen trennt die einzelnen W\366rter. Die falsch geschriebenen W\366rter m\374ssen die gleiche "
    "Buchstabenanzahl haben und d\374rfen nur einen falschen Buchstaben enthalten.\n"
    // The umlauts below: "zählt", "außer", "Lösung", "Wörter", "Einfügen".
    "Ein falsch geschriebenes Wort sollte nicht mehrdeutig sein: Wird es durch einen anderen Buchstaben zu "
    "einem anderen richtigen Wort, z\344hlt ein Klick auf diesen Buchstaben als Fehler, au\337er die Datei "
    "ausnahmen.txt des Stufensets nennt das andere Wort (eine Zeile: richtiges Wort, gezeigtes Wort, anderes "
    "Wort). Dann z\344hlt der Klick als richtig, und das andere Wort wird als L\366sung gezeigt. Die mitgelieferten "
    "Wortlisten nehmen ein mehrdeutiges Wort nur, wo es kein anderes gibt, und nennen in ausnahmen.txt nur "
    "W\366rter, die Kinder kennen. Die W\366rterlisten zum Einf\374gen nehmen keines, sie passen so in jedes "
    "Stufenset.\n";

// Every count comes from std::size, so a row or help paragraph added to its array is counted
// without further edits. The help record bundles the paragraphs with a bold heading and the
// word-list rules, which follow the steps of making a training set. The same kSheet serves both
// the registration and the help page.
const LeEditionSheet kSheet = {
    kRows, int(std::size(kRows)), kStageRows, int(std::size(kStageRows)),
    // The blanks widen the label column to the labels' width.
    "Stufe                                                #bold",
    {900, kHelp, int(std::size(kHelp)), "<b>Wortlisten editieren </b>\n\n", kWordListRules},
};

} // namespace

// Registers kSheet under edition number 2; main calls this before the game runs.
void RegisterLeveleditorPagesD2()
{
    RegisterLeEditionSheet(2, kSheet);
}

void BuildLeveleditorPageD2(std::string& text)
{
    // Registering first lets the page builder find D2's sheet even when no earlier call has
    // registered it.
    RegisterLeveleditorPagesD2();
    BuildLeveleditorPage(text);
}

void BuildLeParameterHelpPageD2(std::string& text)
{
    // The help page reads kSheet.help directly, so it needs no registration beforehand.
    BuildLeHelpPage(text, kSheet.help);
}
