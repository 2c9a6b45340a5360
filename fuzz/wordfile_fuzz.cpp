// Reads the input as a level set's word file: any bytes give rows of at most ten
// columns of at most 39 characters each, within the table's room.
#include "fuzz/fuzz_files.h"
#include "game/shell/round/round.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* folder = fuzzfiles::home();
    if (!folder)
        return 0;
    std::string name = std::string(folder) + "/woerter01.txt";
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
            if (strnlen(WordFileRows[r].column[c], WordFileFieldRoom) == WordFileFieldRoom)
                std::abort();
    return 0;
}
