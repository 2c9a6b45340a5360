// Reads the input as a set folder's files: the bytes up to the first '|' are its
// "_compat.txt", the rest its "_name.txt". The set is listed at most once, with a
// display name of one line that fits its row.
#include "fuzz_files.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string scratch_folder()
{
    std::string keep = fuzzfiles::home();
    std::filesystem::create_directories(keep + "/charset001");
    return keep;
}

void put(const std::string& name, const uint8_t* data, size_t size)
{
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = scratch_folder();
    const uint8_t* bar = (const uint8_t*)std::memchr(data, '|', size);
    size_t compat = bar ? (size_t)(bar - data) : size;
    put(folder + "/charset001/_compat.txt", data, compat);
    std::string name = folder + "/charset001/_name.txt";
    if (bar)
        put(name, bar + 1, size - compat - 1);
    else
        std::remove(name.c_str());

    ScanContentSets(CharsetKind, folder.c_str());
    if (Charsets.count < 0 || Charsets.count > 1)
        std::abort();
    if (Charsets.count == 1) {
        const ContentSetRow& row = Charsets.rows[0];
        size_t n = strnlen(row.name, sizeof row.name);
        if (n >= sizeof row.name || std::strpbrk(row.name, "\r\n") || std::strcmp(row.folder, "charset001") != 0)
            std::abort();
    }
    return 0;
}
