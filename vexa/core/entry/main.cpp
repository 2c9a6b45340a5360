// The process entry of every program: the library owns main and calls the program's
// own main function, named with VXPROGRAM_MAIN.
#include "vexa/core/app/entry.h"

int main(int argc, char** argv)
{
    return vxentry_run(argc, argv, vxprogram_main);
}
