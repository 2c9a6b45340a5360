// Plain-text files: Windows-1252, UTF-8, or UTF-16 little-endian with its byte-order mark.
#include "vexa/core/richtext/rtread.h"

#include <string>

bool vxrt_readplain(vxrt_doc* d, const char* data, size_t n, std::vector<vxrt_lostchar>* lost)
{
    std::string text = vxtext_fromfile(std::string_view(data, n), lost);
    bool cut = false;
    vxrt_insert(d, d->chars, text.data(), text.size(), 0, &cut);
    return !cut;
}
