// Fonts of the system, found by name through fontconfig and rasterised with FreeType,
// one bit per pixel at 96 dots per inch.
#pragma once

#include <cstdint>
#include <string>

struct vxplat_font;

struct vxplat_fontmetrics {
    int ascent = 0;     // rows above the baseline
    int descent = 0;    // rows below it
    int height = 0;     // cell height: ascent + descent
    int maxwidth = 0;   // widest advance of the codes 32..255
    int overhang = 0;   // extra width of synthesised styles
};

// A font by face name (Windows-1252), at points (at 96 dpi), or when points is 0 at a height
// in pixels (above 0 the cell height, below 0 the character height; 0 a default size) and an
// average character width (0: natural). Null when no font can be made.
vxplat_font* vxplat_font_create(const char* face, int points, int width, int height, bool bold,
                                bool italic, bool underline);
void vxplat_font_free(vxplat_font* font);
vxplat_fontmetrics vxplat_font_metrics(vxplat_font* font);
// Advance in pixels of a Windows-1252 code; 0 when the font has no glyph for it.
int vxplat_font_advance(vxplat_font* font, int code);
// Draws a code in ink (1) into a w x h byte bitmap with its pen at x and the cell's top at y;
// everything outside the bitmap is clipped. False when the font has no glyph for the code.
bool vxplat_font_draw(vxplat_font* font, uint8_t* bitmap, int w, int h, int x, int y, int code);
// A code's glyph as vxplat_font_draw draws it (rendered at the first call): its ink, one byte
// per pixel (1 = ink) in width x rows, whose top left pixel lies left columns right of the pen
// and top rows above the baseline; its advance; and the font's underline, ulrows rows from
// ulrow rows below the baseline over the advance (ulrows 0 when the font has none). The ink
// stays the font's. False when the font has no glyph for the code.
struct vxplat_fontink {
    const uint8_t* ink = nullptr;
    int left = 0, top = 0, width = 0, rows = 0;
    int advance = 0;
    int ulrow = 0, ulrows = 0;
};
bool vxplat_font_ink(vxplat_font* font, int code, vxplat_fontink* out);
// The name the face gives the glyph of a Windows-1252 code ("a", "adieresis", "alpha"); ""
// when the face names no glyphs or has none for the code. A symbol face may hold another
// character's glyph (a Greek letter) at a Latin letter's place, which its name tells.
std::string vxplat_font_glyphname(vxplat_font* font, int code);
// Family name of the face that was found (UTF-8), for logs and tests.
const char* vxplat_font_family(vxplat_font* font);
