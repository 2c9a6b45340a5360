// Runs a check in a fresh run of the test program, for state the library sets up once
// per process (the folder of temporary files, the screen's bits, the id counter). The
// fresh run repeats the test up to this point; a scratch folder it made on the way is
// named by remove and removed. The check returns what went wrong ("" when all held),
// written to standard error.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

template <class F>
void in_fresh_process(F check, const std::string& remove = std::string())
{
    // Forking alone would keep what this process has set up already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string failed = check();
            std::error_code ec;
            if (!remove.empty())
                std::filesystem::remove_all(remove, ec);
            std::fprintf(stderr, "%s", failed.c_str());
            std::exit(failed.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
