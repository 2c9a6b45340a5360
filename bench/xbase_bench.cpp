// Reads every field of a 10,000-record table through vxXBase (a read per field; a read per
// record, each fresh from the file; and a whole-table pass, read ahead in blocks) and, side
// by side, through shapelib's DBF reader: as packaged (buffered stdio, shapelib/0), with
// file hooks that make every read one unbuffered pread, record by record (shapelib/1), and
// with hooks that buffer as stdio does but seek without a system call (shapelib/2). Before
// the timing every reader's texts are checked equal to the field reads' (once a program
// run). Beside the time, the counters give the read and write system calls of one pass,
// from the kernel's count of this process (/proc/self/io: syscr, syscw), and for shapelib
// the seeks it asks its file hooks for (seeks/pass: as packaged each is an fseek, which
// glibc carries out as one lseek system call even inside its buffer; xbase_syscalls.sh
// counts every system call with strace: 10,001 lseek and 422 read a pass for shapelib/0,
// 413 pread and no lseek for shapelib/2, 54 pread and no lseek for our pass).
// BM_SeekSystemCall times one lseek.
//
// The pairs (each row's label names its peer): the pass, ReadAll_vxXBase_Records, with
// shapelib as packaged, ReadAll_shapelib/0; the fresh record reads,
// ReadAll_vxXBase_RecordReads, with shapelib's preads, ReadAll_shapelib/1. The field reads
// (ReadAll_vxXBase) have no peer. Both sides of a pair open the table, read the text of
// every field of every record once and measure its length, a pass an iteration.
//
// What the pass's ratio measures: shapelib/0's 10,001 lseek calls a pass, at 0.42-0.52 us
// each here (BM_SeekSystemCall; more where system calls cost more), are half of its time;
// with stdio's reads and no seeks (shapelib/2) shapelib takes about a quarter longer than
// our pass. The claim that stands is the pair that makes equal system calls, the fresh
// records against shapelib/1 (10,000 preads each): about parity.
//
// Figures on a quiet machine (load 1.0-1.1, nothing else running), two runs of
//   bench/interleaved.sh -n 3 -c 0,1 build/bench/xbase_bench
// (the peer's time over ours, minimum / median of real time):
//   the fresh records against shapelib/1:  1.04x / 1.07x and 1.08x / 1.08x
//                                  (ours 10.7-11.3 ms, shapelib/1 11.2-12.3 ms)
//   the pass against shapelib/0:   3.79x / 3.79x and 3.81x / 3.97x
//                                  (ours 2.12-2.18 ms, shapelib/0 8.03-8.66 ms, of which
//                                  10,001 seeks are 4.2-5.2 ms)
//   the pass against shapelib/2:   1.28x / 1.27x and 1.26x / 1.30x (shapelib/2 2.70-2.84 ms)
//   one lseek (BM_SeekSystemCall): 0.42 / 0.44 us and 0.44 / 0.52 us
// with Debian 12's libshp.
#include "vexa/core/dbase/xbase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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
                t.setString(r, f, "w%d-%.*s", r, (r * 7 + f * 3) % 14, "Stra\337enbahnwagen");  // "Straßenbahnwagen"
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

// Every text of the table in order, through a reader's "text of record r, field f"; the
// same for every reader or a benchmark is skipped.
template <class Read>
std::string all_texts(int n, int m, Read read)
{
    std::string all;
    for (int r = 0; r < n; r++)
        for (int f = 0; f < m; f++) {
            all += read(r, f);
            all += '|';
        }
    return all;
}

const std::string& field_texts()
{
    static const std::string texts = [] {
        vxXBase t;
        if (!t.open(table().c_str()))
            std::abort();
        return all_texts(t.getRecordCount(), t.getFieldCount(), [&](int r, int f) { return t.getString(r, f); });
    }();
    return texts;
}

// Passes over the whole table, each opening it and reading it with read (table → bytes of
// text read).
template <class Read>
void passes(benchmark::State& state, Read read)
{
    const std::string& name = table();
    size_t total = 0;
    CallCount calls;
    for (auto _ : state) {
        vxXBase t;
        if (!t.open(name.c_str()))
            std::abort();
        total += read(t);
        t.close();
    }
    calls.report(state);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * records * fields);
}

void BM_ReadAll_vxXBase(benchmark::State& state)
{
    state.SetLabel("field reads; no peer");
    char out[1000];
    passes(state, [&](vxXBase& t) {
        size_t total = 0;
        for (int r = 0, n = t.getRecordCount(), m = t.getFieldCount(); r < n; r++)
            for (int f = 0; f < m; f++) {
                t.readField(out, sizeof out, r, f);
                total += std::strlen(out);
            }
        return total;
    });
}
BENCHMARK(BM_ReadAll_vxXBase)->Unit(benchmark::kMillisecond);

