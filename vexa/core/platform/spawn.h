// Starting a program with an argument vector (never through a shell).
#pragma once

#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

// True when path (UTF-8) is a regular file that may be run.
bool vxplat_isprogram(const std::string& path);

// The file a bare program name (UTF-8, no '/') stands for: an executable file of that
// name in firstdir (UTF-8; skipped when null or empty), else in the first folder on PATH
// that holds one. Relative folders on PATH are skipped: they would depend on whatever
// folder the process is in. "" when none is found.
std::string vxplat_findprogram(const char* name, const char* firstdir);

// Starts a program with the Windows-1252 arguments args in UTF-8, the given file actions
// (may be null), and the default reaction to a broken pipe, whatever the library chose
// for itself. program is the file to run (UTF-8); when null, args[0] is run, a bare name
// found by vxplat_findprogram without a first folder. The child starts in the process's
// folder unless the actions change it. The process id, or -1 when it could not be
// started.
pid_t vxplat_spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions,
                   const char* program = nullptr);
