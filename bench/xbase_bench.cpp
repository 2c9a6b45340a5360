// Reads every field of a 10,000-record table through vxXBase and, side by side,
// through shapelib's DBF reader. Beside the time, the counters give the read and write
// system calls of one pass, from the kernel's count of this process (/proc/self/io:
// syscr, syscw); xbase_syscalls.sh counts every system call, seeks included, with
// strace.
#include "vexa/core/dbase/xbase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#ifdef VEXA_HAVE_SHAPELIB
#include <shapefil.h>
#endif

namespace {

constexpr int records = 10000;
constexpr int fields = 8;

// The table, made once: 8 character fields of width 21, texts of varying length.
const std::string& table()
{
    static std::string name;
    if (name.empty()) {
        char dir[] = "/tmp/vexa_bench_XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        name = std::string(dir) + "/words.dbf";
        vxXBase t;
        if (!t.create(name.c_str(), 0, fields, 20))
            std::abort();
        for (int r = 0; r < records; r++)
            for (int f = 0; f < fields; f++)
                t.setString(r, f, "w%d-%.*s", r, (r * 7 + f * 3) % 14, "Straßenbahnwagen");
        t.close();
        static std::string keepdir = dir;
        std::atexit([] {
            unlink(name.c_str());
            rmdir(keepdir.c_str());
        });
    }
    return name;
}

// The read and write system calls this process made so far.
struct IoCalls {
    long long reads = 0, writes = 0;
};

IoCalls io_calls()
{
    IoCalls c;
    std::ifstream in("/proc/self/io");
    std::string key;
    long long value;
    while (in >> key >> value) {
        if (key == "syscr:")
            c.reads = value;
        else if (key == "syscw:")
            c.writes = value;
    }
    return c;
}

// Counts the calls of a benchmark's passes (less those of reading the count itself).
class CallCount {
public:
    CallCount()
    {
        IoCalls a = io_calls();
        IoCalls b = io_calls();
        cost_ = {b.reads - a.reads, b.writes - a.writes};
        start_ = io_calls();
    }
    void report(benchmark::State& state)
    {
        IoCalls end = io_calls();
        double passes = (double)state.iterations();
        state.counters["reads/pass"] = (double)(end.reads - start_.reads - cost_.reads) / passes;
        state.counters["writes/pass"] = (double)(end.writes - start_.writes - cost_.writes) / passes;
    }

private:
    IoCalls cost_, start_;
};

void BM_ReadAll_vxXBase(benchmark::State& state)
{
    const std::string& name = table();
    size_t total = 0;
    char out[1000];
    CallCount calls;
    for (auto _ : state) {
        vxXBase t;
        if (!t.open(name.c_str()))
            std::abort();
        int n = t.getRecordCount(), m = t.getFieldCount();
        for (int r = 0; r < n; r++)
            for (int f = 0; f < m; f++) {
                t.readField(out, sizeof out, r, f);
                total += std::strlen(out);
            }
        t.close();
    }
    calls.report(state);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * records * fields);
}
BENCHMARK(BM_ReadAll_vxXBase)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_SHAPELIB
void BM_ReadAll_shapelib(benchmark::State& state)
{
    const std::string& name = table();
    size_t total = 0;
    CallCount calls;
    for (auto _ : state) {
        DBFHandle h = DBFOpen(name.c_str(), "rb");
        if (!h)
            std::abort();
        int n = DBFGetRecordCount(h), m = DBFGetFieldCount(h);
        for (int r = 0; r < n; r++)
            for (int f = 0; f < m; f++)
                total += std::strlen(DBFReadStringAttribute(h, r, f));
        DBFClose(h);
    }
    calls.report(state);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * records * fields);
}
BENCHMARK(BM_ReadAll_shapelib)->Unit(benchmark::kMillisecond);
#endif

} // namespace
