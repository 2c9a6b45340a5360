// The program's pseudo-random generator.
#include "vexa/core/files/random.h"

#include "vexa/core/files/dates.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace {

std::atomic<uint32_t> g_next{1};

constexpr uint32_t Multiplier = 1103515245u, Increment = 12345u;
constexpr int PermutationTries = 100;   // draws per place before the smallest free number

// The sequence moved on by steps draws at once: next = a * next + c applied steps times
// is one step of (a^steps, c * (a^(steps-1) + ... + 1)), built by squaring.
void skip(uint64_t steps)
{
    uint32_t a = 1, c = 0;
    uint32_t stepA = Multiplier, stepC = Increment;
    for (; steps; steps >>= 1) {
        if (steps & 1) {
            a = stepA * a;
            c = stepA * c + stepC;
        }
        stepC = stepA * stepC + stepC;
        stepA = stepA * stepA;
    }
    uint32_t cur = g_next.load(std::memory_order_relaxed);
    while (!g_next.compare_exchange_weak(cur, a * cur + c, std::memory_order_relaxed)) {
    }
}

} // namespace

int vxrand()
{
    uint32_t cur = g_next.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = cur * Multiplier + Increment;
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
    // The draws reach 0..drawable-1 only. Once all of them are placed every draw misses:
    // the generator then moves on by the misses at once, and the rest of the places take
    // the numbers not yet placed in rising order.
    const int drawable = n - 1 < 32768 ? n - 1 : 32768;
    std::vector<char> placed((size_t)n, 0);
    int placedDrawable = 0;
    int smallestFree = 0;   // every number below it is placed
    int i = 0;
    for (; i < n && placedDrawable < drawable; i++) {
        int pick = -1;
        for (int tries = 0; tries < PermutationTries && pick < 0; tries++) {
            int v = vxrand() % (n - 1);
            if (!placed[(size_t)v])
                pick = v;
        }
        if (pick < 0) {
            while (placed[(size_t)smallestFree])
                smallestFree++;
            pick = smallestFree;
        }
        placed[(size_t)pick] = 1;
        if (pick < drawable)
            placedDrawable++;
        values[i] = pick;
    }
    if (i == n)
        return;
    skip(uint64_t(n - i) * PermutationTries);
    for (; i < n; i++) {
        while (placed[(size_t)smallestFree])
            smallestFree++;
        placed[(size_t)smallestFree] = 1;
        values[i] = smallestFree;
    }
}
