// The stop tool's word to the launchers. A launcher cannot take the game's stop file:
// while an edition runs, the edition deletes that file within a few milliseconds, and of
// two launchers only the first would find it. The stop tool therefore also rewrites the
// note "stoplauncher" in the tools' data folder, which no program deletes: every launcher
// that watches the folder sees it change and ends, the one whose edition is still ending
// as soon as the edition is gone.
//
// In network mode one data folder serves every computer of a class: the stop file and
// the note are then this computer's own ("stop-pc1", "stoplauncher-pc1":
// game/common/controlfiles.h), so that the stops of two computers never overwrite each
// other and each ends only its own computer's programs.
// Note: "<computer>" CR LF "<a number no note had before>" CR LF.
#pragma once

#include <string>

// The names of the stop file and of the note in the data folder.
std::string StopFileFor(bool networkMode);
std::string LauncherStopNoteFor(bool networkMode);
// The stop file's content that the stop tool writes: "." (as a starting game writes it),
// or in network mode the computer's name.
std::string StopFileContent(bool networkMode);
// Rewrites the note in the folder (a Windows-1252 name) with a new number; false when it
// cannot be written.
bool WriteLauncherStopNote(const std::string& folder, bool networkMode);
// The note's text ("" when there is none).
std::string ReadLauncherStopNote(const std::string& folder, bool networkMode);
// Whether the note as read now asks the launcher to end, after it read seen before (at
// its start or its last look): it changed.
bool LauncherStopAsked(const std::string& seen, const std::string& now);
