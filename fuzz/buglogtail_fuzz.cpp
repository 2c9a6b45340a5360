// Takes the input as the game's log that the bug-report tool sends: its tail is always a
// whole end of the log, beginning at a line's start.
#include "tools/reports/bug/bugreport.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string log(reinterpret_cast<const char*>(data), size);
    std::string tail = BugReportLogTail(log);
    if (tail.size() > log.size() || log.compare(log.size() - tail.size(), tail.size(), tail) != 0)
        std::abort();
    size_t start = log.size() - tail.size();
    if (start > 0 && log[start - 1] != '\n')
        std::abort();
    return 0;
}
