// Calendar helpers and the current local time.
#include "vexa/core/files/dates.h"

#include <atomic>
#include <ctime>

namespace {

// 0 means the clock runs; any other value is what vxdate_now returns, and the vxget functions read
// their local time from it too.
std::atomic<int64_t> g_fixednow{0};

struct tm local_now()
{
    time_t t = (time_t)vxdate_now();
    struct tm out = {};
    localtime_r(&t, &out);
    return out;
}

} // namespace

bool vxisleapyear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int vxdaynumber(int year, int month, int day)
{
    // Days before the month, counted as if February had 30 days, then corrected: month 3 gives 61,
    // less 2 (59) or, in a leap year, less 1 (60).
    int n = day + (month * 3057 - 3007) / 100;
    if (month > 2)
        n -= vxisleapyear(year) ? 1 : 2;
    int y = year - 1;
    // Adds the days of all earlier years with their leap days; 1 January of year 1 gives 1 + 0 =
    // 1.
    return n + y * 365 + y / 4 - y / 100 + y / 400;
}

int64_t vxdate_now()
{
    int64_t fixed = g_fixednow.load();
    return fixed ? fixed : (int64_t)time(nullptr);
}

void vxdate_setnow(int64_t seconds)
{
    g_fixednow.store(seconds);
}

int vxgetyear() { return local_now().tm_year + 1900; }
int vxgetmonth() { return local_now().tm_mon + 1; }
int vxgetday() { return local_now().tm_mday; }
int vxgethour() { return local_now().tm_hour; }
int vxgetminute() { return local_now().tm_min; }
int vxgetsecond() { return local_now().tm_sec; }
