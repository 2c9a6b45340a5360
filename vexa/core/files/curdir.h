// The per-thread current folder: relative names given to the library's file
// functions are taken from it. Each thread starts with the process's folder.
#pragma once

#include <string>

// Makes path (relative ones from the thread's current folder) the thread's current
// folder; false, with nothing changed, when it is no folder.
bool vxdir_setcurrent(const char* path);
// The thread's current folder as an absolute path (Windows-1252); "" while it is the
// process's.
const char* vxdir_current();
// The thread follows the process's folder again (vxdir_current gives "").
void vxdir_clearcurrent();
// The name as the platform takes it: a relative name joined to the thread's folder,
// turned from Windows-1252 into UTF-8.
std::string vxpath_resolve(const char* name);
// The name as an absolute path in Windows-1252: a relative name joined to the thread's
// folder (the process's while the thread has none); "" when that folder is unknown.
std::string vxpath_full(const char* name);
