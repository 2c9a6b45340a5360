// The RIFF reader of WAV images: PCM, 8 or 16 bits, one or two channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include "vexa/core/platform/services.h"

struct vxwav_info {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const uint8_t* data = nullptr;   // the sample data inside the image
    size_t bytes = 0;
};

// Reads the image of n bytes. Every chunk size is checked against the data: a RIFF size
// or chunk that runs past the end, a missing or short "fmt " chunk, a missing "data"
// chunk or a format other than plain PCM gives false.
bool vxwav_parse(const uint8_t* image, size_t n, vxwav_info* out);

// The samples the image holds, as the platform plays them.
vxplat_pcm vxwav_pcm(const vxwav_info& info);