// Whether a reader gives the field reads' texts, checked once a program run (a benchmark
// is called once a repetition; the system call counts of xbase_syscalls.sh are of the
// timed passes alone).
template <class Texts>
bool gives_field_texts(const char* row, Texts texts)
{
    static std::vector<std::pair<std::string, bool>> checked;
    for (auto& c : checked)
        if (c.first == row)
            return c.second;
    checked.emplace_back(row, texts() == field_texts());
    return checked.back().second;
}

// The whole table in a pass, as whole-table readers read it.
void BM_ReadAll_vxXBase_Records(benchmark::State& state)
{
    std::vector<uint8_t> record;
    if (!gives_field_texts("pass", [&] {
            vxXBase t;
            std::string all;
            if (!t.open(table().c_str()))
                return all;
            t.startPass();
            while (t.nextRecord(record) >= 0)
                for (int f = 0; f < t.getFieldCount(); f++)
                    all += t.recordField(record, f) + '|';
            return all;
        })) {
        state.SkipWithError("the pass gave other texts");
        return;
    }
    state.SetLabel("the pass; peer: shapelib/0");
    char out[1000];
    passes(state, [&](vxXBase& t) {
        size_t total = 0;
        int m = t.getFieldCount();
        t.startPass();
        while (t.nextRecord(record) >= 0)
            for (int f = 0; f < m; f++) {
                t.recordField(record, f, out, sizeof out);
                total += std::strlen(out);
            }
        return total;
    });
}
BENCHMARK(BM_ReadAll_vxXBase_Records)->Unit(benchmark::kMillisecond);

// Record by record, each read fresh from the file (a transfer a record).
void BM_ReadAll_vxXBase_RecordReads(benchmark::State& state)
{
    std::vector<uint8_t> record;
    if (!gives_field_texts("records", [&] {
            vxXBase t;
            if (!t.open(table().c_str()))
                return std::string();
            return all_texts(t.getRecordCount(), t.getFieldCount(), [&](int r, int f) {
                if (f == 0)
                    t.readRecord(r, record);
                return t.recordField(record, f);
            });
        })) {
        state.SkipWithError("the record reads gave other texts");
        return;
    }
    state.SetLabel("fresh records; peer: shapelib/1");
    char out[1000];
    passes(state, [&](vxXBase& t) {
        size_t total = 0;
        for (int r = 0, n = t.getRecordCount(), m = t.getFieldCount(); r < n; r++) {
            t.readRecord(r, record);
            for (int f = 0; f < m; f++) {
                t.recordField(record, f, out, sizeof out);
                total += std::strlen(out);
            }
        }
        return total;
    });
}
BENCHMARK(BM_ReadAll_vxXBase_RecordReads)->Unit(benchmark::kMillisecond);

#ifdef VEXA_HAVE_SHAPELIB
// The seeks shapelib asks its file hooks for: as packaged each is an fseek, which in glibc
// is one lseek system call even inside its buffer (xbase_syscalls.sh counts them with
// strace); the unbuffered hooks keep their own position (no system call).
long long g_seeks = 0;
SAOffset (*g_stdioSeek)(SAFile, SAOffset, int) = nullptr;

SAOffset counted_seek(SAFile file, SAOffset offset, int whence)
{
    g_seeks++;
    return g_stdioSeek(file, offset, whence);
}

// shapelib's own stdio hooks, their seeks counted.
SAHooks stdio_hooks()
{
    SAHooks h;
    SASetupDefaultHooks(&h);
    g_stdioSeek = h.FSeek;
    h.FSeek = counted_seek;
    return h;
}

// File hooks that keep their own position, so that a seek is no system call: without a
// buffer every read is one pread at that position; with one (stdio's size, 4096 bytes)
// reads are served from it and it is filled by one pread where they leave it, as stdio
// fills its own, so that the reads are stdio's without its seeks.
struct PreadFile {
    int fd = -1;
    off_t at = 0;
    std::vector<char> buffer;   // empty: unbuffered
    off_t bufferAt = 0;
    size_t buffered = 0;
};

SAFile hook_open(const char* name, const char* access, size_t buffer)
{
    int fd = ::open(name, access[0] == 'r' && !std::strchr(access, '+') ? O_RDONLY : O_RDWR);
    if (fd < 0)
        return nullptr;
    PreadFile* f = new PreadFile{fd, 0, std::vector<char>(buffer)};
    return reinterpret_cast<SAFile>(f);
}

SAFile pread_open(const char* name, const char* access)
{
    return hook_open(name, access, 0);
}

SAFile buffered_open(const char* name, const char* access)
{
    return hook_open(name, access, 4096);
}

PreadFile* pread_file(SAFile f)
{
    return reinterpret_cast<PreadFile*>(f);
}

