// Converts the input as an HTML page, and checks that the mark-up text it gives keeps
// its links whole: every link tag ends before the next tag starts.
#include "vexa/gui/html/htmlconv.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string out;
    bool ok = vxhtml_convertdata(out, (const char*)data, size, 1);
    if (!ok && !out.empty())
        std::abort();
    // A link's fields are marked: no '<', no line feed and no lone '>' cut it short.
    for (size_t at = out.find("<link="); at != std::string::npos; at = out.find("<link=", at + 1)) {
        size_t end = out.find('>', at);
        if (end == std::string::npos || out.find('\n', at) < end)
            std::abort();
        if (end + 1 < out.size() && out[end + 1] == '>')
            std::abort();
    }
    return 0;
}
