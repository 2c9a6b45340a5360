// The RIFF reader of WAV images on any bytes.
#include "vexa/core/sound/wav.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vxwav_info info;
    if (vxwav_parse(data, size, &info)) {
        // The sample data lies inside the image.
        if (info.data < data || info.data + info.bytes > data + size)
            __builtin_trap();
    }
    return 0;
}
