// The kill loop: a worker makes, deletes and saves players and saves the level editor's
// word files, copies and deletes sets, and is killed (SIGKILL) at random moments, 200
// times. After each kill the start's clean-up runs, and then every file is whole and
// every player listed or cleanly gone: no folder without its name, no work folder, no
// cut table, word file or set.
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/killworker.h"
#include "game/shell/tests/support/headless_shell.h"
#include "game/shell/tests/support/leveleditor_sets.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

constexpr int Rounds = 200;

class KillLoop : public HeadlessShell {
protected:
    void SetUp() override
    {
        HeadlessShell::SetUp();
        SelectEdition(EditionD1);
        program = scratch / "Programme/Quorbel 4.0, Schule";
        fs::create_directories(program);
        ASSERT_TRUE(FixProgramDirForTests(program.c_str()));
        ChdirDataDir();
        data = DataDir;
        MakeLeSet(data + "/levels001", "Standard", "std");
        MakeLeSet(data + "/levels500", "Klasse 3", "k3");
        for (int n = 1; n <= 12; n++)
            PutLeFile(data + "/levels500" + LeWordFile(n), KillWordTexts()[0]);
    }

    // Starts the worker and waits until it works; its process id.
    pid_t startWorker(int seed)
    {
        int out[2];
        if (pipe(out) != 0)
            return -1;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string seedText = std::to_string(seed);
        char* argv[] = {const_cast<char*>(SHELL_KILLWORKER), program.data(), seedText.data(), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, SHELL_KILLWORKER, &fa, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        char c = 0;
        if (pid > 0 && read(out[0], &c, 1) != 1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        close(out[0]);
        return pid;
    }

    // What the start finds and cleans, then what must hold; the faults found.
    std::vector<std::string> checkAfterKill()
    {
        std::vector<std::string> faults;
        std::string players = data + "/data-d1";
        RemovePlayerLeftovers(players.c_str());
        CopyDefaultLevelSetsBetween(program.c_str(), data.c_str());
        if (fs::exists(players))
            for (const auto& e : fs::directory_iterator(players)) {
                std::string name = e.path().filename().string(), dir = e.path().string();
                if (name[0] == '.') {
                    faults.push_back("a work folder stays: " + name);
                    continue;
                }
                char shown[80] = {};
                int index = -1;
                for (int i = 0; i < KillPlayerCount; i++)
                    if (name == KillPlayerFolders[i])
                        index = i;
                if (index < 0 || !vxfile_readtext(shown, sizeof shown, (dir + "/name.txt").c_str()) ||
                    std::strcmp(shown, KillPlayerNames[index]) != 0) {
                    faults.push_back("not listed whole: " + name + " (\"" + shown + "\")");
                    continue;
                }
                vxXBase t;
                if (!t.open((dir + "/settings.dbf").c_str()) || t.getString(0, 0) != "Stufe" ||
                    t.getString(4, 0) != "durchgespielt" || t.getInt(0, 1) < 1 || t.getInt(0, 1) > 12)
                    faults.push_back("a cut table: " + name);
                std::string lock = ReadLeFile(dir + "/lock");
                if (fs::exists(dir + "/lock") && std::count(lock.begin(), lock.end(), '\n') != 3)
                    faults.push_back("a cut lock: " + name);
            }
        for (const auto& e : fs::directory_iterator(data)) {
            std::string set = e.path().filename().string();
            if (!IsSetFolderName(set.c_str(), "levels"))
                continue;
            for (const auto& f : fs::directory_iterator(e.path())) {
                std::string file = f.path().filename().string();
                if (file.find(".tmp-") != std::string::npos)
                    faults.push_back("a temporary file stays: " + set + "/" + file);
            }
            if (set == "levels001")
                continue;
            for (int n = 1; n <= 12; n++) {
                std::string words = ReadLeFile(e.path().string() + LeWordFile(n));
                const auto& texts = KillWordTexts();
                if (std::find(texts.begin(), texts.end(), words) == texts.end())
                    faults.push_back("a cut word file: " + set + LeWordFile(n));
            }
            vxXBase t;
            if (!t.open((e.path().string() + "/levels01.dbf").c_str()) || t.getRecordCount() != 20)
                faults.push_back("a cut parameter table: " + set);
            std::string shown = ReadLeFile(e.path().string() + "/_name.txt");
            if (shown != (set == "levels500" ? "Klasse 3" : "Kopie"))
                faults.push_back("a cut name: " + set + " \"" + shown + "\"");
        }
        return faults;
    }

    std::string program, data;
};

} // namespace

TEST_F(KillLoop, EveryFileWholeEveryPlayerListedOrGone)
{
    std::mt19937 random(20240541);
    int made = 0;
    for (int round = 0; round < Rounds; round++) {
        pid_t pid = startWorker(int(random() % 100000));
        ASSERT_GT(pid, 0) << "round " << round;
        // Within the first few operations: a make or a delete with its syncs takes a
        // few milliseconds on a disk.
        usleep(useconds_t(random() % 15000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the worker ended by itself, " << status;
        std::vector<std::string> faults = checkAfterKill();
        ASSERT_TRUE(faults.empty()) << "round " << round << ": " << faults.front();
        made += fs::exists(data + "/data-d1") && !fs::is_empty(data + "/data-d1");
    }
    // The loop did its work: players were there after a part of the kills.
    EXPECT_GT(made, Rounds / 20);
}