SAOffset pread_read(void* p, SAOffset size, SAOffset nmemb, SAFile file)
{
    PreadFile* f = pread_file(file);
    if (size == 0)
        return 0;
    if (f->buffer.empty()) {
        ssize_t n = ::pread(f->fd, p, size * nmemb, f->at);
        if (n <= 0)
            return 0;
        f->at += n;
        return SAOffset(n) / size;
    }
    size_t want = size * nmemb, got = 0;
    while (got < want) {
        if (f->at < f->bufferAt || f->at >= f->bufferAt + off_t(f->buffered)) {
            ssize_t n = ::pread(f->fd, f->buffer.data(), f->buffer.size(), f->at);
            if (n <= 0)
                break;
            f->bufferAt = f->at;
            f->buffered = size_t(n);
        }
        size_t from = size_t(f->at - f->bufferAt), take = std::min(want - got, f->buffered - from);
        std::memcpy(static_cast<char*>(p) + got, f->buffer.data() + from, take);
        got += take;
        f->at += off_t(take);
    }
    return SAOffset(got) / size;
}

SAOffset pread_write(void* p, SAOffset size, SAOffset nmemb, SAFile file)
{
    PreadFile* f = pread_file(file);
    f->buffered = 0;
    ssize_t n = ::pwrite(f->fd, p, size * nmemb, f->at);
    if (n <= 0 || size == 0)
        return 0;
    f->at += n;
    return SAOffset(n) / size;
}

SAOffset pread_seek(SAFile file, SAOffset offset, int whence)
{
    PreadFile* f = pread_file(file);
    if (whence == SEEK_SET) {
        f->at = off_t(offset);
    } else if (whence == SEEK_CUR) {
        f->at += off_t(offset);
    } else {
        g_seeks++;
        f->at = lseek(f->fd, off_t(offset), SEEK_END);
    }
    return 0;
}

SAOffset pread_tell(SAFile file)
{
    return SAOffset(pread_file(file)->at);
}

int pread_flush(SAFile)
{
    return 0;
}

int pread_close(SAFile file)
{
    PreadFile* f = pread_file(file);
    int r = ::close(f->fd);
    delete f;
    return r;
}

SAHooks pread_hooks(bool buffered)
{
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.FOpen = buffered ? buffered_open : pread_open;
    h.FRead = pread_read;
    h.FWrite = pread_write;
    h.FSeek = pread_seek;
    h.FTell = pread_tell;
    h.FFlush = pread_flush;
    h.FClose = pread_close;
    return h;
}

// Range 0: 0 as packaged (stdio), 1 the unbuffered hooks, 2 the buffered hooks (stdio's
// reads without its seeks).
void BM_ReadAll_shapelib(benchmark::State& state)
{
    const std::string& name = table();
    const int way = int(state.range(0));
    SAHooks hooks = way ? pread_hooks(way == 2) : stdio_hooks();
    auto open = [&] { return DBFOpenLL(name.c_str(), "rb", &hooks); };
    const char* row = way == 0 ? "shapelib/0" : way == 1 ? "shapelib/1" : "shapelib/2";
    if (!gives_field_texts(row, [&] {
            DBFHandle h = open();
            if (!h)
                return std::string();
            std::string all = all_texts(DBFGetRecordCount(h), DBFGetFieldCount(h), [&](int r, int f) {
                return std::string(DBFReadStringAttribute(h, r, f));
            });
            DBFClose(h);
            return all;
        })) {
        state.SkipWithError("shapelib gave other texts");
        return;
    }
    size_t total = 0;
    CallCount calls;
    long long seeks = g_seeks;
    for (auto _ : state) {
        DBFHandle h = open();
        if (!h)
            std::abort();
        int n = DBFGetRecordCount(h), m = DBFGetFieldCount(h);
        for (int r = 0; r < n; r++)
            for (int f = 0; f < m; f++)
                total += std::strlen(DBFReadStringAttribute(h, r, f));
        DBFClose(h);
    }
    calls.report(state);
    state.counters["seeks/pass"] = double(g_seeks - seeks) / double(state.iterations());
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * records * fields);
    state.SetLabel(way == 0   ? "as packaged; peer of the pass"
                   : way == 1 ? "pread per record; peer of the fresh records"
                              : "stdio's reads without its seeks");
}
BENCHMARK(BM_ReadAll_shapelib)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

// One lseek system call on the table, to a place inside its first block and back (what
// glibc's fseek does within its buffer): the cost of each of shapelib/0's seeks.
void BM_SeekSystemCall(benchmark::State& state)
{
    int fd = ::open(table().c_str(), O_RDONLY);
    if (fd < 0) {
        state.SkipWithError("the table cannot be opened");
        return;
    }
    off_t at = 0;
    for (auto _ : state) {
        at = at ? 0 : 32;
        benchmark::DoNotOptimize(lseek(fd, at, SEEK_SET));
    }
    ::close(fd);
}
BENCHMARK(BM_SeekSystemCall)->Unit(benchmark::kMicrosecond);

} // namespace
