// Helpers for the picture-file tests.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder for one test's files, removed with the object.
struct PicDir {
    std::string path;
    PicDir();
    ~PicDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// A truecolor map w x h with a pattern of runs, bytes of 0xC0 and above, and colour
// changes along every row; allocated (fails the test when it is not). Free with vxpxmap_free.
void pic_pattern(vxpxmap* pm, int w, int h);

// A 16 x 16 palette map whose pixels run through the given indexes in turn (each used
// when there are at most 256), with a colour of its own in every palette entry 0-254.
void pic_palettemap(vxpxmap* pm, const std::vector<int>& indexes);
// Its pixels as colours, 0xFFFFFFFF for the transparent index 255.
std::vector<uint32_t> pic_palettecolours(const vxpxmap* pm);

// The pixels of a truecolor map.
std::vector<uint32_t> pic_pixels(const vxpxmap* pm);

std::vector<uint8_t> pic_readfile(const std::string& name);
void pic_writefile(const std::string& name, const std::vector<uint8_t>& data);

// The source folder's test data.
std::string pic_testdata(const std::string& name);
