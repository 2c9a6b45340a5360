// Reads the input as a lock file of a player or of the level editor, as another computer
// may have left it: any bytes are read as held or not, never beyond the file; the
// program's own removal leaves another computer's lock and takes every other.
#include "fuzz_files.h"
#include "game/shell/players/playerlock.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (fuzzfiles::home(), vxplat_start(), vxheadless_set_computername("fuzzpc"), true);
    (void)ready;
    const char* file = fuzzfiles::write("lock", data, size);
    if (!file)
        return 0;
    bool held = IsLockHeldElsewhere(file, "fuzz");
    bool removed = RemoveOwnLockFile(file);
    if (removed == (access(file, F_OK) == 0))
        std::abort();
    if (held && removed)
        std::abort();   // another computer's lock of the last minutes stays
    unlink(file);
    return 0;
}
