// A test's own folders: XDG_DATA_HOME and HOME point into a scratch folder, the shell's
// folders are unfixed before and after, and the thread's current folder is the
// process's again at the end.
#pragma once

#include "game/shell/folders.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Sets or unsets an environment variable and puts the old value back at the end.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name)
    {
        const char* v = std::getenv(name);
        had_ = v != nullptr;
        if (had_)
            old_ = v;
    }
    ~EnvVar()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;
    void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
    void unset() { unsetenv(name_); }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class ShellFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        xdg.set(scratch / "xdg");
        home.set(scratch / "home");
        ForgetFolders();
    }
    void TearDown() override
    {
        ForgetFolders();
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            vxdir_setcurrent(cwd);
    }
    // The bytes of a file ("" when missing), read in one piece.
    static std::string readFile(const std::string& name)
    {
        std::string bytes;
        if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
            char chunk[65536];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
                bytes.append(chunk, n);
            std::fclose(f);
        }
        return bytes;
    }
    // The settings (and data) folder that XDG_DATA_HOME gives.
    std::string settingsDir() const { return scratch / "xdg/quorbel4"; }
    std::string logFile() const { return settingsDir() + "/log/quorbel_log.txt"; }
    std::string oldLogFile() const { return settingsDir() + "/log/quorbel_log_old.txt"; }

    ScratchDir scratch;
    EnvVar xdg{"XDG_DATA_HOME"};
    EnvVar home{"HOME"};
};
