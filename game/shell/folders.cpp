// The fixed-once folders and the per-thread folder changers.
#include "game/shell/folders.h"

#include "game/shell/fatal.h"
#include "game/shell/folder_rules.h"
#include "game/shell/state.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/text.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

enum FolderKind { kProgram, kSettings, kData };
enum FolderState { kUnfixed, kFixed, kFailed };

struct FixedFolder {
    explicit FixedFolder(char* n) : name(n) {}
    char* name;
    std::atomic<int> state{kUnfixed};
    std::string failure;   // under g_fixing
};

std::mutex g_fixing;
FixedFolder g_folders[3] = {FixedFolder(ProgramDir), FixedFolder(SettingsDir), FixedFolder(DataDir)};

thread_local std::string t_saved;

// Decides the folder under the lock; the rules may make folders.
void decide(FolderKind kind, FixedFolder& f)
{
    FolderSources sources;
    std::string dir, failure;
    bool ok = FolderSourcesOfProcess(sources, failure);
    // A program folder fixed before (a test's fixture folder) is the one the other
    // folders' rules look at: its "netsetup.ini", its place for "localdir".
    if (ok && kind != kProgram && g_folders[kProgram].state.load(std::memory_order_acquire) == kFixed)
        sources.programDir = g_folders[kProgram].name;
    if (ok && kind == kProgram)
        dir = sources.programDir;
    else if (ok && kind == kSettings)
        ok = SettingsFolderFor(sources, dir, failure);
    else if (ok) {
        NetworkMode = NetsetupPresent(sources.programDir);
        ok = DataFolderFor(sources, NetworkMode, dir, failure);
    }
    if (ok && dir.size() >= (size_t)PathRoom) {
        ok = false;
        failure = "Ordnername zu lang: " + dir;
    }
    if (ok)
        std::memcpy(f.name, dir.c_str(), dir.size() + 1);
    f.failure = failure;
    f.state.store(ok ? kFixed : kFailed, std::memory_order_release);
}

// The fixed folder; null with the failure's text when it cannot be fixed.
const char* fixed(FolderKind kind, std::string& failure)
{
    FixedFolder& f = g_folders[kind];
    if (f.state.load(std::memory_order_acquire) == kFixed)
        return f.name;
    std::lock_guard<std::mutex> lock(g_fixing);
    if (f.state.load(std::memory_order_relaxed) == kUnfixed)
        decide(kind, f);
    failure = f.failure;
    return f.state.load(std::memory_order_relaxed) == kFixed ? f.name : nullptr;
}

// The fixed folder; the program ends when it cannot be fixed. The lock is free again
// before FatalError, which logs and so needs the settings folder.
const char* fixed_or_fatal(FolderKind kind)
{
    std::string failure;
    const char* name = fixed(kind, failure);
    if (!name)
        FatalError("%s", failure.c_str());
    return name;
}

int enter(FolderKind kind)
{
    const char* name = fixed_or_fatal(kind);
    if (!vxdir_setcurrent(name))
        FatalError("Ordner kann nicht betreten werden: %s", name);
    return 0;
}

} // namespace

int ChdirProgramDir()
{
    return enter(kProgram);
}

int ChdirSettingsDir()
{
    return enter(kSettings);
}

int ChdirDataDir()
{
    return enter(kData);
}

void SaveCwd()
{
    const char* current = vxdir_current();
    if (*current) {
        t_saved = current;
        return;
    }
    char cwd[PATH_MAX];
    t_saved = getcwd(cwd, sizeof cwd) ? vxplat_utf8_to_cp1252(cwd) : std::string();
}

int RestoreCwd()
{
    return !t_saved.empty() && vxdir_setcurrent(t_saved.c_str()) ? 0 : -1;
}

void SetUpFolders()
{
    ChdirSettingsDir();
    ChdirProgramDir();
    ChdirDataDir();
    if (std::snprintf(StopFilePath, sizeof StopFilePath, "%s/stop", DataDir) >= (int)sizeof StopFilePath)
        FatalError("Ordnername zu lang: %s", DataDir);
    std::string log = std::string(SettingsDir) + "/log";
    std::string failure;
    if (!MakeFolder(log, failure))
        FatalError("%s", failure.c_str());
}

const char* SettingsDirForLog()
{
    FixedFolder& f = g_folders[kSettings];
    if (f.state.load(std::memory_order_acquire) == kFailed)
        return nullptr;
    return fixed_or_fatal(kSettings);
}

void ForgetFolders()
{
    std::lock_guard<std::mutex> lock(g_fixing);
    for (FixedFolder& f : g_folders) {
        f.name[0] = 0;
        f.failure.clear();
        f.state.store(kUnfixed);
    }
    StopFilePath[0] = 0;
    NetworkMode = false;
}

bool FixProgramDirForTests(const char* folder)
{
    size_t n = std::strlen(folder);
    if (n >= (size_t)PathRoom)
        return false;
    std::lock_guard<std::mutex> lock(g_fixing);
    FixedFolder& f = g_folders[kProgram];
    std::memcpy(f.name, folder, n + 1);
    f.failure.clear();
    f.state.store(kFixed, std::memory_order_release);
    return true;
}
