// The rules that decide the settings and the data folder, apart from fixing them once
// (the game's game/shell/folders.h, the tools' tools/launcher/tooldir/tooldir.h), so each
// rule can be run on its own.
//
// Folder names are Windows-1252, '/'-separated and absolute. A rule that fails gives
// false and a German text naming the folder; the caller ends the program with it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A folder whose Linux name has a character without a Windows-1252 byte (a Polish,
// Turkish or Cyrillic letter) cannot be used: the programs keep names in Windows-1252.
// The rules record the last such name they refused, and where it came from.
enum UnusableFolderSource { ufn_program, ufn_appdata, ufn_appdir, ufn_netsetup };
struct UnusableFolderName {
    std::string utf8;   // the name as Linux has it; empty while none was refused
    UnusableFolderSource source = ufn_program;
};
const UnusableFolderName& UnusableFolderNameFound();
void ForgetUnusableFolderName();
// The message for the person at the desktop (UTF-8): the folder's name as it is, which
// names work, and what to do about this one.
std::string UnusableFolderNameMessage(const UnusableFolderName& name);
// When the rules refused such a name: the message in the desktop's own box (which shows
// UTF-8) and on standard error, and true. False when they refused none.
bool ShowUnusableFolderName();

// What the rules look at.
struct FolderSources {
    std::string programDir;            // the program folder (Windows-1252)
    std::string startDir;              // the folder the process started in (Windows-1252)
    const char* xdgDataHome = nullptr; // the environment's values (UTF-8); null when unset
    const char* home = nullptr;
    bool localdir = false;             // "-localdir" or "+localdir"
    bool portableCopy = false;         // a portable copy (PortableCopyMarked), set by the caller
    bool hasAppDir = false;            // "-AppDir=<folder>"
    std::string appDir;                // its value (Windows-1252)
};

// The sources of this process: its program file, its arguments and its environment
// (portableCopy stays false). False when the program folder or the "AppDir" folder has
// no Windows-1252 name.
bool FolderSourcesOfProcess(FolderSources& sources, std::string& failure);

// The user's application-data folder: $XDG_DATA_HOME when it is absolute, else
// $HOME/.local/share when HOME is absolute; "" when neither is. False when the name
// does not survive the trip into Windows-1252.
bool AppDataFolder(const FolderSources& sources, std::string& folder, std::string& failure);

// The settings folder: "quorbel4" in the application-data folder, made with its
// parents; the program folder without one.
bool SettingsFolderFor(const FolderSources& sources, std::string& folder, std::string& failure);

// The data folder, first rule that applies: "localdir" or a portable copy: the program
// folder; "AppDir": that folder (a relative one from the start folder), which must
// exist; network mode: "quorbel4_appdata" made in the folder that "netsetup.ini"
// names; an application-data folder: the settings folder; else the program folder.
bool DataFolderFor(const FolderSources& sources, bool networkMode, std::string& folder, std::string& failure);
// The folder "AppDir" names, absolute: a relative one taken from the start folder; ""
// when it is relative and the start folder is unknown.
std::string AppDirFolder(const FolderSources& sources);
// The switches a program started by this one gets, so that it finds the same data
// folder: "-localdir" when given, "-AppDir=" with the folder made absolute when given.
std::vector<std::string> FolderSwitchesToPassOn(const FolderSources& sources);

// Whether "netsetup.ini" lies in the program folder (network mode).
bool NetsetupPresent(const std::string& programDir);
// Whether "portable.txt" lies in the program folder (a portable copy).
bool PortableCopyMarked(const std::string& programDir);

// The shared folder named by the bytes of "netsetup.ini": a byte-order mark, and blanks,
// tabs and line ends before and after the name are no part of it; a relative name is
// taken from the program folder. False for a name
// that is empty or holds a NUL or a byte without a character.
bool NetsetupFolderName(const char* bytes, size_t size, const std::string& programDir, std::string& folder,
                        std::string& failure);

// Makes the folder with its parents (an existing one is kept) and checks that it can
// be entered.
bool MakeFolder(const std::string& folder, std::string& failure);
// Checks that the folder exists and can be entered.
bool CanEnterFolder(const std::string& folder, std::string& failure);
