// Text between UTF-8 and Windows-1252, as it crosses Linux's edges. Read as UTF-8, the
// input gives only bytes that are characters, and they come back through UTF-8 as they
// are; read as Windows-1252, it comes back whole but for the five bytes without a
// character.
#include "vexa/core/platform/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));

    std::string cp = vxplat_utf8_to_cp1252(text.c_str());
    for (unsigned char b : cp)
        if (b == 0 || (b >= 0x80 && vxplat_cp1252_codepoint(b) == 0))
            std::abort();
    if (vxplat_utf8_to_cp1252(vxplat_cp1252_to_utf8(cp.c_str()).c_str()) != cp)
        std::abort();
    // Plain ASCII stays as it is.
    bool ascii = true;
    for (unsigned char b : text)
        ascii = ascii && b < 0x80;
    if (ascii && cp != text)
        std::abort();

    std::string back = vxplat_utf8_to_cp1252(vxplat_cp1252_to_utf8(text.c_str()).c_str());
    std::string want;
    for (unsigned char b : text)
        if (b < 0x80 || vxplat_cp1252_codepoint(b) != 0)
            want += char(b);
    if (back != want)
        std::abort();
    return 0;
}
