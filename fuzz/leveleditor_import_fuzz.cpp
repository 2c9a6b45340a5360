// Reads the input as a level-set exchange file into a scratch data folder. The import
// either refuses it or makes one whole set: a 30 x 20 table, twelve word files and a
// name that fits the set table; nothing is left beside it.
#include "fuzz_files.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string scratch_folder()
{
    std::string keep = fuzzfiles::home();
    fs::create_directories(keep + "/program/defaultlevel-d1");
    fs::create_directories(keep + "/data");
    if (FILE* f = std::fopen((keep + "/program/defaultlevel-d1/_compat.txt").c_str(), "wb")) {
        std::fputs("#D1#", f);
        std::fclose(f);
    }
    SetLeAskHook([](const char*) { return true; });
    return keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = scratch_folder();
    std::string file = folder + "/in.qd1", program = folder + "/program", target = folder + "/data";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string set, message;
    int result = ImportLevelSetInto(file.c_str(), program.c_str(), target.c_str(), &set, &message);
    if (result < -1 || result > 1)
        std::abort();
    if (result == 1) {
        std::string path = target + "/" + set;
        vxXBase db;
        if (!db.open((path + "/levels01.dbf").c_str()) || db.getRecordCount() != 30 || db.getFieldCount() != 20)
            std::abort();
        db.close();
        if (!fs::exists(path + "/woerter12.txt") || fs::file_size(path + "/_name.txt") > 29)
            std::abort();
    }
    int entries = 0;
    for (const auto& e : fs::directory_iterator(target)) {
        (void)e;
        entries++;
    }
    if (entries != (result == 1 ? 1 : 0))
        std::abort();
    std::error_code ec;
    if (result == 1)
        fs::remove_all(target + "/" + set, ec);
    return 0;
}
