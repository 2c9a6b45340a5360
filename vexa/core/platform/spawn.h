// Starting a program with an argument vector (never through a shell).
#pragma once

#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts args[0] (looked up on PATH) with the Windows-1252 arguments in UTF-8, the given
// file actions (may be null), and the default reaction to a broken pipe, whatever the
// library chose for itself. The process id, or -1 when it could not be started.
pid_t vxplat_spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions);
