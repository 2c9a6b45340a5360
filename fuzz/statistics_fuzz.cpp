// Reads the input as a player's statistics file ("times.txt"): any bytes give a history
// of one to twenty rounds, the last one (the round in play) without times.
#include "fuzz/fuzz_files.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <string>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The data folder is the home's "quorbel4": the statistics are read from there.
    static const std::string folder = fuzzfiles::home() ? std::string(fuzzfiles::home()) + "/quorbel4" : "";
    if (folder.empty() || (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST))
        return 0;
    std::snprintf(TimesPath, sizeof TimesPath, "times.txt");
    FILE* f = std::fopen((folder + "/times.txt").c_str(), "wb");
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
