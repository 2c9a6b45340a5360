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

// The pixels of a truecolor map.
std::vector<uint32_t> pic_pixels(const vxpxmap* pm);

std::vector<uint8_t> pic_readfile(const std::string& name);
void pic_writefile(const std::string& name, const std::vector<uint8_t>& data);

// The source folder's test data.
std::string pic_testdata(const std::string& name);
