// The level-set exchange file: one text file with a set's parameter table and its
// twelve word lists, written by the export and read into a set by the import.
#include "game/shell/leveleditor/lecore.h"

#include "game/shell/boxes.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/filebytes.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/dialogs/boxes.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

// The import's bounds: what the new set's table holds, and the longest lines read.
constexpr int kRecords = 30, kCells = 20, kCellWidth = 240;
constexpr size_t kTableLine = 9998, kWordLine = 998, kNameLine = 98;
const char kFailure[] = "Es ist ein Fehler aufgetreten.";

// The level editor asks only before deleting or overwriting a set: "Nein" is the default.
bool ask_box(const char* question)
{
    return vxask_text(question, true, true);
}

LeAskHook ask_hook = ask_box;

std::string plat(const std::string& name)
{
    return vxplat_cp1252_to_utf8(name.c_str());
}

std::string file_kind()
{
    return std::string("Quorbel") + EditionSuffix() + " Datei";
}

void trim(std::string& s)
{
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(0, first);
    s.erase(s.find_last_not_of(" \t") + 1);
}

// The text's lines, split at CR or LF, trimmed, the empty ones left out, each with CR LF.
void append_lines(std::string& out, const std::string& text)
{
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        trim(line);
        if (!line.empty())
            out += line + "\r\n";
        at = end + 1;
    }
}

// One line of the file up to its line feed, without the line end; only the first limit
// bytes are kept, the rest is read over (*cut set). False at the end of the file.
bool read_line(FILE* f, size_t limit, std::string* line, bool* cut = nullptr)
{
    line->clear();
    int c = 0;
    bool any = false, over = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (line->size() < limit)
            line->push_back(char(c));
        else
            over = true;
    }
    // Cut at the line end: a carriage return ends the line's text.
    size_t cr = line->find('\r');
    if (cr != std::string::npos)
        line->resize(cr);
    if (cut)
        *cut = over;
    return any;
}

bool contains(const std::string& line, const char* mark)
{
    return line.find(mark) != std::string::npos;
}

// What the import reads from the file before it makes the set.
struct ImportData {
    std::vector<std::vector<std::string>> records;
    std::string words[LeLevels];
    std::string exceptions;
    bool dropped = false;   // a record, cell or part of one was beyond the bounds
};

// Lines up to one that contains end, each trimmed and kept when not empty; false when
// the file ends before that line (a cut file).
bool read_section(FILE* f, const char* end, std::string* out)
{
    std::string line;
    while (read_line(f, kWordLine, &line)) {
        if (contains(line, end))
            return true;
        trim(line);
        if (!line.empty())
            *out += line + "\r\n";
    }
    return false;
}

bool skip_to(FILE* f, const char* mark, size_t limit)
{
    std::string line;
    while (read_line(f, limit, &line))
        if (contains(line, mark))
            return true;
    return false;
}

// The table and the word lists; false when the file ends inside a section or before
// one of them (a file cut on its way, which would empty the levels it lacks).
bool read_body(FILE* f, ImportData* d)
{
    std::string line;
    if (!skip_to(f, "<table>", kTableLine))
        return false;
    bool closed = false, cut = false;
    while (read_line(f, kTableLine, &line, &cut)) {
        if (contains(line, "</table>")) {
            closed = true;
            break;
        }
        d->dropped = d->dropped || cut;
        if (int(d->records.size()) >= kRecords) {
            d->dropped = true;
            continue;
        }
        std::vector<std::string> cells;
        size_t at = 0, bar;
        while ((bar = line.find('|', at)) != std::string::npos) {
            std::string cell = line.substr(at, bar - at);
            at = bar + 1;
            if (int(cells.size()) >= kCells || cell.size() > size_t(kCellWidth))
                d->dropped = true;
            if (int(cells.size()) >= kCells)
                continue;
            if (cell.size() > size_t(kCellWidth))
                cell.resize(size_t(kCellWidth));
            cells.push_back(cell);
        }
        d->records.push_back(cells);
    }
    for (int n = 0; closed && n < LeLevels; n++)
        closed = skip_to(f, "<woerter", kWordLine) && read_section(f, "</woerter", &d->words[n]);
    // The exceptions are there only when the set had them; a section begun is ended.
    if (closed && CurrentEdition().number == 2 && skip_to(f, "<ausnahmen", kWordLine))
        closed = read_section(f, "</ausnahmen", &d->exceptions);
    return closed;
}

