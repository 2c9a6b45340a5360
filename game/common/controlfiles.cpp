// The names of the control files.
#include "game/common/controlfiles.h"

#include "vexa/core/platform/services.h"

std::string ComputerControlFile(const char* base)
{
    std::string name = std::string(base) + "-";
    for (char c : vxplat_computername()) {
        // Each character outside the allowed set becomes one '_' of its own, so base "stop" and a
        // computer named "PC 1" give "stop-PC_1".
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}
