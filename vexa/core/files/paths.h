// Path splitting with '/' separators and the picture and document type of a name.
#pragma once

#include <string>

// Copies path with every '\' turned into '/'; out may be null (then in place). out
// has room for the path.
void vxpath_toslash(char* path, char* out);
void vxpath_copytoslash(char* out, const char* path);

// Splits a path; each output may be null, the given ones start empty. ext is the
// text after the last '.' of the whole path (the path is cut there), name the text
// after the last '/', dir the text before the last '/'.
void vxpath_split(const char* path, std::string* dir, std::string* name, std::string* ext);
// With a '/': name after the last one, dir before it ("/" when that is empty);
// without: name = path, dir = ".".
void vxpath_splitdir(const char* path, std::string* dir, std::string* name);

enum vxFileType {
    vxfiletype_other = 0,
    vxfiletype_png = 1,
    vxfiletype_bmp = 2,
    vxfiletype_xpm = 3,
    vxfiletype_ppm = 4,
    vxfiletype_pcx = 5,
    vxfiletype_html = 6,
    vxfiletype_wmf = 7,
    vxfiletype_ps = 8,
    vxfiletype_pdf = 9,
};

// The type by the extension (case-insensitive text after the last '.').
int vxfile_type(const char* path);
