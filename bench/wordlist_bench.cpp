// A level's start with a big word list: edition D1's level configuration (LoadGameConfig:
// the level table, the word file read, 1000 rows picked from a shuffle of them all, the
// word lines made and "wrd.txt" written) for word files of 50,000 to 400,000 lines, and
// the shuffle alone (vxrandom_permutation) for as many numbers. Both grow linearly: twice
// the lines, about twice the time (the shuffle's draws stop once every number they can
// reach is placed, so it grows more slowly still).
//
//   LevelStartWithWordFile       a later start: the word-file table's room made already
//   LevelFirstStartWithWordFile  a program's first start: the room grown from its first
//                                rows (each step logged: the counter room_steps)
//   LevelStartWithoutLineBreaks  a word file of 2, 5, 10 and 20 MB without a line break
//                                (read in pieces of 998 bytes): the file read whole in one
//                                go, its lines cut in one pass; twice the bytes, about
//                                twice the time
// The counter table_mb gives the heap the word-file table keeps after a start.
//
// Figures on a quiet machine (load 1.1-1.9, nothing else running), two runs of
//   bench/interleaved.sh -n 3 -c 0,1 -f '200000|WithoutLineBreaks'
//     OLD/bench/wordlist_bench build/bench/wordlist_bench
// with OLD a build before the whole-file read (real time, minimum / median):
//   2/5/10/20 MB without a line break: 4.6/10.5/19.5/39.4 ms and 5.1/11.1/20.1/38.0 ms;
//   10 to 20 MB: 2.02x / 1.97x and 1.89x / 1.95x (the build before: 56.7 -> 125.9 ms
//   and 56.7 -> 124.6 ms, 2.22x and 2.20x; at 20 MB ours is 3.2x quicker than it was);
//   200,000 lines: a later start 75.4 / 75.6 and 71.2 / 71.9 ms (before: 117.6 and
//   119.6 ms), a first start 82.5 / 82.9 and 81.6 / 84.8 ms (11 room steps, so 11
//   "wrd2cnt" lines), table_mb 11.7.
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
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// A data folder of its own (once), the player at level 3 of "levels001", whose table
// every level configuration reads.
const std::string& setFolder()
{
    static const std::string folder = [] {
        static char tmpl[] = "/tmp/wordlist_bench_XXXXXX";
        if (!mkdtemp(tmpl))
            std::abort();
        std::string dir = tmpl;
        // The folder and its word files go with the program.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(tmpl, ignored);
        });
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

// The heap in use, in bytes: the arena's chunks and the blocks mapped on their own.
double heapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// The heap the word-file table keeps after a start, in MB.
double tableMegabytes()
{
    FreeWordFile();
    double before = heapInUse();
    if (!LoadGameConfig())
        return 0;
    return (heapInUse() - before) / 1e6;
}

// Later starts: the word-file table's room grows on a program's first load of a word
// file that size; the timed starts find it made, as every later start does.
void laterStarts(benchmark::State& st)
{
    LoadGameConfig();
    for (auto _ : st) {
        if (!LoadGameConfig()) {
            st.SkipWithError("the level configuration did not load");
            break;
        }
    }
}

void BM_LevelStartWithWordFile(benchmark::State& st)
{
    writeWordFile(st.range(0));
    laterStarts(st);
    st.counters["lines"] = double(st.range(0));
    st.counters["table_mb"] = tableMegabytes();
}

// The log's lines so far that hold text.
int logLines(const char* text)
{
    const char* settings = SettingsDirForLog();
    std::ifstream log(std::string(settings ? settings : "") + "/log/quorbel_log.txt", std::ios::binary);
    int n = 0;
    for (std::string line; std::getline(log, line);)
        n += line.find(text) != std::string::npos;
    return n;
}

void BM_LevelFirstStartWithWordFile(benchmark::State& st)
{
    writeWordFile(st.range(0));
    int steps = 0, starts = 0;
    for (auto _ : st) {
        st.PauseTiming();
        FreeWordFile();   // as a program that starts
        int before = logLines("wrd2cnt=");
        st.ResumeTiming();
        if (!LoadGameConfig()) {
            st.SkipWithError("the level configuration did not load");
            break;
        }
        st.PauseTiming();
        steps += logLines("wrd2cnt=") - before;
        starts++;
        st.ResumeTiming();
    }
    st.counters["lines"] = double(st.range(0));
    st.counters["room_steps"] = starts ? double(steps) / starts : 0;
}

// A word file of n MB in one line: words and commas, no line break.
void writeWordFileWithoutBreaks(int64_t megabytes)
{
    std::ofstream f(setFolder() + "/woerter03.txt", std::ios::binary);
    std::string piece;
    for (int i = 0; piece.size() < 1000000; i++)
        piece += "Wort" + std::to_string(i) + ",Wrot,Wortt,Wor ";
    piece.resize(1000000);
    for (int64_t i = 0; i < megabytes; i++)
        f << piece;
}

void BM_LevelStartWithoutLineBreaks(benchmark::State& st)
{
    writeWordFileWithoutBreaks(st.range(0));
    laterStarts(st);
    st.counters["megabytes"] = double(st.range(0));
    st.SetBytesProcessed(st.iterations() * st.range(0) * 1000000);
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
BENCHMARK(BM_LevelFirstStartWithWordFile)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStartWithoutLineBreaks)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Permutation)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace
