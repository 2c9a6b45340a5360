// What the panel modules share among themselves.
#pragma once

#include "game/shell/panels/panels.h"
#include "vexa/core/llgui/directx.h"

#include <string>

// While it lives, pictures made for presenting get no colour key and copies between
// them are opaque (black is copied too). The pictures made under it stay opaque.
class OpaquePictures {
public:
    OpaquePictures() : was_(vxllgui_nocolorkey.exchange(true)) {}
    ~OpaquePictures() { vxllgui_nocolorkey = was_; }
    OpaquePictures(const OpaquePictures&) = delete;
    OpaquePictures& operator=(const OpaquePictures&) = delete;

private:
    bool was_;
};

// printf into a string.
std::string PanelFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "<ProgramDir>/<GameColorSetDir>/<name>".
std::string ColorSetFile(const char* name);
// Loads a picture file: "load=<path>" with the format words (e.g. "directx" or
// "directx,bgcolor=000000"). False when it did not load.
bool LoadPanelPicture(vxImage* picture, const std::string& path, const char* words);
// The rectangle (x, y, w, h) of source as a new picture of the same format.
bool CutPicture(vxImage* target, vxImage* source, int x, int y, int w, int h);
// The picture has pixels.
inline bool HasPixels(const vxImage& picture)
{
    return picture.pxmap.width > 0 && picture.pxmap.height > 0;
}
