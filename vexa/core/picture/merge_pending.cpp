// Placeholder until the merge operation is linked in: a weak symbol the real one replaces.
#include "vexa/core/picture/pxmap_pending.h"

#include <cstdio>

__attribute__((weak)) void vxpxmap_merge4(vxpxmap*, vxpxmap*, int, int, int, int, int, int, int)
{
    std::printf("vxpxmap_merge4: not available\n");
}
