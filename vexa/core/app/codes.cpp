// The id counter and the handler call helper.
#include "vexa/core/app/codes.h"

#include <atomic>

// Shared by every thread; the atomic increment keeps two callers from getting the same id.
static std::atomic<int> g_nextid{vxid_first};

int vxnewid()
{
    // fetch_add returns the value before adding, so the first call gives vxid_first.
    return g_nextid.fetch_add(1);
}

intptr_t vxcall(vxElementCallback handler, void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3,
                intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    if (!handler)
        return 0;
    return handler(data, code, a1, a2, a3, a4, a5, a6, a7, a8);
}
