// Reads the input as a menu colour set's "_settings.txt": any bytes give at most seven
// colours, read without overrun.
#include "fuzz_files.h"
#include "game/shell/menu/menu.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (fuzzfiles::home(), true);   // the settings folder of the log
    (void)ready;
    if (const char* file = fuzzfiles::write("_settings.txt", data, size))
        ReadMenuColorSettings(file);
    return 0;
}
