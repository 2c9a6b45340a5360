// PPM pictures: "P6", width, height and maximum value (up to 255) as decimal numbers
// separated by white space and comments, then 3 bytes per pixel from the top row.
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/pixmap/merge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct ppm_header {
    int width, height, maxval;
    size_t offset;
};

bool space(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the next decimal number, skipping white space and comment lines; false when
// there is none or it has more than 9 digits.
bool number(const uint8_t* d, size_t n, size_t& pos, int& value)
{
    for (;;) {
        while (pos < n && space(d[pos]))
            pos++;
        if (pos < n && d[pos] == '#') {
            while (pos < n && d[pos] != '\n' && d[pos] != '\r')
                pos++;
            continue;
        }
        break;
    }
    int digits = 0;
    value = 0;
    while (pos < n && d[pos] >= '0' && d[pos] <= '9') {
        if (++digits > 9)
            return false;
        value = value * 10 + (d[pos++] - '0');
    }
    return digits > 0;
}

bool parse_header(const uint8_t* d, size_t n, ppm_header* h)
{
    if (!d || n < 3 || d[0] != 'P' || d[1] != '6' || !space(d[2]))
        return false;
    size_t pos = 2;
    if (!number(d, n, pos, h->width) || !number(d, n, pos, h->height) || !number(d, n, pos, h->maxval))
        return false;
    // One white space character ends the header.
    if (pos >= n || !space(d[pos]))
        return false;
    h->offset = pos + 1;
    return vxpicture_sizeok(h->width, h->height) && h->maxval >= 1 && h->maxval <= 255;
}

} // namespace

bool vxppm_size(const uint8_t* data, size_t size, int* w, int* h)
{
    ppm_header hd;
    if (!parse_header(data, size, &hd))
        return false;
    if (w)
        *w = hd.width;
    if (h)
        *h = hd.height;
    return true;
}

bool vxppm_decode(const uint8_t* data, size_t size, vxpxmap* target, int x, int y)
{
    ppm_header hd;
    if (!parse_header(data, size, &hd) || !target || target->format != vxpxmap_truecolor || !target->pixels)
        return false;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    int n = hd.width;
    if (n > target->width - x)
        n = target->width - x;
    int rows = hd.height;
    if (rows > target->height - y)
        rows = target->height - y;
    size_t stride = size_t(hd.width) * 3;
    // Samples below the maximum value 255 are scaled to 0..255.
    uint8_t scale[256];
    for (int v = 0; v < 256; v++)
        scale[v] = uint8_t(v >= hd.maxval ? 255 : (v * 255 + hd.maxval / 2) / hd.maxval);
    // A file shorter than its header claims is read as far as it goes.
    for (int r = 0; r < rows && n > 0; r++) {
        size_t start = hd.offset + size_t(r) * stride;
        if (start >= size)
            break;
        int avail = int((size - start) / 3 < size_t(n) ? (size - start) / 3 : size_t(n));
        const uint8_t* s = data + start;
        uint32_t* out = vxpicture_row(target, y + r) + x;
        if (hd.maxval == 255) {
            vxpicture_widen(s, out, size_t(avail), true);
        } else {
            for (int j = 0; j < avail; j++, s += 3)
                out[j] = uint32_t(scale[s[0]]) << 16 | uint32_t(scale[s[1]]) << 8 | scale[s[2]];
        }
    }
    return true;
}

bool vxppm_load(vxpxmap* pxmap, const uint8_t* data, size_t size, int x, int y, int w, int h)
{
    int pw, ph;
    switch (pxmap->format) {
    case vxpxmap_truecolor:
        return vxppm_decode(data, size, pxmap, x, y);
    case vxpxmap_palette:
    case vxpxmap_server:
        if (!vxppm_size(data, size, &pw, &ph))
            return false;
        return vxpicture_placevia(pxmap, vxppm_decode, data, size, pw, ph, x, y, w, h,
                                  pxmap->format == vxpxmap_palette);
    default:
        std::printf("vxpxmap_loadfromfile_ppm: PX-Format %d not supported (should load and copy then)\n",
                    int(pxmap->format));
        return false;
    }
}

