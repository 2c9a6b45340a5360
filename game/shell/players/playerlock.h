// The player lock: a small file in the player's folder that keeps two computers
// sharing a data folder from playing one player at the same time.
#pragma once

// Writes "lock" in the player's folder (dir relative to the data folder, as PlayerDir):
// a date-and-time line and the computer's name; resets LockRefreshTicks.
void LockPlayer(const char* dir);
// Deletes the player's lock.
void UnlockPlayer(const char* dir);
