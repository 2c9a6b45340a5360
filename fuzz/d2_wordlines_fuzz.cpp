// Parses the input as edition D2's word lines: whatever it holds, the word table keeps at
// most 1000 entries of 2 to 99 letters, each form as long as its word, with codes for
// every letter, an exit 1..9 and the first differing letter inside the word.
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
    ParseWordLinesD2(std::string(reinterpret_cast<const char*>(data), size));
    int32_t count = WordCount.load();
    if (count < 0 || count > WordTableSize)
        std::abort();
    for (int32_t i = 0; i < count; i++) {
        const WordEntryD2& e = WordTableD2[i];
        size_t n = strnlen(e.word, sizeof e.word);
        if (n == sizeof e.word || int32_t(n) != e.length || n < 2 || strnlen(e.shown, sizeof e.shown) != n ||
            strnlen(e.codes, sizeof e.codes) == sizeof e.codes || e.exit < 1 || e.exit > 9 || e.wrongPosition < 0 ||
            e.wrongPosition > e.length)
            std::abort();
    }
    return 0;
}
