// The settings table's layout and the values kept for the other editions' columns,
// shared by loading and saving.
#pragma once

#include "game/shell/state.h"

#include <cstdint>

constexpr int SettingsRecords = 50;
constexpr int SettingsFields = 12;
constexpr int SettingsWidth = 240;

enum SettingsRecord {
    RecordWinMode = 0,
    RecordFrameDivider = 1,
    RecordSoundOn = 2,
    RecordTitleGag = 3,
    RecordSoundSets = 4,       // fields 1..9: the nine sound roles
    RecordLevelSet = 5,
    RecordPictureSet = 6,      // 1: index, 2: folder
    RecordCharsets = 7,        // 1..4: charset slots 1..4
    RecordOwnCharsets = 8,     // 1..4: own-charset flags of the slots
    RecordColorSets = 9,       // 1: D1's game, 2: the menu, 3: D2's game, 4: D3's game
    RecordCopyEstimates = 11,  // 1..3: D1, D2, D3
    KeyedRecords = 12,         // records from here on are unused
};

// Field 0 of records 0..11 (record 10 has none).
extern const char* const SettingsKeys[KeyedRecords];

constexpr int ColorSetColumns = 4;
constexpr int Editions = 3;
// The colour-set row and the copy estimates as last read (the edition's own columns
// live in GameColorSetDir, MenuColorSetDir and CopyTotalEstimate).
extern char SettingsColorSets[ColorSetColumns][SetDirRoom];
extern int32_t SettingsCopyEstimates[Editions];

// A folder's default when its field is empty or holds no name of its pattern.
extern const char* const CharsetDefaults[CharsetSlots];
extern const char* const ColorSetDefaults[ColorSetColumns];
constexpr const char PictureSetDefault[] = "avatar001";
constexpr int32_t CopyEstimateDefault = 28 * 1024 * 1024;   // until a copy was made

// Enters the folder the table lies in (the settings folder, or the data folder in a
// portable copy) and gives its name.
const char* SettingsTableFolder();

// The values of a first start, without a table (the window mode is left as it is).
void SetSettingsWithoutTable();
