// Opens a table file made of the input, reads every field, then writes and appends in the
// middle of a whole-table pass.
#include "vexa/core/dbase/xbase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string scratch_file()
{
    char name[] = "/tmp/vexa_xbase_fuzz_XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0)
        close(fd);
    static std::string keep = name;
    std::atexit([] { unlink(keep.c_str()); });
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = scratch_file();
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    vxXBase t;
    if (!t.open(file.c_str()))
        return 0;
    char out[1000];
    int records = t.getRecordCount(), fields = t.getFieldCount();
    for (int r = 0; r <= records; r++)
        for (int c = -1; c <= fields; c++) {
            t.readField(out, sizeof out, r, c);
            (void)t.getInt(r, c);
        }
    // A pass with writes in its middle.
    std::vector<uint8_t> record;
    t.startPass();
    t.nextRecord(record);
    t.writeField("fuzz", records / 2, fields - 1);
    t.writeField("more", records + 1, 0);
    t.appendRecord();
    while (t.nextRecord(record) >= 0)
        t.recordField(record, fields - 1, out, sizeof out);
    t.close();
    if (t.open(file.c_str()))
        for (int c = 0; c < t.getFieldCount(); c++)
            (void)t.getString(t.getRecordCount() - 1, c);
    return 0;
}
