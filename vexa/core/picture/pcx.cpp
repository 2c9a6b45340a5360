// PCX pictures: the header, the run-length coding both ways, placing into a map.
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/files/files.h"
#include "vexa/core/pixmap/merge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t header_size = 128;
constexpr size_t coder_block = 0xC000;

struct pcx_header {
    int width, height, bytesperline;
};

// Checks the header against what this library reads: manufacturer 0x0A, run-length
// coding, three planes of 8 bits, bytes per line at least the width, sizes within the cap.
bool parse_header(const uint8_t* d, size_t n, pcx_header* h)
{
    if (!d || n < header_size)
        return false;
    if (d[0] != 0x0A || d[2] != 1 || d[3] != 8 || d[65] != 3)
        return false;
    int xmin = int(vxle16(d + 4)), ymin = int(vxle16(d + 6));
    int xmax = int(vxle16(d + 8)), ymax = int(vxle16(d + 10));
    if (xmax < xmin || ymax < ymin)
        return false;
    h->width = xmax - xmin + 1;
    h->height = ymax - ymin + 1;
    h->bytesperline = int(vxle16(d + 66));
    if (!vxpicture_sizeok(h->width, h->height) || h->bytesperline < h->width)
        return false;
    return true;
}

// Run-length decoder over the data behind the header; when the data end early (a count
// byte without its value included) it notes so and fills the rest with 0.
struct pcx_reader {
    const uint8_t* p;
    size_t n, pos;
    bool ended = false;

    // Fills len bytes of one plane line.
    void line(uint8_t* out, int len)
    {
        int i = 0;
        while (i < len) {
            if (pos >= n) {
                ended = true;
                std::memset(out + i, 0, size_t(len - i));
                return;
            }
            uint8_t b = p[pos++];
            if (b < 0xC0) {
                out[i++] = b;
                continue;
            }
            int count = b & 0x3F;
            ended = ended || pos >= n;
            uint8_t v = pos < n ? p[pos++] : 0;
            // A run may reach into the next plane line: keep what is left of it.
            int take = count < len - i ? count : len - i;
            std::memset(out + i, v, size_t(take));
            i += take;
            if (take < count) {
                pending = count - take;
                pendval = v;
            }
        }
    }

    // A run that crossed the end of a line continues at the start of the next.
    int pending = 0;
    uint8_t pendval = 0;

    void linestart(uint8_t* out, int len)
    {
        int take = pending < len ? pending : len;
        std::memset(out, pendval, size_t(take));
        pending -= take;
        if (take < len)
            line(out + take, len - take);
    }
};

// The run-length coder of one plane line; a run never crosses into the next line. A
// run of equal bytes is written 63 at a time as (0xFF, byte) while more than 63 remain,
// then as (0xC0 | length, byte), or as the byte alone when that is a single byte below
// 0xC0 that another byte follows in the line: the last run of a line is always a pair.
// out has room for 2 * len bytes; returns the bytes written.
size_t vxpcx_rleline(const uint8_t* in, int len, uint8_t* out)
{
    uint8_t* o = out;
    int i = 0;
    while (i < len) {
        uint8_t b = in[i];
        int r = 1;
        while (i + r < len && in[i + r] == b)
            r++;
        i += r;
        for (; r > 63; r -= 63) {
            *o++ = 0xFF;
            *o++ = b;
        }
        if (r == 1 && b < 0xC0 && i < len) {
            *o++ = b;
        } else {
            *o++ = uint8_t(0xC0 | r);
            *o++ = b;
        }
    }
    return size_t(o - out);
}

void put16(uint8_t* p, unsigned v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t(v >> 8);
}

} // namespace

bool vxpcx_size(const uint8_t* data, size_t size, int* w, int* h)
{
    pcx_header hd;
    if (!parse_header(data, size, &hd))
        return false;
    if (w)
        *w = hd.width;
    if (h)
        *h = hd.height;
    return true;
}

// Decodes the picture into a truecolor map at (x, y), clipped. Every row is decoded, and the
// rows that reach the map are kept aside and copied in only when the data held them all: a
// file that ends before its last row fails with the map untouched.
bool vxpcx_decode(const uint8_t* data, size_t size, vxpxmap* target, int x, int y)
{
    pcx_header hd;
    if (!parse_header(data, size, &hd) || !target || target->format != vxpxmap_truecolor || !target->pixels)
        return false;
    int bpl = hd.bytesperline;
    // A pair of bytes gives at most 63: shorter data cannot hold the picture (and a lying
    // header makes nothing large).
    uint64_t need = uint64_t(hd.height) * 3 * uint64_t(bpl);
    if (need > uint64_t(size - header_size) / 2 * 63 + 63)
        return false;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    int rows = std::clamp(target->height - y, 0, hd.height);
    pcx_reader rd{data, size, header_size};
    // The kept rows and the three planes of a row in this thread's scratch buffer.
    size_t keptBytes = size_t(hd.width) * size_t(rows) * 4;
    uint8_t* scratch = vxpicture_scratch(keptBytes + size_t(bpl) * 3);
    if (!scratch)
        return false;
    uint32_t* kept = reinterpret_cast<uint32_t*>(scratch);
    uint8_t* planes = scratch + keptBytes;
    for (int r = 0; r < hd.height && !rd.ended; r++) {
        for (int pl = 0; pl < 3; pl++)
            rd.linestart(planes + size_t(pl) * bpl, bpl);
        if (r >= rows)
            continue;
        const uint8_t* red = planes;
        const uint8_t* green = red + bpl;
        const uint8_t* blue = green + bpl;
        uint32_t* row = kept + size_t(r) * size_t(hd.width);
        for (int j = 0; j < hd.width; j++)
            row[j] = uint32_t(red[j]) << 16 | uint32_t(green[j]) << 8 | blue[j];
    }
    if (rd.ended)
        return false;
    for (int r = 0; r < rows; r++)
        vxpicture_putrow(target, x, y + r, kept + size_t(r) * size_t(hd.width), hd.width);
    return true;
}

