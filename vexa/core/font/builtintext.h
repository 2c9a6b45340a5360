// The text of the built-in font files (builtin/*.fnt), embedded by the build.
#pragma once

struct vxfont_builtintext {
    const char* name;    // the file's base name ("arial16b")
    const char* text;    // the whole file: quoted text-format lines, ended by a zero byte
};

extern const vxfont_builtintext vxfont_builtintexts[];
extern const int vxfont_builtintextcount;
