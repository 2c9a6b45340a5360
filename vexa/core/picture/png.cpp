// PNG writer with its own CRC-32, Adler-32 and zlib framing; one IDAT chunk whose length
// is patched when the stream is finished.
#include "vexa/core/picture/png.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/files/files.h"
#include "vexa/core/pixmap/merge.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t block_size = 32768;

const uint32_t* vxcrc32_table()
{
    static const struct table {
        uint32_t v[256];
        table()
        {
            for (uint32_t n = 0; n < 256; n++) {
                uint32_t c = n;
                for (int k = 0; k < 8; k++)
                    c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                v[n] = c;
            }
        }
    } t;
    return t.v;
}

void be32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

struct png_writer {
    FILE* file = nullptr;
    long lengthpos = 0;     // file position of the IDAT length
    uint32_t idatlen = 0;   // running IDAT data length
    uint32_t crc = 0;       // running CRC of the IDAT chunk (not yet complemented)
    uint32_t a = 1, b = 0;  // Adler-32 sums
    std::vector<uint8_t> block;
    bool failed = false;

    void write(const uint8_t* p, size_t n)
    {
        if (n && std::fwrite(p, 1, n, file) != n)
            failed = true;
    }
    // Writes bytes of the IDAT data and adds them to its CRC and length.
    void idat(const uint8_t* p, size_t n)
    {
        write(p, n);
        crc = ~vxcrc32(~crc, p, n);
        idatlen += uint32_t(n);
    }
};

bool vxpng_chunk(png_writer& w, const char* type, const uint8_t* data, uint32_t length)
{
    uint8_t head[8];
    be32(head, length);
    std::memcpy(head + 4, type, 4);
    uint32_t crc = vxcrc32(0, head + 4, 4);
    crc = vxcrc32(crc, data, length);
    uint8_t tail[4];
    be32(tail, crc);
    w.write(head, 8);
    w.write(data, length);
    w.write(tail, 4);
    return !w.failed;
}

bool vxpng_ihdr(png_writer& w, int width, int height)
{
    uint8_t d[13] = {};
    be32(d, uint32_t(width));
    be32(d + 4, uint32_t(height));
    d[8] = 8; // bit depth
    d[9] = 2; // RGB
    return vxpng_chunk(w, "IHDR", d, 13);
}

void vxpng_beginidat(png_writer& w)
{
    w.lengthpos = std::ftell(w.file);
    static const uint8_t head[8] = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    w.write(head, 8);
    w.crc = ~vxcrc32(0, head + 4, 4);
    static const uint8_t zhead[2] = {0x78, 0xDA};
    w.write(zhead, 2);
    w.crc = ~vxcrc32(~w.crc, zhead, 2);
    w.idatlen = 2;
    w.a = 1;
    w.b = 0;
    w.block.clear();
    w.block.reserve(block_size);
}

void vxpng_storedblock(png_writer& w, bool last)
{
    size_t n = w.block.size();
    uint8_t head[5] = {uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)};
    w.idat(head, 5);
    w.idat(w.block.data(), n);
    // Adler-32, reduced often enough that the sums cannot overflow.
    const uint8_t* p = w.block.data();
    while (n > 0) {
        size_t k = n < 5552 ? n : 5552;
        n -= k;
        while (k--) {
            w.a += *p++;
            w.b += w.a;
        }
        w.a %= 65521;
        w.b %= 65521;
    }
    if (last) {
        uint8_t adler[4];
        be32(adler, w.b << 16 | w.a);
        w.idat(adler, 4);
    }
    w.block.clear();
}

// Adds one filtered row; a row that does not fit into the rest of the block first
// sends the buffered bytes as a block; a row longer than a block is split across blocks.
void vxpng_addrow(png_writer& w, const uint8_t* row, size_t n)
{
    if (n >= block_size - w.block.size() && !w.block.empty())
        vxpng_storedblock(w, false);
    while (n > block_size) {
        w.block.assign(row, row + block_size);
        vxpng_storedblock(w, false);
        row += block_size;
        n -= block_size;
    }
    w.block.insert(w.block.end(), row, row + n);
}

void vxpng_endidat(png_writer& w)
{
    vxpng_storedblock(w, true);
    uint8_t tail[4];
    be32(tail, ~w.crc);
    w.write(tail, 4);
    long end = std::ftell(w.file);
    uint8_t len[4];
    be32(len, w.idatlen);
    if (std::fseek(w.file, w.lengthpos, SEEK_SET) != 0)
        w.failed = true;
    w.write(len, 4);
    if (std::fseek(w.file, end, SEEK_SET) != 0)
        w.failed = true;
}

} // namespace

uint32_t vxcrc32(uint32_t crc, const uint8_t* data, size_t n)
{
    const uint32_t* t = vxcrc32_table();
    crc = ~crc;
    for (size_t i = 0; i < n; i++)
        crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool vxpxmap_savetofile_png(vxpxmap* pxmap, const char* name, char**)
{
    if (!vxpxmap_convert2truecolor(pxmap, -1) || !pxmap->pixels || pxmap->width < 1 || pxmap->height < 1)
        return false;
    png_writer w;
    w.file = name ? vxfile_open(name, "wb") : nullptr;
    if (!w.file)
        return false;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    w.write(signature, 8);
    if (w.failed || !vxpng_ihdr(w, pxmap->width, pxmap->height)) {
        std::fclose(w.file);
        return false;
    }
    vxpng_beginidat(w);
    size_t rowlen = size_t(pxmap->width) * 3 + 1;
    std::vector<uint8_t> row(rowlen, 0);
    for (int r = 0; r < pxmap->height; r++) {
        const uint32_t* px = vxpicture_row(pxmap, r);
        uint8_t* o = row.data() + 1;
        for (int j = 0; j < pxmap->width; j++, o += 3) {
            o[0] = uint8_t(px[j] >> 16);
            o[1] = uint8_t(px[j] >> 8);
            o[2] = uint8_t(px[j]);
        }
        vxpng_addrow(w, row.data(), rowlen);
    }
    vxpng_endidat(w);
    vxpng_chunk(w, "IEND", nullptr, 0);
    if (std::fclose(w.file) != 0)
        w.failed = true;
    return !w.failed;
}
