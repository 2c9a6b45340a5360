// Stands in for an edition in a fixture program folder (linked there as "quorbel-d1",
// ...): appends one line per run to "<its own path>.runs", the folder it started in and
// then its arguments, tab-separated, and ends with 0.
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    char cwd[PATH_MAX];
    std::string line = getcwd(cwd, sizeof cwd) ? cwd : "?";
    for (int i = 1; i < argc; i++)
        line += std::string("\t") + argv[i];
    line += "\n";
    std::FILE* f = std::fopen((std::string(argv[0]) + ".runs").c_str(), "ab");
    if (!f)
        return 2;
    std::fputs(line.c_str(), f);
    return std::fclose(f) == 0 ? 0 : 2;
}
