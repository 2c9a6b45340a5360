// The scans of the six kinds of content sets.
#include "game/shell/content/contentsets.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/find.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The three log lines of one kind's scan: one before the scan, one for each kept set and one with
// the final count.
struct ScanLog {
    const char* heading;
    const char* row;     // index and display name
    const char* total;
};

// Indexed by ContentSetKind, so the rows must keep the enum's order.
const ScanLog kLogs[] = {
    {"Pruefe vorhandene Stufen", "  Stufenset[%d] \"%s\"", "  ok, %d Stufensets"},
    {"Pruefe vorhandene Bildersets", "  Bilderset[%d] \"%s\"", "  ok, %d Bildersets"},
    {"Pruefe vorhandene Zeichensaetze", "  Zeichensaetze[%d] \"%s\"", "  ok, %d Zeichensaetze"},
    {"Pruefe vorhandene Sounds", "  Soundsets[%d] \"%s\"", "  ok, %d Soundsets"},
    {"Pruefe vorhandene Spielfarbensets", "  GameColors[%d] \"%s\"", "  ok, %d GameColors"},
    {"Pruefe vorhandene Menufarbensets", "  MenuColors[%d] \"%s\"", "  ok, %d MenuColors"},
};

void copy_bounded(char* to, size_t room, const char* from)
{
    // With "%s", snprintf cuts the text to room - 1 characters and always ends it with a
    // terminator.
    std::snprintf(to, room, "%s", from);
}

void scan_program_folder(ContentSetKind kind)
{
    ChdirProgramDir();
    ScanContentSets(kind, ProgramDir);
}

} // namespace

void ScanContentSets(ContentSetKind kind, const char* folder)
{
    const ScanLog& log = kLogs[kind];
    ContentSetTable& table = ContentSetTableOf(kind);
    const char* prefix = ContentSetPrefix(kind);
    LogPrintf("%s", log.heading);
    // Emptied first, so a folder with no sets leaves the table at count 0.
    table.count = 0;

    // Our own listing: the library's file search is one for the whole process.
    std::string pattern = std::string(folder) + "/" + prefix + "???";
    std::vector<std::string> found = vxfile_findbuild(pattern.c_str(), false, true, false);
    int count = 0;
    for (const std::string& path : found) {
        // Once every row is filled, further matching folders are left out without a log line.
        if (count >= table.capacity)
            break;
        size_t slash = path.rfind('/');
        // The folder's own name: the text after the last slash, or the whole path when it has
        // none.
        const char* own = path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
        if (!IsSetFolderName(own, prefix) || !vxdir_exists(path.c_str()) || !SetServesEdition(path.c_str()))
            continue;
        ContentSetRow& row = table.rows[count];
        copy_bounded(row.folder, sizeof row.folder, own);
        // A set without a readable "_name.txt" shows its folder name.
        if (!ReadSetDisplayName(path.c_str(), row.name, (int)sizeof row.name))
            copy_bounded(row.name, sizeof row.name, own);
        // The number comes from the digits after the prefix: "charset007" gives 7.
        row.number = std::atoi(own + std::strlen(prefix));
        LogPrintf(log.row, count, row.name);
        count++;
    }
    table.count = count;
    LogPrintf(log.total, count);
}

void ScanLevelSets()
{
    ChdirDataDir();
    // Level sets are read from the data folder, unlike the other five kinds.
    ScanContentSets(LevelSetKind, DataDir);
}

void ScanPictureSets()
{
    scan_program_folder(PictureSetKind);
}

void ScanCharsets()
{
    scan_program_folder(CharsetKind);
}

void ScanSoundSets()
{
    scan_program_folder(SoundSetKind);
}

void ScanGameColorSets()
{
    scan_program_folder(GameColorSetKind);
}

void ScanMenuColorSets()
{
    scan_program_folder(MenuColorSetKind);
}
