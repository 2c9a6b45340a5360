// The settings table's keys and defaults, the values kept for the other editions'
// columns, and the folder the table lies in.
#include "game/shell/settings/settings.h"
#include "game/shell/settings/settings_layout.h"

#include "game/shell/folders.h"

#include <cstdio>

// 0 lets the scheduler choose; the loader holds the value to 0..3.
std::atomic<int32_t> FrameDividerSetting;

// Record 10's empty key makes the saver write no field 0 for that record.
const char* const SettingsKeys[KeyedRecords] = {
    "WinMode", "Framedivider", "SoundOn", "Ueberschrift", "Toene", "StufenSet",
    "BilderSet", "Zeichensaetze", "UseOwnCharset", "Graphicsets", "", "EstimatedTAmount",
};

// A charset field that is empty or names no "charset" folder falls back to these, so slot 0 gets
// charset001 here but charset002 on a first start without a table.
const char* const CharsetDefaults[CharsetSlots] = {"charset001", "charset003", "charset001", "charset002"};
const char* const ColorSetDefaults[ColorSetColumns] = {"graphic_game001", "graphic_menu001", "graphic_game003",
                                                       "graphic_game001"};

// Starts as ColorSetDefaults; the loader overwrites each column, and the saver copies the
// edition's own folders back in before writing.
char SettingsColorSets[ColorSetColumns][SetDirRoom] = {"graphic_game001", "graphic_menu001", "graphic_game003",
                                                       "graphic_game001"};
int32_t SettingsCopyEstimates[Editions] = {CopyEstimateDefault, CopyEstimateDefault, CopyEstimateDefault};

// Changes the current directory as a side effect; LoadSettings changes back to the program folder
// right after.
const char* SettingsTableFolder()
{
    if (PortableCopy) {
        ChdirDataDir();
        return DataDir;
    }
    ChdirSettingsDir();
    return SettingsDir;
}

void SetSettingsWithoutTable()
{
    // Slot 0 differs from CharsetDefaults: a first start gets charset002, while a bad field later
    // falls back to charset001.
    static const char* const charsets[CharsetSlots] = {"charset002", "charset003", "charset001", "charset002"};
    FrameDividerSetting = 0;
    SoundOn = true;
    TitleGagSolved = 0;
    for (auto& s : SoundSet)
        s = 1;
    StufenSet = 0;
    BilderSet = 0;
    // "%s" through snprintf copies the name cut to SetDirRoom - 1 characters, always zero-ended.
    std::snprintf(PictureSetDir, SetDirRoom, "%s", PictureSetDefault);
    for (int slot = 0; slot < CharsetSlots; slot++) {
        std::snprintf(CharsetDir[slot], SetDirRoom, "%s", charsets[slot]);
        UseOwnCharset[slot] = false;
    }
    for (int c = 0; c < ColorSetColumns; c++)
        std::snprintf(SettingsColorSets[c], SetDirRoom, "%s", ColorSetDefaults[c]);
}

void ForgetSettings()
{
    SetSettingsWithoutTable();
    // SetSettingsWithoutTable leaves the window mode and the edition's own colour-set folders and
    // estimate alone, so these are reset here explicitly.
    WinMode = 2;
    ScreenTooSmall = false;
    GameColorSetDir[0] = 0;
    MenuColorSetDir[0] = 0;
    CopyTotalEstimate = 0;
    for (auto& e : SettingsCopyEstimates)
        e = CopyEstimateDefault;
}
