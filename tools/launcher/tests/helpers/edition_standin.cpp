// Stands in for an edition in a fixture program folder (linked there as "quorbel-d1",
// ...): appends one line per run to "<its own path>.runs", the folder it started in and
// then its arguments, tab-separated, and ends with 0; with LAUNCHER_STANDIN_MS set, that
// many milliseconds later (an edition that is played a while).
#include <climits>
#include <cstdio>
#include <cstdlib>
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
    if (std::fclose(f) != 0)
        return 2;
    if (const char* ms = std::getenv("LAUNCHER_STANDIN_MS"))
        usleep(useconds_t(std::atoi(ms)) * 1000);
    return 0;
}
