// Writing the settings table: a new table beside the old one, checked, flushed and
// renamed over it, so a crash, a kill or a full disk leaves the old table whole.
#include "game/shell/settings/settings.h"
#include "game/shell/settings/settings_layout.h"

#include "game/shell/edition.h"
#include "game/shell/filebytes.h"
#include "game/shell/log.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/platform/text.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One value to write: its record, its field and its text.
struct Cell {
    int record, field;
    std::string text;
};

// Copies the edition's own columns back into the kept rows first, so the table gets this edition's
// current values and the other editions' columns exactly as they were read. Example: edition
// number 2 writes CopyTotalEstimate into SettingsCopyEstimates[1].
std::vector<Cell> cells_of_settings()
{
    const GameEdition& edition = CurrentEdition();
    std::snprintf(SettingsColorSets[edition.gameColorSetColumn - 1], SetDirRoom, "%s", GameColorSetDir);
    std::snprintf(SettingsColorSets[1], SetDirRoom, "%s", MenuColorSetDir);
    SettingsCopyEstimates[edition.number - 1] = CopyTotalEstimate;

    std::vector<Cell> cells;
    // Record 10 has an empty key and so gets no field 0.
    for (int r = 0; r < KeyedRecords; r++)
        if (*SettingsKeys[r])
            cells.push_back({r, 0, SettingsKeys[r]});
    auto number = [&](int record, int field, int32_t value) { cells.push_back({record, field, std::to_string(value)}); };
    number(RecordWinMode, 1, WinMode);
    number(RecordFrameDivider, 1, FrameDividerSetting);
    number(RecordSoundOn, 1, SoundOn ? 1 : 0);
    number(RecordTitleGag, 1, TitleGagSolved);
    for (int role = 0; role < SoundRoles; role++)
        number(RecordSoundSets, role + 1, SoundSet[role]);
    number(RecordLevelSet, 1, StufenSet);
    number(RecordPictureSet, 1, BilderSet);
    cells.push_back({RecordPictureSet, 2, PictureSetDir});
    for (int slot = 0; slot < CharsetSlots; slot++) {
        cells.push_back({RecordCharsets, slot + 1, CharsetDir[slot]});
        number(RecordOwnCharsets, slot + 1, UseOwnCharset[slot] ? 1 : 0);
    }
    for (int c = 0; c < ColorSetColumns; c++)
        cells.push_back({RecordColorSets, c + 1, SettingsColorSets[c]});
    for (int e = 0; e < Editions; e++)
        number(RecordCopyEstimates, e + 1, SettingsCopyEstimates[e]);
    return cells;
}

// Creates the table at its full size (50 records, 12 fields, width 240) and fills in only the
// given cells. A field that did not land is caught by table_holds, which reads the file back.
bool write_table(const std::string& name, const std::vector<Cell>& cells)
{
    vxXBase table;
    if (!table.create(name.c_str(), SettingsRecords, SettingsFields, SettingsWidth))
        return false;
    for (const Cell& c : cells)
        table.writeField(c.text.c_str(), c.record, c.field);
    table.close();
    return true;
}

// The table reads back whole and as written (a full disk leaves holes or a short file).
bool table_holds(const std::string& name, const std::vector<Cell>& cells)
{
    vxXBase table;
    if (!table.open(name.c_str()) || table.getRecordCount() != SettingsRecords ||
        table.getFieldCount() != SettingsFields)
        return false;
    for (const Cell& c : cells) {
        // The expected text is cut to SettingsWidth + 1 characters and stripped of trailing
        // blanks, and it is compared in that form.
        std::string want = c.text.substr(0, SettingsWidth + 1);
        while (!want.empty() && want.back() == ' ')
            want.pop_back();
        if (table.getString(c.record, c.field) != want)
            return false;
    }
    return true;
}

// For pid 1234 this gives ".1234.tmp", so the temporary file is "settings-d.dbf.1234.tmp".
std::string temp_suffix(pid_t pid)
{
    return "." + std::to_string(pid) + ".tmp";
}

// Deletes the new tables of programs that were ended before they could rename theirs.
void remove_leftovers(const std::string& folder)
{
    // A file counts as a leftover only when its pid is not this process and kill(pid, 0) fails
    // with ESRCH (no such process). The final check rebuilds the suffix from the parsed pid, which
    // rejects forms strtol accepts but this code never writes, such as ".01234.tmp" or
    // ".+1234.tmp".
    DIR* d = opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> gone;
    size_t base = std::strlen(SettingsTableName);
    while (struct dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (std::strncmp(name, SettingsTableName, base) != 0 || name[base] != '.')
            continue;
        char* end = nullptr;
        long pid = std::strtol(name + base + 1, &end, 10);
        if (pid > 0 && pid != getpid() && std::strcmp(end, ".tmp") == 0 && kill((pid_t)pid, 0) != 0 &&
            errno == ESRCH && temp_suffix((pid_t)pid) == name + base)
            gone.push_back(name);
    }
    // Names are collected first and unlinked only after the directory is closed, so the folder
    // does not change during readdir.
    closedir(d);
    for (const std::string& name : gone)
        unlink((folder + "/" + name).c_str());
}

} // namespace

// The table and temp paths stay in Windows-1252 for vxXBase; their UTF-8 forms are used for the
// direct system calls (opendir, rename, unlink, sync).
bool SaveSettingsTo(const char* tableFolder)
{
    LogPrintf("Speichere Einstellungen");
    std::string table = std::string(tableFolder) + "/" + SettingsTableName;
    std::string temp = table + temp_suffix(getpid());
    std::string folderName = vxplat_cp1252_to_utf8(tableFolder);
    std::string tableName = vxplat_cp1252_to_utf8(table.c_str());
    std::string tempName = vxplat_cp1252_to_utf8(temp.c_str());
    remove_leftovers(folderName);

    std::vector<Cell> cells = cells_of_settings();
    // The steps run in order and && stops at the first failure: write, read back and compare,
    // flush to disk, then rename over the old table. Until the rename, the old table is untouched.
    bool ok = write_table(temp, cells) && table_holds(temp, cells) && SyncPath(tempName.c_str()) &&
              rename(tempName.c_str(), tableName.c_str()) == 0;
    if (!ok) {
        // Removes the temporary file whichever step failed; if it was never created, the unlink
        // simply fails.
        unlink(tempName.c_str());
        LogPrintf("  !!!Einstellungen konnten nicht gespeichert werden!!!");
        return false;
    }
    // Flushes the folder so the rename itself reaches the disk; the result is not checked, because
    // the new table is already in place.
    SyncPath(folderName.c_str());
    LogPrintf("  ok");
    return true;
}

bool SaveSettings()
{
    return SaveSettingsTo(SettingsTableFolder());
}
