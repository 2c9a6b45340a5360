// Edition D3's rows of the level editor's parameter table and its help page.
#include "game/d3/lepages.h"

#include "game/shell/leveleditor/lepage.h"
#include "game/shell/leveleditor/leveleditor.h"

#include <iterator>

namespace {

// In the order of the records of D3's "levels01.dbf" from record 1, down to the stages.
const LeParameterRow kRows[] = {
    {"maximale Wartezeit [ms]", LeNumberCell, nullptr},
    {"Anzahl W\366rter pro Runde", LeNumberCell, nullptr},  // "Anzahl Wörter pro Runde"
    {"Runden zum Weiterkommen", LeNumberCell, nullptr},
    {"Zeitwert zum Weiterkommen [ms]", LeNumberCell, nullptr},
    {"Strafabzug bei Fehler[ms]", LeNumberCell, nullptr},
    {"Anzeigezeit richtiges Wort [ms]", LeNumberCell, nullptr},
    {"Anzeigezeit falsches Wort [ms]", LeNumberCell, nullptr},
};
// The stage rows that follow kRows in the table; the garbled-letters setting is the only row of
// either array shown as a box cell instead of a number cell.
const LeParameterRow kStageRows[] = {
    {"Zeit zum Weiterkommen [-ms]", LeNumberCell, nullptr},
    {"Verst\374mmelte Zeichen", LeBoxCell, nullptr},  // "Verstümmelte Zeichen"
};

// Each paragraph pairs a heading with its text; the headings are the row labels without their unit
// suffixes, and the last paragraph explains the word-list button rather than a table row.
const LeHelpParagraph kHelp[] = {
    {"maximale Wartezeit", "Die falsch geschriebenen W\366rter und das richtige Wort erscheinen; das richtig "
                           "geschriebene Wort ist zu erkennen und anzuklicken. Die Zeit in Millisekunden, bis die "
                           "L\366sung gezeigt wird."},
    {"Anzahl W\366rter pro Runde", "So viele W\366rter werden in jeder Runde der Stufe bearbeitet."},
    {"Runden zum Weiterkommen", "So viele Runden m\374ssen in der mittleren Zeit gespielt werden, um in die n\344chste "
                                "Stufe zu kommen."},
    {"Zeitwert zum Weiterkommen", "Die mittlere Zeit pro Wort, die erreicht werden muss. Das Balkendiagramm zeigt sie "
                                  "als gestrichelte Linie."},
    {"Strafabzug bei Fehler", "Ein falsch ausgew\344hltes Wort bekommt diesen Zeitwert zugewiesen. "},
    {"Anzeigezeit richtiges Wort ", "So lange bleibt das richtige Wort stehen, nachdem ein falsches Wort angeklickt "
                                    "wurde."},
    {"Anzeigezeit falsches Wort", "So lange bleibt das richtige Wort stehen, wenn es nicht gefunden wurde, damit es "
                                  "sich einpr\344gt."},  // "sich einprägt."
    {"Verst\374mmelte Zeichen",  // "Verstümmelte Zeichen"
     "In der mittleren und der schwierigen Stufe: verst\374mmelte Buchstaben sind zu erkennen."},
    {"Wortlisten editieren", "Die Schaltfl\344che \"W\366rter\" \366ffnet die Seite, auf der Wortlisten ge\344ndert und neu "
                             "angelegt werden."},
};

// After the steps of making a training set: the rules of the word lists.
const char kWordListRules[] =
    "\nACHTUNG:\n"
    "Beachten Sie bitte den Aufbau der Wortlisten. Das richtig geschriebene Wort steht an erster Stelle. \n"
    "Ein  Leerzeichen trennt die einzelnen W\366rter.\n"  // "Ein  Leerzeichen trennt die einzelnen Wörter.\n"
    "Die falsch geschriebenen W\366rter m\374ssen nicht die gleiche Buchstabenanzahl haben und d\374rfen auch mehr "
    "als einen falschen Buchstaben enthalten.\n"
    "Jedoch sollten Sie darauf achten, dass die falschen W\366rter \344hnlich klingen und die Auswahl nicht zu "
    "leicht ist.\n";

// The four counts come from std::size, so a row or paragraph added to one of the arrays is picked
// up without touching this line. The help block ends with kWordListRules.
const LeEditionSheet kSheet = {kRows, int(std::size(kRows)), kStageRows, int(std::size(kStageRows)),
                                "Stufe#bold width=240", {900, kHelp, int(std::size(kHelp)), "", kWordListRules}};

} // namespace

// Both the program start in main.cpp and BuildLeveleditorPageD3 call this, so the same static
// sheet can be registered more than once in one run.
void RegisterLeveleditorPagesD3()
{
    // Edition number 3 is the key under which the shared level editor finds D3's sheet.
    RegisterLeEditionSheet(3, kSheet);
}

void BuildLeveleditorPageD3(std::string& text)
{
    // Registering first means the generic builder sees D3's sheet even when the program's main has
    // not registered it.
    RegisterLeveleditorPagesD3();
    BuildLeveleditorPage(text);
}

void BuildLeParameterHelpPageD3(std::string& text)
{
    // Reads kSheet.help directly instead of going through the registry, so this page needs no
    // earlier registration.
    BuildLeHelpPage(text, kSheet.help);
}
