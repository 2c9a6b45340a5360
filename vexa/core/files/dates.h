// Calendar helpers and the current local time.
#pragma once

#include <cstdint>

// Gregorian: divisible by 400, or by 4 and not by 100.
bool vxisleapyear(int year);
// Day number of a date; 1 January of year 1 is day 1, differences count days.
int vxdaynumber(int year, int month, int day);

// The current local time.
int vxgetyear();
int vxgetmonth();    // 1-12
int vxgetday();      // 1-31
int vxgethour();     // 0-23
int vxgetminute();
int vxgetsecond();

// Seconds since 1970 (UTC): the clock's time, or the time fixed for tests.
int64_t vxdate_now();
// Tests fix the clock's time (seconds since 1970) with this; 0 lets it run again.
void vxdate_setnow(int64_t seconds);
