// Shared by the demo programs of the X server tests.
#pragma once

#include "vexa/core/app/entry.h"
#include "vexa/core/app/timers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// With VEXA_DEMO_SECONDS set, the run ends after that many seconds ("time is up"), so a
// demo that misses its input cannot outlive its test.
inline void vxdemo_timelimit()
{
    static int key;
    const char* seconds = std::getenv("VEXA_DEMO_SECONDS");
    if (!seconds)
        return;
    vxtimer_add(
        [](void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) -> intptr_t {
            std::printf("time is up\n");
            vxquit();
            return 0;
        },
        &key, std::atoi(seconds) * 1000, 0);
}
