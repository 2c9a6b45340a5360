// Reading the settings table at start-up.
#include "game/shell/settings/settings.h"
#include "game/shell/settings/settings_layout.h"

#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void set_folder(char* to, const char* name)
{
    std::snprintf(to, SetDirRoom, "%s", name);
}

// A folder of the pattern (prefix and three digits, so no path) spelt exactly as the
// program opens it: folder names are case-sensitive.
bool exact_folder(const std::string& text, const char* prefix)
{
    return IsSetFolderName(text.c_str(), prefix) && text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The field when it names a folder of the pattern, else the default.
void read_folder(vxXBase& table, int record, int field, const char* prefix, const char* fallback, char* to)
{
    std::string text = table.getString(record, field);
    set_folder(to, exact_folder(text, prefix) ? text.c_str() : fallback);
}

// A number of the table held to its range, so that later steps may count and divide with
// it whatever the file holds.
int32_t read_number(vxXBase& table, int record, int field, int32_t lo, int32_t hi)
{
    return std::clamp<int32_t>(table.getInt(record, field), lo, hi);
}

// Set numbers: folders with three digits.
constexpr int32_t MaxSetNumber = 999;
// The frame divider: 0 lets the scheduler choose, else 1 to 3.
constexpr int32_t MaxFrameDivider = 3;
// A copy's byte estimate below this is no estimate: the default stands for it.
constexpr int32_t MinCopyEstimate = 1024 * 1024;

void read_table(vxXBase& table)
{
    int mode = table.getInt(RecordWinMode, 1);
    LogPrintf("  WinMode=%d", mode);
    if (mode >= 1 && mode <= 8)   // any other keeps the mode determined from the screen
        WinMode = mode;
    FrameDividerSetting = read_number(table, RecordFrameDivider, 1, 0, MaxFrameDivider);
    if (FrameDividerSetting != 0)
        LogPrintf("Framedivider verstellt: %d", FrameDividerSetting.load());
    SoundOn = table.getInt(RecordSoundOn, 1) != 0;
    TitleGagSolved = read_number(table, RecordTitleGag, 1, 0, 1);
    for (int role = 0; role < SoundRoles; role++)
        SoundSet[role] = read_number(table, RecordSoundSets, role + 1, 0, MaxSetNumber);
    StufenSet = read_number(table, RecordLevelSet, 1, 0, MaxSetNumber);
    BilderSet = read_number(table, RecordPictureSet, 1, 0, MaxSetNumber);
    std::string pictures = table.getString(RecordPictureSet, 2);
    if (exact_folder(pictures, "avatar")) {
        set_folder(PictureSetDir, pictures.c_str());
    } else {
        set_folder(PictureSetDir, PictureSetDefault);
        BilderSet = 0;
    }
    for (int slot = 0; slot < CharsetSlots; slot++) {
        read_folder(table, RecordCharsets, slot + 1, "charset", CharsetDefaults[slot], CharsetDir[slot]);
        UseOwnCharset[slot] = table.getInt(RecordOwnCharsets, slot + 1) != 0;
    }
    for (int c = 0; c < ColorSetColumns; c++)
        read_folder(table, RecordColorSets, c + 1, c == 1 ? "graphic_menu" : "graphic_game", ColorSetDefaults[c],
                    SettingsColorSets[c]);
    for (int e = 0; e < Editions; e++)
        if (int32_t estimate = table.getInt(RecordCopyEstimates, e + 1))
            SettingsCopyEstimates[e] = estimate < MinCopyEstimate ? CopyEstimateDefault : estimate;
}

} // namespace

void LoadSettingsFrom(const char* tableFolder, const char* programFolder)
{
    LogPrintf("Lade Einstellungen");
    vxXBase table;
    std::string file = std::string(tableFolder) + "/" + SettingsTableName;
    if (table.open(file.c_str())) {
        LogPrintf("  Datei ge\366ffnet");  // "  Datei geöffnet"
        read_table(table);
        table.close();
        LogPrintf("Zeichensaetze %s %s(%s) %s", CharsetDir[0], CharsetDir[1], CharsetDir[3], CharsetDir[2]);
    } else {
        LogPrintf("  Settings nicht vorhanden, Defaultwerte belassen");
        SetSettingsWithoutTable();
    }
    const GameEdition& edition = CurrentEdition();
    set_folder(GameColorSetDir, SettingsColorSets[edition.gameColorSetColumn - 1]);
    set_folder(MenuColorSetDir, SettingsColorSets[1]);
    CopyTotalEstimate = SettingsCopyEstimates[edition.number - 1];

    std::string pictures = std::string(programFolder) + "/" + PictureSetDir;
    if (!vxdir_exists(pictures.c_str())) {
        set_folder(PictureSetDir, PictureSetDefault);
        BilderSet = 0;
    }
    LogPrintf("  ok");
}

void LoadSettings()
{
    const char* folder = SettingsTableFolder();
    ChdirProgramDir();
    LoadSettingsFrom(folder, ProgramDir);
}
