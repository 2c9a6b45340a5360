// Loading a picture file by its path: the path is data, so it goes into the image's
// option text quoted (a folder's comma or per cent sign stays in the name).
#pragma once

#include "vexa/core/image/image.h"

#include <string>

// Loads the picture file with the format words (e.g. "truecolor" or
// "directx,bgcolor=000000"), without output on standard output. False when it did not
// load.
bool LoadPictureFile(vxImage* picture, const std::string& path, const char* words);
