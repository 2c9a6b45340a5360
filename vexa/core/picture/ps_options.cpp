// The print-page words of the PostScript output.
#include "vexa/core/picture/postscript.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

void vxps_pageoptions(const char* text, int* dpi, int* xdpi, int* ydpi, int* paper, bool* landscape, double* top,
                      double* bottom, double* left, double* right, bool* truecolor)
{
    static const char* const papers[] = {"a4", "a3", "a2", "a1", "a0", "a5", "a6", "a7", "a8", "a9", "letter", "legal"};
    std::string all = text ? text : "";
    size_t start = 0;
    // Words after the first comma; blanks inside a word are ignored.
    size_t comma = all.find(',');
    for (;;) {
        size_t end = all.find(',', start);
        std::string w;
        for (size_t i = start; i < (end == std::string::npos ? all.size() : end); i++)
            if (all[i] != ' ' && all[i] != '\t')
                w += all[i];
        (void)comma;
        auto is = [&](const char* p) { return strncasecmp(w.c_str(), p, std::strlen(p)) == 0; };
        auto val = [&]() { return w.c_str() + w.find('=') + 1; };
        if (is("dpi="))
            *dpi = std::atoi(val());
        else if (is("xdpi=") || is("x-dpi="))
            *xdpi = std::atoi(val());
        else if (is("ydpi=") || is("y-dpi="))
            *ydpi = std::atoi(val());
        else if (is("topborder="))
            *top = std::strtod(val(), nullptr);
        else if (is("bottomborder="))
            *bottom = std::strtod(val(), nullptr);
        else if (is("leftborder="))
            *left = std::strtod(val(), nullptr);
        else if (is("rightborder="))
            *right = std::strtod(val(), nullptr);
        else if (strcasecmp(w.c_str(), "portrait") == 0)
            *landscape = false;
        else if (strcasecmp(w.c_str(), "landscape") == 0)
            *landscape = true;
        else if (strcasecmp(w.c_str(), "truecolor") == 0 || strcasecmp(w.c_str(), "truecolors") == 0 ||
                 strcasecmp(w.c_str(), "hicolor") == 0 || strcasecmp(w.c_str(), "highcolor") == 0)
            *truecolor = true;
        else
            for (int p = 0; p < 12; p++)
                if (strcasecmp(w.c_str(), papers[p]) == 0)
                    *paper = p + 1;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}
