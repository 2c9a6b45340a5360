// Day numbers, the local-time readers and the pseudo-random generator.
#include "vexa/core/files/dates.h"
#include "vexa/core/files/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

TEST(Dates, DayNumbersOfKnownDates)
{
    struct Case {
        int y, m, d, want;   // the proleptic Gregorian ordinal, 1 January of year 1 = 1
    } cases[] = {
        {1, 1, 1, 1},           {1970, 1, 1, 719163},  {1999, 12, 31, 730119},
        {2000, 2, 29, 730179},  {2000, 3, 1, 730180},  {1900, 3, 1, 693655},
        {2024, 12, 31, 739251},
    };
    for (auto& c : cases)
        EXPECT_EQ(vxdaynumber(c.y, c.m, c.d), c.want) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(vxdaynumber(2000, 3, 1) - vxdaynumber(2000, 2, 28), 2);
    EXPECT_EQ(vxdaynumber(1900, 3, 1) - vxdaynumber(1900, 2, 28), 1);
    EXPECT_EQ(vxdaynumber(2025, 1, 1) - vxdaynumber(2024, 1, 1), 366);
}

TEST(Dates, LeapYears)
{
    EXPECT_TRUE(vxisleapyear(2000));
    EXPECT_TRUE(vxisleapyear(2024));
    EXPECT_FALSE(vxisleapyear(1900));
    EXPECT_FALSE(vxisleapyear(2023));
}

TEST(Dates, FixedClockGivesTheLocalDate)
{
    // Local time is read in the zone of the process: fix it, so that a machine in a zone
    // of UTC+12 or more sees the same date.
    setenv("TZ", "UTC0", 1);
    tzset();
    vxdate_setnow(1718452800);   // 2024-06-15 12:00 UTC
    EXPECT_EQ(vxgetyear(), 2024);
    EXPECT_EQ(vxgetmonth(), 6);
    EXPECT_EQ(vxgetday(), 15);
    EXPECT_EQ(vxdate_now(), 1718452800);
    vxdate_setnow(0);
    EXPECT_GT(vxdate_now(), 1718452800);
}

TEST(Random, SequenceOfAFixedSeed)
{
    vxsrand(1);
    int want[] = {16838, 5758, 10113, 17515, 31051};
    for (int w : want)
        EXPECT_EQ(vxrand(), w);
    vxsrand(1);
    EXPECT_EQ(vxrand(), 16838);
    EXPECT_DOUBLE_EQ(vxrandom_unit(), 5758 / 32767.0);
}

TEST(Random, SeedFromTheClock)
{
    vxdate_setnow(1718452800);
    vxrandom_seed();
    int a = vxrand(), b = vxrand();
    vxsrand(1718452800u);
    EXPECT_EQ(vxrand(), a);
    EXPECT_EQ(vxrand(), b);
    vxdate_setnow(0);
}

TEST(Random, TwoThreadsShareOneSequence)
{
    const int n = 20000;
    vxsrand(77);
    std::vector<int> single;
    for (int i = 0; i < 2 * n; i++)
        single.push_back(vxrand());
    vxsrand(77);
    std::vector<int> a, b;
    std::thread ta([&] { for (int i = 0; i < n; i++) a.push_back(vxrand()); });
    std::thread tb([&] { for (int i = 0; i < n; i++) b.push_back(vxrand()); });
    ta.join();
    tb.join();
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    std::sort(single.begin(), single.end());
    EXPECT_EQ(a, single);   // every draw taken once: none lost, none repeated
    for (int v : single)
        ASSERT_TRUE(v >= 0 && v <= 32767);
}

TEST(Random, PermutationsPlaceEveryNumberOnce)
{
    for (int n : {1, 2, 5, 37}) {
        vxsrand((unsigned)n);
        std::vector<int> v((size_t)n, -1);
        vxrandom_permutation(v.data(), n);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; i++)
            EXPECT_EQ(sorted[(size_t)i], i) << "n=" << n;
        // The draws give 0..n-2 only, so n-1 comes from the fallback, at the end.
        EXPECT_EQ(v.back(), n - 1) << "n=" << n;
    }
}

namespace {

// The permutation as it was first written: the smallest free number searched from 0 on
// every place that the draws miss (quadratic once the draws reach no free number).
void permutationByScan(int* values, int n)
{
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

} // namespace

// Sizes around the draws' range (32768 numbers): every place and the generator's state
// afterwards are those of the scanning permutation.
TEST(Random, PermutationsKeepTheScanningOnesPlacesAndDraws)
{
    for (unsigned seed : {1u, 7u, 2024u, 0xDEADBEEFu}) {
        for (int n : {2, 3, 37, 1000, 32767, 32768, 32769, 32770, 45000}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", n " << n);
            std::vector<int> want((size_t)n), got((size_t)n, -1);
            vxsrand(seed);
            permutationByScan(want.data(), n);
            int after = vxrand();
            vxsrand(seed);
            vxrandom_permutation(got.data(), n);
            ASSERT_EQ(got, want);
            EXPECT_EQ(vxrand(), after);
        }
    }
}
