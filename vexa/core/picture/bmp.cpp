// BMP pictures: 24 bits per pixel, no compression, rows bottom-up (top-down when the
// height is negative).
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/files/files.h"
#include "vexa/core/pixmap/merge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// The size of the file header that comes before the information header.
constexpr size_t file_header = 14;

struct bmp_header {
    int width, height;
    bool topdown;
    // stride is the size of a file row in bytes, padded to a multiple of 4.
    size_t offset, stride;
};

// Checks the header against the file: signature, data offset, information header size,
// sizes within the cap, 24 bits without compression, and every row inside the file.
// avail bytes of the file's start are at d; the file holds n bytes.
bool parse_header(const uint8_t* d, size_t avail, size_t n, bmp_header* h)
{
    // The readable part must hold the 14-byte file header and a 40-byte information header. It
    // must also not be larger than the file itself.
    if (!d || avail < file_header + 40 || n < avail)
        return false;
    if (d[0] != 'B' || d[1] != 'M')
        return false;
    uint32_t offset = vxle32(d + 10);
    uint32_t infosize = vxle32(d + 14);
    // The data offset must lie after both headers and inside the file. n - file_header cannot
    // wrap, because n is at least 54 here.
    if (infosize < 40 || infosize > n - file_header || offset < file_header + infosize || offset > n)
        return false;
    int32_t w = int32_t(vxle32(d + 18));
    int32_t hh = int32_t(vxle32(d + 22));
    unsigned planes = vxle16(d + 26), bits = vxle16(d + 28);
    uint32_t compression = vxle32(d + 30);
    if (planes != 1 || bits != 24 || compression != 0)
        return false;
    h->topdown = hh < 0;
    // The height is widened to 64 bits before negating, so INT_MIN cannot overflow.
    int64_t height = hh < 0 ? -int64_t(hh) : int64_t(hh);
    if (!vxpicture_sizeok(w, height))
        return false;
    h->width = w;
    h->height = int(height);
    h->offset = offset;
    // For example, width 5 gives 15 bytes of pixels, padded to a stride of 16.
    h->stride = (size_t(w) * 3 + 3) / 4 * 4;
    // Written as a division so it cannot overflow: the whole rows after the offset must number at
    // least the height.
    if ((n - offset) / h->stride < size_t(h->height))
        return false;
    return true;
}

// Stores v little-endian, lowest byte first.
void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = uint8_t(v >> (8 * i));
}

// The colour after "transparentcolor=" in one of the option words, -1 when none.
int transparent_option(char** options)
{
    // Every position in every word is tried, ignoring case, so the key may sit inside a longer
    // word. The hex digits after it are masked to 24 bits, and no digits give 0.
    for (char** w = options; w && *w; w++) {
        const char* p = *w;
        for (; *p; p++)
            if (strncasecmp(p, "transparentcolor=", 17) == 0)
                return int(std::strtoul(p + 17, nullptr, 16) & 0xFFFFFF);
    }
    return -1;
}

} // namespace

bool vxbmp_size(const uint8_t* data, size_t size, int* w, int* h)
{
    bmp_header hd;
    // The whole buffer serves both as the readable part and as the file size.
    if (!parse_header(data, size, size, &hd))
        return false;
    if (w)
        *w = hd.width;
    if (h)
        *h = hd.height;
    return true;
}

bool vxbmp_decode(const uint8_t* data, size_t size, vxpxmap* target, int x, int y)
{
    bmp_header hd;
    if (!parse_header(data, size, size, &hd) || !target || target->format != vxpxmap_truecolor || !target->pixels)
        return false;
    // Negative positions count as 0. Width and rows are cut to what fits in the target, and a
    // position past the edge copies nothing but still returns true.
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
    for (int r = 0; r < rows && n > 0; r++) {
        // A bottom-up file stores the picture's last row first.
        size_t filerow = hd.topdown ? size_t(r) : size_t(hd.height - 1 - r);
        const uint8_t* s = data + hd.offset + filerow * hd.stride;
        uint32_t* out = vxpicture_row(target, y + r) + x;
        vxpicture_widen(s, out, size_t(n), false);
    }
    return true;
}

