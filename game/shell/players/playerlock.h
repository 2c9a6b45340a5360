// The player lock: a small file in the player's folder that keeps two computers
// sharing a data folder from playing one player at the same time.
//
// A lock file holds a date-and-time line ("%02d.%02d.%04d %02d:%02d:%02d"), the
// computer's name and the process that wrote it, one a line. It holds while it is at
// most LockFreshMinutes old; a lock dated ahead of this computer's clock by at most
// LockClockSkewMinutes (a clock that runs a little ahead) holds too, one dated further
// ahead or at no time of day does not (logged). Age counts across midnight.
#pragma once

#include <string>

constexpr int LockFreshMinutes = 5;
constexpr int LockClockSkewMinutes = 2;

// Writes "lock" in the player's folder (dir relative to the data folder, as PlayerDir):
// a date-and-time line and the computer's name; resets LockRefreshTicks. False when the
// lock could not be written (logged): another computer is then not kept out. The
// player is the one the game plays from now on (PlayerName is its name).
bool LockPlayer(const char* dir);
// Deletes the player's lock unless it is another computer's.
void UnlockPlayer(const char* dir);
// Unlocks the player this program locked last, if its lock was not removed yet: a
// program that ends cleanly leaves no lock of its own behind.
void UnlockHeldPlayer();
// True while another computer's lock of the last five minutes stands. A lock that does
// not read as a date (a crash while writing, garbage), one without a computer line, an
// older one, one dated ahead and this computer's own do not lock.
bool IsPlayerLocked(const char* dir);
// The game's refresh of the lock of the player in play (every minute): rewritten only
// while it is still this computer's and the player's folder still holds the player. A
// computer that slept (a closed lid) may find that another one took the stale lock over,
// or that it is gone (the other one played and left): then the player is no longer this
// program's (PlayerLockLost), and the lock is left alone. A lock that could not be
// written at the start is written now where no lock is. False when the player is lost.
bool RefreshPlayerLock();
// What became of the player in play meanwhile, read afresh at each call: kept; taken
// over (this program wrote its lock, which is now another computer's or gone); or
// deleted (its folder is gone, or its "name.txt" names another player: another computer
// deleted the player and gave the folder to a new one).
enum PlayerLoss { PlayerKept, PlayerTakenOver, PlayerDeleted };
PlayerLoss PlayerLockLoss();
// PlayerLockLoss is not PlayerKept.
bool PlayerLockLost();
// The box's text for a lost player: what (e.g. "Die neue Stufe") was not saved.
std::string LostPlayerText(PlayerLoss loss, const char* what);
// True at its first call after each LockPlayer: the player's loss is told once a game.
bool FirstNoticeOfLostPlayer();

// The same on any lock file (a library name): written whole by rename with the
// date-and-time line, the computer's name and the process; false when it could not be
// written.
bool WriteLockFile(const char* path);
// Deletes the lock file at path unless its computer line names another computer (one
// without a computer line is nobody's); true when it is gone (or was not there), false
// when another computer's lock stays.
bool RemoveOwnLockFile(const char* path);
// Deletes the lock file at path when this computer wrote it from a program that no
// longer runs (a second end signal, a kill); true when it did. A lock of a running
// program, of another computer or without a process line stays.
bool RemoveEndedProgramsLock(const char* path);
// The computer line of a lock file's text ("" when it has none).
std::string LockFileOwner(const std::string& text);
// Whether the lock file at path stands for another computer, as IsPlayerLocked; label
// names it in the log ("<label> is locked").
bool IsLockHeldElsewhere(const char* path, const char* label);
