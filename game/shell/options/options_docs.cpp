// Tabs 7 and 8: the word-list document and the error-analysis sheet; the about page.
#include "game/shell/options/options.h"

#include "game/shell/content/contentsets.h"
#include "game/shell/log.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/find.h"
#include "vexa/core/process/process.h"
#include "vexa/gui/markup/page.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The path is relative to the program folder. A failed shell open is only logged.
void openDocument(const char* relative)
{
    std::string path = std::string(ProgramDir) + "/" + relative;
    if (!vxllgui_shellopen(path.c_str()))
        LogPrintf("  %s nicht ge\366ffnet", path.c_str());  // "  %s nicht geöffnet"
}

// Counts lines that contain anything other than spaces, tabs or carriage returns. For example,
// "Hund\n\n Katze" gives 2. The final add counts a last line that has no newline. An unreadable
// file counts 0.
int32_t countWords(const std::string& file)
{
    std::string text;
    if (!vxfile_readall(file.c_str(), text))
        return 0;
    int32_t words = 0;
    bool lineHasText = false;
    for (char c : text) {
        if (c == '\n') {
            words += lineHasText;
            lineHasText = false;
        } else if (c != '\r' && c != ' ' && c != '\t') {
            lineHasText = true;
        }
    }
    return words + lineHasText;
}

} // namespace

// Only entries named "levels*" are used, and each must pass IsSetFolderName, be a directory and
// serve the current edition. Each of woerter01.txt to woerter99.txt that exists adds one level and
// its word count. For example, a set holding only woerter01 and woerter03 contributes 2 levels.
WordListFigures CountShippedWords(const char* programFolder)
{
    WordListFigures figures;
    std::string pattern = std::string(programFolder) + "/levels*";
    for (const std::string& folder : vxfile_findbuild(pattern.c_str(), false, true, false)) {
        // The base name is whatever follows the last '/', or the whole entry when it has none.
        const char* base = std::strrchr(folder.c_str(), '/');
        base = base ? base + 1 : folder.c_str();
        if (!IsSetFolderName(base, "levels") || !vxdir_exists(folder.c_str()) || !SetServesEdition(folder.c_str()))
            continue;
        for (int level = 1; level <= 99; level++) {
            char name[40];
            std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
            std::string file = folder + name;
            if (!vxfile_exists(file.c_str()))
                continue;
            figures.levels++;
            figures.words += countWords(file);
        }
    }
    return figures;
}

void BuildWordListsPage(std::string& text)
{
    // The figures are those of the level sets shipped with the program, counted now.
    WordListFigures f = CountShippedWords(ProgramDir);
    char line[300];
    std::snprintf(line, sizeof line,
                  "Die umfangreichen W\366rterlisten mit %d W\366rtern in %d Stufen k\366nnen hier eingesehen werden:\n\n",
                  int(f.words), int(f.levels));
    text += line;
    text += "<button=btListe,W\366rterlisten als PDF-Datei,xs=400>";
}

void HandleWordListsEvent(int code)
{
    // The button opens the PDF from the program folder; a failure is only logged.
    if (GamePage->isElement(code, "btListe"))
        openDocument("daten-pro/woerter_quorbel-d.pdf");
}

void BuildSheetPage(std::string& text)
{
    text += "<save=y1><x=530><image=graphic/fehleranalysebogen.pcx><restore=y1><rightborderpos=490>";
    text += "<b>Spezielle Trainingsversionen Klassen 5 bis 9</b>\n\n";
    text += "Nach einem Diktat wird jeder Fehler mit einem Strich in der Zeile seines Fehlertyps auf dem "
            "Fehleranalysebogen eingetragen. Die Summen der Zeilen zeigen, welche Trainingsprogramme "
            "vorrangig ge\374bt werden sollten.";  // "vorrangig geübt werden sollten."
    text += "\n\n<button=btBogen,Fehleranalysebogen als PDF-Datei zum Ausdrucken,xs=400>\n<rightborder=10>";
}

void HandleSheetEvent(int code)
{
    if (GamePage->isElement(code, "btBogen"))
        openDocument("daten/fehleranalysebogen.pdf");
}

void BuildAboutText(std::string& text)
{
    char line[100];
    // The version comes from ProgramVersion in the header.
    std::snprintf(line, sizeof line, "Quorbel-D   Version %s\n\n", ProgramVersion);
    text += line;
    text += "Mehr dazu und Kontaktm\366glichkeiten unter " + WebPageLink("liWWW") + ".\n\n\n";
    text += "\n\n\n<b>Haftungsausschluss</b>\n";
    text += "Die Programme und die zugeh\366rigen Dokumentationen werden geliefert \"wie sie sind\", ohne irgendwelche "
            "Garantien. Es ist nach dem Stand der Technik nicht m\366glich, Computer-Software zu erstellen, die in allen "
            "Anwendungen und Kombinationen fehlerfrei arbeitet. Wir sind jedoch bem\374ht, etwaige Fehler "
            "schnellstm\366glich zu beseitigen. Falls Sie einen Fehler gefunden haben, w\344ren wir f\374r eine eMail mit "
            "der Fehlerbeschreibung dankbar. Die Funktion der Programme ist sorgf\344ltig getestet, dennoch kann "
            "keinerlei Gew\344hrleistung bzw. Haftung erfolgen. ";
}

// The link event needs no handling here.
void OnAboutLink(int)
{
    // The page's one link (liWWW) is the dialog's own.
}
