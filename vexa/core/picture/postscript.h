// vxPostScript: one page of PostScript with pictures placed on it, saved as ".ps" or
// converted to PDF for ".pdf".
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstdint>
#include <cstdio>
#include <string>

class vxPostScript {
public:
    int32_t xdpi = 0, ydpi = 0;      // resolution, dots per inch
    uint8_t landscape = 0;
    int32_t paper = 0;               // 1 a4 ... 10 a9, 11 letter, 12 legal
    double xppp = 0, yppp = 0;       // pixels per point
    double paperw = 0, paperh = 0;   // inches, swapped for landscape
    int32_t pagewpx = 0, pagehpx = 0;
    double pagewpt = 0, pagehpt = 0;
    double topborder = 0, bottomborder = 0, leftborder = 0, rightborder = 0;
    int32_t fontsize = 0;
    std::string tmpname;
    FILE* file = nullptr;
    uint8_t isopen = 0;
    std::string options;
    uint8_t truecolor = 0;           // PDF pictures with 8 bits per component
    std::string fontname;

    vxPostScript() = default;
    ~vxPostScript();
    vxPostScript(const vxPostScript&) = delete;
    vxPostScript& operator=(const vxPostScript&) = delete;

    // Formats the option words and starts the page in a temporary file: "dpi=", "xdpi=",
    // "ydpi=", the border words, "portrait"/"landscape", a paper word (A4 when none) and
    // "truecolor". The page stays closed when the file cannot be made.
    void open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void setFont(const char* name, int size);
    // Places the map's rectangle from (xoffset, yoffset) to its edges at (x, y) points.
    void putPxmap(double x, double y, int xoffset, int yoffset, vxpxmap* pxmap);
    void drawImage(vxpxmap* pxmap, double x, double y, int srcx, int srcy, int w, int h);
    // ".ps": a copy of the page; ".pdf": the page converted to PDF; false otherwise.
    bool save(const char* name);
    void close();
    void pageMetrics();

private:
    void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void openoptions(const char* text);
};

// The print-page words of an option text: "dpi=", "xdpi="/"x-dpi=", "ydpi="/"y-dpi=",
// borders, orientation, paper code and the truecolor flag; outputs keep their values
// for words not given.
void vxps_pageoptions(const char* text, int* dpi, int* xdpi, int* ydpi, int* paper, bool* landscape, double* top,
                      double* bottom, double* left, double* right, bool* truecolor);