// The new set's files in the folder temp (platform name); false with the log line said.
bool write_set(const std::string& temp, const std::string& templateFolder, const std::string& name,
               const ImportData& d)
{
    struct stat st;
    if (stat(templateFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !CopySetFiles(templateFolder, temp) || !ReplaceFileWhole(temp + "/_name.txt", name)) {
        LogPrintf("  Fehler beim Anlegen von %s", temp.c_str());
        return false;
    }
    std::string table = temp + "/levels01.dbf";
    std::remove(table.c_str());
    vxXBase db;
    if (!db.create(vxplat_utf8_to_cp1252(table.c_str()).c_str(), kRecords, kCells, kCellWidth)) {
        LogPrintf("  Fehler beim Anlegen von %s", table.c_str());
        return false;
    }
    for (size_t r = 0; r < d.records.size(); r++)
        for (size_t c = 0; c < d.records[r].size(); c++)
            db.writeField(d.records[r][c].c_str(), int(r), int(c));
    db.close();
    for (int n = 1; n <= LeLevels; n++) {
        char file[32];
        std::snprintf(file, sizeof file, "/woerter%02d.txt", n);
        if (!ReplaceFileWhole(temp + file, d.words[n - 1])) {
            LogPrintf("  Fehler beim \326ffnen der Datei %s.", (temp + file).c_str());
            return false;
        }
    }
    if (CurrentEdition().number == 2 && !ReplaceFileWhole(temp + "/ausnahmen.txt", d.exceptions)) {
        LogPrintf("  Fehler beim \326ffnen der Datei %s/ausnahmen.txt.", temp.c_str());
        return false;
    }
    return SyncPath(temp.c_str());
}

} // namespace

void SetLeAskHook(LeAskHook hook)
{
    ask_hook = hook ? hook : ask_box;
}

bool AskLeQuestion(const char* question)
{
    return ask_hook(question);
}

bool ExportLevelSetFrom(const char* dataFolder, const char* setFolder, const char* name, const char* file)
{
    vxReplaceFile out;
    if (!vxfile_beginreplace(&out, file)) {
        LogPrintf("  Fehler beim Anlegen der Datei.");
        return false;
    }
    std::string set = std::string(dataFolder) + "/" + setFolder;
    char date[64];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d %02d:%02d:%02d", vxgetday(), vxgetmonth(), vxgetyear(),
                  vxgethour(), vxgetminute(), vxgetsecond());
    std::string text = file_kind() + "\r\n";
    append_lines(text, name);
    text += std::string(date) + "\r\nQUORBEL Version " + GameVersion + "\r\n";

    vxXBase db;
    if (!db.open((set + "/levels01.dbf").c_str())) {
        LogPrintf("  Fehler beim \326ffnen der Datei.");  // "  Fehler beim Öffnen der Datei."
        vxfile_finishreplace(&out, false);
        return false;
    }
    text += "<table>\r\n";
    int records = db.getRecordCount(), fields = db.getFieldCount();
    for (int r = 0; r < records; r++) {
        for (int f = 0; f < fields; f++) {
            // A bar or a line break inside a cell would shift the cells on import.
            std::string cell = db.getString(r, f);
            for (char& c : cell)
                if (c == '|' || c == '\r' || c == '\n')
                    c = ' ';
            text += cell + "|";
        }
        text += "\r\n";
    }
    text += "</table>\r\n";
    db.close();

    auto section = [&](const char* fileName, const char* open, const char* close) {
        std::string words;
        if (!vxfile_readall((set + "/" + fileName).c_str(), words))
            return false;
        text += std::string(open) + "\r\n";
        append_lines(text, words);
        text += std::string(close) + "\r\n";
        return true;
    };
    bool ok = true;
    for (int n = 1; ok && n <= LeLevels; n++) {
        char fileName[32], open[16], close[16];
        std::snprintf(fileName, sizeof fileName, "woerter%02d.txt", n);
        std::snprintf(open, sizeof open, "<woerter%02d>", n);
        std::snprintf(close, sizeof close, "</woerter%02d>", n);
        if (!section(fileName, open, close)) {
            LogPrintf("  Fehler beim \326ffnen der Datei %s/%s.", set.c_str(), fileName);
            ok = false;
        }
    }
    if (ok && CurrentEdition().number == 2)
        section("ausnahmen.txt", "<ausnahmen>", "</ausnahmen>");
    ok = ok && std::fwrite(text.data(), 1, text.size(), out.file) == text.size() && std::fflush(out.file) == 0;
    if (!vxfile_finishreplace(&out, ok)) {
        if (ok)
            LogPrintf("  Fehler beim Anlegen der Datei.");
        return false;
    }
    LogPrintf("  ok");
    return true;
}

