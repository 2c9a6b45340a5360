// The players: folders in the data folder ("data-d1/<folder>") with a display name
// ("name.txt"), a settings table ("settings.dbf") and, while one plays, a lock. The
// player table in memory with its selection, the player list of the main menu with its
// scroll bar, the info bar under it and the new-player and delete-player dialogs.
//
// Threads: the dialogs, LoadPlayerList and CreateTestPlayers run on the main thread
// with the menu's timer work stopped (StopMenuTimerWork); the selection changes, the
// list's mouse handling and drawing run on the frame timer's thread in the menu tick.
#pragma once

#include "vexa/core/image/image.h"

#include <atomic>
#include <cstdint>
#include <string>

struct PlayerEntry {
    char name[80];        // the text of "name.txt"
    bool selected;
    char dir[100];        // relative to the data folder: "data-d1/<folder>"
};

constexpr int MaxPlayers = 1000;
constexpr int PlayerListRows = 7;             // rows shown at once
constexpr int MaxNewPlayerNameLength = 30;
// The level editor's test player: its name, and the folder that name gives.
constexpr const char* LeTestPlayerName = "Leveleditor";
extern PlayerEntry PlayerTable[MaxPlayers];
extern std::atomic<int32_t> PlayerCount;
extern std::atomic<int32_t> FirstVisibleRow;
extern char NewPlayerName[80];                // the player the new-player dialog made last
extern vxImage PlayerListPicture;             // 330 x 296, drawn onto the menu at (630, 302)
extern std::atomic<bool> PlayerListLoaded;    // the list is drawn onto the menu from now on

// The list's place on the menu picture and the scroll bar's.
constexpr int32_t ListX = 630, ListY = 302, ListW = 330, ListH = 296;
constexpr int32_t ListUpArrowX = 936, ListUpArrowY = 306, ListDownArrowY = 570;
constexpr int32_t ListArrowBox = 22;
constexpr int32_t ListTrack = ListDownArrowY - ListUpArrowY - 24;   // 240

// ---- the table ------------------------------------------------------------------------

void LoadPlayerList();
// Appends a row (false when the table is full).
bool AddPlayerToList(const char* name, const char* dir);
void SortPlayerList();
// The selected row's name or folder (row 0's when none is selected; "" when empty).
std::string GetSelectedPlayerName();
std::string GetSelectedPlayerDir();
// "<data folder>/<selected folder>".
std::string GetPlayerPath();
// The selected row, 0 when none is selected (also when the table is empty).
int32_t SelectedPlayerRow();
// Makes the row the only selected one (nothing for a row outside the table).
void SelectOnlyPlayer(int32_t row);
// "<data folder>/data-d1/<folder>" for a name: 'A'..'Z' lowered, letters and digits
// kept, every other byte '_'.
std::string PlayerNameToDir(const char* name);
// The display name of the level set in that folder, "" when none.
std::string LookupLevelSetName(const char* folder);
// Reads row index's settings table: level and difficulty (clamped), LevelUp,
// WordSetName, spielerstufenvz, AllLevelsDone, LevelSetName, PlayerName (row index's
// name); then the menu's animal picture. A table that does not open gives the values
// before any player is read (logged), never the previous player's.
void ListeGetStufenInfo(int32_t index, int32_t* level, int32_t* difficulty);
void LoadSelectedPlayerInfo();
void SelectNextPlayer();
void SelectPreviousPlayer();
void ScrollToSelection();
// Whether the player's folder (relative to the data folder, as PlayerDir) still holds
// the player of that name: its "name.txt" read as the list reads it, blanks at either
// end left out on both sides. Another computer may have deleted the player meanwhile
// and given the folder to a new one whose name maps to it.
bool PlayerFolderHolds(const char* dir, const char* name);
// True when a player of the edition (a folder with a "name.txt") has the name, whatever
// the case of its letters.
bool PlayerNameTaken(const char* name);
// The folder a new player of that name gets: PlayerNameToDir's, or, where that one is
// taken (by a player whose name differs only in letters it does not keep, such as "Jörg"
// and "Jürg"), the first free one with "_2", "_3" ... appended; "" when none is free.
std::string NewPlayerFolder(const char* name);
// Trims blanks at both ends in place; valid when 1..30 characters long, without
// "Leveleditor" and '?' (a letter Windows-1252 lacks comes as '?'), when its folder is not
// the level editor's test player's (whatever the case of its letters), when no player has
// that name yet (whatever the case of its letters) and a folder is free for it. why (when
// given) gets the message that refuses it.
bool IsValidNewPlayerName(char* name, std::string* why = nullptr);

// ---- making and removing players ------------------------------------------------------

// Makes the player's folder (NewPlayerFolder) with "settings.dbf" (the level set of the level-set list's
// line, the edition's player set when there is no such line) and "name.txt", whole or
// not at all: made in a work folder and renamed into place. False, with nothing left
// behind, when a file cannot be made or the folder exists meanwhile (that folder is not
// touched); cause (when given) then gets why (FileErrorText).
bool MakeNewPlayer(const char* name, int32_t levelSetLine, std::string* cause = nullptr);
// Deletes the player's folder (relative to the data folder) with its files: first
// renamed aside, so it leaves the list in one step. False, with the folder whole and
// listed, when it holds a folder or cannot be moved.
bool DeletePlayerFolder(const char* dir);
// Removes the work folders of makes and deletes in the players' folder whose program
// has ended (this computer's process gone, or untouched for an hour), the players'
// temporary files of saves an hour old, and the player locks of programs of this
// computer that no longer run.
void RemovePlayerLeftovers(const char* playersFolder);
// When the player's folder no longer holds the listed player (PlayerFolderHolds):
// reads the list again, selects the player where it is now listed (row 0 when it is
// gone), says so in a box, and true. Main thread, the menu's timer work stopped.
bool ReloadListIfChanged(const std::string& name, const std::string& dir);
void NewPlayerDialog();
void DeletePlayerDialog();
void CreateTestPlayers();

// ---- the list on the menu -------------------------------------------------------------

void LoadListGraphics();
void LoadListArrows();
void LoadMenuInfoBar();
void DrawPlayerList();
void DrawMenuInfoBar();
void BlitPlayerList();
void HandlePlayerListMouse();
void FreePlayerListPictures();
// Marks the list's arrows for loading at the next draw.
void RequestListGraphics();

// The scroll bar's thumb for a count of players: false (and the whole track) below 8.
struct ListThumb {
    int32_t offset, length;
    double pixelsPerRow;
};
bool PlayerListThumb(int32_t count, int32_t firstRow, ListThumb* thumb);
// The list row (0..6) under a point of the menu picture, -1 outside the rows' area.
int32_t PlayerListRowAt(int32_t x, int32_t y);
