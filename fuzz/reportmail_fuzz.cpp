// Reads the input as "reportmail.ini": any bytes give settings whose port is one of
// 1..65535 and whose texts hold no line end.
#include "tools/reports/common/mailsettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReportMailSettings s = ReportMailParse(std::string(reinterpret_cast<const char*>(data), size), "/etc/quorbel");
    if (s.port < 1 || s.port > 65535)
        std::abort();
    for (const std::string* t : {&s.host, &s.user, &s.password, &s.trustFile, &s.crashTo, &s.bugTo, &s.from})
        if (t->find_first_of("\r\n") != std::string::npos)
            std::abort();
    return 0;
}
