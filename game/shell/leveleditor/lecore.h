// The level editor's work on files, apart from its page: the editor's state, level
// sets made, copied and deleted, word lists and the parameter table written whole, the
// lock between computers, the test player and the exchange file. The functions that
// take folders work on the given program and data folders (tests use scratch ones); the
// others use ProgramDir and DataDir and touch GamePage's elements when a page is built.
#pragma once

#include "game/shell/edition.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- state (main thread only; kept for the program run) ----
extern int32_t LeSubTab;            // the sub-tab shown, 0..5
extern int32_t LeChosenSet;         // index of the chosen set in LevelSets
extern int32_t LeLevel;             // 1..12: the level whose words are in the editor
extern bool LeLockedElsewhere;      // the editor is shut for this program: the last lock test
                                    // found another computer's lock, this one's could not be
                                    // written, or another computer took it over meanwhile

constexpr int LeLevels = 12;
constexpr int LeFirstOwnSet = 500;  // sets from here on are made by the editor and the import
constexpr int LeLastOwnSet = 999;

// The chosen set's folder ("levels500"); "" when the table holds no such row.
const char* LeChosenFolder();
// "levels%03d" of the number.
std::string LevelSetFolderName(int number);
// The row of LevelSets whose folder is folder; -1 when none.
int LevelSetIndexOfFolder(const char* folder);

// ---- level sets ----

// Trims name in place to one line (blanks cut at both ends, at most 29 characters, empty
// gives "Neu"), then, while a set of LevelSets has exactly that name, replaces what
// follows its last '#' (or appends) "#2", "#3" ... within the 29 characters.
void MakeUniqueLevelSetName(std::string& name);
// The first number from 500 to 999 whose "levels%03d" does not exist in dataFolder; -1
// when none is free.
int FreeLevelSetNumber(const char* dataFolder);
// Makes a new set in dataFolder from every file of the folder from, with name in its
// "_name.txt": built in a temporary folder and renamed into the first free number, so
// a set is there whole or not at all (MoveFolderNoReplace). Its folder name into folder;
// false (logged) when no number is free or the copy fails, errno then the failed file
// operation's cause (0 when none failed).
bool MakeLevelSetFrom(const char* from, const char* dataFolder, const char* name, std::string* folder);
// Renames the finished set folder temp (platform name) to the first free number of
// dataFolder and rescans LevelSets; false (logged with its cause, temp back in its
// place) when none is free, the table would not list the new set (errno 0 for these)
// or the file system refuses (errno).
bool PlaceNewLevelSet(const std::string& temp, const char* dataFolder, std::string* folder);
// Removes a set's folder (platform name) and its files: first renamed aside, so a set is
// never left half deleted. False when the folder stays.
bool RemoveLevelSetFolder(const char* dataFolder, const char* setFolder);

// The Part's operations on ProgramDir/DataDir and the chosen set: each rescans LevelSets,
// chooses the new set by its folder (0 after a delete) and fills the page's set combo
// box. A failure is logged and shown as "Es ist ein Fehler aufgetreten.".
bool CreateLevelSet(const char* name);
bool CopyLevelSet(const char* name);
bool DeleteLevelSet();

// ---- word lists ----

// Replaces the file with bytes only once they are whole on disk (a temporary file beside
// it, renamed over it); false when it could not, the old file then kept.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes);
// Tests: called in ReplaceFileWhole once the temporary file is whole, before its rename.
void SetLeSaveTestHook(void (*hook)());
// Writes text as the word file of level and of each other level whose ticked[] entry
// (index 0 = level 1) is set, in the set folder setPath; false at the first failure.
bool WriteLeWordFiles(const std::string& setPath, int level, const bool ticked[LeLevels], const std::string& text);
// Which levels' word files hold the same bytes as level's (level's own entry set too).
void FindSameWordFiles(const std::string& setPath, int level, bool same[LeLevels]);
// The editor's text with a word set's words appended: after a line break unless the text
// is at most one character long or ends with a line feed.
std::string AppendWordSetText(const std::string& editorText, const std::string& words);

// ---- words the game can never show ----

