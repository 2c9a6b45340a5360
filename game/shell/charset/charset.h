// Letter sheets, the game colour set and own character sets.
//
// A sheet is a picture of 16 x 4 equal cells over the game's 64 letters. The edition's
// charset folder ("charset%03d" in the program folder) holds "chs01.pcx" to "chs04.pcx",
// each with optional "_m" (pointer over) and "_p" (pressed) companions, and "wrong.pcx"
// and "right.pcx"; an own set made by the character-set generator lies in the work
// folder "typeforge" + edition suffix in the data folder as "c%dn.pcx", "c%dm.pcx",
// "c%dp.pcx", "c1w.pcx" and "c1r.pcx". Everything here runs on the main thread.
#pragma once

#include <string>

// Loads the edition's sheets and sets chs_xs and chs_ys. An own set without a usable
// first sheet (missing, unreadable, or not in 16 x 4 cells, none more than twice as high
// as wide) falls back to the charset folder (and the choice is cleared); a charset folder
// without one ends the program naming the file.
void LoadCharset();
// The same from a settings slot (0..3) and its own set's work folder in the data folder
// ("typeforge-d2a"): only the slot's own-charset flag is touched (cleared by the
// fall-back). Runs on the frame timer's thread too (a restart of edition D2 across the
// letter sizes): it resolves every path from the folders, never the current one.
void LoadCharsetOf(int slot, const char* ownFolder);
// The letter cell of the sheets that LoadCharsetOf (slot, ownFolder) would load, from the
// first sheet's header: the own set's where the slot's flag is set and that sheet is
// usable, else the charset folder's. False when neither has a usable first sheet. Reads
// no picture and changes nothing.
bool CharsetCellSize(int slot, const char* ownFolder, int* w, int* h);
// The deferred callback of a game's start, run behind the closed curtain: frees the
// menu picture, loads the sheets, makes the eight orientation images of the cell size
// and sets MaxWallRows.
void ReloadCharsetCallback();
// Frees every letter sheet with its companions, the wrong and the right sheet, and
// clears their flags. Main thread, while the frame timer does not draw them.
void FreeGlyphSheets();
// Reads the edition's game colour set ("_settings.txt": up to nine lines of a hex
// colour each; a missing line or file keeps the colour).
void LoadColorSettings();
// Makes an own set in a new folder beside the work folder ("typeforge-d1.tmp-XXXXXX"):
// writes the generator's script there (the two colours, then the source folder's own
// script), copies the mask, runs the generator there by its argument vector, and when it
// ended with 0 and its first sheet is a sheet of 16 x 4 cells, puts the new folder in the
// work folder's place (in one step where the file system can) and selects the own set.
// Until then the old set and the choice of it stay; a failed making leaves no trace but
// its cause (CustomCharsetProblem). Such folders that a killed program left are removed
// once they are an hour old. Edition D2 makes its small letters with small set. The
// thread is in the work folder after a success, else in the data folder. True when the
// own set was selected.
bool CreateCustomCharset(const char* source, int background, int glyph, bool small = false);
// Puts back an own set whose replacement a kill cut off where the file system cannot
// exchange two folders in one step: the old set, moved aside ("typeforge-d1.swap-XXXXXX"),
// goes back into the work folder's place when that is empty, else it is removed. Called
// at the start, before any sheet is loaded, and before each making; the first in the
// data folder, the second in the given one.
void RestoreCustomCharsets();
void RestoreCustomCharsetsIn(const char* dataFolder);
// Tests: called at each step of the swap: before it (0), after the old set went aside or
// was exchanged (1), after the new one took the place (2, the two renames only) and after
// the old one was removed (3).
void SetCharsetSwapTestHook(void (*step)(int));
// Why the last CreateCustomCharset failed, for the player's box: the generator's causes
// (its lines "Fehler: ..."), or the step that failed.
std::string CustomCharsetProblem();

// Keeps a truecolor sheet of at most 255 colours (black counted) as 8-bit indexes, a
// quarter of its memory: black, the letters' colour key, becomes index 255, which is left
// out where a sheet is put with its key. False, the sheet as it was, for another sheet.
class vxImage;
bool SheetToIndexed(vxImage& sheet);
// The colour of a sheet's pixel as 0x00RRGGBB (black where an 8-bit sheet has its key),
// whatever the sheet's format; -1 outside the sheet.
int SheetColour(vxImage& sheet, int x, int y);
// The work folder's name for the edition ("typeforge-d2a" for D2's small letters).
std::string CustomCharsetFolder(bool small);
