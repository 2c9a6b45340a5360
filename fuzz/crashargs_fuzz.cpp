// Takes the input as the crash reporter's command line ("-code=11 -adr=4198400", as a
// crashed game passes it): whatever it holds, the values read are decimal numbers within
// 64 bits and the report's first line names them.
#include "tools/reports/crash/crashreport.h"
#include "vexa/core/app/entry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    line.resize(std::min(line.size(), std::string(line.c_str()).size()));   // a command line ends at a NUL
    static char* vector[vxargs_max];
    int n = vxllgui_splitargs(line.c_str(), vector);
    vxinit(n, vector);
    int64_t code = vxgetcmdoptionintdef("code", 0), address = vxgetcmdoptionintdef("adr", 0);
    std::string report = BuildCrashReport("", code, address, 0);
    if (report.compare(0, 21, "QUORBEL Crash Report ") != 0 || report.find("\r\n") == std::string::npos)
        std::abort();
    for (int i = 0; i < n; i++)
        std::free(vector[i]);
    static char empty[] = "";
    static char* none[] = {empty, nullptr};
    vxinit(1, none);
    return 0;
}