bool vxbmp_load(vxpxmap* pxmap, const uint8_t* data, size_t size, char** options, int x, int y, int w, int h)
{
    int pw, ph;
    // The header is read once here to get the picture's sizes for vxpicture_placevia.
    if (!vxbmp_size(data, size, &pw, &ph))
        return false;
    switch (pxmap->format) {
    case vxpxmap_truecolor: {
        if (!vxbmp_decode(data, size, pxmap, x, y))
            return false;
        int t = transparent_option(options);
        if (t >= 0)
            vxpxmap_settranscolor(pxmap, t);
        return true;
    }
    case vxpxmap_server:
    case vxpxmap_directx:
        // Only a rectangle that is the whole map at the origin is refilled in place. Anything else
        // goes through vxpicture_placevia.
        if (w == pxmap->width && h == pxmap->height && x == 0 && y == 0) {
            // Filled whole: read as truecolor and convert, so that the transparent
            // colour becomes the platform's mask.
            int fmt = int(pxmap->format);
            // The old pixels are freed and the map is allocated again as truecolor with the
            // requested size, before decoding at the origin.
            vxpxmap_free(pxmap);
            pxmap->width = w;
            pxmap->height = h;
            pxmap->format = vxpxmap_truecolor;
            if (!vxpxmap_allocate(pxmap))
                return false;
            bool ok = vxbmp_decode(data, size, pxmap, 0, 0);
            int t = transparent_option(options);
            if (t >= 0)
                vxpxmap_settranscolor(pxmap, t);
            // The map is always converted to the server format first, and then to DirectX when
            // that was its format.
            vxpxmap_convert(pxmap, vxpxmap_server, -1);
            if (fmt == vxpxmap_directx)
                vxpxmap_convert(pxmap, vxpxmap_directx, -1);
            return ok;
        }
        return vxpicture_placevia(pxmap, vxbmp_decode, data, size, pw, ph, x, y, w, h, false);
    case vxpxmap_palette:
        // Palette maps are also placed through vxpicture_placevia, with its last argument true.
        return vxpicture_placevia(pxmap, vxbmp_decode, data, size, pw, ph, x, y, w, h, true);
    default:
        std::printf("vxpxmap_loadfromfile_bmp: PX-Format %d not supported (should load and copy then)\n",
                    int(pxmap->format));
        return false;
    }
}

bool vxpxmap_loadfromfile_bmp(vxpxmap* pxmap, const char* name, char** options, int x, int y, int w, int h)
{
    const uint8_t* data;
    size_t size;
    if (!vxpicture_readshared(name, &data, &size))
        return false;
    return vxbmp_load(pxmap, data, size, options, x, y, w, h);
}

bool vxpxmap_getsizes_bmp(const char* name, int* w, int* h)
{
    FILE* f = name ? vxfile_open(name, "rb") : nullptr;
    if (!f)
        return false;
    // Only the first 64 bytes are read for the header. The file size comes from seeking to the
    // end, so the check that every row fits uses the real length.
    uint8_t head[64];
    size_t got = std::fread(head, 1, sizeof head, f);
    long n = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    std::fclose(f);
    bmp_header hd;
    if (n < 0 || !parse_header(head, got, size_t(n), &hd))
        return false;
    if (w)
        *w = hd.width;
    if (h)
        *h = hd.height;
    return true;
}

bool vxpxmap_savetofile_bmp(vxpxmap* pxmap, const char* name, char**)
{
    if (!vxpxmap_convert2truecolor(pxmap, -1) || !pxmap->pixels || pxmap->width < 1 || pxmap->height < 1)
        return false;
    FILE* f = name ? vxfile_open(name, "w+b") : nullptr;
    if (!f)
        return false;
    int w = pxmap->width, h = pxmap->height;
    uint8_t head[54] = {};
    head[0] = 'B';
    head[1] = 'M';
    // The size field leaves out the row padding.
    put32(head + 2, uint32_t(54 + 3 * int64_t(w) * h));
    put32(head + 10, 54);
    put32(head + 14, 40);
    put32(head + 18, uint32_t(w));
    put32(head + 22, uint32_t(h));
    head[26] = 1;
    head[28] = 24;
    bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head;
    // Pads each row to a multiple of 4. For example, width 1 gives 3 + 1 = 4, width 2 gives 6 + 2
    // = 8 and width 3 gives 9 + 3 = 12.
    size_t stride = size_t(w) * 3 + size_t(w % 4);
    std::vector<uint8_t> line(stride, 0);
    // Rows are written from the bottom up, which matches the positive height in the header.
    for (int r = h - 1; r >= 0 && ok; r--) {
        const uint32_t* row = vxpicture_row(pxmap, r);
        uint8_t* o = line.data();
        for (int j = 0; j < w; j++, o += 3) {
            // Writes the low three bytes of each pixel, lowest first.
            o[0] = uint8_t(row[j]);
            o[1] = uint8_t(row[j] >> 8);
            o[2] = uint8_t(row[j] >> 16);
        }
        ok = std::fwrite(line.data(), 1, stride, f) == stride;
    }
    // A failing close counts as a failed save.
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}
