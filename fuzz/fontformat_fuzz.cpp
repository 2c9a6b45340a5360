// The text format of fonts: lines split at line feeds are parsed directly; an input that starts
// with a double quote is written to a file and read as a font file. A font that loads has every
// glyph read whole and is unloaded again.
#include "vexa/core/font/font.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

static int checkfont(int id)
{
    int sum = 0;
    for (int code = 32; code < 256; code++) {
        const uint8_t* bits;
        int w, h;
        if (vxfont_glyph(id, code, &bits, &w, &h))
            for (int i = 0; i < w * h; i++)
                sum += bits[i];
        sum += vxfont_charwidth(id, code);
    }
    return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    int id = 0;
    if (!text.empty() && text[0] == '"') {
        char name[] = "/tmp/vxfontfuzzXXXXXX";
        int fd = mkstemp(name);
        if (fd < 0)
            return 0;
        if (write(fd, text.data(), text.size()) != ssize_t(text.size())) {
            close(fd);
            unlink(name);
            return 0;
        }
        close(fd);
        id = vxfont_loadfile(name);
        unlink(name);
    } else {
        std::vector<std::string> lines;
        size_t start = 0;
        for (;;) {
            size_t lf = text.find('\n', start);
            lines.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
            if (lf == std::string::npos)
                break;
            start = lf + 1;
        }
        std::vector<const char*> ptrs;
        for (auto& l : lines)
            ptrs.push_back(l.c_str());
        ptrs.push_back(nullptr);
        id = vxfont_parse(ptrs.data(), "fuzz");
    }
    if (id) {
        volatile int sink = checkfont(id);
        (void)sink;
        vxfont_unload(id);
    }
    return 0;
}