// Reads up to n bytes at the offset, as far as the file goes; the bytes read.
static size_t readat(int fd, uint8_t* to, size_t n, uint64_t offset)
{
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, to + got, n - got, off_t(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    return got;
}

// A picture that fills a truecolor map from its top-left corner, row for row, is read
// with one read straight into the map, behind the place its pixels widen to: the P
// pixels' bytes go to bytes P .. 4P of the rows they fill and are widened forward in
// place. Pixel i's four bytes end at 4i + 4, never past the first byte not widened yet
// (P + 3i + 3), so no read byte is overwritten before it is used, and no buffer is
// passed twice. 1 when done, 0 when the picture does not fit that case, -1 when the
// file cannot be opened.
static int load_inplace(vxpxmap* pxmap, const char* name)
{
    int fd = vxfile_openread(name);
    if (fd < 0)
        return -1;
    uint8_t head[4096];
    size_t got = readat(fd, head, sizeof head, 0);
    struct stat st;
    ppm_header hd;
    if (got == 0 || fstat(fd, &st) != 0 || !parse_header(head, got, &hd) || hd.maxval != 255 ||
        hd.width != pxmap->width || hd.height > pxmap->height ||
        uint64_t(st.st_size) < hd.offset + uint64_t(hd.width) * hd.height * 3) {
        ::close(fd);
        return 0;
    }
    size_t pixels = size_t(hd.width) * size_t(hd.height);
    uint32_t* out = static_cast<uint32_t*>(pxmap->pixels);
    uint8_t* from = reinterpret_cast<uint8_t*>(out) + pixels;
    size_t total = pixels * 3;
    size_t read = readat(fd, from, total, hd.offset);
    ::close(fd);
    // A file cut short meanwhile: the pixels not read are black.
    if (read < total)
        std::memset(from + read, 0, total - read);
    vxpicture_widen(from, out, pixels, true);
    return 1;
}

bool vxpxmap_loadfromfile_ppm(vxpxmap* pxmap, const char* name, char**, int x, int y, int w, int h)
{
    if (pxmap->format == vxpxmap_truecolor && pxmap->pixels && x <= 0 && y <= 0 && name) {
        int r = load_inplace(pxmap, name);
        if (r != 0)
            return r > 0;
    }
    const uint8_t* data;
    size_t size;
    if (!vxpicture_readshared(name, &data, &size))
        return false;
    return vxppm_load(pxmap, data, size, x, y, w, h);
}

bool vxpxmap_ppmsize(const char* name, int* w, int* h)
{
    FILE* f = name ? vxfile_open(name, "rb") : nullptr;
    if (!f)
        return false;
    std::vector<uint8_t> head(65536);
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    return vxppm_size(head.data(), head.size(), w, h);
}

bool vxpxmap_savetofile_ppm(vxpxmap* pxmap, const char* name, char**)
{
    if (!vxpxmap_convert2truecolor(pxmap, -1) || !pxmap->pixels || pxmap->width < 1 || pxmap->height < 1)
        return false;
    FILE* f = name ? vxfile_open(name, "w+b") : nullptr;
    if (!f)
        return false;
    int w = pxmap->width, h = pxmap->height;
    bool ok = std::fprintf(f, "P6\n%d %d\n255\n", w, h) > 0;
    std::vector<uint8_t> line(size_t(w) * 3);
    for (int r = 0; r < h && ok; r++) {
        const uint32_t* row = vxpicture_row(pxmap, r);
        uint8_t* o = line.data();
        for (int j = 0; j < w; j++, o += 3) {
            o[0] = uint8_t(row[j] >> 16);
            o[1] = uint8_t(row[j] >> 8);
            o[2] = uint8_t(row[j]);
        }
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}
