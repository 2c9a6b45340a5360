// Fuzz target: the PostScript-to-PDF conversion over an arbitrary page file.
#include "vexa/core/picture/pdf.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::string name = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/vxpsfuzzXXXXXX";
        int fd = mkstemp(pattern.data());
        if (fd >= 0)
            close(fd);
        std::atexit([] { unlink(name.c_str()); });
        return pattern;
    }();
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    vxpdf_set8bit();
    vxpdf_frompostscript(name.c_str(), "/dev/null");
    vxpdf_set4bit();
    vxpdf_frompostscript(name.c_str(), "/dev/null");
    return 0;
}
