// The folders of the small programs beside the game (the launcher, the stop tool, the
// bug-report tool and the crash reporter): each fixed on its first use and entered by its
// changer, as the game's folder changers do (game/shell/folders.h), but without the game
// shell.
//
// The tools' data folder is the game's (game/common/folder_rules.h), first rule that
// applies: the program folder with "localdir" ('-' or '+') or in a portable copy
// ("portable.txt" beside the programs); the folder "-AppDir=" names (a relative one from
// the start folder); in network mode ("netsetup.ini" in the program folder)
// "quorbel4_appdata" in the shared folder it names; the settings folder, "quorbel4" in
// the application-data folder ($XDG_DATA_HOME, else ~/.local/share), made when missing;
// the program folder when there is no application-data folder. Names need no conversion
// of code pages. A folder that cannot be fixed or entered gives -1 and a German text
// naming it (ToolFolderFailure); the caller shows it.
//
// Folder names are Windows-1252, '/'-separated and absolute. The changers set the
// calling thread's current folder (vexa/core/files/curdir.h); main thread only.
#pragma once

#include <string>
#include <vector>

// Fix the folder on the first call, then enter it: 0, or -1 when it cannot be fixed
// or entered (a failure to fix stays for the run).
int ChdirToolDataDir();
int ChdirToolSettingsDir();
int ChdirToolProgramDir();

// The fixed folders ("" while not fixed or when fixing failed).
const char* ToolDataDir();
const char* ToolSettingsDir();
const char* ToolProgramDir();
// Network mode: "netsetup.ini" lies in the program folder (fixes the data folder first).
bool ToolNetworkMode();
// The text of the last failure ("" when none).
const char* ToolFolderFailure();

// The switches a program this tool starts gets, so that it finds the same data folder:
// "-localdir" and "-AppDir=" with the folder made absolute, as given to this tool.
std::vector<std::string> ToolFolderSwitches();

// Tests: every folder unfixed again.
void ForgetToolFolders();
// Tests: the program folder is the given one (a fixture program folder).
void FixToolProgramDirForTests(const char* folder);
