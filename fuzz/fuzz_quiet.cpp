// Linked into every libFuzzer target (not into the replays): the library prints its
// one-line notes ("complex hotkey not fully supported yet !", "too many colors") to
// standard output, once per input that causes them; a fuzz run sends standard output to
// /dev/null so that its log holds only what libFuzzer writes to standard error.
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)!std::freopen("/dev/null", "w", stdout);
    return 0;
}
