// Text files a person writes with an editor.
#include "vexa/core/files/usertext.h"

#include "vexa/core/platform/text.h"

#include <algorithm>

std::string vxtext_fromeditor(std::string_view bytes, int* lost)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (bytes.substr(0, mark.size()) == mark)
        bytes.remove_prefix(mark.size());
    std::string text = vxplat_childtext_to_cp1252(bytes, nullptr);
    if (lost)
        *lost = int(std::count(text.begin(), text.end(), '?') - std::count(bytes.begin(), bytes.end(), '?'));
    return text;
}
