// RIFF WAVE reader.
#include "vexa/core/sound/wav.h"

#include <cstring>

namespace {

uint32_t le32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint16_t le16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

} // namespace

bool vxwav_parse(const uint8_t* d, size_t n, vxwav_info* out)
{
    // The 12 bytes are "RIFF", the size field, and the form type "WAVE".
    if (!d || n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return false;
    uint32_t riff = le32(d + 4);
    // riff counts the bytes after the 8-byte header. It must cover "WAVE" and fit in n; for
    // example, with n of 44, riff may be at most 36. Since n is at least 12, n - 8 cannot wrap.
    if (riff < 4 || riff > n - 8)
        return false;
    size_t end = 8 + (size_t)riff;
    size_t pos = 12;
    bool havefmt = false, havedata = false;
    vxwav_info info;
    // Each chunk needs its 8-byte header inside the RIFF size. Fewer trailing bytes are ignored.
    while (pos + 8 <= end) {
        const uint8_t* c = d + pos;
        uint32_t size = le32(c + 4);
        // The check uses subtraction, so a huge size cannot overflow pos + 8 + size.
        if (size > end - pos - 8)
            return false;
        const uint8_t* body = c + 8;
        if (std::memcmp(c, "fmt ", 4) == 0) {
            if (size < 16)
                return false;
            // Offsets in the "fmt " body: 0 is the format tag (1 is plain PCM), 2 the channels, 4
            // the sample rate, and 14 the bits per sample.
            int tag = le16(body);
            info.channels = le16(body + 2);
            info.rate = (int)le32(body + 4);
            info.bits = le16(body + 14);
            if (tag != 1 || info.channels < 1 || info.channels > 2 || info.rate < 1 || info.rate > 384000
                || (info.bits != 8 && info.bits != 16))
                return false;
            havefmt = true;
        } else if (std::memcmp(c, "data", 4) == 0 && !havedata) {
            info.data = body;
            info.bytes = size;
            havedata = true;
        }
        // Chunks are padded to an even length: a size of 5 advances pos by 8 + 5 + 1 = 14.
        pos += 8 + (size_t)size + (size & 1);
    }
    if (!havefmt || !havedata)
        return false;
    // A null out lets the caller check an image without keeping its fields.
    if (out)
        *out = info;
    return true;
}

vxplat_pcm vxwav_pcm(const vxwav_info& info)
{
    vxplat_pcm pcm;
    pcm.data = info.data;
    pcm.bytes = info.bytes;
    pcm.rate = info.rate;
    pcm.channels = info.channels;
    pcm.bits = info.bits;
    return pcm;
}