bool vxpcx_load(vxpxmap* pxmap, const uint8_t* data, size_t size, int x, int y, int w, int h)
{
    int pw, ph;
    switch (pxmap->format) {
    case vxpxmap_truecolor:
        return vxpcx_decode(data, size, pxmap, x, y);
    case vxpxmap_palette:
    case vxpxmap_server:
    case vxpxmap_directx:
        if (!vxpcx_size(data, size, &pw, &ph))
            return false;
        return vxpicture_placevia(pxmap, vxpcx_decode, data, size, pw, ph, x, y, w, h,
                                  pxmap->format == vxpxmap_palette);
    default:
        std::printf("vxpxmap_loadfromfile_pcx: PX-Format %d not supported (should load and copy then)\n",
                    int(pxmap->format));
        return false;
    }
}

bool vxpxmap_readpcx(vxpxmap* pxmap, const char* name, char**, int x, int y)
{
    const uint8_t* data;
    size_t size;
    if (!vxpicture_readshared(name, &data, &size))
        return false;
    return vxpcx_decode(data, size, pxmap, x, y);
}

bool vxpxmap_loadfromfile_pcx(vxpxmap* pxmap, const char* name, char**, int x, int y, int w, int h)
{
    if (pxmap->format != vxpxmap_truecolor && pxmap->format != vxpxmap_palette &&
        pxmap->format != vxpxmap_server && pxmap->format != vxpxmap_directx) {
        std::printf("vxpxmap_loadfromfile_pcx: PX-Format %d not supported (should load and copy then)\n",
                    int(pxmap->format));
        return false;
    }
    const uint8_t* data;
    size_t size;
    if (!vxpicture_readshared(name, &data, &size))
        return false;
    return vxpcx_load(pxmap, data, size, x, y, w, h);
}

bool vxpxmap_pcxsize(const char* name, int* w, int* h)
{
    FILE* f = name ? vxfile_open(name, "rb") : nullptr;
    if (!f)
        return false;
    uint8_t head[header_size];
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return vxpcx_size(head, got, w, h);
}

bool vxpxmap_getsizes_pcx(const char* name, int* w, int* h) { return vxpxmap_pcxsize(name, w, h); }

bool vxpxmap_savetofile_pcx(vxpxmap* pxmap, const char* name, char**)
{
    FILE* f = name ? vxfile_open(name, "w+b") : nullptr;
    if (!f)
        return false;
    if (!vxpxmap_convert2truecolor(pxmap, -1) || !pxmap->pixels || pxmap->width < 1 || pxmap->height < 1 ||
        pxmap->width > 65535 || pxmap->height > 65536) {
        std::fclose(f);
        return false;
    }
    int w = pxmap->width, h = pxmap->height;
    uint8_t head[header_size] = {};
    head[0] = 0x0A;
    head[1] = 5;
    head[2] = 1;
    head[3] = 8;
    put16(head + 8, unsigned(w - 1));
    put16(head + 10, unsigned(h - 1));
    put16(head + 12, 300);
    put16(head + 14, 300);
    head[65] = 3;
    put16(head + 66, unsigned(w) & 0xFFFF);
    put16(head + 68, 1);
    bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head;
    // Coded rows are collected in a block and written when it is full.
    std::vector<uint8_t> planes(size_t(w) * 3), block;
    block.reserve(coder_block + size_t(w) * 6);
    for (int r = 0; r < h && ok; r++) {
        const uint32_t* row = vxpicture_row(pxmap, r);
        uint8_t* red = planes.data();
        uint8_t* green = red + w;
        uint8_t* blue = green + w;
        for (int j = 0; j < w; j++) {
            red[j] = uint8_t(row[j] >> 16);
            green[j] = uint8_t(row[j] >> 8);
            blue[j] = uint8_t(row[j]);
        }
        size_t at = block.size();
        block.resize(at + size_t(w) * 6);
        at += vxpcx_rleline(red, w, block.data() + at);
        at += vxpcx_rleline(green, w, block.data() + at);
        at += vxpcx_rleline(blue, w, block.data() + at);
        block.resize(at);
        if (block.size() >= coder_block || r == h - 1) {
            ok = std::fwrite(block.data(), 1, block.size(), f) == block.size();
            block.clear();
        }
    }
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}
