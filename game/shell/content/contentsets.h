// Content sets: the numbered folders of level sets, picture (animal) sets, charsets,
// sound sets and game and menu colour sets, each scanned into its table (state.h).
//
// A set folder is named by its kind's prefix and three digits ("charset001"). It
// serves the edition whose marker ("#D1#") its "_compat.txt" holds; its "_name.txt"
// gives the display name on its first line. Level sets lie in the data folder, the
// shipped ones (numbered below 500) copied there from the program folder; the others
// lie in the program folder.
#pragma once

#include "game/shell/state.h"

#include <string>

// Copies the program folder's level sets that serve the edition and are missing from
// the data folder. A set is copied into a temporary folder, each file checked, and
// then renamed into place, so the data folder never holds half a set. First it removes
// what killed programs left: old temporary set folders, and the temporary files of saves
// inside the sets (while another computer holds the level editor only old ones), and
// the level editor's lock of a program of this computer that no longer runs.
void CopyDefaultLevelSets();
// Removes the data folder's copies of the shipped level sets (1..499), so the next
// CopyDefaultLevelSets copies them fresh; sets from 500 on stay.
void RestoreDefaultLevelSets();

// Each rebuilds its table; the level sets from the data folder, the others from the
// program folder, which is left current.
void ScanLevelSets();
void ScanPictureSets();
void ScanCharsets();
void ScanSoundSets();
void ScanGameColorSets();
void ScanMenuColorSets();

// ---- the same on given folders ----

enum ContentSetKind {
    LevelSetKind,
    PictureSetKind,
    CharsetKind,
    SoundSetKind,
    GameColorSetKind,
    MenuColorSetKind,
};

// Rebuilds the kind's table from the set folders in folder.
void ScanContentSets(ContentSetKind kind, const char* folder);
// CopyDefaultLevelSets from the program folder into the data folder; false when a set
// could not be copied (it is then missing, and the next start tries again).
bool CopyDefaultLevelSetsBetween(const char* programFolder, const char* dataFolder);
// RestoreDefaultLevelSets in the data folder.
void RestoreDefaultLevelSetsIn(const char* dataFolder);

// ---- set folders ----

// The kind's table and its folder-name prefix ("levels").
ContentSetTable& ContentSetTableOf(ContentSetKind kind);
const char* ContentSetPrefix(ContentSetKind kind);

// Whether name is prefix (any case) followed by exactly three digits; no other name
// is a set folder.
bool IsSetFolderName(const char* name, const char* prefix);
// Whether the folder's "_compat.txt" holds the edition's marker (the file is read up
// to its first 64 KiB).
bool SetServesEdition(const char* folder);
// The first line of the folder's "_name.txt", cut to fit room; false (out untouched)
// when the file cannot be read.
bool ReadSetDisplayName(const char* folder, char* out, int room);

// ---- building a set beside the others (platform names) ----

// A new empty folder named base followed by six random letters and digits (a platform
// name); "" when none can be made. Made with mode 0777 less the umask, as every folder
// the program makes, so that the other users of a shared data folder can read what is
// renamed into place from it (a temporary folder's 0700 would go with it).
std::string MakeRandomFolder(const std::string& base);
// A new empty folder beside data/set ("levels001.tmp-XXXXXX"), made with the mode of
// every folder the program makes; "" when none can be made. A start removes such
// folders that a killed program left behind.
std::string MakeSetTempFolder(const std::string& data, const char* set);
// Whether a file name is one of a write in progress, which a kill may leave behind:
// "<name>.tmp-<random>" (level sets, word lists) or "<name>.<process>.tmp" (a player's
// table and lock). Such files are never copied.
bool IsLeftoverTempName(const char* name);
// Copies every regular file of the folder from into the folder to, each read back and
// leaving out the temporary files of writes in progress; false at the first that fails.
bool CopySetFiles(const std::string& from, const std::string& to);
// Deletes the folder's regular files and links (never what they point to), then the
// folder; false when the folder stays.
bool RemoveSetFolder(const std::string& path);
// Puts the finished set folder temp (beside it) in the place of data/set, whose name it
// takes: the two are exchanged in one step (renameat2), so a kill at any moment leaves
// the old set or the new one there, never none; the old one is then removed. Where the
// file system cannot exchange, the old set is moved aside ("levels500.swap-XXXXXX")
// and the new one renamed in, and a start that finds such a folder without its set puts
// it back. False when the old set stays (temp is then the caller's).
bool ReplaceSetFolder(const std::string& data, const std::string& temp, const char* set);
// Tests: step(n) is called before a replacement's first step (0), after the new set took
// the place (1, in the fallback: after the old one went aside), after that was synced
// (2, in the fallback: after the new one took the place) and after the old one was
// removed (3); with refuseExchange the exchange is taken as refused by the file system.
void SetSetReplaceTestHooks(void (*step)(int), bool refuseExchange);
