// Fuzz target: the XPM reader (text split into strings, then decoded) over arbitrary bytes.
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The reader reports a colour table it refuses on standard output, a line for nearly every
// input; the fuzzer's own findings go to standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)!std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char** lines = vxxpm_splittext(reinterpret_cast<const char*>(data), size);
    if (!lines)
        return 0;
    int n = 0;
    while (lines[n])
        n++;
    vxxpm_height(lines);
    vxpxmap pm;
    vxpxmap_init(&pm);
    vxxpm_decode(&pm, lines, n);
    vxpxmap_free(&pm);
    vxxpm_free(lines);
    return 0;
}
