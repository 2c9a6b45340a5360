// vxImage: an off-screen picture, a pixel map with a font, made from an option string
// that may name a picture file. As graphic target it answers the draw commands.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstdint>

class vxImage {
public:
    vxpxmap pxmap;      // first, so an image is passed wherever a pixel map is expected
    int32_t font = -1;  // the default font "builtin 6x13"
    uint8_t loaded = 0;

    vxImage();
    // Constructs and loads from the formatted option string.
    explicit vxImage(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxImage();
    vxImage(const vxImage&) = delete;
    vxImage& operator=(const vxImage&) = delete;

    // (Re)creates the image: "load="/"image="/"img=" a picture file (bmp, xpm, ppm, pcx:
    // its size replaces "xs=" and "ys="), "x=", "y=", "xs="/"width=", "ys="/"height=",
    // a format word (truecolor by default), a background colour, "nostdout" (the image
    // does not become the graphic target). False when the map cannot be made or a PCX
    // picture does not load.
    bool load(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The same with the option text as it stands.
    bool loadText(const char* text);
    void free();
    // Converts to the first format named in the words: truecolor, server, palette or
    // indexed, directx (tested in that order); false when none is named.
    bool convert(const char* words);
    void zoom2();
    void shrink2();

    void clear(int colour);
    void setPixel(int x, int y, int colour);
    int getPixel(int x, int y);
    void line(int x1, int y1, int x2, int y2, int colour);
    void dashedLine(int x1, int y1, int x2, int y2, int colour, int on, int off);
    void rect(int x, int y, int w, int h, int colour);
    void frame(int x, int y, int w, int h, int colour1, int colour2);
    void fillRect(int x, int y, int w, int h, int colour);
    void drawChar(int x, int y, int colour, int c);
    void text(int x, int y, int colour, const char* text);
    void printf(int x, int y, int colour, const char* fmt, ...) __attribute__((format(printf, 5, 6)));
    void centerText(int y, int colour, const char* text);
    int textWidth(const char* text);
    int fontHeight();
    int charWidth(int c);
    void setFontId(int font);
    int setSystemFont(const char* fontdesc);
    // The source image's rectangle (srcx, srcy, w, h) at (x, y); w or h 0 or -1: the whole source.
    void put(vxImage* source, int x, int y, int w = 0, int h = 0, int srcx = 0, int srcy = 0);
    void stretchPut(vxImage* source, int x, int y, int w, int h, int srcx, int srcy, int srcw, int srch);
    void setTransparent(int colour);
    bool save(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool loadFile(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool loadAt(int x, int y, const char* fmt, ...) __attribute__((format(printf, 4, 5)));

    // The image's handler as graphic target.
    static intptr_t eventCallback(void* image, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                  intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);
    intptr_t handleEvent(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                         intptr_t a7, intptr_t a8);
};
