// A program run in its own process for a test: its arguments, environment (this
// process's, with changes), start folder and output file; its exit code afterwards.
//
//   ProgramRun run;
//   run.program = HELPER;
//   run.env["VEXA_BACKEND"] = "headless";
//   EXPECT_EQ(run.run(), 0);
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

struct ProgramRun {
    std::string program;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;   // set over this process's environment
    std::vector<std::string> unset;           // removed from it
    std::string startFolder;                  // "" for the test's own
    std::string outputFile;                   // standard output and error ("" for none)

    // Starts the program without waiting; its process id, -1 when it could not start.
    pid_t start() const
    {
        std::map<std::string, std::string> vars;
        for (char** e = environ; *e; e++) {
            std::string v = *e;
            size_t eq = v.find('=');
            if (eq != std::string::npos)
                vars[v.substr(0, eq)] = v.substr(eq + 1);
        }
        for (const std::string& name : unset)
            vars.erase(name);
        for (const auto& [k, v] : env)
            vars[k] = v;
        std::vector<std::string> envStrings, argStrings{program};
        for (const auto& [k, v] : vars)
            envStrings.push_back(k + "=" + v);
        argStrings.insert(argStrings.end(), args.begin(), args.end());

        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        std::string out = outputFile.empty() ? "/dev/null" : outputFile;
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (!startFolder.empty())
            posix_spawn_file_actions_addchdir_np(&fa, startFolder.c_str());
        pid_t pid = -1;
        int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, pointers(argStrings).data(),
                             pointers(envStrings).data());
        posix_spawn_file_actions_destroy(&fa);
        return rc == 0 ? pid : -1;
    }

    // Waits for a started program: its exit code, 128 + the signal that ended it, or -1
    // when it did not end within the limit (it is then killed).
    static int wait(pid_t pid, int limitSeconds = 240)
    {
        if (pid <= 0)
            return -1;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        int status = 0;
        for (;;) {
            pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid)
                break;
            if (r < 0 && errno != EINTR)
                return -1;
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }

    // Runs the program to its end.
    int run(int limitSeconds = 240) const { return wait(start(), limitSeconds); }

private:
    static std::vector<char*> pointers(std::vector<std::string>& strings)
    {
        std::vector<char*> p;
        for (std::string& s : strings)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    }
};
