// Runs a Python script of Debian's python3 on arguments: its output, or "failed: " and
// the output when it did not end with 0.
#pragma once

#include "vexa/core/tests/support/scratch_dir.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>

inline std::string RunPython(const ScratchDir& scratch, const char* script, const std::string& args)
{
    std::string file = scratch.put("check.py", script);
    std::string out;
    FILE* p = popen(("/usr/bin/python3 " + file + " " + args + " 2>&1").c_str(), "r");
    if (!p)
        return "failed: no python3";
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "failed: " + out;
}
