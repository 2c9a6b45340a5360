// Loading a picture file by its path.
#include "game/shell/picturefile.h"

#include "vexa/core/options/cfgstr.h"

bool LoadPictureFile(vxImage* picture, const std::string& path, const char* words)
{
    return picture->load("%s,load=%s,nostdout", words, vxcfgstr_quote(path.c_str()).c_str());
}
