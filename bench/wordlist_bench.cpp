// A level's start with a big word list: edition D1's level configuration (LoadGameConfig:
// the level table, the word file read, 1000 rows picked from a shuffle of them all, the
// word lines made and "wrd.txt" written) for word files of 50,000 to 400,000 lines, and
// the shuffle alone (vxrandom_permutation) for as many numbers. Both grow linearly: twice
// the lines, about twice the time (the shuffle's draws stop once every number they can
// reach is placed, so it grows more slowly still).
//
//   build/bench/wordlist_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "game/d1/config.h"
#include "game/d1/game.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/random.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A data folder of its own (once), the player at level 3 of "levels001", whose table
// every level configuration reads.
const std::string& setFolder()
{
    static const std::string folder = [] {
        char tmpl[] = "/tmp/wordlist_bench_XXXXXX";
        std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        setenv("VEXA_BACKEND", "headless", 1);
        ForgetFolders();
        SetUpFolders();
        SelectEdition(EditionD1);
        SetEditionRules(D1Rules);
        ChdirDataDir();
        std::string set = std::string(DataDir) + "/levels001";
        std::filesystem::create_directories(set);
        std::filesystem::create_directories(std::string(DataDir) + "/data-d1/anna");
        std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels001");
        std::snprintf(PlayerDir, sizeof PlayerDir, "data-d1/anna");
        Level = 3;
        Difficulty = 1;
        vxXBase t;
        if (t.create((set + "/levels01.dbf").c_str(), 20, 13, 101)) {
            t.writeField("Stufe", 0, 0);
            t.writeField("5", 2, 3);
            t.close();
        }
        return set;
    }();
    return folder;
}

// The level's word file of n lines of a word and three forms.
void writeWordFile(int64_t n)
{
    std::ofstream f(setFolder() + "/woerter03.txt", std::ios::binary);
    for (int64_t i = 0; i < n; i++)
        f << "Wort" << i << ",Wrot" << i << ",Wortt" << i << ",Wor" << i << "\r\n";
}

void BM_LevelStartWithWordFile(benchmark::State& st)
{
    writeWordFile(st.range(0));
    // The word-file table's room grows on a program's first load of a word file that size
    // (100 rows at a time, each step logged); the timed starts find it made, as every later
    // start does.
    LoadGameConfig();
    for (auto _ : st) {
        if (!LoadGameConfig()) {
            st.SkipWithError("the level configuration did not load");
            break;
        }
    }
    st.counters["lines"] = double(st.range(0));
}

void BM_Permutation(benchmark::State& st)
{
    std::vector<int> values(size_t(st.range(0)));
    unsigned seed = 1;
    for (auto _ : st) {
        vxsrand(seed++);
        vxrandom_permutation(values.data(), int(values.size()));
        benchmark::DoNotOptimize(values.data());
    }
    st.counters["numbers"] = double(st.range(0));
}

BENCHMARK(BM_LevelStartWithWordFile)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Permutation)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace
