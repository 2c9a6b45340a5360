// The stop tool's word to the launchers. A launcher cannot take the game's stop file:
// while an edition runs, the edition deletes that file within a few milliseconds, and of
// two launchers only the first would find it. The stop tool therefore also rewrites the
// note "stoplauncher" in the tools' data folder, which no program deletes: every launcher
// that watches the folder sees it change and ends, the one whose edition is still ending
// as soon as the edition is gone.
//
// In network mode one data folder serves every computer of a class: the note and the
// stop file then name the computer whose programs are to end, and the others leave them.
// Note: "<computer>" CR LF "<a number no note had before>" CR LF.
#pragma once

#include <string>

constexpr const char* LauncherStopNote = "stoplauncher";
constexpr const char* GameStopFile = "stop";

// The stop file's content that the stop tool writes: "." (as a starting game writes it),
// or in network mode the computer's name.
std::string StopFileContent(bool networkMode);
// Rewrites the note in the folder (a Windows-1252 name) with a new number; false when it
// cannot be written.
bool WriteLauncherStopNote(const std::string& folder);
// The note's text ("" when there is none).
std::string ReadLauncherStopNote(const std::string& folder);
// Whether the note as read now asks this launcher to end, after it read seen before (at
// its start or its last look): it changed and, in network mode, names this computer.
bool LauncherStopAsked(const std::string& seen, const std::string& now, bool networkMode);
