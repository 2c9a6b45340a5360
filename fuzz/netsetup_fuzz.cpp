// Reads the input as the network set-up file: any bytes give either an absolute folder
// name that survives the trip to the platform and back, or a failure text.
#include "game/common/folder_rules.h"
#include "vexa/core/platform/text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string folder, failure;
    if (!NetsetupFolderName((const char*)data, size, "/prog", folder, failure)) {
        if (failure.empty())
            std::abort();
        return 0;
    }
    if (folder.empty() || folder[0] != '/' || folder.find('\0') != std::string::npos ||
        folder.back() == '\n' || folder.back() == '\r' ||
        vxplat_utf8_to_cp1252(vxplat_cp1252_to_utf8(folder.c_str()).c_str()) != folder)
        std::abort();
    return 0;
}
