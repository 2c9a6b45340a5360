// Reads the input as a level set's word file: any bytes give rows of at most ten
// columns of at most 39 characters each, within the table's room.
#include "game/shell/round/round.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A folder of our own for the file and the log's settings folder, removed at the end.
std::string scratch_folder()
{
    char name[] = "/tmp/quorbel_wordfile_fuzz_XXXXXX";
    static std::string keep = mkdtemp(name) ? name : "/tmp";
    setenv("XDG_DATA_HOME", keep.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(keep, ec);
    });
    return keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = scratch_folder();
    std::string name = folder + "/woerter01.txt";
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    int32_t rows = LoadWordFile(name.c_str());
    if (rows < 0 || rows > WordFileCapacity || rows != WordFileRowCount || int64_t(rows) > int64_t(size))
        std::abort();
    for (int32_t r = 0; r < rows; r++)
        for (int c = 0; c < WordFileColumns; c++)
            if (std::memchr(WordFileRows[r].column[c], 0, WordFileFieldRoom) == nullptr)
                std::abort();
    return 0;
}
