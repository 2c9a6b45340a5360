// Reads the input as a player's statistics file ("times.txt"): any bytes give a history
// of one to twenty rounds, the last one (the round in play) without times.
#include "game/shell/round/round.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A data folder of our own (the statistics are read from it), removed at the end.
std::string scratch_folder()
{
    char name[] = "/tmp/quorbel_statistics_fuzz_XXXXXX";
    static std::string keep = mkdtemp(name) ? name : "/tmp";
    setenv("XDG_DATA_HOME", keep.c_str(), 1);
    std::filesystem::create_directories(keep + "/quorbel4");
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
    std::snprintf(TimesPath, sizeof TimesPath, "times.txt");
    FILE* f = std::fopen((folder + "/quorbel4/times.txt").c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    LoadStatistic();
    int32_t n = StatisticsCount;
    if (n < 1 || n > 20 || StatisticsHistory.mean[n - 1] != 0 || StatisticsHistory.fastest[n - 1] != 0)
        std::abort();
    return 0;
}