// What the game can show of a level's words: the most letters of a word or spelling (the
// field's width in letter cells, at most the 39 a word file keeps; 0: not known) and the
// most spellings of a group (the field's height in cells; 0: no limit).
struct LeShowLimits {
    int letters;
    int spellings;
};
// A word of a list that the game can never show as it stands.
struct LeUnshowable {
    int line;           // 1 for the first
    std::string word;   // the word or spelling concerned (a group's first for its count)
    std::string why;    // "13 Buchstaben, ins Spielfeld passen höchstens 12"
};
// The words of a list (lines of a word file) that the edition, by the use its lines
// have, can never show: too many letters or spellings for the limits, a character the
// letter sheets have no cell for, a falling word or a word with wrong forms of one
// letter, a word without a wrong form as long as itself.
std::vector<LeUnshowable> LeFindUnshowable(const std::string& text, WordLineUse use, const LeShowLimits& limits);
// The message that names them and says why; "" for none.
std::string LeUnshowableMessage(const std::vector<LeUnshowable>& found);
// The strictest limits of the levels a list is kept for (levels[i] for level i + 1) in
// the set folder setPath, at the letter sheets the settings choose (and, where the
// letter size depends on the level, that the set's "levels01.dbf" gives the level).
LeShowLimits LeShowLimitsFor(const std::string& setPath, const bool levels[LeLevels]);

// The program folder's word sets for the edition ("wortset%03d"), in number order.
struct LeWordSet {
    std::string name;
    int number;
};
// Scans programFolder once per program run (again after ForgetLeWordSets).
void ScanWordSetsIn(const char* programFolder);
void ForgetLeWordSets();
int LeWordSetCount();
const LeWordSet* LeWordSetAt(int index);

// ---- lock "le-d_lock" in the data folder ----

// Writes the lock and keeps it fresh: a software timer rewrites it every minute until
// RemoveLeLock, whichever loop runs meanwhile (the modal boxes' too), but only while the
// lock file is still this computer's. False when the lock could not be written (logged;
// nothing is held then).
bool WriteLeLock();
bool IsLeLocked();
// While this program holds the lock, the lock file is looked at: when it is another
// computer's now, or gone (this computer slept past the lock's five minutes and another
// one entered), the editor is no longer this program's: LeLockedElsewhere is set, the
// refresh stops and nothing more is saved. True once that happened (until WriteLeLock).
bool LeLockLost();
// When LeLockLost: the teacher is told so by a message box, once; true when told now.
bool TellLeLockLost();
// Stops the refresh and deletes the lock when its computer line is this computer's;
// nothing while another computer's lock was found.
void RemoveLeLock();
// RemoveLeLock when this program holds the lock: at the program's end.
void ReleaseLeLock();

// ---- test game ----

// Writes the player "Leveleditor" of the data folder for level and difficulty on the set
// folder, false when it cannot be written (logged).
bool WriteLeTestPlayerIn(const char* dataFolder, int level, int difficulty, const char* setFolder);
void WriteLeTestPlayer(int level, int difficulty);

// ---- exchange file ----

// The answer to "Das Stufenset ... existiert bereits. Überschreiben?": the question box
// unless a test sets another.
typedef bool (*LeAskHook)(const char* question);
void SetLeAskHook(LeAskHook hook);
// The question through that hook: true for "Ja".
bool AskLeQuestion(const char* question);

// Writes the set folder setFolder of dataFolder as an exchange file named file, with
// name as its display name; the file replaces an old one only once it is whole. False
// when it could not be written (the log says why).
bool ExportLevelSetFrom(const char* dataFolder, const char* setFolder, const char* name, const char* file);
// Reads the exchange file into a new set of dataFolder (the template from
// programFolder), or over the set of the same name numbered from 500 when the user
// agrees, keeping its folder. LevelSets is rescanned from dataFolder. 1 with the new
// set's folder in folder; 0 when the user declined; -1 for a failure, with the message
// for the user in message (nothing changed).
int ImportLevelSetInto(const char* file, const char* programFolder, const char* dataFolder, std::string* folder,
                       std::string* message);
// The Part's functions on ProgramDir/DataDir: messages shown, the chosen set set.
bool ExportLevelSet(int index, const char* file);
bool ImportLevelSet(const char* file);
