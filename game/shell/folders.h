// The program, settings and data folders: each fixed once, on its first use, and
// entered by the folder changers.
//
// The changers set the calling thread's current folder (vexa/core/files/curdir.h), so
// the frame timer's thread never moves the main thread's folder; the library's file
// functions take relative names from it. A folder that cannot be fixed or entered ends
// the program through FatalError, naming the folder.
#pragma once

// Fix the folder on the first call, then enter it; 0 (a failure never returns).
int ChdirProgramDir();
int ChdirSettingsDir();
int ChdirDataDir();   // also decides NetworkMode

// Remember the calling thread's current folder; enter the remembered folder again
// (0, or -1 when none was remembered or it cannot be entered).
void SaveCwd();
int RestoreCwd();

// Start-up: fixes the settings, program and data folders, formats StopFilePath and
// makes "log" in the settings folder.
void SetUpFolders();

// The settings folder for the log, fixed when needed; null when it could not be fixed.
const char* SettingsDirForLog();

// Tests start each case from unfixed folders.
void ForgetFolders();
// Tests: fixes the program folder to the given one (a scratch program folder); false
// when it is too long.
bool FixProgramDirForTests(const char* folder);
