// A small program that shares the game's log with the tests:
//   shell_loghelper FOLDER TAG COUNT   logs COUNT lines "TAG <number> <padding>" into the
//                                      log of the settings folder in FOLDER (as XDG_DATA_HOME)
#include "game/shell/log.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    setenv("XDG_DATA_HOME", argv[1], 1);
    int count = std::atoi(argv[3]);
    std::string pad(40, 'x');
    for (int i = 0; i < count; i++)
        LogPrintf("%s %05d %s", argv[2], i, pad.c_str());
    return 0;
}
