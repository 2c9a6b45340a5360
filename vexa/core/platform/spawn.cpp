#include "vexa/core/platform/spawn.h"

#include "vexa/core/platform/text.h"

#include <csignal>

extern char** environ;

pid_t vxplat_spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions)
{
    if (args.empty())
        return -1;
    std::vector<std::string> u;
    std::vector<char*> av = vxplat_exec_argv(args, u);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &def);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, av[0], actions, &attr, av.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}
