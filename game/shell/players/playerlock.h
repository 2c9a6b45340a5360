// The player lock: a small file in the player's folder that keeps two computers
// sharing a data folder from playing one player at the same time.
#pragma once

#include <string>

// Writes "lock" in the player's folder (dir relative to the data folder, as PlayerDir):
// a date-and-time line and the computer's name; resets LockRefreshTicks. False when the
// lock could not be written (logged): another computer is then not kept out.
bool LockPlayer(const char* dir);
// Deletes the player's lock unless it is another computer's.
void UnlockPlayer(const char* dir);
// Unlocks the player this program locked last, if its lock was not removed yet: a
// program that ends cleanly leaves no lock of its own behind.
void UnlockHeldPlayer();
// True while another computer's lock of the last five minutes stands. A lock that does
// not read as a date (a crash while writing, garbage), an older one, one of another day
// and this computer's own do not lock.
bool IsPlayerLocked(const char* dir);

// The same on any lock file (a library name): written whole by rename with the
// date-and-time line and the computer's name; false when it could not be written.
bool WriteLockFile(const char* path);
// Deletes the lock file at path unless its computer line names another computer (one
// without a computer line is nobody's); true when it is gone (or was not there), false
// when another computer's lock stays.
bool RemoveOwnLockFile(const char* path);
// The computer line of a lock file's text ("" when it has none).
std::string LockFileOwner(const std::string& text);
// Whether the lock file at path stands for another computer, as IsPlayerLocked; label
// names it in the log ("<label> is locked").
bool IsLockHeldElsewhere(const char* path, const char* label);
