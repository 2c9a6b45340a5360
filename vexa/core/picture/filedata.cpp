// Shared pieces of the picture readers and writers.
#include "vexa/core/picture/filedata.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/pixmap/merge.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

bool vxpicture_sizeok(int64_t w, int64_t h)
{
    return w >= 1 && h >= 1 && w <= vxpicture_maxside && h <= vxpicture_maxside && w * h <= vxpicture_maxpixels;
}

// No picture file of ours comes near this; a larger one fails instead of exhausting memory.
constexpr size_t kMaxPictureFile = size_t(1) << 30;

bool vxpicture_readfile(const char* name, std::vector<uint8_t>& out)
{
    out.clear();
    if (!name)
        return false;
    FILE* f = vxfile_open(name, "rb");
    if (!f)
        return false;
    bool ok = true;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long n = std::ftell(f);
        if (n > 0 && size_t(n) > kMaxPictureFile) {
            std::fclose(f);
            return false;
        }
        if (n > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            out.resize(size_t(n));
            size_t got = std::fread(out.data(), 1, out.size(), f);
            out.resize(got);
        }
    }
    // Pipes and special files: read until the end.
    if (out.empty()) {
        std::fseek(f, 0, SEEK_SET);
        uint8_t block[16384];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, f)) > 0) {
            if (out.size() + got > kMaxPictureFile) {
                std::fclose(f);
                out.clear();
                return false;
            }
            out.insert(out.end(), block, block + got);
        }
    }
    if (std::ferror(f))
        ok = false;
    std::fclose(f);
    return ok;
}

namespace {

// A buffer of this thread kept from one picture to the next: grown without clearing, as
// only the bytes written are ever looked at; the first `keep` bytes survive a growth. A
// large buffer allocated and freed per picture would come back as fresh pages each time.
struct Growing {
    std::unique_ptr<uint8_t[]> bytes;
    size_t capacity = 0;

    uint8_t* room(size_t want, size_t keep)
    {
        if (want <= capacity)
            return bytes.get();
        size_t cap = capacity ? capacity : 65536;
        while (cap < want)
            cap *= 2;
        std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[cap]);
        if (!grown)
            return nullptr;
        if (keep)
            std::memcpy(grown.get(), bytes.get(), keep);
        bytes = std::move(grown);
        capacity = cap;
        return bytes.get();
    }
};

thread_local Growing reader;    // the file's bytes
thread_local Growing scratch;   // a decoder's rows

} // namespace

uint8_t* vxpicture_scratch(size_t n)
{
    return scratch.room(n, 0);
}

bool vxpicture_readshared(const char* name, const uint8_t** data, size_t* size)
{
    *data = nullptr;
    *size = 0;
    if (!name)
        return false;
    int fd = vxfile_openread(name);
    if (fd < 0)
        return false;
    struct stat st;
    size_t want = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? size_t(st.st_size) : 65536;
    size_t used = 0;
    bool ok = true;
    for (;;) {
        uint8_t* buffer = reader.room(std::max(want, used + 1), used);
        if (!buffer) {
            ok = false;
            break;
        }
        ssize_t got = ::read(fd, buffer + used, reader.capacity - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        used += size_t(got);
        if (used == reader.capacity)
            want = reader.capacity * 2;
    }
    ::close(fd);
    if (!ok)
        return false;
    *data = reader.bytes.get();
    *size = used;
    return true;
}

#if defined(__x86_64__)
// Four pixels at a time with a byte shuffle, where the processor has one.
__attribute__((target("ssse3"))) static size_t widen_ssse3(const uint8_t* s, uint32_t* out, size_t n, bool rgb)
{
    const __m128i order = rgb ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                              : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    size_t i = 0;
    // 16 bytes are read for 4 pixels (12 bytes): stop while 16 bytes remain.
    for (; i + 6 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(v, order));
    }
    return i;
}

// Eight pixels at a time: two loads of 16 bytes, 12 apart, shuffled in one register.
__attribute__((target("avx2"))) static size_t widen_avx2(const uint8_t* s, uint32_t* out, size_t n, bool rgb)
{
    const __m256i order = rgb ? _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2, 1, 0, -1, 5,
                                                 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                              : _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3,
                                                 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    size_t i = 0;
    // 28 bytes are read for 8 pixels (24 bytes): stop while 30 bytes remain.
    for (; i + 10 <= n; i += 8) {
        __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i + 12));
        __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_shuffle_epi8(v, order));
    }
    return i;
}
#endif

void vxpicture_widen(const uint8_t* s, uint32_t* out, size_t n, bool rgb)
{
    if (n == 0)
        return;
    size_t i = 0;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (avx2)
        i = widen_avx2(s, out, n, rgb);
    if (ssse3)
        i += widen_ssse3(s + 3 * i, out + i, n - i, rgb);
#endif
    // Four bytes are read at once for all pixels but the last, whose fourth byte would
    // lie past the data.
    if (rgb) {
        for (; i + 1 < n; i++) {
            uint32_t v;
            std::memcpy(&v, s + 3 * i, 4);
            out[i] = __builtin_bswap32(v) >> 8;
        }
    } else {
        for (; i + 1 < n; i++) {
            uint32_t v;
            std::memcpy(&v, s + 3 * i, 4);
            out[i] = v & 0xFFFFFF;
        }
    }
    const uint8_t* p = s + 3 * i;
    out[i] = rgb ? uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2] : uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void vxpicture_putrow(vxpxmap* pxmap, int x, int y, const uint32_t* row, int n)
{
    if (y < 0 || y >= pxmap->height || x >= pxmap->width || !pxmap->pixels)
        return;
    if (n > pxmap->width - x)
        n = pxmap->width - x;
    if (n > 0)
        std::memcpy(vxpicture_row(pxmap, y) + x, row, size_t(n) * 4);
}

bool vxpicture_placevia(vxpxmap* pxmap, vxpicture_decoder decode, const uint8_t* data, size_t size, int w, int h,
                        int x, int y, int rw, int rh, bool topalette)
{
    vxpxmap tmp;
    vxpxmap_init(&tmp);
    tmp.width = w;
    tmp.height = h;
    tmp.format = vxpxmap_truecolor;
    if (!vxpxmap_allocate(&tmp)) {
        vxpxmap_free(&tmp);
        return false;
    }
    if (!decode(data, size, &tmp, 0, 0)) {
        vxpxmap_free(&tmp);
        return false;
    }
    if (topalette)
        vxpxmap_convert(&tmp, vxpxmap_palette, -1);
    if (rw <= 0)
        rw = w;
    if (rh <= 0)
        rh = h;
    vxpxmap_merge4(pxmap, &tmp, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, rw, rh, 0);
    vxpxmap_free(&tmp);
    return true;
}

vxcnumeric::vxcnumeric()
{
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    old_ = uselocale(c);
}

vxcnumeric::~vxcnumeric() { uselocale(old_); }
