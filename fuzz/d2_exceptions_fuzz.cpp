// Reads the input as a level set's "ausnahmen.txt" of edition D2: any bytes give at most
// 500 entries of three texts, each ended within its room.
#include "fuzz_files.h"
#include "game/d2/config.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (fuzzfiles::home(), true);   // the settings folder of the log
    (void)ready;
    ParseExceptions(std::string(reinterpret_cast<const char*>(data), size));
    int32_t count = ExceptionCount.load();
    if (count < 0 || count > MaxExceptions)
        std::abort();
    for (int32_t i = 0; i < count; i++) {
        const ExceptionEntry& e = Exceptions[i];
        for (const char* text : {e.word, e.shown, e.accepted})
            if (!std::memchr(text, 0, ExceptionWordRoom))
                std::abort();
    }
    return 0;
}
