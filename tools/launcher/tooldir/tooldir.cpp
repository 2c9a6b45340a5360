// The tools' fixed-once folders and their changers.
#include "tools/launcher/tooldir/tooldir.h"

#include "game/common/folder_rules.h"
#include "vexa/core/files/curdir.h"

namespace {

// kKinds is the count of kinds and sizes g_folders.
enum ToolFolderKind { kProgram, kSettings, kData, kKinds };
enum ToolFolderState { kUnfixed, kFixed, kFailed };

// Each folder goes once from kUnfixed to kFixed or kFailed and stays there until ForgetToolFolders
// or FixToolProgramDirForTests resets it, so a failure to fix holds for the run.
struct ToolFolder {
    ToolFolderState state = kUnfixed;
    std::string name;
};

ToolFolder g_folders[kKinds];
std::string g_failure;
// Set while fixing any folder whose sources could be read; ToolNetworkMode fixes the data folder
// to get it.
bool g_networkMode = false;

// The rules' sources, with a program folder fixed before (a test's) in place of the
// process's own.
bool sources_of_process(FolderSources& sources)
{
    if (!FolderSourcesOfProcess(sources, g_failure))
        return false;
    // A program folder fixed beforehand replaces the process's own, so the portable and network
    // checks and the folder rules all look in it.
    if (g_folders[kProgram].state == kFixed)
        sources.programDir = g_folders[kProgram].name;
    return true;
}

const char* fixed(ToolFolderKind kind)
{
    ToolFolder& f = g_folders[kind];
    if (f.state == kUnfixed) {
        FolderSources sources;
        std::string dir;
        bool ok = sources_of_process(sources);
        if (ok) {
            // The game's rules: a portable copy, then the network set-up.
            sources.portableCopy = PortableCopyMarked(sources.programDir);
            g_networkMode = NetsetupPresent(sources.programDir);
        }
        // The kind picks the rule: the program folder as it is, the settings rules, or the data
        // rules, which also take the network mode.
        if (ok && kind == kProgram)
            dir = sources.programDir;
        else if (ok && kind == kSettings)
            ok = SettingsFolderFor(sources, dir, g_failure);
        else if (ok)
            ok = DataFolderFor(sources, g_networkMode, dir, g_failure);
        f.state = ok ? kFixed : kFailed;
        // A failed folder keeps "", which is what the getters then return.
        f.name = ok ? dir : std::string();
    }
    // The pointer stays valid only until the folder is reset by ForgetToolFolders or
    // FixToolProgramDirForTests.
    return f.state == kFixed ? f.name.c_str() : nullptr;
}

int enter(ToolFolderKind kind)
{
    const char* name = fixed(kind);
    if (!name)
        return -1;
    // The folder stays fixed when entering fails, so a later call skips the rules and only tries
    // to enter it again.
    if (!vxdir_setcurrent(name)) {
        g_failure = std::string("Ordner kann nicht betreten werden: ") + name;
        return -1;
    }
    return 0;
}

} // namespace

int ChdirToolDataDir()
{
    return enter(kData);
}

int ChdirToolSettingsDir()
{
    return enter(kSettings);
}

int ChdirToolProgramDir()
{
    return enter(kProgram);
}

// Nothing is fixed here: "" until a changer has fixed the folder.
const char* ToolDataDir()
{
    return g_folders[kData].name.c_str();
}

const char* ToolSettingsDir()
{
    return g_folders[kSettings].name.c_str();
}

const char* ToolProgramDir()
{
    return g_folders[kProgram].name.c_str();
}

bool ToolNetworkMode()
{
    fixed(kData);
    return g_networkMode;
}

const char* ToolFolderFailure()
{
    return g_failure.c_str();
}

std::vector<std::string> ToolFolderSwitches()
{
    FolderSources sources;
    // The sources are read anew on each call rather than taken from the fixed folders; when that
    // fails, there are no switches and the text stays in g_failure.
    if (!FolderSourcesOfProcess(sources, g_failure))
        return {};
    return FolderSwitchesToPassOn(sources);
}

void ForgetToolFolders()
{
    for (ToolFolder& f : g_folders)
        f = ToolFolder();
    g_failure.clear();
    g_networkMode = false;
}

void FixToolProgramDirForTests(const char* folder)
{
    // Marking it kFixed makes fixed(kProgram) return it without running the rules.
    g_folders[kProgram].state = kFixed;
    g_folders[kProgram].name = folder;
}
