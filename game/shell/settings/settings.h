// The program settings: "settings-d.dbf" in the settings folder (the data folder in a
// portable copy), shared by the three editions. Each record holds a key in field 0
// and its values after it; rows with one value per edition give each edition its own
// column, and whichever program saves last writes the others' columns as it read them.
#pragma once

// Sets WinMode (and ScreenTooSmall) from the screen's size, the free display memory
// at start (VideoMemAtStart) and the display's depth. Called before LoadSettings.
void DetermineDefaultWinMode();
// Reads the table into the settings; a missing table leaves the start values. Leaves
// the program folder current.
void LoadSettings();
// Writes the table whole from the settings: into a new file beside it that replaces it
// once it is on disk, so the old table stays whole until then. A failure is logged and
// false.
bool SaveSettings();

// ---- the same on given folders ----

// LoadSettings from the table in tableFolder; picture sets are looked for in
// programFolder.
void LoadSettingsFrom(const char* tableFolder, const char* programFolder);
// SaveSettings into tableFolder; false when the old table was kept.
bool SaveSettingsTo(const char* tableFolder);

// The table's file name.
constexpr const char SettingsTableName[] = "settings-d.dbf";

// Tests: the settings, and the other editions' columns kept for saving, back to the
// values of a first start, with window mode 2.
void ForgetSettings();
