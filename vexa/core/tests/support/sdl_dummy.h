// The sdl backend on SDL's dummy video and audio drivers for one test, whatever backend
// the test program ran before: the platform is stopped and started on sdl, and at the
// end of the scope stopped again with the environment as it was, so that the next test
// starts the backend it expects.
#pragma once

#include "vexa/core/platform/plat.h"

#include <cstdlib>
#include <optional>
#include <string>

class SdlDummy {
public:
    SdlDummy()
    {
        vxplat_stop();
        for (auto& v : vars_) {
            const char* old = std::getenv(v.name);
            if (old)
                v.old = old;
            setenv(v.name, v.value, 1);
        }
        backend = vxplat_start();
    }
    ~SdlDummy()
    {
        vxplat_stop();
        for (auto& v : vars_) {
            if (v.old)
                setenv(v.name, v.old->c_str(), 1);
            else
                unsetenv(v.name);
        }
    }
    SdlDummy(const SdlDummy&) = delete;
    SdlDummy& operator=(const SdlDummy&) = delete;

    int backend = 0;   // vxplat_sdl when the backend started

private:
    struct Var {
        const char* name;
        const char* value;
        std::optional<std::string> old;
    };
    Var vars_[3] = {{"SDL_VIDEODRIVER", "dummy", {}}, {"SDL_AUDIODRIVER", "dummy", {}}, {"VEXA_BACKEND", "sdl", {}}};
};
