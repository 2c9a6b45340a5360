/*
 * Finds and starts programs without a shell. vxplat_findprogram tries firstdir, then each absolute
 * folder of PATH (or a fixed list when PATH is unset), testing each candidate with
 * vxplat_isprogram. vxplat_spawn converts the arguments with vxplat_exec_argv, picks the file to
 * run and hands it to posix_spawn with the current environment.
 */
#include "vexa/core/platform/spawn.h"

#include "vexa/core/platform/text.h"

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

bool vxplat_isprogram(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to an executable regular file counts.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string vxplat_findprogram(const char* name, const char* firstdir)
{
    if (!name || !*name)
        return std::string();
    if (firstdir && *firstdir) {
        std::string p = std::string(firstdir) + "/" + name;
        if (vxplat_isprogram(p))
            return p;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        // An empty entry, as in "/bin::/usr/bin", yields an empty dir, which the next test skips.
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string p = dir + "/" + name;
            if (vxplat_isprogram(p))
                return p;
        }
        if (end == std::string::npos)
            return std::string();
        start = end + 1;
    }
}

pid_t vxplat_spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions,
                   const char* program)
{
    if (args.empty())
        return -1;
    // u owns the strings that av points into and must live until posix_spawn returns.
    std::vector<std::string> u;
    std::vector<char*> av = vxplat_exec_argv(args, u);
    std::string file;
    if (program)
        file = program;
    else if (std::string(av[0]).find('/') != std::string::npos)
        file = av[0];
    else
        file = vxplat_findprogram(av[0], nullptr);
    if (file.empty())
        return -1;

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &def);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, file.c_str(), actions, &attr, av.data(), environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawn reports failure as a nonzero error number, not through errno, so any nonzero rc
    // becomes -1.
    return rc == 0 ? pid : -1;
}
