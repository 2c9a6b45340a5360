// A folder on a file system that refuses renameat2's flags, as a school's network share
// does (NFS refuses every flag, FUSE mounts such as bindfs give EINVAL), for a test's
// data folder: a bindfs mount where the machine allows FUSE mounts, unmounted again at
// the end (also when the test fails); else an ordinary folder, and the programs the test
// starts on it get the preload library SHELL_NORENAMEFLAGS, which refuses the flags in
// them. The constructor prints which of the two the test uses.
//
//   NoRenameFlagsFolder share(scratch / "Server/Klasse 3", SHELL_NORENAMEFLAGS);
//   share.addTo(run.env);      // the preload library, where there is no mount
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

extern char** environ;

class NoRenameFlagsFolder {
public:
    NoRenameFlagsFolder(const std::string& folder, std::string preload)
        : folder_(folder), store_(folder + ".store"), preload_(std::move(preload))
    {
        std::filesystem::create_directories(folder_);
        std::filesystem::create_directories(store_);
        mounted_ = run({"bindfs", "--no-allow-other", store_, folder_}) && isFuse() && RefusesFlags(folder_);
        if (!mounted_)
            unmount();
        std::printf("[no rename flags] %s\n", how().c_str());
        std::fflush(stdout);
    }
    ~NoRenameFlagsFolder() { unmount(); }
    NoRenameFlagsFolder(const NoRenameFlagsFolder&) = delete;
    NoRenameFlagsFolder& operator=(const NoRenameFlagsFolder&) = delete;

    const std::string& path() const { return folder_; }
    bool fuse() const { return mounted_; }
    std::string how() const
    {
        return mounted_ ? "a bindfs (FUSE) mount at " + folder_
                        : "no FUSE mount here: the preload library " + preload_ + " refuses the flags";
    }
    // What a program started on the folder needs: the preload library where the folder
    // is no mount (loaded before a sanitizer's runtime, which is told to allow that).
    void addTo(std::map<std::string, std::string>& env) const
    {
        if (mounted_)
            return;
        env["LD_PRELOAD"] = preload_;
        const char* asan = std::getenv("ASAN_OPTIONS");
        env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    }

    // Whether renameat2 with a flag is refused in the folder for this process.
    static bool RefusesFlags(const std::string& folder)
    {
        std::string a = folder + "/.probe-a", b = folder + "/.probe-b";
        if (mkdir(a.c_str(), 0700) != 0)
            return false;
        bool refused = renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0 && errno == EINVAL;
        rmdir(a.c_str());
        rmdir(b.c_str());
        return refused;
    }

private:
    std::string folder_, store_, preload_;
    bool mounted_ = false;

    // Runs a program (by its name in PATH) to its end; true when it ended with 0.
    static bool run(std::vector<std::string> args)
    {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        bool started = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        int status = 0;
        return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool isFuse() const
    {
        struct statfs st;
        return statfs(folder_.c_str(), &st) == 0 && st.f_type == 0x65735546;   // FUSE_SUPER_MAGIC
    }
    void unmount()
    {
        if (!isFuse())
            return;
        if (umount2(folder_.c_str(), MNT_DETACH) != 0)
            run({"fusermount", "-u", "-z", folder_});
        mounted_ = false;
    }
};