int ImportLevelSetInto(const char* file, const char* programFolder, const char* dataFolder, std::string* folder,
                       std::string* message)
{
    LogPrintf("Importiere %s", file);
    *message = kFailure;
    FILE* f = vxfile_open(file, "rb");
    if (!f) {
        LogPrintf("  Fehler beim \326ffnen der Datei.");  // "  Fehler beim Öffnen der Datei."
        return -1;
    }
    std::string kind, name;
    read_line(f, kWordLine, &kind);
    if (kind != file_kind()) {
        LogPrintf("  Falsche Version (%s)", kind.c_str());
        std::fclose(f);
        *message = "Diese Version ist nicht kompatibel.";
        return -1;
    }
    read_line(f, kNameLine, &name);
    name = name.c_str();   // a zero byte ends the name as it ends the set table's
    if (name.empty())
        name = "Neu";
    // The name as the set table holds it, so that the set is found by it.
    if (name.size() > size_t(SetNameRoom - 1))
        name.resize(size_t(SetNameRoom - 1));
    LogPrintf("  Name=%s", name.c_str());
    ImportData d;
    bool whole = read_body(f, &d);
    std::fclose(f);
    if (!whole) {
        LogPrintf("  Datei unvollst\344ndig");  // "  Datei unvollständig"
        *message = "Die Datei ist unvollst\344ndig (abgeschnitten?). Das Stufenset wurde nicht importiert.";
        return -1;
    }
    if (d.dropped)
        LogPrintf("  zu lange oder zu viele Tabellenzeilen oder Zellen weggelassen");

    ScanContentSets(LevelSetKind, dataFolder);
    std::string replace;   // the own set (from 500) whose folder the new one takes
    for (int i = 0; i < LevelSets.count; i++) {
        const ContentSetRow& row = LevelSets.rows[i];
        if (name != row.name)
            continue;
        char question[200];
        std::snprintf(question, sizeof question, "Das Stufenset \"%s\" existiert bereits.\n\334berschreiben?", row.name);
        if (!ask_hook(question)) {
            LogPrintf("  abgebrochen, da breits existent");
            return 0;
        }
        // A shipped set is never overwritten: the import then makes a new set.
        if (replace.empty() && row.number >= LeFirstOwnSet)
            replace = row.folder;
    }

    std::string data = plat(dataFolder);
    int number = FreeLevelSetNumber(dataFolder);
    std::string base = LevelSetFolderName(number < 0 ? LeFirstOwnSet : number);
    std::string temp = MakeSetTempFolder(data, replace.empty() ? base.c_str() : replace.c_str());
    std::string templateFolder = plat(std::string(programFolder) + "/defaultlevel" + EditionSuffix());
    bool ok = !temp.empty() && write_set(temp, templateFolder, name, d);
    if (ok && !replace.empty()) {
        ok = ReplaceSetFolder(data, temp, replace.c_str());
        if (ok) {
            *folder = replace;
            LogPrintf("  Verzeichnis %s", folder->c_str());
        }
    } else if (ok) {
        ok = PlaceNewLevelSet(temp, dataFolder, folder);
    }
    if (!ok) {
        if (!temp.empty())
            RemoveSetFolder(temp);
        return -1;
    }
    ScanContentSets(LevelSetKind, dataFolder);
    LogPrintf("  ok");
    return 1;
}

bool ExportLevelSet(int index, const char* file)
{
    if (index < 0 || index >= LevelSets.count)
        return false;
    const ContentSetRow& row = LevelSets.rows[index];
    LogPrintf("Exportiere Stufe[%d] \"%s\" nach %s", index, row.name, file);
    ChdirDataDir();
    bool ok = ExportLevelSetFrom(DataDir, row.folder, row.name, file);
    if (!ok)
        ShowMessageBox(kFailure);
    return ok;
}

bool ImportLevelSet(const char* file)
{
    ChdirDataDir();
    ChdirProgramDir();
    std::string folder, message;
    int result = ImportLevelSetInto(file, ProgramDir, DataDir, &folder, &message);
    if (result < 0)
        ShowMessageBox(message.c_str());
    if (result <= 0)
        return false;
    int index = LevelSetIndexOfFolder(folder.c_str());
    LeChosenSet = index < 0 ? 0 : index;
    return true;
}
