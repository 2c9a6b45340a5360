// Services whose modules are not built yet; each moves to its module with it.
#include "vexa/core/app/services.h"
