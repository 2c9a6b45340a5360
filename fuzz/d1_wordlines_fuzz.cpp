// Parses the input as the game's word lines: whatever it holds, the word table keeps at
// most 1000 entries of 2 to 99 letters with exits 1..9.
#include "fuzz_files.h"
#include "game/d1/config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (fuzzfiles::home(), true);   // a folder of our own, the settings folder of the log
    (void)ready;
    ParseWordLines(std::string(reinterpret_cast<const char*>(data), size));
    int32_t count = WordCount.load();
    if (count < 0 || count > WordTableSize)
        std::abort();
    for (int32_t i = 0; i < count; i++) {
        const WordEntry& e = WordTable[i];
        size_t n = strnlen(e.word, sizeof e.word);
        if (n == sizeof e.word || int32_t(n) != e.length || n < 2 || n > size_t(MaxGameWordLength) ||
            e.exit < 1 || e.exit > 9)
            std::abort();
    }
    return 0;
}
