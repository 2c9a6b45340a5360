// Reads the input as a charset's "drehspiegeltab.txt": any bytes give at most 60 rows of a
// character and its seven forms.
#include "fuzz_files.h"
#include "game/d1/fall.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (fuzzfiles::home(), true);   // the settings folder of the log
    (void)ready;
    int rows = ParseDrehSpiegelTab(reinterpret_cast<const char*>(data), size);
    if (rows < 0 || rows > DrehSpiegelRows)
        std::abort();
    return 0;
}
