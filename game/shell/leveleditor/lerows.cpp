// The parameter table of "Einstellungen" and the help page per edition: edition D1's
// built in, D2's and D3's registered by their editions.
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"

#include "game/shell/edition.h"

#include "vexa/core/font/font.h"
#include "vexa/gui/markup/page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

const char LeNumberCell[] = "#edit right";
const char LeBoxCell[] = "#bool";

namespace {

const char* const kNumber = LeNumberCell;
const char* const kBox = LeBoxCell;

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
    {"Startlage", "#combobox entries=normal|gedreht|gespiegelt+gedreht", nullptr},
    // The reader of the table finds "alle" in level 1's "allen".
    {"Zusatzbuchstaben", "#combobox entries=keine|x|bdpqnu|alle", "#combobox entries=keine|x|bdpqnu|allen"},
    {"Anzeigezeit richtiges Wort [ms]", kNumber, nullptr},
    {"Anzeigezeit falsches Wort [ms]", kNumber, nullptr},
    {"Mittlere Stufe #bold", "", nullptr},
    {"Geschwindigkeit [+%]", kNumber, nullptr},
    {"Verst\374mmelte Zeichen", kBox, nullptr},  // "Verstümmelte Zeichen"
    {"Schwierige Stufe #bold", "", nullptr},
    {"Geschwindigkeit [+%]", kNumber, nullptr},
    {"Verst\374mmelte Zeichen", kBox, nullptr},  // "Verstümmelte Zeichen"
};

void buildD1Help(std::string& text)
{
    text += "<ysize=1250>Hier werden die Parameter kurz erl\344utert, eine ausf\374hrliche Beschreibung finden Sie im "
            "<link=liBegleitheft,Begleitheft>.\n\n";
    AppendLeParagraph(text, "Geschwindigkeit", "Ver\344nderung der Fallgeschwindigkeit in Prozent der "
                                               "Standardgeschwindigkeit. 20 bedeutet 20 % schneller.");
    AppendLeParagraph(text, "Anzahl W\366rter pro Runde", "So viele W\366rter hat eine Runde.");
    AppendLeParagraph(text, "Runden zum Weiterkommen", "So viele Runden m\374ssen im Zielwert gespielt werden, um in "
                                                       "die n\344chste Stufe zu kommen. Trainiert werden also Runden "
                                                       "mal W\366rter pro Runde W\366rter.");
    AppendLeParagraph(text, "Zeitwert zum Weiterkommen", "Die mittlere Zeit pro Wort in Millisekunden, die erreicht "
                                                         "werden muss (als gestrichelte Linie \374ber dem "
                                                         "Balkendiagramm). 3000 bedeutet 3 Sekunden.");
    AppendLeParagraph(text, "Strafabzug bei Fehler", "Diese Zeit wird f\374r ein falsch gebautes Wort gez\344hlt.");
    AppendLeParagraph(text, "Wortanzeige vorher unten", "So lange wird das Wort gezeigt, bevor es gebaut wird.");
    AppendLeParagraph(text, "Wortanzeige permanent", "Das Wort bleibt oben rechts sichtbar.");
    AppendLeParagraph(text, "Zielposition blinkt", "Der Zielplatz des fallenden Buchstabens blinkt.");
    AppendLeParagraph(text, "Mauer weg nach x Richtige", "So viele richtige W\366rter braucht es, um eine Reihe der "
                                                         "Mauer abzubauen.");
    AppendLeParagraph(text, "Startlage", "Die Lage, in der die Buchstaben erscheinen: normal, gedreht oder "
                                         "gespiegelt und gedreht.");
    AppendLeParagraph(text, "Zusatzbuchstaben", "Buchstaben, die nicht zum Wort geh\366ren und zerst\366rt werden m\374ssen "
                                                "(mittlere Maustaste): keine, x, bdpqnu oder alle.");
    AppendLeParagraph(text, "Anzeigezeit richtiges Wort", "So lange bleibt ein richtiges Wort stehen.");
    AppendLeParagraph(text, "Anzeigezeit falsches Wort", "So lange wird nach einem falschen Wort das richtige "
                                                         "gezeigt.");
    AppendLeParagraph(text, "Geschwindigkeit [+%]", "Die zus\344tzliche Geschwindigkeit der mittleren und der "
                                                    "schwierigen Stufe.");
    AppendLeParagraph(text, "Verst\374mmelte Zeichen", "Verst\374mmelte Buchstaben in der mittleren und der schwierigen "
                                                    "Stufe.");
    text += "<b>Wortlisten editieren</b>\n\n";
    AppendLeWordListSteps(text);
}

