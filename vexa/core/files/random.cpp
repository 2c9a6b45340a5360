// The program's pseudo-random generator.
#include "vexa/core/files/random.h"

#include "vexa/core/files/dates.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace {
std::atomic<uint32_t> g_next{1};
}

int vxrand()
{
    uint32_t cur = g_next.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = cur * 1103515245u + 12345u;
    } while (!g_next.compare_exchange_weak(cur, next, std::memory_order_relaxed));
    return (int)((next / 65536u) % 32768u);
}

void vxsrand(unsigned seed)
{
    g_next.store(seed, std::memory_order_relaxed);
}

void vxrandom_seed()
{
    vxsrand((unsigned)vxdate_now());
}

double vxrandom_unit()
{
    return vxrand() / 32767.0;
}

void vxrandom_permutation(int* values, int n)
{
    if (!values || n <= 0)
        return;
    if (n == 1) {
        values[0] = 0;
        return;
    }
    std::vector<char> placed((size_t)n, 0);
    for (int i = 0; i < n; i++) {
        int pick = -1;
        for (int tries = 0; tries < 100 && pick < 0; tries++) {
            int v = vxrand() % (n - 1);
            if (!placed[(size_t)v])
                pick = v;
        }
        if (pick < 0)
            for (int v = 0; v < n; v++)
                if (!placed[(size_t)v]) {
                    pick = v;
                    break;
                }
        placed[(size_t)pick] = 1;
        values[i] = pick;
    }
}
