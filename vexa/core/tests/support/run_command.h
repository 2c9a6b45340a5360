// Runs an outside tool through the shell for a test; its exit code, its standard
// output appended to out (-1 when it could not run or did not exit).
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

inline int run_command(const std::string& cmd, std::string* out)
{
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out->append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
