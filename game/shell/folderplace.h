// Putting a finished folder into place on any file system, network shares included.
#pragma once

#include <string>

// Renames the folder from to the place to (platform names, both in one folder) where
// nothing is named to; what is there, made meanwhile by another program or computer, is
// never touched (false, errno EEXIST). Where the file system refuses renameat2's flags
// (network file systems, FUSE mounts), to is made with mkdir, which fails where it
// exists, and from's entries are renamed into it one by one, the entry named last last
// (the one that makes the folder count: a player's "name.txt", a set's "_compat.txt"),
// then from is removed. A step that fails moves back what was moved and removes to;
// errno then tells its cause. A kill during that leaves to without its last entry (not
// listed, its name taken) and from with the rest and a note of to, which
// RemoveCutFolderMove takes back.
bool MoveFolderNoReplace(const std::string& from, const std::string& to, const char* last);
// For a folder that a killed program left while MoveFolderNoReplace moved it entry by
// entry (its clean-up, before from is removed): the place it moved into, when that still
// lacks its last entry, is removed with its files.
void RemoveCutFolderMove(const std::string& from, const char* last);
// Whether a renameat2 error means that the file system refuses its flags.
bool RenameFlagsRefused(int error);
// A failed file operation's cause in German, for a box ("kein Platz mehr im
// Datenordner").
std::string FileErrorText(int error);
