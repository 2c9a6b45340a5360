// Fuzz target: the PostScript-to-PDF conversion over an arbitrary page file.
#include "fuzz_files.h"
#include "vexa/core/picture/pdf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Most pixels a picture of the input may declare. The conversion writes every pixel a
// picture declares, digits or not, so larger ones only cost time (the 16384 x 2048 case
// is a test of its own).
constexpr double most_pixels = 1 << 16;

// False when a picture block declares more pixels than that: its size is read as the
// converter does, from the fourth line after a line that begins with "gsave", as the
// first two numbers strtod finds on it.
bool small_pictures(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (size_t i = 0; i + 4 < lines.size(); i++) {
        if (lines[i].compare(0, 5, "gsave") != 0)
            continue;
        double v[2] = {0, 0};
        int k = 0;
        for (const char* p = lines[i + 4].c_str(); k < 2 && *p;) {
            char* stop;
            double d = std::strtod(p, &stop);
            if (stop == p) {
                p++;
                continue;
            }
            v[k++] = d;
            p = stop;
        }
        if (k == 2 && v[0] >= 1 && v[1] >= 1 && v[0] * v[1] > most_pixels)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!small_pictures(data, size))
        return 0;
    const char* name = fuzzfiles::write("page.ps", data, size);
    if (!name)
        return 0;
    vxpdf_set8bit();
    vxpdf_frompostscript(name, "/dev/null");
    vxpdf_set4bit();
    vxpdf_frompostscript(name, "/dev/null");
    return 0;
}
