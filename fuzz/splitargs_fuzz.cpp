// A command line into the argument vector: the placeholder first, at most 499 arguments of
// at most 2047 characters, a null pointer after them. Without double quotes the arguments
// are the line's blank-separated words.
#include "vexa/core/app/entry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    line.resize(std::strlen(line.c_str()));   // a command line ends at a NUL
    std::vector<char*> v(vxargs_max + 1, reinterpret_cast<char*>(1));
    int n = vxllgui_splitargs(line.c_str(), v.data());
    if (n < 1 || n > vxargs_max - 1 || v[size_t(n)] != nullptr || std::strcmp(v[0], "") != 0)
        std::abort();
    for (int i = 1; i < n; i++)
        if (!v[size_t(i)] || std::strlen(v[size_t(i)]) > size_t(vxarg_buffer - 1))
            std::abort();
    if (line.find('"') == std::string::npos) {
        std::vector<std::string> words;
        for (size_t at = 0; at < line.size();) {
            size_t end = line.find(' ', at);
            if (end == std::string::npos)
                end = line.size();
            if (end > at && words.size() < size_t(vxargs_max - 2))
                words.push_back(line.substr(at, std::min<size_t>(end - at, vxarg_buffer - 1)));
            at = end + 1;
        }
        if (words.size() != size_t(n - 1))
            std::abort();
        for (int i = 1; i < n; i++)
            if (words[size_t(i - 1)] != v[size_t(i)])
                std::abort();
    }
    for (int i = 0; i < n; i++)
        std::free(v[size_t(i)]);
    return 0;
}
