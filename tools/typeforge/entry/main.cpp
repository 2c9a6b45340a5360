// The character-set generator's program.
#include "tools/typeforge/typeforge.h"

#include "vexa/core/app/entry.h"

VXPROGRAM_MAIN(TypeforgeMain);