LeEditionPages registered[4];
std::string helpTexts[4];

// The paragraphs' texts start at this x unless a title needs more room; the titles are
// drawn in the options page's bold face.
constexpr int HelpColumn = 200;
constexpr int HelpTitleGap = 12;
constexpr const char* HelpTitleFont = "arial16b";
constexpr const char* HelpTitleEnd = "</b><leftborder=200>";

} // namespace

void FitLeHelpColumn(std::string& text)
{
    int font = vxmarkup_font(HelpTitleFont), widest = 0;
    for (size_t end = text.find(HelpTitleEnd); end != std::string::npos; end = text.find(HelpTitleEnd, end + 1)) {
        size_t start = text.rfind("<b>", end);
        if (start != std::string::npos)
            widest = std::max(widest, vxfont_textwidth(font, text.substr(start + 3, end - start - 3).c_str()));
    }
    int column = std::max(HelpColumn, 10 + widest + HelpTitleGap);
    if (column == HelpColumn)
        return;
    std::string moved = "</b><leftborder=" + std::to_string(column) + ">";
    for (size_t at = text.find(HelpTitleEnd); at != std::string::npos; at = text.find(HelpTitleEnd, at + moved.size()))
        text.replace(at, std::strlen(HelpTitleEnd), moved);
}

void RegisterLeEditionPages(int edition, const LeEditionPages& pages)
{
    if (edition >= 1 && edition <= 3)
        registered[edition] = pages;
}

void RegisterLeEditionRows(int edition, const LeParameterRow* rows, int rowCount, const char* heading,
                           void (*buildHelp)(std::string& text))
{
    if (edition < 1 || edition > 3)
        return;
    if (helpTexts[edition].empty()) {
        buildHelp(helpTexts[edition]);
        FitLeHelpColumn(helpTexts[edition]);
    }
    RegisterLeEditionPages(edition, {rows, rowCount, helpTexts[edition].c_str(), heading});
}

const LeEditionPages& LeCurrentEditionPages()
{
    int n = CurrentEdition().number;
    static const LeEditionPages none = {nullptr, 0, ""};
    if (n == 1 && !registered[1].help)
        RegisterLeEditionRows(1, kD1Rows, int(sizeof kD1Rows / sizeof kD1Rows[0]), nullptr, buildD1Help);
    return n >= 1 && n <= 3 && registered[n].help ? registered[n] : none;
}

void AppendLeParagraph(std::string& text, const char* title, const char* body)
{
    text += std::string("<b>") + title + HelpTitleEnd + body + "<leftborder=10>\n\n";
}

void AppendLeWordListSteps(std::string& text)
{
    text += "So entsteht ein eigenes Trainingsset:\n"
            "1. Die Seite \"W\366rter\" \366ffnen.\n"  // "1. Die Seite \"Wörter\" öffnen.\n"
            "2. \"Neues Stufenset\" w\344hlen und einen Namen eingeben.\n"
            "3. Die W\366rter aller Stufen l\366schen.\n"  // "3. Die Wörter aller Stufen löschen.\n"
            "4. W\366rter eingeben oder eine W\366rterliste einf\374gen und die Stufen ankreuzen, die sie verwenden.\n"
            "5. Unter \"Einstellungen\" die Parameter anpassen und die Stufen unter \"Test\" ausprobieren.\n";
}

void BuildLeSettingsTable(std::string& text)
{
    const LeEditionPages& pages = LeCurrentEditionPages();
    text += "<table=tabSettings,3dframe>";
    text += pages.heading ? pages.heading : "Stufe#bold";
    char cell[32];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(cell, sizeof cell, ",%d#bold center", i);
        text += cell;
    }
    text += "\n";
    for (int r = 0; r < pages.rowCount; r++) {
        const LeParameterRow& row = pages.rows[r];
        text += row.label;
        for (int i = 1; row.cells[0] && i <= LeLevels; i++)
            text += std::string(",") + (i == 1 && row.first ? row.first : row.cells);
        text += "\n";
    }
    text += "</table>";
}
